// The start-up check: the library present or missing or broken, the dialog's
// texts, buttons and link colours.
#include "app/frmStart.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// The colour is read from the label's palette, so no pixels need to be drawn or grabbed.
QColor LinkColour(const frmStart& d)
{
    return d.lblSite->palette().color(QPalette::WindowText);
}

// Hands the widget a move without buttons, directly and synchronously. The real pointer stays
// where it is, and the effect can be checked on the next line.
void MoveOver(QWidget* w)
{
    QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(w, &move);
}

TEST(StartupCheckTest, PresentComponentOpensTheMainWindowWithoutTheDialog)
{
    frmStart start;
    int shown = 0;
    // The callback has already run when Check returns, so the count can be read at once without
    // turning the event loop.
    EXPECT_TRUE(start.Check(QStringLiteral("/usr/lib/libmpv.so.2"), true, [&] { ++shown; }));
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(start.isVisible());
}

// File names differ by case here, so the path is shown exactly as it is.
TEST(StartupCheckTest, MissingComponentShowsItsPathAsItIsAndIgnoreGoesOn)
{
    frmStart start;
    int shown = 0;
    EXPECT_FALSE(start.Check(QStringLiteral("/nowhere/Lib/x86_64-linux-gnu/libmpv.so.2"), false, [&] { ++shown; }));
    EXPECT_TRUE(start.isVisible());
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(start.windowTitle(), QStringLiteral("Missing File Detected"));
    EXPECT_EQ(start.lblTitle->text(), QStringLiteral("The following required file is missing:"));
    EXPECT_EQ(start.lblFile->text().toStdString(), "/nowhere/Lib/x86_64-linux-gnu/libmpv.so.2");
    EXPECT_TRUE(start.cmdExit->isDefault());
    // Without the close hint the title bar asks for no close button, which leaves the dialog's own
    // buttons and keys as the ways out tested here.
    EXPECT_FALSE(start.windowFlags() & Qt::WindowCloseButtonHint);

    // click() runs the connected slots before it returns, so the callback's count and the hidden
    // dialog can be checked straight away.
    start.cmdIgnore->click();
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(start.isVisible());
}

// A fixed border: the size is fixed both ways, and it holds every text, a
// long path included.
TEST(StartupCheckTest, TheDialogHasAFixedSizeThatHoldsItsTexts)
{
    for (const QString& path : {QStringLiteral("/nowhere/libmpv.so.2"),
                                QStringLiteral("/a/folder/with/a/rather/long/name/for/the/library/it/holds/and/"
                                               "then/some/more/lib/x86_64-linux-gnu/libmpv.so.2")}) {
        // A new dialog for each path, so that the size fixed for the short path cannot carry over
        // to the long one.
        frmStart start;
        start.Check(path, false, [] {});
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&start));
        EXPECT_EQ(start.minimumSize(), start.maximumSize());
        EXPECT_EQ(start.size(), start.minimumSize());
        // The size hint is the width the whole path asks for; a narrower label would cut it off.
        EXPECT_GE(start.lblFile->width(), start.lblFile->sizeHint().width()) << path.toStdString();
        // The height this text needs depends on the width it was given, so it is asked for at the
        // label's actual width.
        EXPECT_GE(start.lblInfo->height(), start.lblInfo->heightForWidth(start.lblInfo->width()));
    }
}

TEST(StartupCheckTest, TheLinkTurnsRedUnderThePointerAndBlueOverTheBackground)
{
    frmStart start;
    start.Check(QStringLiteral("/nowhere/libmpv.so.2"), false, [] {});
    EXPECT_EQ(LinkColour(start), QColor(Qt::blue));
    MoveOver(start.lblSite);
    EXPECT_EQ(LinkColour(start), QColor(Qt::red));
    MoveOver(start.cmdIgnore); // another control changes nothing
    EXPECT_EQ(LinkColour(start), QColor(Qt::red));
    // The move is sent to the dialog itself, which stands for its bare background; leaving the
    // link for another control was not enough to restore blue.
    MoveOver(&start);
    EXPECT_EQ(LinkColour(start), QColor(Qt::blue));
}

// Escape rejects the dialog and Enter presses the default Exit button; both
// end the program (QCoreApplication::exit, which a test cannot undo).
TEST(StartupCheckTest, EscapeAndEnterEndTheProgramUnlessIgnoreHasTheFocus)
{
    {
        frmStart start;
        start.Check(QStringLiteral("/nowhere/libmpv.so.2"), false, [] {});
        QSignalSpy rejected(&start, &QDialog::rejected);
        QTest::keyClick(&start, Qt::Key_Escape);
        EXPECT_EQ(rejected.count(), 1);
    }
    {
        frmStart start;
        start.Check(QStringLiteral("/nowhere/libmpv.so.2"), false, [] {});
        // The focus set next takes effect in an active window. With it on the link, Enter belongs
        // to no button and falls to the dialog's default one.
        start.activateWindow();
        start.lblSite->setFocus();
        QSignalSpy exitClicked(start.cmdExit, &QPushButton::clicked);
        QTest::keyClick(&start, Qt::Key_Return);
        EXPECT_EQ(exitClicked.count(), 1);
    }
    frmStart start;
    int shown = 0;
    start.Check(QStringLiteral("/nowhere/libmpv.so.2"), false, [&] { ++shown; });
    start.activateWindow();
    // Here Enter goes to the focused button itself, so Ignore must win although Exit is the
    // default; the zero count below proves that Exit was not pressed as well.
    start.cmdIgnore->setFocus();
    QSignalSpy exitClicked(start.cmdExit, &QPushButton::clicked);
    QTest::keyClick(start.cmdIgnore, Qt::Key_Return);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(exitClicked.count(), 0);
    EXPECT_FALSE(start.isVisible());
}

} // namespace
