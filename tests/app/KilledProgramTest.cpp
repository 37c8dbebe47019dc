// A killed program's timing comes back: the real program, given a text and a
// video on its command line, times two captions with real input in its real
// window (the mouse on Apply, then Space held on it, while the video plays),
// is killed with SIGKILL once its autosave is written, and the next start,
// answered Restore with a real key, shows the same list. The list before the
// kill and the restored one are both exported through the File menu and
// compared byte for byte.
#include "app/ProgramProcess.h"
#include "window/frmMain.h"
#include "captions/Autosave.h"
#include "support/FileBytes.h"
#include "support/TestVideo.h"
#include "player/MpvPlayer.h"
#include "player/VideoSurface.h"

#include <QDirIterator>
#include <QMap>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <QToolButton>
#include <csignal>
#include <memory>
#include <optional>

namespace {

const QString kMainTitle = QStringLiteral("^Cuewright 1\\.0\\.0");
const QString kExportTitle = QStringLiteral("^Export SubRip file$");

// Where a window sits on the server, from xdotool.
std::optional<QRect> ServerGeometry(const QString& id)
{
    const ToolRun run = XDoTool({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), id});
    if (run.exitCode != 0)
        return std::nullopt;
    QMap<QString, int> values;
    for (const QString& line : run.output.split(u'\n', Qt::SkipEmptyParts)) {
        const auto parts = line.split(u'=');
        if (parts.size() == 2)
            values[parts[0]] = parts[1].toInt();
    }
    return QRect(values.value(QStringLiteral("X")), values.value(QStringLiteral("Y")),
                 values.value(QStringLiteral("WIDTH")), values.value(QStringLiteral("HEIGHT")));
}

// Where a user aims in the child's main window, taken from the same window
// built here with the real player at the child's size: its controls sit at
// the same places, measured from the window's corner. It opens the child's
// video too, as the waveform strip under the picture comes with it.
class Aim {
public:
    bool Build(const QSize& size, const QString& video, QString* error)
    {
        MpvPlayer* player = MpvPlayer::Create(nullptr, error, {{"ao", "null"}});
        if (!player)
            return false;
        mPlayer = player;
        mForm = std::make_unique<frmMain>(player);
        mForm->resize(size);
        mForm->show();
        if (!QTest::qWaitForWindowExposed(mForm.get())) {
            *error = QStringLiteral("the measuring window did not show");
            return false;
        }
        if (!mForm->OpenVideoFilePath(video)) {
            *error = QStringLiteral("the measuring window did not open the video");
            return false;
        }
        mForm->LayOutWindow();
        if (mForm->size() != size) {
            *error = QStringLiteral("the measuring window is %1x%2, the program's %3x%4")
                         .arg(mForm->width()).arg(mForm->height()).arg(size.width()).arg(size.height());
            return false;
        }
        return true;
    }

    QPoint Apply() const { return Centre(mForm->Controls().cmdApply); }
    QPoint Play() const { return Centre(mPlayer->findChild<QToolButton*>(QStringLiteral("playPauseButton"))); }
    QRect Picture() const
    {
        const QWidget* surface = mPlayer->surface();
        return QRect(surface->mapTo(mForm.get(), QPoint(0, 0)), surface->size());
    }

private:
    QPoint Centre(const QWidget* widget) const { return widget->mapTo(mForm.get(), widget->rect().center()); }

    MpvPlayer* mPlayer = nullptr;
    std::unique_ptr<frmMain> mForm;
};

class KilledProgramTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!RealWindowSkipReason().empty())
            GTEST_SKIP() << RealWindowSkipReason();
        ASSERT_TRUE(files.isValid());
        ASSERT_TRUE(home.isValid());
        QString error;
        // A minute, so that it plays through both captions.
        const QString generated = TestVideo::Video(TestVideo::Format::H264Mp4, 25, 1500, &error);
        ASSERT_FALSE(generated.isEmpty()) << error.toStdString();
        video = files.filePath(QStringLiteral("clip.mp4"));
        ASSERT_TRUE(QFile::copy(generated, video));
        text = files.filePath(QStringLiteral("captions.txt"));
        Write(text, "Hello\r\nWorld\r\n");
    }

    void TearDown() override
    {
        if (RealWindowSkipReason().empty())
            XDoTool({QStringLiteral("keyup"), QStringLiteral("space")});
    }

    // The autosaves the programs started here keep.
    QStringList Autosaves() const
    {
        QStringList found;
        QDirIterator it(home.filePath(QStringLiteral("data")), {QStringLiteral("*.autosave")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            found << it.next();
        return found;
    }

    std::optional<captions::AutosaveContent> OnlyAutosave() const
    {
        const QStringList all = Autosaves();
        return all.size() == 1 ? captions::ParseAutosave(ReadAll(all.constFirst())) : std::nullopt;
    }

    static void Pointer(const QString& action, const QPoint& at = {})
    {
        const QStringList arguments = action == QLatin1String("mousemove")
                                          ? QStringList{action, QString::number(at.x()), QString::number(at.y())}
                                          : QStringList{action, QStringLiteral("1")};
        const ToolRun run = XDoTool(arguments);
        ASSERT_EQ(run.exitCode, 0) << run.output.toStdString();
    }

    // The picture shown in the window, as the server holds it.
    static QImage Grab(const QString& window, const QRect& area)
    {
        return QGuiApplication::primaryScreen()
            ->grabWindow(WId(window.toULongLong()), area.x(), area.y(), area.width(), area.height())
            .toImage();
    }

    // File, Export SubRip file (the fourth item), and the name typed into
    // the dialog over the one it suggests; a new file is written at once.
    void ExportThroughTheMenu(Program& program, const QString& window, const QString& path)
    {
        // The menu opens as a window of its own; the keys go to it once it is there.
        const auto shown = [&] {
            return XDoTool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                            QString::number(program.Process().processId())})
                .output.count(u'\n');
        };
        const qsizetype before = shown();
        ASSERT_NO_FATAL_FAILURE(Answer(window, {QStringLiteral("alt+f")}));
        ASSERT_TRUE(WaitFor([&] { return shown() > before; }, 10000)) << "the File menu did not open";
        ASSERT_EQ(XDoTool({QStringLiteral("key"), QStringLiteral("Down"), QStringLiteral("Down"), QStringLiteral("Down"),
                           QStringLiteral("Return")})
                      .exitCode,
                  0);
        const QString dialog = program.WaitForWindow(kExportTitle);
        ASSERT_FALSE(dialog.isEmpty()) << "no export dialog " << program.Output();
        // The file name box has the focus when the dialog opens.
        ASSERT_EQ(XDoTool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), dialog}).exitCode, 0);
        ASSERT_EQ(XDoTool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("5"), path}).exitCode, 0);
        ASSERT_EQ(XDoTool({QStringLiteral("key"), QStringLiteral("Return")}).exitCode, 0);
        ASSERT_TRUE(WaitFor([&] { return QFile::exists(path); }, 10000)) << "nothing exported to " << path.toStdString();
    }

    QTemporaryDir files, home;
    QString video, text;
};

TEST_F(KilledProgramTest, TheTimingOfAKilledProgramIsRestoredOnTheNextStart)
{
    const QString before = files.filePath(QStringLiteral("before.srt"));
    QList<QByteArray> autosaved;
    {
        Program program(home.path());
        QString error;
        ASSERT_TRUE(program.Start(QStringLiteral(CUEWRIGHT_PROGRAM), Library::System, &error, Program::LanguageChosen,
                                  {text, video}))
            << error.toStdString();
        const QString window = program.WaitForWindow(kMainTitle);
        ASSERT_FALSE(window.isEmpty()) << program.Output();
        // Both files open: the video is in Recent files once it loaded, the text file after it.
        ASSERT_TRUE(WaitFor([&] { return program.Setting(QStringLiteral("RecentFiles")).split(u'\n').size() == 2; }))
            << program.Output();
        const std::optional<QRect> geometry = ServerGeometry(window);
        ASSERT_TRUE(geometry.has_value());
        Aim aim;
        ASSERT_TRUE(aim.Build(geometry->size(), video, &error)) << error.toStdString();
        const QPoint corner = geometry->topLeft();

        // Play, with the mouse on the transport bar's button; the picture moves.
        ASSERT_EQ(XDoTool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window}).exitCode, 0);
        ASSERT_NO_FATAL_FAILURE(Pointer(QStringLiteral("mousemove"), corner + aim.Play()));
        ASSERT_NO_FATAL_FAILURE(Pointer(QStringLiteral("click")));
        const QImage still = Grab(window, aim.Picture());
        ASSERT_FALSE(still.isNull());
        ASSERT_TRUE(WaitFor([&] { return Grab(window, aim.Picture()) != still; }, 20000)) << "the video does not play";
        EXPECT_TRUE(Autosaves().isEmpty()) << "nothing changed yet";

        // The first caption held with the mouse on Apply for about a second,
        // the second with Space, which goes to Apply now that it was clicked.
        ASSERT_NO_FATAL_FAILURE(Pointer(QStringLiteral("mousemove"), corner + aim.Apply()));
        ASSERT_NO_FATAL_FAILURE(Pointer(QStringLiteral("mousedown")));
        Settle(1000);
        ASSERT_NO_FATAL_FAILURE(Pointer(QStringLiteral("mouseup")));
        Settle(300);
        ASSERT_EQ(XDoTool({QStringLiteral("keydown"), QStringLiteral("space")}).exitCode, 0);
        Settle(1000);
        ASSERT_EQ(XDoTool({QStringLiteral("keyup"), QStringLiteral("space")}).exitCode, 0);

        // Written a few seconds later: both captions with a start and an end.
        const QRegularExpression timed(QStringLiteral("^\\{\\d+\\}\\{\\d+\\}(.*)$"));
        const auto bothTimed = [&](const QList<QByteArray>& lines) {
            return lines.size() == 2 && timed.match(QString::fromLatin1(lines[0])).captured(1) == u"Hello" &&
                   timed.match(QString::fromLatin1(lines[1])).captured(1) == u"World";
        };
        ASSERT_TRUE(WaitFor([&] {
            const auto saved = OnlyAutosave();
            return saved && bothTimed(saved->lines);
        }, 20000)) << "no autosave of both stamps; left: " << Autosaves().join(u' ').toStdString();
        autosaved = OnlyAutosave()->lines;
        EXPECT_EQ(OnlyAutosave()->textPath, text);
        EXPECT_EQ(OnlyAutosave()->videoPath, video);

        // The list in the window as it is before the kill.
        ASSERT_NO_FATAL_FAILURE(ExportThroughTheMenu(program, window, before));
        ::kill(pid_t(program.Process().processId()), SIGKILL);
        ASSERT_TRUE(program.WaitForEnd());
        EXPECT_EQ(program.Process().exitStatus(), QProcess::CrashExit);
    }
    const QByteArray exported = ReadAll(before);
    ASSERT_TRUE(exported.contains("\r\nHello\r\n") && exported.contains("\r\nWorld\r\n")) << exported.toStdString();
    const QStringList left = Autosaves();
    ASSERT_EQ(left.size(), 1) << "the autosave went with the program";

    Program again(home.path());
    QString error;
    ASSERT_TRUE(again.Start(QStringLiteral(CUEWRIGHT_PROGRAM), Library::System, &error)) << error.toStdString();
    const QString window = again.WaitForWindow(kMainTitle);
    ASSERT_FALSE(window.isEmpty()) << again.Output();
    const QString question = again.WaitForWindow(QStringLiteral("^Cuewright$"));
    ASSERT_FALSE(question.isEmpty()) << again.Output();
    // Restore has the focus.
    ASSERT_NO_FATAL_FAILURE(Answer(question, {QStringLiteral("Return")}));
    ASSERT_TRUE(WaitFor([&] { return !QFile::exists(left.constFirst()); })) << "the left autosave is still there";
    EXPECT_TRUE(WaitFor([&] { return !again.Windows(QStringLiteral("^Cuewright 1\\.0\\.0\\*$")).isEmpty(); }))
        << "the restored list is not marked as changed";
    EXPECT_TRUE(WaitFor([&] { return again.Setting(QStringLiteral("RecentFiles")) == video; }))
        << "the video did not open again: " << again.Setting(QStringLiteral("RecentFiles")).toStdString();

    const QString after = files.filePath(QStringLiteral("after.srt"));
    ASSERT_NO_FATAL_FAILURE(ExportThroughTheMenu(again, window, after));
    EXPECT_EQ(ReadAll(after).toStdString(), exported.toStdString());
    // And it is this program's unsaved work now, kept in an autosave of its own.
    const auto kept = OnlyAutosave();
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(kept->lines.join('\n').toStdString(), autosaved.join('\n').toStdString());
    // Its list stays unsaved on purpose, so closing would ask; it ends as the first one did.
    again.Kill();
}

} // namespace
