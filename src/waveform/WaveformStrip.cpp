/*
 * Draws the sound, the captions and the playing position in layers, and turns pointer and wheel
 * input into edits and zooms. The peaks and the ruler are kept in a pixmap and the caption bands
 * in a list; change handlers only mark them stale, and the next use rebuilds them. While playing,
 * a timer reads the position and asks for a few columns to be repainted, so the costly sound layer
 * is normally just copied. mWindow is the shared mapping between seconds, frames and pixels:
 * painting, following, zooming and StripEditing all go through it, so what is drawn and what is
 * hit agree.
 */
#include "waveform/WaveformStrip.h"

#include "audio/PeakEngine.h"
#include "audio/Peaks.h"
#include "captions/CaptionDocument.h"
#include "captions/CaptionListModel.h"
#include "captions/CaptionTableModel.h"
#include "i18n/OwnTexts.h"
#include "timing/CaptioningSession.h"
#include "waveform/SoundScale.h"

#include <QItemSelectionModel>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace waveform {

namespace {

const QColor kBackground(24, 28, 34);
const QColor kPending(44, 48, 56);
const QColor kPeak(110, 200, 140);
const QColor kAxis(70, 80, 90);
const QColor kRuler(40, 44, 52);
const QColor kMarkText(190, 196, 204);
// The fourth number is alpha: bands are painted over the peaks, so they must stay see-through.
const QColor kBand(90, 140, 255, 60);
const QColor kBandEdge(120, 165, 255, 200);
const QColor kSelected(255, 200, 70, 80);
const QColor kSelectedEdge(255, 210, 90, 230);
const QColor kHeld(255, 90, 80, 90);
const QColor kProblem(QString::fromLatin1(CaptionTableModel::kWarningColour));
const QColor kPosition(255, 255, 255);
const QColor kMessage(230, 230, 230);

// The step picks the form as well as the time: at a 10 s step, 30 gives "30 s" and 70 gives
// "1:10"; at steps of a minute or more even 0 is written "0:00", so that all the labels match.
QString MarkText(double seconds, double step)
{
    const qint64 whole = qint64(std::llround(seconds));
    const qint64 minutes = whole / 60;
    const qint64 rest = whole % 60;
    if (step < 60 && minutes == 0)
        return QStringLiteral("%1 s").arg(rest);
    return QStringLiteral("%1:%2").arg(minutes).arg(rest, 2, 10, QLatin1Char('0'));
}

} // namespace

WaveformStrip::WaveformStrip(CaptionDocument* document, timing::CaptioningSession* session, QWidget* parent)
    : QWidget(parent), mDocument(document), mSession(session), mEditing(new StripEditing(document, session, this))
{
    setObjectName(QStringLiteral("picWaveform"));
    setAccessibleName(QStringLiteral("Waveform"));
    // Apply keeps the keyboard: a click here must not take it.
    setFocusPolicy(Qt::NoFocus);
    // Qt no longer clears the background first, so paintEvent must cover all of the area it is
    // asked for; the sound pixmap, painted edge to edge, does that.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Without tracking, moves arrive only while a button is down, and the cursor could not change
    // over a band's edge.
    setMouseTracking(true);
    mSince.start();
    mRedraw.setInterval(kRedrawMs);
    mRedraw.setTimerType(Qt::PreciseTimer);
    connect(&mRedraw, &QTimer::timeout, this, &WaveformStrip::Tick);
    connect(mEditing, &StripEditing::SeekRequested, this, &WaveformStrip::SeekRequested);
    connect(mEditing, &StripEditing::Refused, this, &WaveformStrip::Refused);

    CaptionListModel* captions = mDocument->Captions();
    // Changes to the captions make the band list stale, whereas the selection and the held state
    // are read at paint time and need only a repaint.
    connect(captions, &QAbstractItemModel::dataChanged, this, &WaveformStrip::BandsChanged);
    connect(captions, &QAbstractItemModel::rowsInserted, this, &WaveformStrip::BandsChanged);
    connect(captions, &QAbstractItemModel::rowsRemoved, this, &WaveformStrip::BandsChanged);
    connect(captions, &QAbstractItemModel::modelReset, this, &WaveformStrip::BandsChanged);
    connect(captions, &QAbstractItemModel::layoutChanged, this, &WaveformStrip::BandsChanged);
    connect(mDocument->Selection(), &QItemSelectionModel::currentChanged, this, qOverload<>(&QWidget::update));
    connect(mDocument->Selection(), &QItemSelectionModel::selectionChanged, this, qOverload<>(&QWidget::update));
    connect(mSession, &timing::CaptioningSession::CaptionOpenChanged, this, qOverload<>(&QWidget::update));
}

void WaveformStrip::SetEngine(audio::PeakEngine* engine)
{
    mEngine = engine;
    connect(engine, &audio::PeakEngine::Started, this, [this](double seconds, bool) {
        mPeaks = mEngine->Current();
        mMessage.clear();
        mDecoding = true;
        mProgress = 0;
        mWindow.SetLength(seconds);
        SoundChanged();
    });
    connect(engine, &audio::PeakEngine::PeaksReady, this, [this](double, double, double done) {
        mPeaks = mEngine->Current();
        mProgress = done;
        SoundChanged();
    });
    connect(engine, &audio::PeakEngine::Finished, this, [this] {
        mPeaks = mEngine->Current();
        mProgress = 1;
        mDecoding = false;
        SoundChanged();
    });
    // With the peaks gone and a message set, PaintStatus shows the message in place of the
    // progress.
    connect(engine, &audio::PeakEngine::Failed, this, [this](audio::SoundError) {
        mPeaks.reset();
        mDecoding = false;
        mMessage = mEngine->ErrorText();
        SoundChanged();
    });
}

void WaveformStrip::ShowProblems(const CaptionTableModel* problems)
{
    mProblems = problems;
    connect(problems, &CaptionTableModel::ProblemsChanged, this, qOverload<>(&QWidget::update));
    update();
}

void WaveformStrip::SetRate(timing::FrameRate rate)
{
    if (!rate.IsValid() || rate == mWindow.Rate())
        return;
    // The sound pixmap stays valid, as it is laid out in seconds; only the bands and the line are
    // placed by frames.
    mWindow.SetRate(rate);
    update();
}

void WaveformStrip::SetPlaying(bool playing)
{
    mPlaying = playing;
    // Forgetting the column makes the next Tick repaint the whole strip unless a paint has set it
    // again by then.
    mLineX = kNoLine;
    if (playing)
        mRedraw.start();
    else
        mRedraw.stop();
    update();
}

void WaveformStrip::Clear()
{
    // A drag under way is dropped first, before the window it was measured against is reset. The
    // engine stays connected, so a later Started fills the strip again.
    mEditing->Cancel();
    mPeaks.reset();
    mMessage.clear();
    mProgress = 0;
    mDecoding = false;
    mWindow.SetLength(0);
    mWindow.SetLeft(0);
    SetPlaying(false);
    SoundChanged();
}

int WaveformStrip::ProblemBarHeight() const
{
    // A sixth of the sound area: at a height of 90 with a ruler of 18 that is 72 / 6 = 12 pixels.
    // On a low strip it stays at 3 so that the mark can still be seen.
    return std::max(3, (height() - RulerHeight()) / 6);
}

int WaveformStrip::RulerHeight() const
{
    return fontMetrics().height() + 2;
}

QSize WaveformStrip::sizeHint() const
{
    return {600, 90};
}

QSize WaveformStrip::minimumSizeHint() const
{
    return {100, RulerHeight() + 24};
}

double WaveformStrip::ReadPosition()
{
    const qint64 now = mSince.nsecsElapsed();
    // One reading of the timer serves both calls, so the clock is updated and asked for the same
    // instant.
    mClock.Update(mSession->mCurrentFrame, mPlaying, mWindow.Rate().Value(), now);
    return mClock.Position(now);
}

int WaveformStrip::LineX(double position) const
{
    // The position is a fractional frame count, so it is scaled by the length of one frame: at 25
    // frames a second, 50.5 becomes 2.02 s. Rounding down rather than towards zero keeps a line
    // just left of the strip at -1 instead of showing it in column 0.
    return int(std::floor(mWindow.XAt(position * mWindow.FrameSeconds(1))));
}

bool WaveformStrip::FollowPosition()
{
    // Follow itself may move the window, so the drag test has to come first: otherwise the time
    // under a held edge would slide away from the pointer.
    if (mEditing->IsDragging() || !mWindow.Follow(mPosition * mWindow.FrameSeconds(1), mPlaying))
        return false;
    WindowMoved();
    return true;
}

// Only the pixels the line left and reached are drawn again (and between
// them what a held caption grew by), and nothing while the line stays on
// its pixel column: zoomed out, that is most ticks.
void WaveformStrip::Tick()
{
    mPosition = ReadPosition();
    if (FollowPosition() || mLineX == kNoLine) {
        update();
        return;
    }
    const int x = LineX(mPosition);
    if (x == mLineX)
        return;
    const int from = std::min(x, mLineX);
    const int to = std::max(x, mLineX);
    // The line is 2 pixels wide, and a pixel is added on either side: going from 100 to 103
    // repaints columns 99 to 105. mLineX is left for paintEvent to set, so when several ticks pass
    // before a paint, the area still starts from the column last drawn.
    update(QRect(from - 1, 0, to - from + 4, height()));
}

void WaveformStrip::BandsChanged()
{
    mBandsStale = true;
    update();
}

void WaveformStrip::SoundChanged()
{
    // PaintSound divides by this reference, so newly decoded peaks can change the scale of columns
    // already drawn. That is why the whole pixmap is marked stale, not just the new part.
    mReference = mPeaks ? SoundScale::Reference(*mPeaks) : 127;
    mSoundStale = true;
    update();
}

const std::vector<Band>& WaveformStrip::Bands()
{
    // A command that changes many rows costs one rebuild, at the next use. BandsChanged only sets
    // the flag, so the returned reference stays intact during an edit, until Bands is called
    // again.
    if (mBandsStale) {
        mBands = BandsOf(mDocument->Captions()->lines());
        mBandsStale = false;
    }
    return mBands;
}

void WaveformStrip::WindowMoved()
{
    mSoundStale = true;
    emit ViewMoved(mWindow.Left(), mWindow.Span());
}

void WaveformStrip::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    mWindow.SetWidth(width());
    mSoundStale = true;
}

void WaveformStrip::paintEvent(QPaintEvent* event)
{
    // A tick's few columns are drawn with the position the tick read, so the
    // line lands inside them; anything else reads the clock afresh.
    if (event->rect().contains(rect())) {
        mPosition = ReadPosition();
        // Following can move the window, so it comes before the pixmap's window is compared below.
        FollowPosition();
    }
    const double position = mPosition;

    QPainter painter(this);
    // The size is compared in device pixels, so a move to a screen with another scale redraws the
    // pixmap too. The left and span are compared because Window() lets callers move the window
    // without WindowMoved being called.
    if (mSoundStale || mSound.size() != size() * devicePixelRatioF() || mSoundLeft != mWindow.Left()
        || mSoundSpan != mWindow.Span()) {
        mSoundLeft = mWindow.Left();
        mSoundSpan = mWindow.Span();
        mSound = QPixmap(size() * devicePixelRatioF());
        mSound.setDevicePixelRatio(devicePixelRatioF());
        QPainter sound(&mSound);
        PaintSound(sound);
        mSoundStale = false;
    }
    painter.drawPixmap(0, 0, mSound);
    PaintBands(painter, position);

    // Remembers the column really painted, which is where the next Tick starts its repaint.
    mLineX = LineX(position);
    painter.fillRect(mLineX, 0, 2, height(), kPosition);
    PaintStatus(painter);
}

void WaveformStrip::PaintSound(QPainter& painter)
{
    const int ruler = RulerHeight();
    painter.fillRect(rect(), kBackground);
    painter.fillRect(0, 0, width(), ruler, kRuler);
    const int top = ruler;
    const int h = height() - ruler;
    const double middle = top + h / 2.0;
    // One pixel is held back so that the loudest peak stays inside: with h = 72 and a reference of
    // 50, the scale is 35 / 50 = 0.7, and a peak of 50 rises 35 pixels from the middle.
    const double scale = (h / 2.0 - 1) / mReference;

    if (mPeaks) {
        const std::vector<audio::PeakColumn> columns = mPeaks->Columns(mWindow.Left(), mWindow.Right(), width());
        painter.setPen(kPeak);
        for (int x = 0; x < int(columns.size()); ++x) {
            const audio::PeakColumn& c = columns[x];
            // Pending columns without sound yet get a grey block; those that are not pending and
            // have no sound stay background. A pending column that already has some sound is drawn
            // with what it has.
            if (c.pending && !c.sound) {
                painter.fillRect(x, top, 1, h, kPending);
                continue;
            }
            if (!c.sound)
                continue;
            // Louder than the reference reaches the edge and stops there.
            const int y1 = int(std::floor(middle - std::clamp<int>(c.max, -mReference, mReference) * scale));
            const int y2 = int(std::ceil(middle - std::clamp<int>(c.min, -mReference, mReference) * scale));
            // Rounding outwards and taking the larger y leaves at least one pixel, so silence
            // still shows as a thin line.
            painter.drawLine(x, y1, x, std::max(y1, y2));
        }
    }
    painter.fillRect(0, int(middle), width(), 1, kAxis);

    // Seconds along the top edge: a tick each second (when there is room),
    // a label at each step.
    const double step = mWindow.MarkStep();
    // Over a minute, a tick each second would crowd: 300 s across 600 pixels gives a 60 s step and
    // so a tick every 12 s.
    const double tick = mWindow.Span() <= 60 ? 1 : step / 5;
    painter.setPen(kMarkText);
    const QFontMetrics metrics = fontMetrics();
    const qint64 stepMs = std::llround(step * 1000);
    // Starts at the last tick at or before the left edge, so a label whose mark has just left the
    // strip can still show its remainder.
    for (qint64 i = qint64(std::floor(mWindow.Left() / tick)); i * tick <= mWindow.Right(); ++i) {
        const double s = i * tick;
        const int x = int(std::floor(mWindow.XAt(s)));
        // Compared in whole milliseconds, since a product such as 3 * 0.2 is not exact in floating
        // point and a direct remainder could miss a label.
        const bool labelled = std::llround(s * 1000) % stepMs == 0;
        painter.fillRect(x, ruler - (labelled ? 6 : 3), 1, labelled ? 6 : 3, kMarkText);
        if (labelled)
            painter.drawText(x + 3, metrics.ascent() + 1, MarkText(s, step));
    }
}

void WaveformStrip::PaintBands(QPainter& painter, double position)
{
    const int top = RulerHeight();
    const int h = height() - top;
    const int selected = mDocument->SelectedRow();
    const bool held = mSession->mCaptionOpen;
    const std::optional<Band> dragged = mEditing->Dragged();
    const qint32 firstFrame = mWindow.FrameAt(0);
    const qint32 lastFrame = mWindow.FrameAt(width()) + 1;
    const auto draw = [&](const Band& band) {
        // Only the selected row can grow, and only while the session holds a caption open and no
        // end is set; its right side then follows the position line.
        const bool growing = held && band.row == selected && !band.end;
        qint32 end = band.end ? *band.end : band.start;
        double endX = mWindow.XOfFrame(end);
        if (growing)
            endX = mWindow.XAt(position * mWindow.FrameSeconds(1));
        // A growing band's end is still its start frame here, so testing it against the left edge
        // would hide a band whose start has scrolled out while it reaches into view.
        if (band.start > lastFrame || (end < firstFrame && !growing))
            return;
        const double startX = mWindow.XOfFrame(band.start);
        // At least one pixel wide, so a caption without an end, or one shorter than a pixel when
        // zoomed out, is still visible.
        const QRectF area(startX, top, std::max(1.0, endX - startX), h);
        const bool isSelected = band.row == selected;
        painter.fillRect(area, growing ? kHeld : isSelected ? kSelected : kBand);
        // A caption that breaks a rule: its edges and a bar along its foot
        // in the colour the table marks it with (the selection keeps its own edges).
        const bool broken = mProblems && !growing && mProblems->BrokenRules(band.row) != 0;
        const QColor edge = isSelected ? kSelectedEdge : broken ? kProblem : kBandEdge;
        painter.fillRect(QRectF(startX, top, 1, h), edge);
        // The right edge lies inside the band, in its last pixel; without an end there is none to
        // draw.
        if (band.end)
            painter.fillRect(QRectF(endX - 1, top, 1, h), edge);
        if (broken)
            painter.fillRect(QRectF(area.left(), top + h - ProblemBarHeight(), area.width(), ProblemBarHeight()), kProblem);
    };
    // The dragged band replaces the list's band for the same row and is drawn last, so it lies
    // over its neighbours.
    for (const Band& band : Bands())
        if (!dragged || band.row != dragged->row)
            draw(band);
    if (dragged)
        draw(*dragged);
}

void WaveformStrip::PaintStatus(QPainter& painter)
{
    const int top = RulerHeight();
    painter.setPen(kMessage);
    if (!mMessage.isEmpty()) {
        painter.drawText(rect().adjusted(8, top, -8, 0), Qt::AlignCenter | Qt::TextWordWrap, mMessage);
        return;
    }
    // The engine is asked too, as it may be busy while mDecoding is not set.
    if (mDecoding || (mEngine && mEngine->IsBusy())) {
        // Rounded down, so 0.999 reads 99 and 100 appears only once the progress is complete.
        const QString text = i18n::OwnText(i18n::OwnKey::WaveformReading).arg(int(std::floor(mProgress * 100)));
        const QRect box = painter.fontMetrics().boundingRect(text).adjusted(-4, -2, 4, 2);
        const QRect at(width() - box.width() - 6, top + 4, box.width(), box.height());
        painter.fillRect(at, QColor(0, 0, 0, 160));
        painter.drawText(at, Qt::AlignCenter, text);
        painter.fillRect(0, height() - 3, int(width() * mProgress), 3, kPeak);
    }
}

void WaveformStrip::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    mEditing->Press(mWindow, Bands(), event->position().x(), event->modifiers());
    update();
}

void WaveformStrip::mouseMoveEvent(QMouseEvent* event)
{
    const double x = event->position().x();
    if (mEditing->IsDragging()) {
        mEditing->Move(mWindow, x);
        update();
        return;
    }
    // With the left button down but no drag, the arrow stays: the sizing cursor is only for an
    // edge that could be taken now.
    const bool onEdge = !(event->buttons() & Qt::LeftButton)
                        && StripEditing::EdgeAt(Bands(), mWindow, x, mDocument->SelectedRow()).edge
                               != StripEditing::Edge::None;
    setCursor(onEdge ? Qt::SizeHorCursor : Qt::ArrowCursor);
}

void WaveformStrip::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    mEditing->Release(mWindow, event->position().x());
    update();
}

void WaveformStrip::wheelEvent(QWheelEvent* event)
{
    // Qt reports 120 for a usual wheel notch; finer devices send less, so 30 zooms by a quarter of
    // a notch. A purely sideways scroll gives 0 and is ignored, leaving it to the parent widget.
    const double notches = event->angleDelta().y() / 120.0;
    if (notches == 0) {
        event->ignore();
        return;
    }
    mWindow.ZoomAt(event->position().x(), notches);
    WindowMoved();
    update();
    event->accept();
}

} // namespace waveform
