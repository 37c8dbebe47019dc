// The main window's caption commands: opening text files, saving subtitle
// files and editing the caption list.
#include "window/frmMain.h"

#include "app/Settings.h"
#include "captions/CaptionChange.h"
#include "captions/CaptionFile.h"
#include "captions/CaptionHistory.h"
#include "captions/CaptionLine.h"
#include "captions/CaptionListModel.h"
#include "dialogs/modDialog.h"
#include "i18n/OwnTexts.h"
#include "i18n/StringTable.h"
#include "player/MediaPlayer.h"

#include <QAction>
#include <QFileInfo>
#include <QLabel>

namespace {

const QString kParagraph = QStringLiteral("\r\n\r\n");

const QString& Text(int key) { return modMain::gInterfaceText[key]; }

} // namespace

void frmMain::SavePath()
{
    settings::Save(QStringLiteral("LastFolder"), settings::FolderOf(mFileName));
}

void frmMain::GetCaption(qint32 Fila)
{
    mCaptionText = captions::CaptionText(mCaptions->line(Fila));
}

bool frmMain::VideoLoaded() const
{
    return !Player1->MediaFile().isEmpty();
}

void frmMain::OpenTextFile()
{
    mFileName.clear();
    mFileName = modDialog::ShowOpenDialog(this, modDialog::kTextFilter, Text(44),
                                          settings::DialogFolder());
    if (mFileName.isEmpty())
        return;
    OpenTextFilePath(mFileName);
}

bool frmMain::OpenTextFilePath(const QString& path)
{
    // Whichever way the file came (dialog, command line, drop, Recent files),
    // unsaved changes are offered for saving before the list is replaced.
    // A copy: `path` may be mFileName itself, which saving replaces.
    const QString chosen = path;
    if (!AskToSaveChanges())
        return false;
    mFileName = chosen;
    SavePath();

    // Read first: a file that cannot be read leaves the list as it was.
    captions::LoadResult loaded = captions::LoadCaptionFile(mFileName);
    if (!loaded.ok) {
        modDialog::MsgBox(this, QMessageBox::Critical, loaded.error);
        return false;
    }
    if (ShowCaptions(std::move(loaded.lines), mFileName, loaded.utf8, loaded.headerFps)) {
        RememberRecentFile(mFileName);
        return true;
    }
    modDialog::MsgBox(this, QMessageBox::Critical, Text(46) + kParagraph + Text(47));
    return false;
}

bool frmMain::ShowCaptions(QList<QByteArray> lines, const QString& path, bool utf8, std::optional<double> headerFps)
{
    mCaptions->setLines(std::move(lines));
    mHistory->Clear();
    mTextIsUtf8 = utf8;
    mHeaderFps = headerFps;
    mExportLeftOut = 0;
    ApplySubtitleCharset();
    ShowVideoFileStatus(); // the file may have been saved for another rate than the video's
    if (mCaptions->count() == 0)
        return false;
    mTextPath = path;
    mTextFileShown = Text(48) + QLatin1Char(' ') + path;
    ShowTextFileStatus();
    if (VideoLoaded())
        EnableControls();
    else
        lblVideoFile->setText(Text(25));
    SetListIndex(0);
    mnuClose->setEnabled(true);
    return true;
}

QString frmMain::AskSaveName(const QString& filter, const QString& title, QString (*rule)(const QString&))
{
    mFileName.clear();
    mFileName = modDialog::ShowSaveDialog(this, filter, title, settings::DialogFolder());
    if (mFileName.isEmpty())
        return QString();
    SavePath();

    const QString chosen = mFileName;
    mFileName = rule(mFileName);
    // The dialog asked about the name as chosen; the added extension may name another existing file.
    if (mFileName != chosen && QFileInfo::exists(mFileName)) {
        const auto answer = modDialog::MsgBox(
            this, QMessageBox::Warning,
            i18n::OwnText(i18n::OwnKey::ReplaceFileQuestion).arg(QFileInfo(mFileName).fileName()),
            QMessageBox::Yes | QMessageBox::No);
        if (answer != QMessageBox::Yes)
            return QString();
    }
    return mFileName;
}

bool frmMain::SaveSubtitleFile()
{
    if (AskSaveName(QStringLiteral("MicroDVD Subtitle File|*.sub;"), Text(52), &captions::SubtitleFileName).isEmpty())
        return false;

    const QList<QByteArray>& lines = mCaptions->lines();
    int n = lines.size();
    const int firstUntimed = captions::FirstUntimedLine(lines);
    if (firstUntimed >= 0) {
        const auto answer = modDialog::MsgBox(this, QMessageBox::Question, Text(80) + kParagraph + Text(81),
                                              QMessageBox::Yes | QMessageBox::No);
        n = answer == QMessageBox::Yes ? lines.size() : firstUntimed;
    }

    const captions::SaveResult saved = captions::WriteSubtitleFile(mFileName, lines, n, mFps);
    if (!saved.ok) {
        modDialog::MsgBox(this, QMessageBox::Critical, saved.error);
        return false;
    }
    mHistory->MarkSaved();
    return true;
}

bool frmMain::AskToSaveChanges()
{
    if (!mHistory->IsModified())
        return true;
    const auto answer = modDialog::MsgBox(this, QMessageBox::Question,
                                          i18n::OwnText(i18n::OwnKey::SaveChangesQuestion),
                                          QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
    if (answer == QMessageBox::Save)
        return SaveSubtitleFile();
    return answer == QMessageBox::Discard;
}

void frmMain::UndoClicked()
{
    if (!mCaptionOpen)
        mHistory->Undo();
}

void frmMain::RedoClicked()
{
    if (!mCaptionOpen)
        mHistory->Redo();
}

// Asks for a caption line. Text that the working character set cannot hold is
// refused and asked for again with what was typed, so nothing is lost.
std::optional<QByteArray> frmMain::AskCaptionLine(const QString& prompt, const QString& title, const QString& preset)
{
    QString text = preset;
    for (;;) {
        text = modDialog::InputBox(this, prompt, title, text);
        if (text.isEmpty())
            return std::nullopt;
        if (auto bytes = mCaptions->encode(text))
            return bytes;
        modDialog::MsgBox(this, QMessageBox::Warning,
                          i18n::OwnText(i18n::OwnKey::CaptionNotEncodable)
                              .arg(QString::fromLatin1(mCaptions->encoding())));
    }
}

void frmMain::AddCaption(qint32 Position)
{
    const auto line = AskCaptionLine(Text(55) + kParagraph + Text(56), Text(54), QStringLiteral("{}{}"));
    if (!line)
        return;
    captions::CaptionChange change;
    change.Insert(*mCaptions, Position, captions::MarkUntimed(*line));
    mHistory->Push(std::move(change));
}

void frmMain::EditCaption(qint32 Linea)
{
    if (Linea < 0 || Linea >= mCaptions->count())
        return;
    const auto line = AskCaptionLine(Text(58) + kParagraph + Text(59), Text(57), mCaptions->decode(mCaptions->line(Linea)));
    if (line) {
        captions::CaptionChange change;
        change.Replace(*mCaptions, Linea, captions::MarkUntimed(*line));
        mHistory->Push(std::move(change));
    }
    SetListIndex(Linea);
}

void frmMain::DeleteCaption()
{
    const int a = ListIndex();
    if (a < 0)
        return;
    const auto answer = modDialog::MsgBox(this, QMessageBox::Question,
                                          Text(60) + kParagraph + mCaptions->shown(mCaptions->line(a)),
                                          QMessageBox::Ok | QMessageBox::Cancel);
    if (answer != QMessageBox::Ok)
        return;
    captions::CaptionChange change;
    change.Remove(*mCaptions, a);
    if (mCaptions->count() == 0)
        change.Insert(*mCaptions, 0, QByteArrayLiteral("{}{}"));
    mHistory->Push(std::move(change));
    SetListIndex(a == mCaptions->count() ? a - 1 : a);
}

void frmMain::RemoveAllTiming()
{
    const auto answer = modDialog::MsgBox(this, QMessageBox::Question, Text(51), QMessageBox::Yes | QMessageBox::No);
    if (answer == QMessageBox::Yes) {
        captions::CaptionChange change;
        change.ResetAllTiming(*mCaptions);
        mHistory->Push(std::move(change));
    }
    if (mCaptions->count() >= 2)
        SetListIndex(1);
}

void frmMain::ListDoubleClick()
{
    if (mnuWillEdit->isChecked()) {
        EditCaption(ListIndex());
        return;
    }
    const int index = ListIndex();
    if (index < 0)
        return;
    if (const auto start = captions::ReadStartFrame(mCaptions->line(index)))
        Player1->SetFramePosition(*start);
}
