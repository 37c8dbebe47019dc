// The main window's subtitle formats beyond MicroDVD: the WebVTT export,
// Export again, and changing the rate the captions' frames are counted at
// (asked for when a video of another rate opens, or chosen in the dialog).
// The document converts and writes; the window asks and reports.
#include "window/frmMain.h"

#include "app/Settings.h"
#include "captions/CaptionDocument.h"
#include "captions/SubRip.h"
#include "captions/WebVtt.h"
#include "dialogs/frmFrameRate.h"
#include "dialogs/modDialog.h"
#include "i18n/OwnTexts.h"
#include "player/MediaPlayer.h"
#include "timing/CaptioningSession.h"

#include <QAction>

#include <cmath>

using i18n::OwnKey;
using i18n::OwnText;

namespace {

using Format = CaptionDocument::ExportFormat;

struct ExportKind {
    Format format;
    const char* name; // as Export/LastFormat keeps it
    const char* filter;
    OwnKey title;
    QString (*rule)(const QString&);
};

const ExportKind kExports[] = {
    {Format::SubRip, "SubRip", "SubRip Subtitle File|*.srt;", OwnKey::ExportSubRipTitle, &captions::SubRipFileName},
    {Format::WebVtt, "WebVTT", "WebVTT Subtitle File|*.vtt;", OwnKey::ExportWebVttTitle, &captions::WebVttFileName},
};

// Rates a thousandth of a frame a second apart are the same rate, as the
// header's three decimals write them.
bool SameRate(timing::FrameRate a, timing::FrameRate b)
{
    return std::abs(a.Value() - b.Value()) < 0.0005;
}

} // namespace

void frmMain::ConnectFormats()
{
    connect(mDocument, &CaptionDocument::FramesRateChanged, this, [this](timing::FrameRate rate) {
        ShowRate(rate);
        ShowVideoFileStatus();
    });
}

void frmMain::ExportWebVttFile()
{
    const ExportKind& kind = kExports[1];
    const QString path = AskSaveName(QString::fromLatin1(kind.filter), OwnText(kind.title), kind.rule);
    if (!path.isEmpty())
        RunExport(1, path);
}

void frmMain::ExportAgain()
{
    const settings::LastExport last = settings::ReadLastExport();
    for (int i = 0; i < int(std::size(kExports)); ++i) {
        if (last.format == QLatin1String(kExports[i].name) && !last.path.isEmpty()) {
            RunExport(i, last.path);
            return;
        }
    }
}

bool frmMain::RunExport(int format, const QString& path)
{
    const ExportKind& kind = kExports[format];
    const captions::SaveResult saved = mDocument->Export(kind.format, path, mSession->mFps);
    if (!saved.ok) {
        modDialog::MsgBox(this, QMessageBox::Critical, saved.error);
        return false;
    }
    settings::SaveLastExport({QString::fromLatin1(kind.name), path});
    ui->mnuExportAgain->setEnabled(true);
    ShowWritten(path, saved.written, OwnKey::ExportedCaptions, OwnKey::ExportedOneCaption);
    return true;
}

void frmMain::ChangeFrameRate()
{
    const timing::FrameRate video = timing::FrameRate::FromFps(ui->Player1->FrameRate());
    const std::optional<timing::FrameRate> videoRate =
        VideoLoaded() && video.IsValid() ? std::optional(video) : std::nullopt;
    const timing::FrameRate from = mDocument->FramesRate().value_or(mSession->mFps);
    const timing::FrameRate to = videoRate && !SameRate(*videoRate, from) ? *videoRate : mSession->mFps;
    frmFrameRate dialog(this, from, to, videoRate);
    if (dialog.exec() != QDialog::Accepted)
        return;
    ConvertCaptionsRate(dialog.From(), dialog.To());
}

void frmMain::ConvertCaptionsRate(timing::FrameRate from, timing::FrameRate to)
{
    const captions::RateConversion conversion = mDocument->ConvertRate(from, to);
    ShowRate(to);
    ShowVideoFileStatus(); // the captions are for the video's rate now, or still are not
    ShowStatusNote(OwnText(OwnKey::RateConverted)
                       .arg(conversion.converted)
                       .arg(timing::RateText(from), timing::RateText(to)));
}

void frmMain::OfferRateConversion()
{
    const std::optional<timing::FrameRate> frames = mDocument->FramesRate();
    const timing::FrameRate video = timing::FrameRate::FromFps(ui->Player1->FrameRate());
    if (!frames || !frames->IsValid() || !video.IsValid() || !VideoLoaded() || mDocument->TextPath().isEmpty()
        || SameRate(*frames, video))
        return;
    const auto answer = modDialog::MsgBox(
        this, QMessageBox::Question,
        OwnText(OwnKey::ConvertRateQuestion).arg(timing::RateText(*frames), timing::RateText(video)),
        QMessageBox::Yes | QMessageBox::No);
    if (answer == QMessageBox::Yes)
        ConvertCaptionsRate(*frames, video);
}
