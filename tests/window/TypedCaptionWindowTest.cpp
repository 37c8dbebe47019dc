// What is typed or pasted into the Add and Edit boxes becomes a caption line
// the saved file gives back: line breaks become "|" (before, a pasted break
// split the caption into several lines on reload), and any other control
// character is refused with a message and the box opens again with the text
// (before, a NUL made the saved file one the program refused to open). The
// boxes are answered by a script; RealWindowPasteTest pastes for real.
#include "window/frmMain.h"

#include "captions/CaptionListModel.h"
#include "i18n/OwnTexts.h"
#include "i18n/StringTable.h"
#include "support/FakePlayer.h"
#include "support/FileBytes.h"
#include "support/ScriptedPrompter.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace {

using i18n::OwnKey;
using i18n::OwnText;

struct TypedCase {
    const char* name;
    QString typed;
    QByteArray stored;      // the line kept once accepted
    const char* refused = nullptr; // the code of the control character refused, "0000"
    int at = 0;              // and where it stands in the box's new text, from 1
    QString reopened = {};   // what the box opens again with
};

QString WithNul(const char* before, const char* after)
{
    return QString::fromLatin1(before) + QChar(0) + QString::fromLatin1(after);
}

const TypedCase kCases[] = {
    {"a line feed", QStringLiteral("one\ntwo"), "{}{}one|two"},
    {"CR LF", QStringLiteral("one\r\ntwo"), "{}{}one|two"},
    {"a CR alone", QStringLiteral("one\rtwo"), "{}{}one|two"},
    {"breaks in a row, LF CR being two", QStringLiteral("a\r\n\r\nb\n\rc"), "{}{}a||b||c"},
    {"typed timing kept", QStringLiteral("{10}{20}one\ntwo"), "{10}{20}one|two"},
    {"a NUL", WithNul("bad", "text"), "{}{}mended", "0000", 4, WithNul("bad", "text")},
    {"a NUL after a break", WithNul("one\ntwo", ""), "{}{}mended", "0000", 8, WithNul("one|two", "")},
    {"a tab", QStringLiteral("a\tb"), "{}{}mended", "0009", 2, QStringLiteral("a\tb")},
    {"an escape", QStringLiteral("\x1b[1mbold"), "{}{}mended", "001B", 1, QStringLiteral("\x1b[1mbold")},
    {"DEL", QStringLiteral("x\x7f"), "{}{}mended", "007F", 2, QStringLiteral("x\x7f")},
    {"a C1 control", QStringLiteral("next\u0085line"), "{}{}mended", "0085", 5, QStringLiteral("next\u0085line")},
};

class TypedCaptionWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        modMain::LoadInterfaceTexts(0);
        ASSERT_TRUE(dir.isValid());
        form = std::make_unique<frmMain>(new FakePlayer);
        form->ApplyTexts();
        Write(dir.filePath(QStringLiteral("start.txt")), "first\r\n");
        ASSERT_TRUE(form->OpenTextFilePath(dir.filePath(QStringLiteral("start.txt"))));
    }

    // Answers the box with the case's text, and once refused with "mended".
    void Answer(const TypedCase& c)
    {
        prompts.AnswerText(c.typed);
        if (c.refused)
            prompts.AnswerText(QStringLiteral("mended"));
    }

    void CheckAsked(const TypedCase& c, qsizetype from)
    {
        const QList<ScriptedPrompter::Asked> asked = prompts.asked.mid(from);
        if (!c.refused) {
            ASSERT_EQ(asked.size(), 1);
            return;
        }
        ASSERT_EQ(asked.size(), 3);
        EXPECT_EQ(asked[1].kind, QStringLiteral("message"));
        EXPECT_EQ(asked[1].icon, QMessageBox::Warning);
        EXPECT_EQ(asked[1].text, OwnText(OwnKey::CaptionHasControlCharacter).arg(QLatin1String(c.refused)).arg(c.at));
        EXPECT_EQ(asked[2].kind, QStringLiteral("input"));
        EXPECT_EQ(asked[2].preset, c.reopened); // nothing typed is lost
        EXPECT_EQ(asked[2].title, asked[0].title);
    }

    QTemporaryDir dir;
    ScriptedPrompter prompts;
    std::unique_ptr<frmMain> form;
};

TEST_F(TypedCaptionWindowTest, BreaksBecomeBarsAndControlCharactersAreRefusedInBothBoxes)
{
    for (const TypedCase& c : kCases) {
        SCOPED_TRACE(c.name);
        qsizetype from = prompts.asked.size();
        Answer(c);
        form->AddCaption(form->Captions()->count());
        ASSERT_NO_FATAL_FAILURE(CheckAsked(c, from));
        EXPECT_EQ(form->Captions()->lines().last(), c.stored) << "added";

        from = prompts.asked.size();
        Answer(c);
        form->EditCaption(0);
        ASSERT_NO_FATAL_FAILURE(CheckAsked(c, from));
        EXPECT_EQ(form->Captions()->line(0), c.stored) << "edited";
    }
}

// What the boxes took is saved and opens again as the same lines.
TEST_F(TypedCaptionWindowTest, WhatTheBoxesTookSavesAndOpensAsTheSameList)
{
    for (const TypedCase& c : kCases) {
        Answer(c);
        form->AddCaption(form->Captions()->count());
    }
    const QList<QByteArray> lines = form->Captions()->lines();
    ASSERT_EQ(lines.size(), qsizetype(std::size(kCases)) + 1);
    const QString saved = dir.filePath(QStringLiteral("saved.sub"));
    prompts.AnswerText(saved);
    prompts.AnswerButton(QMessageBox::Yes); // the untimed lines too
    ASSERT_TRUE(form->SaveSubtitleFile());
    ASSERT_TRUE(form->OpenTextFilePath(saved)) << prompts.asked.last().text.toStdString();
    EXPECT_EQ(form->Captions()->lines(), lines);
}

} // namespace
