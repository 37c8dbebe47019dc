/*
 * Makes test media with ffmpeg and tells from a picture of it which frame is shown. barcodeGraph
 * draws the frame number as 16 bits with their complement below, and FrameNumberIn finds the green
 * picture in an image and reads the bits back. Most makers only build an argument list and leave
 * the rest to cached, which keeps finished files by key, in a folder of this process or in one
 * shared between processes. Failure comes back as an empty or null result, usually with a message
 * in error, which may be null.
 */
#include "support/TestVideo.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLockFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <array>

namespace TestVideo {
namespace {

// Geometry of the barcode in the 320x240 picture; the decoder works in the
// same proportions, whatever size the picture is shown at.
constexpr int kWidth = 320;
constexpr int kHeight = 240;
// Sixteen bits hold the numbers 0 to 65535; frame 65536 would read as 0 again.
constexpr int kBits = 16;
constexpr int kLeft = 16;
// Sixteen cells of 18 pixels take 288, which with kLeft leaves a green margin of 16 on both sides.
// FrameNumberIn needs that green to find the edges of the picture.
constexpr int kCell = 18;
constexpr int kRowTop[2] = {40, 120};
constexpr int kRowHeight = 60;
const char* const kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

QTemporaryDir& cacheDir()
{
    // Made at the first call and removed with all its files when the process ends, so paths into
    // it must not outlive the process.
    static QTemporaryDir dir(QDir::temp().filePath(QStringLiteral("cuewright-media-XXXXXX")));
    return dir;
}

QHash<QString, QString>& cache()
{
    // Only finished files are entered, so one that failed is tried again at the next call.
    static QHash<QString, QString> paths;
    return paths;
}

bool runFfmpeg(const QStringList& arguments, QString* error, QByteArray* output = nullptr)
{
    QProcess ffmpeg;
    // A caller that wants the output gets it free of error text, which stays on its own channel;
    // otherwise both are merged for the message.
    if (!output)
        ffmpeg.setProcessChannelMode(QProcess::MergedChannels);
    // Nobody can answer a prompt here: -nostdin keeps ffmpeg from reading input, and -y lets it
    // replace a file left by a failed attempt.
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 QStringList{QStringLiteral("-nostdin"), QStringLiteral("-hide_banner"), QStringLiteral("-v"),
                             QStringLiteral("error"), QStringLiteral("-y")}
                     + arguments);
    if (!ffmpeg.waitForStarted(30000)) {
        if (error)
            *error = QStringLiteral("ffmpeg could not be started: %1").arg(ffmpeg.errorString());
        return false;
    }
    // Generous: a loaded CI machine encodes slowly.
    if (!ffmpeg.waitForFinished(300000)) {
        ffmpeg.kill();
        ffmpeg.waitForFinished();
        if (error)
            *error = QStringLiteral("ffmpeg did not finish");
        return false;
    }
    // The exit code means nothing after a crash, so both are checked.
    if (ffmpeg.exitStatus() != QProcess::NormalExit || ffmpeg.exitCode() != 0) {
        if (error)
            *error = QStringLiteral("ffmpeg failed: %1")
                         .arg(QString::fromLocal8Bit(output ? ffmpeg.readAllStandardError() : ffmpeg.readAll()));
        return false;
    }
    if (output)
        *output = ffmpeg.readAllStandardOutput();
    return true;
}

// The picture as a filter graph: green, two black rows, and a white box for
// every set bit of the frame number n in the first row and every clear bit in
// the second, switched per frame by timeline expressions.
QString barcodeGraph(Rate fps, int frames)
{
    QStringList graph;
    // The source runs one frame longer than asked, so that -frames:v and not rounding of the
    // duration decides the end: 1500 frames at 25 fps give 60.04 seconds. The rate goes in as an
    // exact fraction.
    graph << QStringLiteral("color=c=0x00FF00:s=%1x%2:r=%3:d=%4")
                 .arg(kWidth)
                 .arg(kHeight)
                 .arg(fps.Text())
                 .arg(double(frames + 1) / fps.Value(), 0, 'f', 6);
    graph << QStringLiteral("format=yuv420p");
    // Filters apply in order, so these black rows must come before the white cells that are
    // painted over them.
    for (int row = 0; row < 2; ++row)
        graph << QStringLiteral("drawbox=x=%1:y=%2:w=%3:h=%4:c=black:t=fill")
                     .arg(kLeft)
                     .arg(kRowTop[row])
                     .arg(kCell * kBits)
                     .arg(kRowHeight);
    for (int bit = 0; bit < kBits; ++bit) {
        // Bit 0 is the rightmost cell, at 16 + 18 * 15 = 286, and bit 15 the leftmost, at 16, so
        // the number reads from left to right.
        const int x = kLeft + kCell * (kBits - 1 - bit);
        // Frame 5 is binary 101: bits 0 and 2 are white in the first row, the other fourteen in
        // the second. The single quotes keep the commas of the expression from ending the filter.
        for (int row = 0; row < 2; ++row)
            graph << QStringLiteral("drawbox=x=%1:y=%2:w=%3:h=%4:c=white:t=fill:enable='eq(mod(floor(n/%5),2),%6)'")
                         .arg(x)
                         .arg(kRowTop[row])
                         .arg(kCell)
                         .arg(kRowHeight)
                         .arg(1 << bit)
                         .arg(row == 0 ? 1 : 0);
    }
    // The number for human eyes stands below the second row, which ends at 180, so it does not
    // touch the cells. QString::arg replaces only a % followed by a digit, so %{frame_num} reaches
    // ffmpeg as it is.
    if (QFileInfo::exists(QString::fromLatin1(kFont)))
        graph << QStringLiteral("drawtext=fontfile=%1:text=%{frame_num}:x=%2:y=192:fontsize=32:fontcolor=white")
                     .arg(QString::fromLatin1(kFont))
                     .arg(kLeft);
    return graph.join(QLatin1Char(','));
}

// The media folder that the test processes of one run share, or empty
// (CUEWRIGHT_TEST_MEDIA, set by scripts/test.sh): each test case runs in a
// process of its own, and encoding the same videos again in every one of
// them is most of the suite's work.
QString sharedDir()
{
    return qEnvironmentVariable("CUEWRIGHT_TEST_MEDIA");
}

// `fileName` made by ffmpeg with `arguments` in the shared folder, made there
// by the first process that asks for it while the others wait. It is kept in
// a folder named after the arguments, so that no two ways of making a file
// of that name meet, and moved into place only once complete.
QString sharedFile(const QString& fileName, const QStringList& arguments, QString* error)
{
    // Joining with a null character keeps the lists "a", "b" and "ab" apart.
    const QByteArray digest =
        QCryptographicHash::hash(arguments.join(QChar(0)).toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
    const QDir root(sharedDir());
    const QString folder = root.filePath(QString::fromLatin1(digest));
    const QString path = QDir(folder).filePath(fileName);
    // This needs no lock, because a file gets its final name only when it is complete.
    if (QFileInfo::exists(path))
        return path;
    QLockFile lock(folder + QStringLiteral(".lock"));
    // Only a lock whose process has gone is stale: encoding may take long.
    lock.setStaleLockTime(0);
    // The order matters: the lock file lies in the root folder, which must exist before lock() can
    // create it. lock() then waits as long as another process holds it.
    if (!root.mkpath(QStringLiteral(".")) || !lock.lock()) {
        if (error)
            *error = QStringLiteral("no lock in the shared test media folder %1").arg(root.path());
        return QString();
    }
    // Another process may have finished the file while this one waited for the lock.
    if (QFileInfo::exists(path))
        return path;
    // Placed beside the target, so that the move stays within one folder tree and does not become
    // a copy from the system's temporary folder. It is removed with whatever is left in it on
    // every way out.
    QTemporaryDir partial(folder + QStringLiteral(".partial-XXXXXX"));
    if (!partial.isValid() || !QDir().mkpath(folder)) {
        if (error)
            *error = QStringLiteral("cannot write to the shared test media folder %1").arg(root.path());
        return QString();
    }
    // The file name is kept because ffmpeg picks the container by its extension.
    const QString made = partial.filePath(fileName);
    if (!runFfmpeg(arguments + QStringList{made}, error))
        return QString();
    if (!QFile::rename(made, path)) {
        if (error)
            *error = QStringLiteral("could not move %1 to %2").arg(made, path);
        return QString();
    }
    return path;
}

// The lookup goes by key alone, so a key must stand for one list of arguments. The file name must
// do so too, since without a shared folder all files lie side by side. The output path is added as
// the last argument, so callers leave it out.
QString cached(const QString& key, const QString& fileName, const QStringList& arguments, QString* error)
{
    if (const auto found = cache().constFind(key); found != cache().constEnd())
        return *found;
    QString path;
    if (!sharedDir().isEmpty()) {
        path = sharedFile(fileName, arguments, error);
        if (path.isEmpty())
            return QString();
    } else {
        if (!cacheDir().isValid()) {
            if (error)
                *error = QStringLiteral("no temporary folder for test media");
            return QString();
        }
        path = cacheDir().filePath(fileName);
        if (!runFfmpeg(arguments + QStringList{path}, error))
            return QString();
    }
    cache().insert(key, path);
    return path;
}

int luma(QRgb pixel)
{
    // The weights add up to 1000, so white stays 255. Pure green gives 149, which FrameNumberIn
    // refuses as neither black nor white.
    return (qRed(pixel) * 299 + qGreen(pixel) * 587 + qBlue(pixel) * 114) / 1000;
}

bool isBackground(QRgb pixel)
{
    const int r = qRed(pixel), g = qGreen(pixel), b = qBlue(pixel);
    // Leaves room for the colour shifts of encoding and scaling: (110, 200, 90) still passes with
    // a lead of exactly 90, while white, black and grey have no lead at all.
    return g >= 150 && r <= 110 && b <= 110 && g - std::max(r, b) >= 90;
}

// First and last index whose count reaches a fifth of the largest count.
bool span(const std::vector<int>& counts, int* first, int* last)
{
    const int peak = counts.empty() ? 0 : *std::max_element(counts.begin(), counts.end());
    if (peak == 0)
        return false;
    // In a 320 pixel wide picture the fullest row gives a threshold of 64, so a few stray green
    // pixels outside do not widen the span. Rows through the barcode have only 32 green pixels,
    // but just the first and last hits count. The minimum of 1 keeps empty lines out when the peak
    // is below 5.
    const int threshold = std::max(1, peak / 5);
    *first = -1;
    for (int i = 0; i < int(counts.size()); ++i) {
        if (counts[i] >= threshold) {
            if (*first < 0)
                *first = i;
            *last = i;
        }
    }
    return *first >= 0;
}

} // namespace

// The name is also the file extension by which ffmpeg chooses the container.
const char* FormatName(Format format)
{
    switch (format) {
    case Format::H264Mp4:
        return "mp4";
    case Format::Mpeg4Avi:
        return "avi";
    case Format::TheoraOgg:
        return "ogg";
    case Format::H264Mkv:
        return "mkv";
    }
    return "?";
}

QString Rate::Text() const
{
    // The fraction stays exact for ffmpeg, as 30000/1001, where Name rounds it to 29.970.
    return den == 1 ? QString::number(num) : QStringLiteral("%1/%2").arg(num).arg(den);
}

QString Rate::Name() const
{
    return den == 1 ? QString::number(num) : QString::number(Value(), 'f', 3);
}

// The arguments must send the output to "-", or nothing is captured. Empty output is still a
// success, unlike nullopt.
std::optional<QByteArray> Ffmpeg(const QStringList& arguments, QString* error)
{
    QByteArray output;
    if (!runFfmpeg(arguments, error, &output))
        return std::nullopt;
    return output;
}

// An empty list can mean no cues or a failed run; only the message in error tells them apart.
std::vector<std::pair<qint64, qint64>> FfmpegCues(const QStringList& input, QString* error)
{
    std::vector<std::pair<qint64, qint64>> cues;
    const auto srt = Ffmpeg(input + QStringList{QStringLiteral("-f"), QStringLiteral("srt"), QStringLiteral("-")}, error);
    if (!srt)
        return cues;
    static const QRegularExpression time(
        QStringLiteral("(\\d+):(\\d\\d):(\\d\\d),(\\d\\d\\d) --> (\\d+):(\\d\\d):(\\d\\d),(\\d\\d\\d)"));
    for (auto it = time.globalMatch(QString::fromUtf8(*srt)); it.hasNext();) {
        const auto m = it.next();
        const auto ms = [&](int first) {
            // "00:01:02,500" becomes (0 * 60 + 1) * 60 + 2 = 62 seconds, so 62500 milliseconds.
            // Groups 1 to 4 are the start and 5 to 8 the end.
            return ((m.captured(first).toLongLong() * 60 + m.captured(first + 1).toLongLong()) * 60
                    + m.captured(first + 2).toLongLong()) * 1000 + m.captured(first + 3).toLongLong();
        };
        cues.emplace_back(ms(1), ms(5));
    }
    return cues;
}

QString VariableRateVideo(int frames, QString* error)
{
    // Frames from a 30 fps source, stamped 1/30 s apart for the first third
    // and 1/15 s apart after it; the muxer keeps every time stamp.
    const int steady = frames / 3;
    // With 30 frames steady is 10: frames 9, 10, 11 and 12 are stamped 9/30, 10/30, 12/30 and
    // 14/30. Dividing by TB turns seconds into the stream's time units. The filter follows the
    // barcode, so the picture still counts frames, not time.
    const QString pts = QStringLiteral("setpts='(N+if(gte(N,%1),N-%1,0))/30/TB'").arg(steady);
    const QString name = QStringLiteral("vfr-%1.mp4").arg(frames);
    return cached(name, name,
                  {QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                   barcodeGraph(30, frames) + QLatin1Char(',') + pts, QStringLiteral("-fps_mode"),
                   QStringLiteral("vfr"), QStringLiteral("-c:v"), QStringLiteral("libx264"), QStringLiteral("-preset"),
                   QStringLiteral("veryfast"), QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p"),
                   QStringLiteral("-frames:v"), QString::number(frames)},
                  error);
}

QString Video(Format format, Rate fps, int frames, QString* error)
{
    QString rateName = fps.Name();
    rateName.replace(QLatin1Char('.'), QLatin1Char('_'));
    // Rate, frame count and format are all that varies here, so the name can serve as the key as
    // well, for example video-29_970fps-300.mp4.
    const QString name = QStringLiteral("video-%1fps-%2.%3").arg(rateName).arg(frames).arg(QLatin1String(FormatName(format)));
    QStringList arguments{QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"), barcodeGraph(fps, frames)};
    switch (format) {
    case Format::H264Mp4:
    case Format::H264Mkv:
        // The tone has no end of its own, so -shortest stops it with the picture. With scene cut
        // detection off, key frames lie 250 apart, so most frames can only be reached by decoding
        // from a distant one.
        arguments << QStringLiteral("-f") << QStringLiteral("lavfi") << QStringLiteral("-i")
                  << QStringLiteral("sine=frequency=440:sample_rate=44100")
                  << QStringLiteral("-map") << QStringLiteral("0:v") << QStringLiteral("-map") << QStringLiteral("1:a")
                  << QStringLiteral("-c:v") << QStringLiteral("libx264") << QStringLiteral("-preset")
                  << QStringLiteral("veryfast") << QStringLiteral("-g") << QStringLiteral("250")
                  << QStringLiteral("-keyint_min") << QStringLiteral("250") << QStringLiteral("-sc_threshold")
                  << QStringLiteral("0") << QStringLiteral("-c:a") << QStringLiteral("aac")
                  << QStringLiteral("-shortest");
        break;
    case Format::Mpeg4Avi:
        // No sound track in this format or the next. The quality scales run opposite ways: lower
        // is finer for mpeg4, higher for libtheora.
        arguments << QStringLiteral("-c:v") << QStringLiteral("mpeg4") << QStringLiteral("-q:v")
                  << QStringLiteral("3") << QStringLiteral("-g") << QStringLiteral("100");
        break;
    case Format::TheoraOgg:
        arguments << QStringLiteral("-c:v") << QStringLiteral("libtheora") << QStringLiteral("-q:v")
                  << QStringLiteral("7") << QStringLiteral("-g") << QStringLiteral("100");
        break;
    }
    arguments << QStringLiteral("-pix_fmt") << QStringLiteral("yuv420p") << QStringLiteral("-frames:v")
              << QString::number(frames);
    return cached(name, name, arguments, error);
}

QString RotatedVideo(int clockwise, int frames, QString* error)
{
    // The picture is stored turned back the other way, so that only a player
    // that turns it as the matrix says shows the number upright.
    const char* storedTurn = clockwise == 90 ? "transpose=cclock" : clockwise == 180 ? "hflip,vflip"
                           : clockwise == 270 ? "transpose=clock" : nullptr;
    // Only 90, 180 and 270 are taken; 0 is refused as well.
    if (!storedTurn) {
        if (error)
            *error = QStringLiteral("no video turned by %1 degrees").arg(clockwise);
        return QString();
    }
    const QString stem = QStringLiteral("turned-%1-%2").arg(clockwise).arg(frames);
    const QString stored = cached(stem, stem + QStringLiteral(".mp4"),
                                  {QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                                   barcodeGraph(25, frames) + QLatin1Char(',') + QLatin1String(storedTurn),
                                   QStringLiteral("-c:v"), QStringLiteral("libx264"), QStringLiteral("-preset"),
                                   QStringLiteral("veryfast"), QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p"),
                                   QStringLiteral("-frames:v"), QString::number(frames)},
                                  error);
    if (stored.isEmpty())
        return QString();
    // The matrix is written from the stream's rotate tag, which this ffmpeg
    // takes as a turn counterclockwise (a tag of 90 is shown turned 270
    // degrees clockwise, by ffmpeg itself and by libmpv alike).
    const QString name = QStringLiteral("rotated-%1-%2.mp4").arg(clockwise).arg(frames);
    // The stream is copied, not encoded again, so only the tag changes: for 90 degrees clockwise
    // it is 360 - 90 = 270.
    return cached(name, name,
                  {QStringLiteral("-i"), stored, QStringLiteral("-c"), QStringLiteral("copy"),
                   QStringLiteral("-metadata:s:v:0"), QStringLiteral("rotate=%1").arg((360 - clockwise) % 360)},
                  error);
}

QString AudioOnly(QString* error)
{
    return cached(QStringLiteral("audio"), QStringLiteral("tone.ogg"),
                  {QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                   QStringLiteral("sine=frequency=440:duration=3"), QStringLiteral("-c:a"),
                   QStringLiteral("libvorbis")},
                  error);
}

QString StillImage(QString* error)
{
    // The one frame has number 0, so its first row is all black and its second all white.
    return cached(QStringLiteral("still"), QStringLiteral("still.png"),
                  {QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"), barcodeGraph(25, 1),
                   QStringLiteral("-frames:v"), QStringLiteral("1")},
                  error);
}

QString TextFileNamedAvi(QString* error)
{
    const QString key = QStringLiteral("text");
    if (const auto found = cache().constFind(key); found != cache().constEnd())
        return *found;
    // Written without ffmpeg, and to this process's own folder even when a shared one is set.
    const QString path = cacheDir().filePath(QStringLiteral("captions.avi"));
    QFile file(path);
    if (!cacheDir().isValid() || !file.open(QIODevice::WriteOnly)
        || file.write("First caption\r\nSecond caption|on two lines\r\n") < 0) {
        if (error)
            *error = QStringLiteral("could not write %1").arg(path);
        return QString();
    }
    cache().insert(key, path);
    return path;
}

QImage ExtractFrame(const QString& path, int frame, QString* error)
{
    if (!cacheDir().isValid())
        return QImage();
    const QString out = cacheDir().filePath(QStringLiteral("extract-%1.png").arg(frame));
    // Counts decoded frames from 0 and ignores time stamps, so it also fits a variable rate. The
    // backslash keeps the comma from ending the filter.
    if (!runFfmpeg({QStringLiteral("-i"), path, QStringLiteral("-vf"), QStringLiteral("select=eq(n\\,%1)").arg(frame),
                    QStringLiteral("-frames:v"), QStringLiteral("1"), out},
                   error))
        return QImage();
    QImage image(out);
    // The name holds only the frame number, so a picture left behind could be taken for that frame
    // of another video when ffmpeg succeeds without writing one.
    QFile::remove(out);
    if (image.isNull() && error)
        *error = QStringLiteral("ffmpeg gave no frame %1 of %2").arg(frame).arg(path);
    return image;
}

int FrameNumberIn(const QImage& input)
{
    if (input.isNull())
        return -1;
    // The scan lines are read as QRgb below, which needs 32 bits a pixel.
    const QImage image = input.convertToFormat(QImage::Format_RGB32);

    // The picture is where the background green is.
    std::vector<int> rows(image.height()), columns(image.width());
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (isBackground(line[x])) {
                ++rows[y];
                ++columns[x];
            }
        }
    }
    int top = 0, bottom = 0, left = 0, right = 0;
    if (!span(rows, &top, &bottom) || !span(columns, &left, &right))
        return -1;
    const double width = right - left + 1, height = bottom - top + 1;
    // At a width of 40 a cell is 18 * 40 / 320 = 2.25 pixels wide, already less than the three
    // pixels sampled.
    if (width < 40 || height < 30)
        return -1;

    // Read each cell at its centre, over a few pixels, and refuse anything
    // that is neither clearly black nor clearly white.
    std::array<unsigned, 2> value{0, 0};
    for (int row = 0; row < 2; ++row) {
        // In a 640x480 picture at the image's corner the rows are read at y = 140 and 300, and the
        // first cell at x = 50.
        const int cy = top + qRound((kRowTop[row] + kRowHeight / 2.0) * height / kHeight);
        // Here bit counts cells from the left, so the highest bit comes first and each later one
        // shifts the value up.
        for (int bit = 0; bit < kBits; ++bit) {
            const int cx = left + qRound((kLeft + kCell * bit + kCell / 2.0) * width / kWidth);
            int sum = 0, count = 0;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const int x = cx + dx, y = cy + dy;
                    if (x >= 0 && y >= 0 && x < image.width() && y < image.height()) {
                        sum += luma(image.pixel(x, y));
                        ++count;
                    }
                }
            }
            const int level = count ? sum / count : 128;
            if (level > 64 && level < 192)
                return -1;
            value[row] = (value[row] << 1) | (level >= 192 ? 1u : 0u);
        }
    }
    // The rows must be exact complements, as 0x0005 and 0xFFFA for frame 5. A single cell misread
    // in one row, or a mix of two frames, thus gives -1 instead of a wrong number.
    if ((value[0] ^ value[1]) != 0xFFFFu)
        return -1;
    return int(value[0]);
}

QString Generated(const QString& fileName, const QStringList& arguments, QString* error)
{
    // The caller picks the file name, so the key also holds the arguments, and its prefix keeps it
    // apart from the keys of the other makers.
    return cached(QStringLiteral("generated:") + fileName + QChar(0) + arguments.join(QChar(0)), fileName, arguments,
                  error);
}

} // namespace TestVideo
