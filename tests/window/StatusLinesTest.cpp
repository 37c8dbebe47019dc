// The status lines and the preview through a change of language: each line
// keeps showing what it showed (the file it names with its note, or the text
// asking for one), in the new language; the welcome texts belong to "nothing
// open".
#include "window/frmMain.h"

#include "i18n/OwnTexts.h"
#include "i18n/StringTable.h"
#include "support/FakePlayer.h"
#include "support/ScopedLanguage.h"
#include "support/ScriptedPrompter.h"

#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

QString Text(int language, int key)
{
    return i18n::LoadString(language * 1000 + key).value_or(QString());
}

class StatusLinesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        textPath = dir.filePath(QStringLiteral("Movie.txt"));
        videoPath = dir.filePath(QStringLiteral("film.avi"));
        for (const QString& path : {textPath, videoPath}) {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("one\r\ntwo\r\n");
        }
    }
    void NewWindow()
    {
        player = new FakePlayer;
        form = std::make_unique<frmMain>(player);
        form->ApplyTexts();
    }

    const ScopedLanguage english{0};
    ScriptedPrompter prompts;
    QTemporaryDir dir;
    QString textPath, videoPath;
    FakePlayer* player = nullptr;
    std::unique_ptr<frmMain> form;
};

TEST_F(StatusLinesTest, EachLineKeepsWhatItShowsInTheNewLanguage)
{
    enum Shows { Named = -1 };
    const struct {
        const char* name;
        std::function<void()> open;
        int text;  // the key the text line shows, or Named
        int video; // the same for the video line
        bool welcome; // the preview shows key 43
        bool hint = false; // the text line ends with the note on timing
    } cases[] = {
        {"nothing open", [] {}, 22, 23, true},
        {"only a text file", [this] { form->OpenTextFilePath(textPath); }, Named, 25, false},
        {"only a video", [this] { form->OpenVideoFilePath(videoPath); }, 24, Named, false},
        {"both",
         [this] {
             form->OpenVideoFilePath(videoPath);
             form->OpenTextFilePath(textPath);
         },
         Named, Named, false, true},
        {"a refused video alone",
         [this] {
             player->failNextLoad(QStringLiteral("refused"));
             form->OpenVideoFilePath(videoPath);
         },
         24, 25, true},
        {"both, then Close all",
         [this] {
             form->OpenTextFilePath(textPath);
             form->OpenVideoFilePath(videoPath);
             form->CloseAll();
         },
         22, 23, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NewWindow();
        c.open();
        // Spanish, the others, and back to English.
        for (int language : {1, 2, 3, 4, 0}) {
            SCOPED_TRACE(language);
            const ScopedLanguage chosen(language);
            form->ApplyTexts();
            QString text = c.text == Named
                               ? Text(language, 48) + QLatin1Char(' ') + textPath + QStringLiteral(" (windows-1252)")
                               : Text(language, c.text);
            if (c.hint)
                text += QStringLiteral("; ") + i18n::OwnText(i18n::OwnKey::TimingHint, language);
            const QString video = c.video == Named ? Text(language, 49) + QLatin1Char(' ') + videoPath
                                                   : Text(language, c.video);
            EXPECT_EQ(form->Controls().lblTextFile->text(), text);
            EXPECT_EQ(form->Controls().lblVideoFile->text(), video);
            EXPECT_EQ(form->Controls().lblSub->text(), c.welcome ? Text(language, 43) : QString());
        }
    }
}

} // namespace
