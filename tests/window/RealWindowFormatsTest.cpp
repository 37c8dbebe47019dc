// Subtitle files as subtitlers are handed them, through the real window: each
// is opened with its video, saved as MicroDVD, and read back by ffmpeg,
// whose cues must start and end within half a frame of the original's and
// carry the same text. SubRip in four encodings, WebVTT with identifiers and
// cue settings, ASS with styles and override tags; read at the video's rate,
// or at the rate in use and converted when the video of another rate comes
// after; a 25 fps MicroDVD file converted for a 23.976 fps video; and the
// Change frame rate dialog with real keys.
#include "support/RealWindow.h"

#include "captions/CaptionDocument.h"
#include "captions/CaptionListModel.h"
#include "dialogs/frmFrameRate.h"
#include "i18n/LanguageState.h"
#include "player/MpvPlayer.h"
#include "support/ScriptedPrompter.h"
#include "support/TestVideo.h"
#include "timing/FrameRate.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListView>
#include <QRegularExpression>
#include <QStringEncoder>
#include <QTimer>

#include <cmath>

namespace {

// One cue in five languages, with what each format makes of its styles.
struct Cue {
    qint64 start, end; // ms, in centiseconds so that ASS holds them exactly
    const char* srt;   // SubRip's text, which is also what ffmpeg writes back
    const char* vtt;
    const char* ass;
    bool western; // windows-1252 can hold it
};

const Cue kCues[] = {
    {1000, 3500, "Hello, how are you?", "<c.loud>Hello</c>, how are you?", "{\\pos(10,20)}Hello, how are you?", true},
    {4200, 6000, "¿Qué tal, señor?\n¡Hasta mañana!", "¿Qué tal, señor?\n¡Hasta mañana!",
     "{\\an8}¿Qué tal, señor?\\N¡Hasta mañana!", true},
    {7010, 9980, "<i>Één ogenblik, alstublieft.</i>", "<i>Één ogenblik, alstublieft.</i>",
     "{\\i1}Één ogenblik, alstublieft.{\\i0}", true},
    {12340, 15670, "Καλημέρα σας, φίλοι μου.", "<v Νίκος>Καλημέρα σας, φίλοι μου.", "{\\c&H00FFFF&}Καλημέρα σας, φίλοι μου.",
     false},
    {20000, 22500, "<b>Perché è così difficile?</b>", "<b>Perché è così difficile?</b>",
     "{\\b1\\fs30}Perché è così difficile?", true},
};

enum class Kind { SubRip, WebVtt, Ass };
enum class Encoding { Utf8, Utf8Bom, Utf16LeBom, Windows1252 };

QByteArray SrtTime(qint64 ms, char comma)
{
    return QString::asprintf("%02lld:%02lld:%02lld%c%03lld", ms / 3600000, ms / 60000 % 60, ms / 1000 % 60, comma,
                             ms % 1000)
        .toLatin1();
}

QByteArray AssTime(qint64 ms)
{
    return QString::asprintf("%lld:%02lld:%02lld.%02lld", ms / 3600000, ms / 60000 % 60, ms / 1000 % 60, ms % 1000 / 10)
        .toLatin1();
}

std::vector<Cue> CuesOf(Encoding encoding)
{
    std::vector<Cue> cues;
    for (const Cue& cue : kCues)
        if (cue.western || encoding != Encoding::Windows1252)
            cues.push_back(cue);
    return cues;
}

// The file's text as UTF-8, its lines ended as Windows tools end them.
QByteArray FileText(Kind kind, const std::vector<Cue>& cues)
{
    QByteArray text;
    switch (kind) {
    case Kind::SubRip:
        for (size_t i = 0; i < cues.size(); ++i)
            text += QByteArray::number(qlonglong(i + 1)) + "\n" + SrtTime(cues[i].start, ',') + " --> "
                    + SrtTime(cues[i].end, ',') + "\n" + cues[i].srt + "\n\n";
        break;
    case Kind::WebVtt:
        text = "WEBVTT - a client's file\n\nSTYLE\n::cue(.loud) { color: yellow }\n\nNOTE checked twice\n\n";
        for (size_t i = 0; i < cues.size(); ++i)
            text += "scene-" + QByteArray::number(qlonglong(i + 1)) + "\n" + SrtTime(cues[i].start, '.') + " --> "
                    + SrtTime(cues[i].end, '.') + (i % 2 ? " align:start position:10% line:0" : " size:80%") + "\n"
                    + cues[i].vtt + "\n\n";
        break;
    case Kind::Ass:
        text = "[Script Info]\nTitle: test\nScriptType: v4.00+\nPlayResX: 384\nPlayResY: 288\n\n[V4+ Styles]\n"
               "Format: Name, Fontname, Fontsize, PrimaryColour, SecondaryColour, OutlineColour, BackColour, Bold, "
               "Italic, Underline, StrikeOut, ScaleX, ScaleY, Spacing, Angle, BorderStyle, Outline, Shadow, Alignment, "
               "MarginL, MarginR, MarginV, Encoding\n"
               "Style: Default,Arial,20,&H00FFFFFF,&H000000FF,&H00000000,&H00000000,0,0,0,0,100,100,0,0,1,2,2,2,10,10,"
               "10,1\n"
               "Style: Sign,Arial,16,&H00FFFFFF,&H000000FF,&H00000000,&H00000000,0,0,0,0,100,100,0,0,1,2,2,8,10,10,"
               "10,1\n\n[Events]\n"
               "Format: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\n"
               "Comment: 0,0:00:00.00,0:00:00.50,Default,,0,0,0,,not shown\n";
        for (size_t i = 0; i < cues.size(); ++i)
            text += "Dialogue: 0," + AssTime(cues[i].start) + "," + AssTime(cues[i].end) + ","
                    + (i % 2 ? "Sign" : "Default") + ",Speaker,0,0,0,," + cues[i].ass + "\n";
        break;
    }
    text.replace("\n", "\r\n");
    return text;
}

QByteArray Encode(const QByteArray& utf8, Encoding encoding)
{
    switch (encoding) {
    case Encoding::Utf8:
        return utf8;
    case Encoding::Utf8Bom:
        return "\xEF\xBB\xBF" + utf8;
    case Encoding::Utf16LeBom: {
        const QString text = QString::fromUtf8(utf8);
        QByteArray bytes("\xFF\xFE", 2);
        for (const QChar c : text) {
            bytes += char(c.unicode() & 0xFF);
            bytes += char(c.unicode() >> 8);
        }
        return bytes;
    }
    case Encoding::Windows1252: {
        QStringEncoder encoder("windows-1252");
        return encoder(QString::fromUtf8(utf8));
    }
    }
    return {};
}

struct FileCase {
    const char* name;
    const char* fileName;
    Kind kind;
    Encoding encoding;
    const char* kindName; // as the status line names it
};

const FileCase kFiles[] = {
    {"SubRipUtf8", "client.srt", Kind::SubRip, Encoding::Utf8, "SubRip"},
    {"SubRipUtf8Bom", "client.srt", Kind::SubRip, Encoding::Utf8Bom, "SubRip"},
    {"SubRipUtf16LeBom", "windows tool.srt", Kind::SubRip, Encoding::Utf16LeBom, "SubRip"},
    {"SubRipWindows1252", "old.srt", Kind::SubRip, Encoding::Windows1252, "SubRip"},
    {"SubRipNamedSub", "misnamed.sub", Kind::SubRip, Encoding::Utf8, "SubRip"},
    {"WebVtt", "web.vtt", Kind::WebVtt, Encoding::Utf8, "WebVTT"},
    {"Ass", "fan.ass", Kind::Ass, Encoding::Utf8Bom, "ASS/SSA"},
};

struct FormatCase {
    FileCase file;
    TestVideo::Rate rate;
    // Opened before the video, at the rate in use (25); a video of another
    // rate then asks to convert, and is answered Yes.
    bool captionsFirst;
};

void PrintTo(const FormatCase& c, std::ostream* out)
{
    *out << c.file.name << " at " << c.rate.num << "/" << c.rate.den << (c.captionsFirst ? ", captions first" : "");
}

struct SrtCue {
    qint64 start, end;
    QString text;
};

// The cues of ffmpeg's SubRip output, their times and texts.
std::vector<SrtCue> ReadBack(const QStringList& input, QString* error)
{
    std::vector<SrtCue> cues;
    const auto srt = TestVideo::Ffmpeg(input + QStringList{QStringLiteral("-f"), QStringLiteral("srt"), QStringLiteral("-")},
                                       error);
    if (!srt)
        return cues;
    static const QRegularExpression block(QStringLiteral(
        "\\d+\\r?\\n(\\d+):(\\d\\d):(\\d\\d),(\\d\\d\\d) --> (\\d+):(\\d\\d):(\\d\\d),(\\d\\d\\d)\\r?\\n(.*?)\\r?\\n\\r?\\n"),
        QRegularExpression::DotMatchesEverythingOption);
    for (auto it = block.globalMatch(QString::fromUtf8(*srt) + QStringLiteral("\n\n")); it.hasNext();) {
        const auto m = it.next();
        const auto ms = [&](int first) {
            return ((m.captured(first).toLongLong() * 60 + m.captured(first + 1).toLongLong()) * 60
                    + m.captured(first + 2).toLongLong()) * 1000 + m.captured(first + 3).toLongLong();
        };
        QString text = m.captured(9);
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        cues.push_back({ms(1), ms(5), text});
    }
    return cues;
}

// Half a frame at `rate`, and a millisecond for ffmpeg's own rounding of
// a MicroDVD cue's end (its rounded start plus its rounded length).
double Tolerance(timing::FrameRate rate)
{
    return 500.0 * double(rate.den) / double(rate.num) + 1.0;
}

class RealWindowFormatsTest : public RealWindowTest {
protected:
    void SetUp() override
    {
        RealWindowTest::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        // A file of a legacy encoding is read in the working character set.
        modMain::gSubtitleCharset = 0;
        form->ApplySubtitleCharset();
    }

    QString Write(const QString& name, const QByteArray& bytes)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    QString MakeVideo(TestVideo::Rate rate)
    {
        QString error;
        const QString path = TestVideo::Video(TestVideo::Format::H264Mp4, rate, 600, &error);
        EXPECT_FALSE(path.isEmpty()) << error.toStdString();
        return path;
    }

    // The rate question, answered when it is expected; how many were asked.
    int RateQuestions(const ScriptedPrompter& prompter) const
    {
        int n = 0;
        for (const auto& asked : prompter.asked)
            n += asked.kind == QLatin1String("message") && asked.buttons == (QMessageBox::Yes | QMessageBox::No)
                 && asked.text.startsWith(QStringLiteral("The captions are timed for"));
        return n;
    }

    QString Save(ScriptedPrompter& prompter, const QString& name)
    {
        const QString path = dir.filePath(name);
        prompter.AnswerText(path);
        EXPECT_TRUE(form->SaveSubtitleFile());
        return path;
    }
};

class RealWindowFormatsTableTest : public RealWindowFormatsTest, public ::testing::WithParamInterface<FormatCase> {};

TEST_P(RealWindowFormatsTableTest, OpenedSavedAsMicroDvdAndReadBackByFfmpegAtTheSameTimesAndTexts)
{
    const FormatCase& c = GetParam();
    const timing::FrameRate rate(c.rate.num, c.rate.den);
    const std::vector<Cue> cues = CuesOf(c.file.encoding);
    const QString subtitles = Write(QString::fromUtf8(c.file.fileName), Encode(FileText(c.file.kind, cues), c.file.encoding));
    const QString video = MakeVideo(c.rate);
    ASSERT_FALSE(video.isEmpty());

    ScriptedPrompter prompter;
    const bool convert = c.captionsFirst && !(rate == timing::FrameRate(25));
    const QString read = QStringLiteral("%1 cues read from the %2 file").arg(cues.size()).arg(QLatin1String(c.file.kindName));
    if (c.captionsFirst) {
        form->OpenFiles({subtitles}); // as from the command line or a drop
        EXPECT_TRUE(form->Controls().lblTextFile->text().contains(read)) << form->Controls().lblTextFile->text().toStdString();
        if (convert)
            prompter.AnswerButton(QMessageBox::Yes);
        ASSERT_TRUE(form->OpenVideoFilePath(video));
    } else {
        ASSERT_TRUE(form->OpenVideoFilePath(video));
        prompter.AnswerText(subtitles);
        form->Controls().mnuOpenText->trigger();
        EXPECT_TRUE(form->Controls().lblTextFile->text().contains(read)) << form->Controls().lblTextFile->text().toStdString();
    }
    EXPECT_EQ(RateQuestions(prompter), convert ? 1 : 0);
    ASSERT_EQ(form->Captions()->count(), int(cues.size()));
    EXPECT_EQ(form->Session().mFps, rate);
    EXPECT_EQ(*form->Document().FramesRate(), rate);
    EXPECT_EQ(form->Document().TextIsUtf8(), c.file.encoding != Encoding::Windows1252);
    // Converted before any change, the file is read again at the video's
    // rate: rounded to a frame once, not twice.
    const double tolerance = Tolerance(rate);
    // The list's own lines are at the video's rate, whichever came first.
    for (int i = 0; i < int(cues.size()); ++i) {
        const auto t = Parse(form->Captions()->line(i));
        ASSERT_TRUE(t && t->start && t->end) << form->Captions()->line(i).toStdString();
        EXPECT_LE(std::abs(timing::FrameToMilliseconds(*t->start, rate) - cues[i].start), tolerance);
        EXPECT_LE(std::abs(timing::FrameToMilliseconds(*t->end, rate) - cues[i].end), tolerance);
    }

    const QString saved = Save(prompter, QStringLiteral("delivered.sub"));
    // The dialog never suggests the file handed over, even one named .sub.
    const QString base = QFileInfo(subtitles).completeBaseName();
    EXPECT_EQ(prompter.asked.last().name, base + (subtitles.endsWith(QLatin1String(".sub")) ? "-new.sub" : ".sub"));
    QFile file(saved);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readLine().startsWith("{1}{1}" + timing::RateText(rate).toLatin1()));
    QString error;
    QStringList input{QStringLiteral("-i"), saved};
    if (c.file.encoding == Encoding::Windows1252)
        input.prepend(QStringLiteral("windows-1252")), input.prepend(QStringLiteral("-sub_charenc"));
    const std::vector<SrtCue> back = ReadBack(input, &error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    ASSERT_EQ(back.size(), cues.size());
    for (size_t i = 0; i < cues.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "cue " << i + 1);
        EXPECT_LE(std::abs(back[i].start - cues[i].start), tolerance) << back[i].start << " ms";
        EXPECT_LE(std::abs(back[i].end - cues[i].end), tolerance) << back[i].end << " ms";
        EXPECT_EQ(back[i].text, QString::fromUtf8(cues[i].srt));
    }
    // The file handed over is as it was.
    QFile original(subtitles);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    EXPECT_EQ(original.readAll(), Encode(FileText(c.file.kind, cues), c.file.encoding));
}

std::vector<FormatCase> FormatCases()
{
    std::vector<FormatCase> cases;
    for (const FileCase& file : kFiles) {
        cases.push_back({file, {24000, 1001}, false});
        cases.push_back({file, 25, true});
    }
    cases.push_back({kFiles[0], {24000, 1001}, true});
    cases.push_back({kFiles[5], {24000, 1001}, true});
    cases.push_back({kFiles[6], {24000, 1001}, true});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Files, RealWindowFormatsTableTest, ::testing::ValuesIn(FormatCases()),
                         [](const ::testing::TestParamInfo<FormatCase>& info) {
                             const FormatCase& c = info.param;
                             return std::string(c.file.name) + (c.rate.den == 1 ? "_25fps" : "_23_976fps")
                                    + (c.captionsFirst ? "_captionsFirst" : "");
                         });

// A MicroDVD file made for 25 fps, opened with a 23.976 fps video: the
// header's warning comes with the offer to convert, and once converted and
// saved ffmpeg plays each cue when the 25 fps file played it.
TEST_F(RealWindowFormatsTest, MicroDvdFor25FpsConvertedFor23976PlaysAtTheSameTimes)
{
    const QByteArray original = "{1}{1}25.000\r\n{25}{87}Hello, how are you?\r\n{105}{150}¿Qué tal, señor?|¡Hasta mañana!\r\n"
                                "{175}{250}{y:i}Één ogenblik, alstublieft.\r\n{308}{392}Καλημέρα σας, φίλοι μου.\r\n"
                                "{500}{562}{y:b}Perché è così difficile?\r\n";
    const QString path = Write(QStringLiteral("pal.sub"), original);
    QString error;
    const std::vector<SrtCue> before = ReadBack({QStringLiteral("-i"), path}, &error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    ASSERT_EQ(before.size(), 5u);

    ScriptedPrompter prompter;
    ASSERT_TRUE(form->OpenVideoFilePath(MakeVideo({24000, 1001})));
    prompter.AnswerButton(QMessageBox::Yes);
    prompter.AnswerText(path);
    form->Controls().mnuOpenText->trigger();
    ASSERT_EQ(RateQuestions(prompter), 1);
    EXPECT_TRUE(prompter.asked.last().text.startsWith(QStringLiteral("The captions are timed for 25.000 FPS, but the video plays at 23.976 FPS.")))
        << prompter.asked.last().text.toStdString();
    EXPECT_TRUE(form->Controls().lblTextFile->text().contains(QStringLiteral("5 captions converted from 25.000 to 23.976 FPS")))
        << form->Controls().lblTextFile->text().toStdString();
    // The header's warning went with the conversion.
    EXPECT_FALSE(form->Controls().lblVideoFile->text().contains(QStringLiteral("saved for")))
        << form->Controls().lblVideoFile->text().toStdString();
    EXPECT_TRUE(form->Document().IsModified());

    const QString saved = Save(prompter, QStringLiteral("ntsc.sub"));
    const std::vector<SrtCue> after = ReadBack({QStringLiteral("-i"), saved}, &error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    ASSERT_EQ(after.size(), 5u);
    const timing::FrameRate ntsc(24000, 1001);
    for (size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(testing::Message() << "cue " << i + 1);
        EXPECT_LE(std::abs(after[i].start - before[i].start), Tolerance(ntsc));
        EXPECT_LE(std::abs(after[i].end - before[i].end), Tolerance(ntsc));
        EXPECT_EQ(after[i].text, before[i].text);
    }

    // Declined, nothing changes and the warning stays.
    ScriptedPrompter again;
    again.AnswerButton(QMessageBox::No);
    again.AnswerText(path);
    form->Controls().mnuOpenText->trigger();
    EXPECT_EQ(RateQuestions(again), 1);
    EXPECT_EQ(form->Captions()->line(0), QByteArray("{25}{87}Hello, how are you?"));
    EXPECT_TRUE(form->Controls().lblVideoFile->text().contains(QStringLiteral("saved for 25.000 FPS")))
        << form->Controls().lblVideoFile->text().toStdString();
}

// Export again with its real keys while the list has the focus: the WebVTT
// file is written anew with the change, no dialog on the way.
TEST_F(RealWindowFormatsTest, ExportAgainWithCtrlShiftERewritesTheLastExport)
{
    ScriptedPrompter prompter;
    ASSERT_TRUE(form->OpenVideoFilePath(MakeVideo(25)));
    ASSERT_TRUE(form->OpenTextFilePath(Write(QStringLiteral("film.srt"), "1\r\n00:00:01,000 --> 00:00:02,000\r\nOne\r\n")));
    const QString vtt = dir.filePath(QStringLiteral("delivered.vtt"));
    prompter.AnswerText(vtt);
    form->Controls().mnuExportVtt->trigger();
    ASSERT_TRUE(QFile::exists(vtt));
    form->Document().ReplaceCaption(0, "{25}{75}Uno");
    const int dialogs = int(prompter.asked.size());

    form->activateWindow();
    form->Controls().List1->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(WaitFor([&] { return form->Controls().List1->hasFocus(); }));
    XDoTool({QStringLiteral("key"), QStringLiteral("--clearmodifiers"), QStringLiteral("ctrl+shift+e")});
    const auto written = [&] {
        QFile file(vtt);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    ASSERT_TRUE(WaitFor([&] { return written().contains("Uno"); }, 10000)) << written().toStdString();
    EXPECT_EQ(written(), QByteArray("WEBVTT\n\n1\n00:00:01.000 --> 00:00:03.000\nUno\n\n"));
    EXPECT_EQ(int(prompter.asked.size()), dialogs);
}

// The dialog driven by real keys from inside its own event loop: `drive`
// runs once the dialog is up with the focus in its To box.
void DriveRateDialog(const std::function<void(frmFrameRate*)>& drive)
{
    QTimer::singleShot(0, qApp, [drive] {
        frmFrameRate* dialog = nullptr;
        const bool shown = WaitFor([&] {
            dialog = qobject_cast<frmFrameRate*>(QApplication::activeModalWidget());
            return dialog && dialog->isVisible() && dialog->cboTo->hasFocus();
        });
        if (!shown) {
            ADD_FAILURE() << "the dialog did not come up";
            if (dialog)
                dialog->reject();
            return;
        }
        drive(dialog);
    });
}

TEST_F(RealWindowFormatsTest, ChangeFrameRateDialogConvertsKeepingTimesAsOneUndoStep)
{
    const QByteArray lines = "{1}{1}25.000\r\n{25}{87}One\r\n{105}{150}Two\r\nThree\r\n";
    ScriptedPrompter prompter;
    ASSERT_TRUE(form->OpenVideoFilePath(MakeVideo(25)));
    ASSERT_TRUE(form->OpenTextFilePath(Write(QStringLiteral("film.sub"), lines)));
    const QList<QByteArray> before = form->Captions()->lines();

    std::optional<timing::FrameRate> offeredFrom;
    QString typed;
    DriveRateDialog([&](frmFrameRate* dialog) {
        offeredFrom = frmFrameRate::RateOf(dialog->cboFrom);
        XDoTool({QStringLiteral("key"), QStringLiteral("--clearmodifiers"), QStringLiteral("End"), QStringLiteral("shift+Home")});
        XDoTool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"), QStringLiteral("24000/1001")});
        WaitFor([&] { return dialog->cboTo->currentText() == QLatin1String("24000/1001"); }, 10000);
        typed = dialog->cboTo->currentText();
        XDoTool({QStringLiteral("key"), QStringLiteral("Return")});
    });
    form->Controls().mnuChangeRate->trigger();
    EXPECT_EQ(offeredFrom, timing::FrameRate(25));
    ASSERT_EQ(typed, QStringLiteral("24000/1001"));

    const timing::FrameRate ntsc(24000, 1001);
    EXPECT_EQ(form->Session().mFps, ntsc);
    EXPECT_TRUE(form->Controls().mnuVideoFps->isChecked());
    EXPECT_EQ(form->Controls().mnuVideoFps->text(), QStringLiteral("23.976 FPS")); // not the video's rate
    EXPECT_EQ(form->Captions()->line(0), QByteArray("{24}{83}One"));  // 1000 and 3480 ms
    EXPECT_EQ(form->Captions()->line(1), QByteArray("{101}{144}Two")); // 4200 and 6000 ms
    EXPECT_EQ(form->Captions()->line(2), QByteArray("{}{}Three"));

    form->activateWindow();
    ASSERT_TRUE(WaitFor([&] { return form->isActiveWindow(); }));
    XDoTool({QStringLiteral("key"), QStringLiteral("--clearmodifiers"), QStringLiteral("ctrl+z")});
    ASSERT_TRUE(WaitFor([&] { return form->Captions()->lines() == before; }));
    EXPECT_FALSE(form->Document().IsModified());
    // The rate goes back with the frames.
    EXPECT_EQ(form->Session().mFps, timing::FrameRate(25));
    EXPECT_TRUE(form->Controls().mnu25fps->isChecked());
    XDoTool({QStringLiteral("key"), QStringLiteral("--clearmodifiers"), QStringLiteral("ctrl+y")});
    ASSERT_TRUE(WaitFor([&] { return form->Captions()->line(0) == QByteArray("{24}{83}One"); }));
    EXPECT_EQ(form->Session().mFps, ntsc);
}

// A rate that is no rate is refused in the dialog, which stays open.
TEST_F(RealWindowFormatsTest, ChangeFrameRateRefusesATypedRateItCannotRead)
{
    ScriptedPrompter prompter;
    ASSERT_TRUE(form->OpenTextFilePath(Write(QStringLiteral("film.sub"), "{25}{87}One\r\n")));
    bool stayedOpen = false;
    DriveRateDialog([&](frmFrameRate* dialog) {
        XDoTool({QStringLiteral("key"), QStringLiteral("--clearmodifiers"), QStringLiteral("End"), QStringLiteral("shift+Home")});
        XDoTool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"), QStringLiteral("fast")});
        WaitFor([&] { return dialog->cboTo->currentText() == QLatin1String("fast"); }, 10000);
        XDoTool({QStringLiteral("key"), QStringLiteral("Return")});
        WaitFor([&] { return prompter.Count(QStringLiteral("message")) == 1; }, 10000);
        stayedOpen = dialog->isVisible();
        dialog->reject();
    });
    form->ChangeFrameRate();
    ASSERT_EQ(prompter.Count(QStringLiteral("message")), 1);
    EXPECT_EQ(prompter.asked.last().text,
              QStringLiteral("\"fast\" is not a frame rate. Type it as 23.976, 24000/1001 or 25."));
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(form->Captions()->line(0), QByteArray("{25}{87}One"));
}

} // namespace
