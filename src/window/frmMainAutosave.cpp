// frmMain's autosave: the document writes unsaved captions a few seconds
// after a change, and the window tells when it cannot; it offers back those
// of a program that did not end cleanly.
#include "window/frmMain.h"

#include "app/FileNames.h"
#include "captions/Autosave.h"
#include "captions/CaptionDocument.h"
#include "dialogs/modDialog.h"
#include "i18n/OwnTexts.h"
#include "player/MediaPlayer.h"
#include "timing/CaptioningSession.h"

#include <QDir>
#include <QLocale>

using i18n::OwnKey;
using i18n::OwnText;

// A write that fails is told once, not every few seconds, and so is the
// first that works again: after a kill, the work would be gone without a word.
void frmMain::ConnectAutosave()
{
    connect(mDocument, &CaptionDocument::AutosaveFailed, this,
            [this](const QString& reason) { ShowStatusNote(OwnText(OwnKey::AutosaveNotWritten).arg(reason)); });
    connect(mDocument, &CaptionDocument::AutosaveWrittenAgain, this,
            [this] { ShowStatusNote(OwnText(OwnKey::AutosaveWrittenAgain)); });
}

void frmMain::SetAutosaveDelay(int milliseconds)
{
    mDocument->SetAutosaveDelay(milliseconds);
}

QString frmMain::AutosavePath() const
{
    return mDocument->AutosavePath();
}

void frmMain::OfferLeftAutosaves()
{
    std::vector<captions::DamagedAutosave> damaged;
    std::vector<captions::LeftAutosave> found = mDocument->ClaimLeftAutosaves(&damaged);
    // Work that cannot be given back is told, not passed over in silence.
    for (const captions::DamagedAutosave& d : damaged)
        modDialog::MsgBox(this, QMessageBox::Warning,
                          OwnText(OwnKey::AutosaveDamaged)
                              .arg(QDir::toNativeSeparators(d.path), QDir::toNativeSeparators(d.keptAs)));
    for (captions::LeftAutosave& left : found) {
        const QString name =
            left.content.textPath.isEmpty() ? QStringLiteral("-") : files::ShownFileName(left.content.textPath);
        const QString when = QLocale().toString(left.lastChanged, QLocale::LongFormat);
        const auto answer = modDialog::MsgBox(this, QMessageBox::Question,
                                              OwnText(OwnKey::RestoreAutosaveQuestion).arg(name, when),
                                              QMessageBox::Open | QMessageBox::Discard);
        if (answer == QMessageBox::Open) {
            if (!AskToSaveChanges())
                continue; // kept, and offered again on the next start
            RestoreAutosave(left.content);
        }
        left.Remove();
    }
}

void frmMain::RestoreAutosave(const captions::AutosaveContent& content)
{
    if (!content.videoPath.isEmpty() && files::EntryOf(content.videoPath) != files::Entry::Missing)
        OpenVideoFilePath(content.videoPath);
    ShowCaptions(mDocument->Show(content.lines, content.textPath, content.utf8, std::nullopt));
    ShowRate(content.fps);
    mDocument->MarkRestored();
}
