// frmMain's autosave: unsaved captions are written a few seconds after a
// change, on the writer's own thread, and offered back after a program that
// did not end cleanly.
#include "window/frmMain.h"

#include "captions/Autosave.h"
#include "captions/AutosaveWriter.h"
#include "captions/CaptionHistory.h"
#include "captions/CaptionListModel.h"
#include "dialogs/modDialog.h"
#include "i18n/OwnTexts.h"
#include "player/MediaPlayer.h"

#include "i18n/StringTable.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QTimer>

namespace {
const QString& Text(int key) { return modMain::gInterfaceText[key]; }
} // namespace

using i18n::OwnKey;
using i18n::OwnText;

void frmMain::ConnectAutosave()
{
    mAutosave = std::make_unique<captions::AutosaveWriter>(std::make_unique<captions::AutosaveFile>());
    tmrAutosave = new QTimer(this);
    tmrAutosave->setSingleShot(true);
    tmrAutosave->setInterval(3000);
    connect(tmrAutosave, &QTimer::timeout, this, &frmMain::WriteAutosave);
    connect(mHistory->Stack(), &QUndoStack::indexChanged, this, &frmMain::AutosaveChanged);
    connect(mHistory->Stack(), &QUndoStack::cleanChanged, this, &frmMain::AutosaveChanged);
}

void frmMain::SetAutosaveDelay(int milliseconds)
{
    if (milliseconds <= 0)
        tmrAutosave->stop();
    tmrAutosave->setInterval(milliseconds);
}

QString frmMain::AutosavePath() const
{
    return mAutosave->Path();
}

// Called for every step, a stamp's release among them: it only starts the
// timer. Not restarted while running, so that a long run of stamps is still
// written every few seconds.
void frmMain::AutosaveChanged()
{
    if (!mHistory->IsModified()) {
        RemoveAutosave();
        return;
    }
    if (tmrAutosave->interval() > 0 && !tmrAutosave->isActive())
        tmrAutosave->start();
}

void frmMain::WriteAutosave()
{
    if (!mHistory->IsModified())
        return;
    mAutosave->Write({mTextPath, Player1->MediaFile(), mFps, mTextIsUtf8}, mCaptions->lines());
}

void frmMain::RemoveAutosave()
{
    if (tmrAutosave)
        tmrAutosave->stop();
    mAutosave->Remove();
}

void frmMain::OfferLeftAutosaves()
{
    std::vector<captions::DamagedAutosave> damaged;
    std::vector<captions::LeftAutosave> found = captions::ClaimLeftAutosaves(QFileInfo(mAutosave->Path()).absolutePath(), &damaged);
    // Work that cannot be given back is told, not passed over in silence.
    for (const captions::DamagedAutosave& d : damaged)
        modDialog::MsgBox(this, QMessageBox::Warning,
                          OwnText(OwnKey::AutosaveDamaged)
                              .arg(QDir::toNativeSeparators(d.path), QDir::toNativeSeparators(d.keptAs)));
    for (captions::LeftAutosave& left : found) {
        const QString name = left.content.textPath.isEmpty() ? QStringLiteral("-") : left.content.textPath;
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
    if (!content.videoPath.isEmpty() && QFileInfo::exists(content.videoPath))
        OpenVideoFilePath(content.videoPath);
    ShowCaptions(content.lines, content.textPath, content.utf8, std::nullopt);
    mFileName = content.textPath;
    ShowRate(content.fps);
    // Not saved anywhere yet: the list has changes, and its autosave is this program's now.
    mHistory->MarkUnsaved();
    WriteAutosave();
    mAutosave->Flush();
}
