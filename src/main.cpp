// Cuewright: starts with the player check, then the main window, which opens
// the files named on the command line: cuewright [FILE...].
#include "app/FileKinds.h"
#include "app/FileNames.h"
#include "app/FileSizeSignal.h"
#include "app/ProgramIcon.h"
#include "window/frmMain.h"
#include "app/frmStart.h"
#include "dialogs/OpenAddress.h"
#include "player/DeferredPlayer.h"
#include "player/MpvLibrary.h"
#include "player/MpvPlayer.h"
#include "player/NullPlayer.h"

#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QTimer>
#include <clocale>

namespace {

frmMain* gMainWindow = nullptr;
// The files named on the command line; they are the only arguments read.
QStringList gCommandLineFiles;

// libmpv's file name; a test build names one that exists nowhere, to run the
// program where libmpv cannot be found.
QString MpvFileName()
{
#ifdef CUEWRIGHT_MPV_FILE_NAME
    return QStringLiteral(CUEWRIGHT_MPV_FILE_NAME);
#else
    return MpvLibrary::DefaultFileName();
#endif
}

MediaPlayer* CreatePlayer()
{
    QString error;
    if (MediaPlayer* player = MpvPlayer::Create(nullptr, &error, {}, MpvLibrary::Process(MpvFileName())))
        return player;
    return new NullPlayer(QStringLiteral("No video player is available.\n%1").arg(error));
}

void ShowMainWindow()
{
    // libmpv is loaded once the window is on screen: it and the libraries it
    // needs take longer to load than the window takes to appear.
    gMainWindow = new frmMain(new DeferredPlayer([] { MpvLibrary::Process(MpvFileName()); }, CreatePlayer));
    gMainWindow->setAttribute(Qt::WA_DeleteOnClose);
    gMainWindow->Load();
    // Centred on the screen when first shown.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = gMainWindow->frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        gMainWindow->move(frame.topLeft());
    }
    gMainWindow->show();
    gMainWindow->LayOutWindow();
    // Once the window is up (and after the first start's language dialog):
    // first what a program that did not end left behind, then the files
    // named, as the menu commands would open them.
    QTimer::singleShot(0, gMainWindow, [] { gMainWindow->OfferLeftAutosaves(); });
    if (!gCommandLineFiles.isEmpty())
        QTimer::singleShot(0, gMainWindow, [] { gMainWindow->OpenFiles(gCommandLineFiles); });
}

} // namespace

int main(int argc, char** argv)
{
    files::IgnoreFileSizeSignal();
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C"); // libmpv refuses to start under another numeric locale
    QApplication::setApplicationName(QStringLiteral("Cuewright"));
    QApplication::setApplicationVersion(QStringLiteral(CUEWRIGHT_VERSION_TEXT));
    // Names the installed desktop entry, by which the desktop tells the
    // program's windows apart; the start-up check and messages carry the icon too.
    QGuiApplication::setDesktopFileName(QStringLiteral(CUEWRIGHT_APP_ID));
    app::SetProgramIconAfterFirstPaint();
    // Qt has taken its own options out of argv by now. Its arguments() lose
    // the bytes of a name that is not UTF-8; the names are taken from argv.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << files::FileNameFromBytes(QByteArray(argv[i]));
    gCommandLineFiles = files::CommandLineFiles(arguments, QDir::currentPath());

    // libmpv is loaded by the program, not by the system loader, so that a
    // missing or broken library shows the check instead of stopping the
    // program; the check only looks at the file, as loading waits for the window.
    const MpvLibrary::Inspection mpv = MpvLibrary::Inspect(MpvFileName());
    frmStart start;
    start.SetLinkOpener([&start](const QString& address) { help::OpenAddress(&start, address); });
    start.Check(mpv.fileLookedFor, mpv.usable, ShowMainWindow);
    return QApplication::exec();
}
