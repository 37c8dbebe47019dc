// The main window's file commands for captions: opening a text file, saving
// the subtitle file, the SubRip export and the question about unsaved
// changes. The document does the work; the window asks and reports.
#include "window/frmMain.h"

#include "app/FileNames.h"
#include "app/Settings.h"
#include "captions/CaptionDocument.h"
#include "captions/CaptionFile.h"
#include "captions/CaptionListModel.h"
#include "captions/ReadCaptions.h"
#include "captions/SubRip.h"
#include "dialogs/modDialog.h"
#include "i18n/Charsets.h"
#include "i18n/LanguageState.h"
#include "i18n/OwnTexts.h"
#include "i18n/StringTable.h"
#include "player/MediaPlayer.h"
#include "timing/CaptioningSession.h"
#include "window/RecentFilesMenu.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QLabel>

namespace {

const QString kParagraph = QStringLiteral("\r\n\r\n");

const QString& Text(int key) { return modMain::gInterfaceText[key]; }

} // namespace

void frmMain::SavePath(const QString& path)
{
    settings::Save(QStringLiteral("LastFolder"), settings::FolderOf(path));
}

bool frmMain::VideoLoaded() const
{
    return !ui->Player1->MediaFile().isEmpty();
}

void frmMain::OpenTextFile()
{
    const QString path = modDialog::ShowOpenDialog(this, modDialog::kTextFilter, Text(44), settings::DialogFolder());
    if (path.isEmpty())
        return;
    OpenTextFilePath(path);
}

bool frmMain::OpenTextFilePath(const QString& path)
{
    // Whichever way the file came (dialog, command line, drop, Recent files),
    // unsaved changes are offered for saving before the list is replaced.
    // A copy: saving may change what `path` refers to.
    const QString chosen = path;
    if (!AskToSaveChanges())
        return false;
    SavePath(chosen);

    const CaptionDocument::OpenResult opened =
        mDocument->Open(chosen, mSession->mFps, i18n::EncodingForCharset(modMain::gSubtitleCharset));
    if (!opened.read) {
        modDialog::MsgBox(this, QMessageBox::Critical, opened.error);
        return false;
    }
    if (ShowCaptions(opened.hasCaptions)) {
        mRecent->Remember(chosen);
        const QString read = captions::CuesReadNote(opened.kind, opened.cuesRead, opened.leftOutEmpty, opened.leftOutTiming);
        if (!read.isEmpty())
            ShowStatusNote(read);
        OfferRateConversion();
        return true;
    }
    modDialog::MsgBox(this, QMessageBox::Critical, Text(46) + kParagraph + Text(47));
    return false;
}

bool frmMain::ShowCaptions(bool hasCaptions)
{
    ApplySubtitleCharset();
    ShowVideoFileStatus(); // the file may have been saved for another rate than the video's
    if (!hasCaptions)
        return false;
    mStatusNote.clear();
    mTextFileShown = files::ShownFileName(mDocument->TextPath());
    ShowTextFileStatus();
    LeaveWelcome();
    if (VideoLoaded())
        EnableControls();
    else
        ShowVideoPrompt(25);
    SetListIndex(0);
    ui->mnuClose->setEnabled(true);
    return true;
}

QString frmMain::AskSaveName(const QString& filter, const QString& title, QString (*rule)(const QString&))
{
    const QString textPath = mDocument->TextPath();
    // A file of another format is no MicroDVD file to save over, nor one to export over.
    const bool ownFormat = rule == &captions::SubtitleFileName
                           && (mDocument->Kind() == captions::SubtitleKind::PlainText
                               || mDocument->Kind() == captions::SubtitleKind::MicroDvd);
    const QString suggested = ownFormat ? captions::SuggestedFileName(textPath, rule)
                                        : captions::SuggestedNewFileName(textPath, rule);
    const QString chosen =
        modDialog::ShowSaveDialog(this, filter, title, settings::SaveDialogFolder(textPath), suggested);
    if (chosen.isEmpty())
        return QString();
    SavePath(chosen);

    const QString path = rule(chosen);
    // The dialog asked about the name as chosen; the added extension may name another existing file.
    if (path != chosen && QFileInfo::exists(path)) {
        const auto answer = modDialog::MsgBox(
            this, QMessageBox::Warning,
            i18n::OwnText(i18n::OwnKey::ReplaceFileQuestion).arg(QFileInfo(path).fileName()),
            QMessageBox::Yes | QMessageBox::No);
        if (answer != QMessageBox::Yes)
            return QString();
    }
    return path;
}

bool frmMain::SaveSubtitleFile()
{
    const QString path = AskSaveName(QStringLiteral("MicroDVD Subtitle File|*.sub;"), Text(52), &captions::SubtitleFileName);
    if (path.isEmpty())
        return false;

    // No saves the file "excluding the captions without timing": every other one.
    const QList<QByteArray>& lines = Captions()->lines();
    bool withUntimed = true;
    if (captions::FirstUntimedLine(lines) >= 0) {
        const auto answer = modDialog::MsgBox(this, QMessageBox::Question, Text(80) + kParagraph + Text(81),
                                              QMessageBox::Yes | QMessageBox::No);
        withUntimed = answer == QMessageBox::Yes;
    }

    const captions::SaveResult saved = withUntimed ? mDocument->Save(path, int(lines.size()), mSession->mFps)
                                                   : mDocument->SaveTimed(path, mSession->mFps);
    if (!saved.ok) {
        modDialog::MsgBox(this, QMessageBox::Critical, saved.error);
        return false;
    }
    ShowWritten(path, saved.written, i18n::OwnKey::SavedCaptions, i18n::OwnKey::SavedOneCaption);
    ShowVideoFileStatus(); // the file is saved for the rate in use now
    return true;
}

// The timed captions at the rate in use, with the save command's name rule and safe write.
void frmMain::ExportSubRipFile()
{
    const QString path = AskSaveName(QStringLiteral("SubRip Subtitle File|*.srt;"),
                                     i18n::OwnText(i18n::OwnKey::ExportSubRipTitle), &captions::SubRipFileName);
    if (!path.isEmpty())
        RunExport(0, path);
}

void frmMain::ShowWritten(const QString& path, int written, i18n::OwnKey many, i18n::OwnKey one)
{
    const QString shown = QDir::toNativeSeparators(path);
    ShowStatusNote(written == 1 ? i18n::OwnText(one).arg(shown) : i18n::OwnText(many).arg(written).arg(shown));
    mRecent->Remember(path);
}

bool frmMain::AskToSaveChanges()
{
    if (!mDocument->IsModified())
        return true;
    const auto answer = modDialog::MsgBox(this, QMessageBox::Question,
                                          i18n::OwnText(i18n::OwnKey::SaveChangesQuestion),
                                          QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
    // A save that left the untimed captions out leaves changes: asked again, so that none is lost unasked.
    if (answer == QMessageBox::Save)
        return SaveSubtitleFile() && AskToSaveChanges();
    return answer == QMessageBox::Discard;
}
