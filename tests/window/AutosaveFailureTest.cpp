// An autosave that cannot be written is told once on the text file's status
// line, and told again once writing works again; before, it failed without a
// word and a kill took the work with it. Made for real and mended again: a
// full disk (a small tmpfs filled up), a read-only folder (a read-only bind
// mount, which stops root too) and a file where the folder should be. The
// mounts live in the test program's own mount namespace (PrivateMountsMain).
#include "window/frmMain.h"

#include "captions/Autosave.h"
#include "captions/CaptionDocument.h"
#include "captions/CaptionListModel.h"
#include "i18n/OwnTexts.h"
#include "i18n/StringTable.h"
#include "support/EventWait.h"
#include "support/FakePlayer.h"
#include "support/FileBytes.h"
#include "support/PrivateMounts.h"
#include "support/ScriptedPrompter.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <functional>
#include <memory>
#include <sys/mount.h>

namespace {

using i18n::OwnKey;
using i18n::OwnText;

QByteArray Bytes(const QString& path) { return QFile::encodeName(path); }

// What a case does to the autosave folder, and how it is mended.
struct Breakage {
    const char* name;
    bool mounts; // needs the private mount namespace
    // Before the window takes its autosave file there.
    std::function<std::string(const QString& folder)> prepare;
    std::function<std::string(const QString& folder)> breakIt;
    std::function<std::string(const QString& folder)> mend;
    const char* reason; // the system's words
};

std::string Failed(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

const Breakage kBreakages[] = {
    {"a full disk", true,
     [](const QString& folder) {
         return ::mount("tmpfs", Bytes(folder).constData(), "tmpfs", 0, "size=64k") == 0 ? std::string()
                                                                                          : Failed("mount tmpfs");
     },
     [](const QString& folder) {
         // Everything the disk has left, to one file.
         QFile filler(folder + QStringLiteral("/filler"));
         if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
             return std::string("no filler");
         const QByteArray block(4096, 'x');
         while (filler.write(block) > 0) {
         }
         return std::string();
     },
     [](const QString& folder) {
         return QFile::remove(folder + QStringLiteral("/filler")) ? std::string() : std::string("filler stays");
     },
     "No space left on device"},
    {"a read-only folder", true, [](const QString&) { return std::string(); },
     [](const QString& folder) {
         if (::mount(Bytes(folder).constData(), Bytes(folder).constData(), nullptr, MS_BIND, nullptr) != 0)
             return Failed("bind mount");
         return ::mount(nullptr, Bytes(folder).constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0
                    ? std::string()
                    : Failed("remount read-only");
     },
     [](const QString& folder) { return ::umount2(Bytes(folder).constData(), 0) == 0 ? std::string() : Failed("umount"); },
     "Read-only file system"},
    {"a file where the folder should be", false, [](const QString&) { return std::string(); },
     [](const QString& folder) {
         if (!QDir(folder).removeRecursively())
             return std::string("the folder stays");
         QFile file(folder);
         return file.open(QIODevice::WriteOnly) && file.write("not a folder") > 0 ? std::string()
                                                                                  : std::string("no file");
     },
     [](const QString& folder) { return QFile::remove(folder) ? std::string() : std::string("the file stays"); },
     "Not a directory"},
};

void PrintTo(const Breakage& b, std::ostream* os)
{
    *os << b.name;
}

class AutosaveFailureTest : public ::testing::TestWithParam<Breakage> {
protected:
    void SetUp() override
    {
        if (GetParam().mounts && !PrivateMountsSkipReason().empty())
            GTEST_SKIP() << PrivateMountsSkipReason();
        modMain::LoadInterfaceTexts(0);
        ASSERT_TRUE(dir.isValid());
        folder = captions::AutosaveFolder();
        QDir(folder).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(folder));
        ASSERT_EQ(GetParam().prepare(folder), "");

        textPath = dir.filePath(QStringLiteral("start.txt"));
        Write(textPath, "One\r\nTwo\r\nThree\r\n");
        player = new FakePlayer;
        form = std::make_unique<frmMain>(player);
        form->CalculateFrames(25);
        form->ApplyTexts();
        form->SetAutosaveDelay(20);
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        ASSERT_TRUE(form->OpenTextFilePath(textPath));
        form->Controls().chkTiming->setChecked(false);
    }

    void TearDown() override
    {
        form.reset();
        if (!folder.isEmpty()) {
            ::umount2(Bytes(folder).constData(), MNT_DETACH); // whatever is still mounted there
            ::umount2(Bytes(folder).constData(), MNT_DETACH);
            QFile::remove(folder);
            QDir(folder).removeRecursively();
        }
    }

    // Stamps the first caption anew: a change that is due to be kept.
    void Stamp()
    {
        form->SetListIndex(0);
        player->setPlaybackState(FakePlayer::Playing);
        player->setPosition(frame);
        form->ButtonDown();
        player->setPosition(frame + 40);
        form->ButtonUp();
        player->setPlaybackState(FakePlayer::Paused);
        frame += 100;
    }

    std::optional<captions::AutosaveContent> Autosaved() const
    {
        QFile file(form->AutosavePath());
        if (!file.open(QIODevice::ReadOnly))
            return std::nullopt;
        return captions::ParseAutosave(file.readAll());
    }

    QString Status() const { return form->Controls().lblTextFile->text(); }

    QTemporaryDir dir;
    QString folder, textPath;
    ScriptedPrompter prompts;
    FakePlayer* player = nullptr;
    std::unique_ptr<frmMain> form;
    qint32 frame = 100;
};

TEST_P(AutosaveFailureTest, AFailedWriteIsToldOnceAndSoIsTheFirstThatWorksAgain)
{
    const QSignalSpy failed(&form->Document(), &CaptionDocument::AutosaveFailed);
    const QSignalSpy again(&form->Document(), &CaptionDocument::AutosaveWrittenAgain);
    Stamp();
    ASSERT_TRUE(WaitFor([&] {
        const auto saved = Autosaved();
        return saved && saved->lines == form->Captions()->lines();
    }, 10000)) << "the first autosave is not written";
    const QString fine = Status();
    EXPECT_FALSE(fine.contains(u';')) << fine.toStdString();

    ASSERT_EQ(GetParam().breakIt(folder), "");
    Stamp();
    ASSERT_TRUE(WaitFor([&] { return failed.size() > 0; }, 10000)) << "the failure is not told";
    const QString note = OwnText(OwnKey::AutosaveNotWritten).arg(QString::fromLatin1(GetParam().reason));
    EXPECT_EQ(Status(), fine + QStringLiteral("; ") + note) << Status().toStdString();
    // Later failures are not told again: the note stays as it is.
    for (int i = 0; i < 3; ++i) {
        Stamp();
        Settle(150);
    }
    EXPECT_EQ(failed.size(), 1);
    EXPECT_EQ(Status(), fine + QStringLiteral("; ") + note);

    ASSERT_EQ(GetParam().mend(folder), "");
    Stamp();
    ASSERT_TRUE(WaitFor([&] { return again.size() > 0; }, 10000)) << "writing again is not told";
    EXPECT_EQ(Status(), fine + QStringLiteral("; ") + OwnText(OwnKey::AutosaveWrittenAgain));
    const auto saved = Autosaved();
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->lines, form->Captions()->lines());
    Stamp();
    Settle(150);
    EXPECT_EQ(again.size(), 1);
    EXPECT_EQ(failed.size(), 1);
    // The status line tells; nothing stops the work with a message box.
    EXPECT_TRUE(prompts.asked.isEmpty()) << prompts.asked.value(0).text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Breakages, AutosaveFailureTest, ::testing::ValuesIn(kBreakages),
                         [](const ::testing::TestParamInfo<Breakage>& info) {
                             std::string name;
                             for (const char* c = info.param.name; *c; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c)))
                                     name += *c;
                             return name;
                         });

} // namespace
