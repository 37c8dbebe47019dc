// The duration boxes and the two options beside them keep what the user last
// left them at across starts; a user who never changed them starts with the
// design's values. The main window with a fake player on the offscreen platform.
#include "window/frmMain.h"

#include "captions/CaptionListModel.h"
#include "dialogs/LanguageDialog.h"
#include "i18n/LanguageState.h"
#include "support/FakePlayer.h"
#include "support/LanguageDialogAnswer.h"
#include "timing/CaptioningSession.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QLineEdit>
#include <QSettings>
#include <QTemporaryFile>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace {

class RememberedLimitsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QSettings s(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Tavrel"));
        s.clear();
        s.sync();
        ASSERT_TRUE(video.open());
        Start();
    }
    void TearDown() override { modMain::UnloadLanguageDialog(); }

    // A start of the program: a new window, loaded, with a text file and a video open.
    void Start()
    {
        if (form)
            form->close(); // writes what is left, as the program's exit does
        modMain::UnloadLanguageDialog();
        modMain::gLanguage = QStringLiteral("---");
        player = new FakePlayer;
        form = std::make_unique<frmMain>(player);
        LanguageDialogAnswer answer;
        form->Load();
        form->Captions()->setLines({"{}{}One", "{}{}Two"});
        ASSERT_TRUE(player->SetMediaFile(video.fileName()));
        form->EnableControls();
    }
    void Type(QLineEdit* box, const QString& text)
    {
        box->setText(text);
        box == form->Controls().txtMin ? form->ValidateMin() : form->ValidateMax();
    }
    const Ui::frmMain& ui() const { return form->Controls(); }

    QTemporaryFile video;
    FakePlayer* player = nullptr;
    std::unique_ptr<frmMain> form;
};

TEST_F(RememberedLimitsTest, NeverChangedTheyStartAsDesigned)
{
    EXPECT_EQ(ui().txtMin->text(), QStringLiteral("800"));
    EXPECT_EQ(ui().txtMax->text(), QStringLiteral("3000"));
    EXPECT_TRUE(ui().chkTiming->isChecked());
    EXPECT_TRUE(ui().chkImmediate->isChecked());
    EXPECT_EQ(form->Session().mMinFrames, 20);
    EXPECT_EQ(form->Session().mMaxFrames, 75);
}

TEST_F(RememberedLimitsTest, WhatTheUserSetComesBackAtTheNextStart)
{
    Type(ui().txtMin, QStringLiteral("1200"));
    Type(ui().txtMax, QStringLiteral("5000"));
    QTest::mouseClick(ui().chkTiming, Qt::LeftButton);
    QTest::mouseClick(ui().chkImmediate, Qt::LeftButton);
    ASSERT_FALSE(ui().chkTiming->isChecked());
    ASSERT_FALSE(ui().chkImmediate->isChecked());
    // Close all turns the limit's box off by design; that is no choice of the user's.
    form->CloseAll();
    ASSERT_FALSE(ui().chkTiming->isEnabled());

    Start();
    EXPECT_EQ(ui().txtMin->text(), QStringLiteral("1200"));
    EXPECT_EQ(ui().txtMax->text(), QStringLiteral("5000"));
    EXPECT_FALSE(ui().chkTiming->isChecked()) << "the limit was switched off";
    EXPECT_FALSE(ui().chkImmediate->isChecked());
    EXPECT_FALSE(form->Session().Immediate());
    EXPECT_FALSE(form->Session().LimitEnabled());
    EXPECT_EQ(form->Session().mMinFrames, 30); // 1200 ms at 25 fps
    EXPECT_EQ(form->Session().mMaxFrames, 125);

    // Switched on again, and a box left in the middle of an edit at exit.
    QTest::mouseClick(ui().chkTiming, Qt::LeftButton);
    ui().txtMax->setText(QStringLiteral("7000"));
    Start();
    EXPECT_TRUE(ui().chkTiming->isChecked());
    EXPECT_EQ(ui().txtMax->text(), QStringLiteral("7000"));
}

TEST_F(RememberedLimitsTest, StoredBoxesAreCorrectedAsAnEditWouldBe)
{
    const struct {
        const char* min;
        const char* max;
        const char* shownMin;
        const char* shownMax;
    } cases[] = {
        {"5000", "1000", "900", "1000"}, // the minimum above the maximum
        {"100", "3000", "250", "3000"},  // below the least minimum
        {"800", "20000", "800", "10000"}, // above the greatest maximum
        {"abc", "", "800", "3000"},      // not numbers: the design's values
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.min);
        {
            QSettings s(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Tavrel"));
            s.setValue(QStringLiteral("Settings/MinDuration"), QString::fromLatin1(c.min));
            s.setValue(QStringLiteral("Settings/MaxDuration"), QString::fromLatin1(c.max));
            s.sync();
        }
        form.reset(); // no exit: what was stored stays as it is
        Start();
        EXPECT_EQ(ui().txtMin->text(), QLatin1String(c.shownMin));
        EXPECT_EQ(ui().txtMax->text(), QLatin1String(c.shownMax));
    }
}

} // namespace
