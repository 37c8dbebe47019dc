// Videos that users meet and that must lose nothing: a text file named like
// a video and videos cut short (a copy that stopped half-way), opened with
// the window's command into the real libmpv player on the offscreen platform.
#include "window/frmMain.h"

#include "captions/CaptionListModel.h"
#include "i18n/OwnTexts.h"
#include "i18n/StringTable.h"
#include "support/EventWait.h"
#include "support/FileBytes.h"
#include "support/ScriptedPrompter.h"
#include "support/TestVideo.h"
#include "player/MpvPlayer.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListView>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using TestVideo::Format;

const QString& T(int key) { return modMain::gInterfaceText[key]; }

const QByteArray kCaptionText = "{10}{60}keep me\r\nand me\r\n";
const QList<QByteArray> kCaptions{"{10}{60}keep me", "{}{}and me"};

// The first half of a generated video's bytes, as a copy or a download that stopped.
QString Truncated(Format format, const QString& folder, QString* error)
{
    const QString whole = TestVideo::Video(format, 25, 250, error);
    if (whole.isEmpty())
        return QString();
    const QByteArray bytes = ReadAll(whole);
    const QString cut = folder + QStringLiteral("/cut.") + QLatin1String(TestVideo::FormatName(format));
    Write(cut, bytes.left(bytes.size() / 2));
    return cut;
}

struct VideoCase {
    const char* name;
    std::function<QString(const QString& folder, QString* error)> make;
    bool opens; // the player shows what there is; otherwise it is refused with key 50 and why
};

TEST(BadVideoWindowTest, EachVideoOpensOrIsRefusedAndTheCaptionsStay)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    modMain::LoadInterfaceTexts(0);
    ScriptedPrompter prompts;
    QString error;
    MpvPlayer* player = MpvPlayer::Create(nullptr, &error, {{"ao", "null"}});
    ASSERT_NE(player, nullptr) << error.toStdString();
    const auto form = std::make_unique<frmMain>(player);
    form->ApplyTexts();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));

    const QString textPath = dir.filePath(QStringLiteral("captions.txt"));
    Write(textPath, kCaptionText);
    prompts.AnswerText(textPath);
    form->Controls().mnuOpenText->trigger();
    ASSERT_EQ(form->Captions()->lines(), kCaptions);

    const VideoCase cases[] = {
        {"text file named .avi", [](const QString&, QString* e) { return TestVideo::TextFileNamedAvi(e); }, false},
        {"MP4 cut in half", [](const QString& f, QString* e) { return Truncated(Format::H264Mp4, f, e); }, false},
        {"AVI cut in half", [](const QString& f, QString* e) { return Truncated(Format::Mpeg4Avi, f, e); }, true},
        {"Ogg cut in half", [](const QString& f, QString* e) { return Truncated(Format::TheoraOgg, f, e); }, true},
    };
    for (const VideoCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = c.make(dir.path(), &error);
        ASSERT_FALSE(path.isEmpty()) << error.toStdString();
        const QByteArray before = ReadAll(path);
        prompts.asked.clear();
        prompts.AnswerText(path);
        form->Controls().mnuOpenVideo->trigger();
        Settle(100);

        QList<ScriptedPrompter::Asked> messages;
        for (const auto& a : prompts.asked)
            if (a.kind == QLatin1String("message"))
                messages << a;
        if (c.opens) {
            EXPECT_TRUE(messages.isEmpty()) << messages.value(0).text.toStdString();
            EXPECT_EQ(player->MediaFile(), path);
            EXPECT_EQ(form->Controls().lblVideoFile->text().left(T(49).size() + 1 + path.size()), T(49) + QLatin1Char(' ') + path);
            // A seek past the cut shows the last frame there is.
            player->SetFramePosition(240);
            EXPECT_TRUE(WaitFor([&] { return !player->SeekPending(); }));
            const int last = TestVideo::FrameNumberIn(player->CurrentImage());
            EXPECT_GE(last, 100);
            EXPECT_LT(last, 240);
            // What a stamp would take is the frame on screen.
            EXPECT_EQ(qRound(player->FramePosition()), last);
            // Played from shortly before the cut, it stops where the file ends.
            player->SetFramePosition(last - 10);
            EXPECT_TRUE(WaitFor([&] { return !player->SeekPending(); }));
            player->Play();
            EXPECT_TRUE(WaitFor([&] { return player->PlaybackState() == MediaPlayer::Playing; }));
            EXPECT_TRUE(WaitFor([&] { return player->PlaybackState() != MediaPlayer::Playing; }));
            player->SetFramePosition(10);
            EXPECT_TRUE(WaitFor([&] { return !player->SeekPending(); }));
            EXPECT_EQ(TestVideo::FrameNumberIn(player->CurrentImage()), 10);
        } else {
            ASSERT_EQ(messages.size(), 1);
            EXPECT_TRUE(messages[0].text.startsWith(T(50) + QStringLiteral("\r\n\r\n"))) << messages[0].text.toStdString();
            EXPECT_TRUE(messages[0].text.contains(QDir::toNativeSeparators(path))) << messages[0].text.toStdString();
            EXPECT_EQ(messages[0].icon, QMessageBox::Warning);
            EXPECT_EQ(player->MediaFile(), QString());
            EXPECT_EQ(form->Controls().lblVideoFile->text(), T(25));
        }
        // The captions and both files are as they were; the list can be worked on.
        EXPECT_EQ(form->Captions()->lines(), kCaptions);
        EXPECT_EQ(ReadAll(textPath), kCaptionText);
        EXPECT_EQ(ReadAll(path), before);
        EXPECT_TRUE(form->Controls().List1->isEnabled());
        EXPECT_TRUE(form->isVisible());
    }
}

} // namespace
