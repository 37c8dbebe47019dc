// The working character set in the main window: how the caption list, the
// preview and the input boxes turn caption bytes into text and back.
#include "app/frmMain.h"

#include "captions/CaptionListModel.h"
#include "i18n/LanguageState.h"
#include "i18n/StringTable.h"
#include "support/FakePlayer.h"
#include "support/ScriptedPrompter.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QListView>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

class CharsetWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        modMain::LoadInterfaceTexts(0);
        // The character set is a global, so it is set before the form is built and put back in
        // TearDown. Otherwise one test's choice would carry over into the next.
        modMain::gSubtitleCharset = 0;
        player = new FakePlayer;
        form = std::make_unique<frmMain>(player);
        form->ApplyTexts();
        ASSERT_TRUE(dir.isValid());
    }
    void TearDown() override { modMain::gSubtitleCharset = 0; }

    QString Shown(int row) const
    {
        return form->Captions()->data(form->Captions()->index(row), Qt::DisplayRole).toString();
    }
    // The global is set first and the form told afterwards, so that the redraw uses the new
    // number.
    void UseCharset(int charset)
    {
        modMain::gSubtitleCharset = qint16(charset);
        form->ApplySubtitleCharset();
    }

    ScriptedPrompter prompts;
    FakePlayer* player = nullptr;
    std::unique_ptr<frmMain> form;
    QTemporaryDir dir;
};

TEST_F(CharsetWindowTest, SwitchingTheCharsetRedrawsListAndPreviewAtOnce)
{
    // Bytes E1 E2 E3 are "αβγ" in cp1253 and "бвг" in cp1251.
    const QList<QByteArray> lines = {"{}{}\xE1\xE2\xE3|\xE1", "{}{}Plain"};
    form->Captions()->setLines(lines);
    form->SetListIndex(0);
    // Gives the selected caption its start, turning {}{} into {0}{}, and brings it into the
    // preview.
    form->ButtonDown();
    // Taken after the start was set, so the later comparison shows whether switching the character
    // set alone changes the stored bytes.
    const QByteArray opened = form->Captions()->line(0);

    UseCharset(161);
    EXPECT_EQ(Shown(0), QString::fromUtf8("{0}{}αβγ|α"));
    // The preview shows the "|" of the list as a line break.
    EXPECT_EQ(form->lblSub->text(), QString::fromUtf8("αβγ\nα"));
    EXPECT_EQ(Shown(1), QStringLiteral("{}{}Plain"));

    UseCharset(204);
    EXPECT_EQ(Shown(0), QString::fromUtf8("{0}{}бвг|б"));
    EXPECT_EQ(form->lblSub->text(), QString::fromUtf8("бвг\nб"));
    EXPECT_EQ(form->Captions()->line(0), opened); // only the view changes
    EXPECT_EQ(form->Captions()->line(1), lines.at(1));
}

TEST_F(CharsetWindowTest, APreviewWithoutACaptionIsLeftAsItIs)
{
    form->Captions()->setLines({"{}{}\xE1"});
    const QString welcome = form->lblSub->text();
    // An empty preview would make the comparison below say nothing.
    ASSERT_FALSE(welcome.isEmpty());
    // No caption was put into the preview, so only the list is redrawn.
    UseCharset(161);
    EXPECT_EQ(form->lblSub->text(), welcome);
    EXPECT_EQ(Shown(0), QString::fromUtf8("{}{}α"));
}

} // namespace
