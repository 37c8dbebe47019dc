// The main window's files from outside its dialogs: those named on the
// command line, those dropped on the window, and the File menu's Recent
// files. Each opens as the menu command of its kind opens a chosen file.
#include "window/frmMain.h"

#include "app/FileKinds.h"
#include "app/FileNames.h"
#include "dialogs/modDialog.h"
#include "i18n/OwnTexts.h"
#include "window/RecentFilesMenu.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

namespace {

using i18n::OwnKey;
using i18n::OwnText;

// The local files among what is dragged, their names' bytes kept; other
// addresses are not opened.
QStringList LocalFiles(const QMimeData* mime)
{
    QStringList paths;
    if (!mime || !mime->hasUrls())
        return paths;
    for (const QUrl& url : mime->urls()) {
        const QString path = files::LocalFileName(url);
        if (!path.isEmpty())
            paths << path;
    }
    return paths;
}

} // namespace

void frmMain::OpenFiles(const QStringList& paths)
{
    for (const QString& path : paths)
        OpenFile(path);
}

bool frmMain::OpenFile(const QString& path)
{
    static const QStringList captionExtensions = files::FilterExtensions(modDialog::kTextFilter);
    static const QStringList videoExtensions = files::FilterExtensions(modDialog::kVideoFilter);
    const QString shown = QDir::toNativeSeparators(files::ShownFileName(path));
    const auto refuse = [&](OwnKey key) {
        modDialog::MsgBox(this, QMessageBox::Warning, OwnText(key).arg(shown));
        return false;
    };
    switch (files::Classify(path, captionExtensions, videoExtensions)) {
    case files::Kind::Missing:
        return refuse(OwnKey::FileDoesNotExist);
    case files::Kind::UnreadableName:
        return refuse(OwnKey::FileNameUnreadable);
    case files::Kind::Folder:
        return refuse(OwnKey::PathIsFolder);
    case files::Kind::Other:
        return refuse(OwnKey::NotRegularFile);
    case files::Kind::Captions:
        return OpenTextFilePath(path);
    case files::Kind::Video:
        return OpenVideoFilePath(path);
    case files::Kind::Unknown:
        // Not text: a video if the player opens it, and otherwise neither.
        return OpenVideoFilePath(path, OwnText(OwnKey::NeitherTextNorVideo).arg(shown));
    }
    return false;
}

// ---- drops ----

void frmMain::dragEnterEvent(QDragEnterEvent* event)
{
    if (!LocalFiles(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void frmMain::dropEvent(QDropEvent* event)
{
    const QStringList paths = LocalFiles(event->mimeData());
    if (paths.isEmpty())
        return;
    event->acceptProposedAction();
    // Opened once the drop has ended: the source waits for the answer, and
    // opening may ask the user something.
    QMetaObject::invokeMethod(this, [this, paths] { OpenFiles(paths); }, Qt::QueuedConnection);
}

// ---- Recent files ----

void frmMain::OpenRecentFile(const QString& path)
{
    if (files::EntryOf(path) != files::Entry::Missing) {
        OpenFile(path);
        return;
    }
    mRecent->Forget(path);
    modDialog::MsgBox(this, QMessageBox::Warning,
                      OwnText(OwnKey::RecentFileGone).arg(QDir::toNativeSeparators(files::ShownFileName(path))));
}
