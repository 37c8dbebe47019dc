// The main window's editing commands: adding, editing and removing
// captions, removing all timing, undo and redo, and the double click.
#include "window/frmMain.h"

#include "captions/CaptionDocument.h"
#include "captions/CaptionLine.h"
#include "captions/CaptionListModel.h"
#include "captions/TypedCaption.h"
#include "dialogs/modDialog.h"
#include "i18n/OwnTexts.h"
#include "i18n/StringTable.h"
#include "player/MediaPlayer.h"
#include "timing/CaptioningSession.h"

#include <QAction>

namespace {

const QString kParagraph = QStringLiteral("\r\n\r\n");

const QString& Text(int key) { return modMain::gInterfaceText[key]; }

} // namespace

void frmMain::UndoClicked()
{
    // Nothing is undone while the session has a caption open, as the document would then change
    // under a caption still being timed. Redo keeps the same rule.
    if (!mSession->mCaptionOpen)
        mDocument->Undo();
}

void frmMain::RedoClicked()
{
    if (!mSession->mCaptionOpen)
        mDocument->Redo();
}

// Asks for a caption line. Line breaks become "|"; a control character, or
// text that the working character set cannot hold, is refused and asked for
// again with what was typed, so nothing is lost.
std::optional<QByteArray> frmMain::AskCaptionLine(const QString& prompt, const QString& title, const QString& preset)
{
    // Holds the latest attempt, so that each new round of the loop opens the box with it.
    QString text = preset;
    for (;;) {
        text = modDialog::InputBox(this, prompt, title, text);
        // An empty answer ends the asking with no value, so this box cannot turn a caption into an
        // empty line.
        if (text.isEmpty())
            return std::nullopt;
        const captions::TypedCaption typed = captions::CaptionFromTyped(text);
        // Taken over before the check because badAt counts within the converted text, not within
        // what was typed.
        text = typed.text;
        if (typed.badAt >= 0) {
            // The message gives the character's code as four hex digits and its place counted from
            // 1: code 7 at index 4 reads 0007 and 5.
            modDialog::MsgBox(this, QMessageBox::Warning,
                              i18n::OwnText(i18n::OwnKey::CaptionHasControlCharacter)
                                  .arg(QString::number(text[typed.badAt].unicode(), 16).toUpper().rightJustified(4, u'0'))
                                  .arg(typed.badAt + 1));
            continue;
        }
        if (auto bytes = Captions()->encode(text))
            return bytes;
        modDialog::MsgBox(this, QMessageBox::Warning,
                          i18n::OwnText(i18n::OwnKey::CaptionNotEncodable)
                              .arg(QString::fromLatin1(Captions()->encoding())));
    }
}

void frmMain::AddCaption(qint32 Position)
{
    const auto line = AskCaptionLine(Text(55) + kParagraph + Text(56), Text(54), QStringLiteral("{}{}"));
    if (!line)
        return;
    mDocument->InsertCaption(Position, captions::MarkUntimed(*line));
    SetListIndex(Position); // the next press times the caption just added
}

void frmMain::EditCaption(qint32 Linea)
{
    // Also catches the -1 of an empty selection, which a double click passes on unchecked.
    if (Linea < 0 || Linea >= Captions()->count())
        return;
    // The box starts with the whole stored line, not just its words; the answer goes through
    // MarkUntimed, as an added caption does.
    const auto line = AskCaptionLine(Text(58) + kParagraph + Text(59), Text(57), Captions()->decode(Captions()->line(Linea)));
    if (line)
        mDocument->ReplaceCaption(Linea, captions::MarkUntimed(*line));
    // Reached after Cancel too, so the row ends up selected either way.
    SetListIndex(Linea);
}

void frmMain::DeleteCaption()
{
    const int a = ListIndex();
    if (a < 0)
        return;
    const auto answer = modDialog::MsgBox(this, QMessageBox::Question,
                                          Text(60) + kParagraph + Captions()->shown(Captions()->line(a)),
                                          QMessageBox::Ok | QMessageBox::Cancel);
    if (answer != QMessageBox::Ok)
        return;
    mDocument->RemoveCaption(a);
    // The count is read after the removal. Of three captions, deleting row 2 leaves a count of 2,
    // so row 1 is selected; deleting row 0 keeps index 0, now the following caption. Deleting the
    // sole caption gives -1, no selection.
    SetListIndex(a == Captions()->count() ? a - 1 : a);
}

void frmMain::RemoveAllTiming()
{
    const auto answer = modDialog::MsgBox(this, QMessageBox::Question, Text(51), QMessageBox::Yes | QMessageBox::No);
    if (answer == QMessageBox::Yes)
        mDocument->RemoveAllTiming();
    // Done after No as well; with fewer than two lines the selection stays where it was.
    if (Captions()->count() >= 2)
        SetListIndex(1);
}

void frmMain::ListDoubleClick()
{
    if (ui->mnuWillEdit->isChecked()) {
        EditCaption(ListIndex());
        return;
    }
    const int index = ListIndex();
    if (index < 0)
        return;
    // A line without a readable start frame leaves the player where it is.
    if (const auto start = captions::ReadStartFrame(Captions()->line(index)))
        ui->Player1->SetFramePosition(*start);
}
