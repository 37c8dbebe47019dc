/*
 * Lets start-up go on to the main window when a required library file is present, and otherwise
 * puts up a small fixed dialog that names the file and offers Ignore, Exit and a link. Check
 * stores the caller's showMain callback and either calls it at once or leaves it for the Ignore
 * button. The dialog is shown without blocking, so the choice arrives later through the event
 * loop, where Exit and Escape end the program with code 0. The link's colour is shared by two
 * handlers: eventFilter turns it red, mouseMoveEvent turns it back to blue.
 */
#include "app/frmStart.h"

#include "app/Addresses.h"
#include "app/OpenDocument.h"

#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QGuiApplication>
#include <QVBoxLayout>

namespace {

constexpr int kMinimumWidth = 420;

} // namespace

frmStart::frmStart(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmStart"));
    setWindowTitle(QStringLiteral("Missing File Detected"));
    // Fixed border, no close, minimise or maximise box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // Without tracking, Qt sends move events only while a button is held, and mouseMoveEvent would
    // not reset the link's colour on a plain hover.
    setMouseTracking(true);

    auto* layout = new QVBoxLayout(this);
    lblTitle = new QLabel(QStringLiteral("The following required file is missing:"), this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    QFont bold = lblTitle->font();
    bold.setBold(true);
    lblTitle->setFont(bold);
    layout->addWidget(lblTitle);

    auto addRule = [&](int index) {
        auto* rule = new QFrame(this);
        rule->setObjectName(QStringLiteral("Line1_%1").arg(index));
        rule->setFrameShape(QFrame::HLine);
        rule->setFrameShadow(QFrame::Sunken);
        layout->addWidget(rule);
    };
    addRule(0);

    lblFile = new QLabel(this);
    lblFile->setObjectName(QStringLiteral("lblFile"));
    // Plain text keeps a path with characters such as < or & from being read as markup.
    lblFile->setTextFormat(Qt::PlainText);
    lblFile->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(lblFile);

    lblInfo = new QLabel(QStringLiteral("The above component was not found. The file can be obtained by installing the "
                                        "mpv media player library (libmpv, package libmpv2 on Debian), or from "
                                        "third-party websites."),
                         this);
    lblInfo->setObjectName(QStringLiteral("lblInfo"));
    lblInfo->setWordWrap(true);
    layout->addWidget(lblInfo);
    addRule(1);

    // The row has no parent until addLayout below hands it to the main layout, so its widgets get
    // the dialog as parent here.
    auto* row = new QHBoxLayout;
    lblSite = new QLabel(QStringLiteral("Install libmpv"), this);
    lblSite->setObjectName(QStringLiteral("lblSite"));
    QFont underlined = lblSite->font();
    underlined.setUnderline(true);
    lblSite->setFont(underlined);
    lblSite->setCursor(Qt::PointingHandCursor);
    lblSite->setMouseTracking(true);
    lblSite->installEventFilter(this);
    SetLinkColour(Qt::blue);
    row->addWidget(lblSite);
    row->addStretch();

    cmdIgnore = new QPushButton(QStringLiteral("Ignore"), this);
    cmdIgnore->setObjectName(QStringLiteral("cmdIgnore"));
    cmdExit = new QPushButton(QStringLiteral("Exit"), this);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    cmdExit->setDefault(true); // Enter; Escape rejects the dialog, which also exits
    row->addWidget(cmdIgnore);
    row->addWidget(cmdExit);
    layout->addLayout(row);

    // Only the link and the background change the link's colour.
    for (QWidget* w : std::initializer_list<QWidget*>{lblTitle, lblFile, lblInfo, cmdIgnore, cmdExit})
        w->setAttribute(Qt::WA_NoMousePropagation);

    connect(cmdExit, &QPushButton::clicked, this, [] { QCoreApplication::exit(0); });
    connect(this, &QDialog::rejected, this, [] { QCoreApplication::exit(0); });
    // hide() does not emit rejected, so the exit handler above stays out of this path.
    connect(cmdIgnore, &QPushButton::clicked, this, [this] {
        hide(); // stays loaded, unseen
        if (mShowMain)
            mShowMain();
    });
}

const char* frmStart::DownloadAddress()
{
    return addresses::kPlayerDownload;
}

void frmStart::SetLinkOpener(std::function<void(const QString&)> open)
{
    mOpenLink = std::move(open);
}

bool frmStart::Check(const QString& componentPath, bool present, std::function<void()> showMain)
{
    // Stored before the test because both outcomes use it: the call just below, or the Ignore
    // handler after Check has returned.
    mShowMain = std::move(showMain);
    if (present) {
        mShowMain();
        return true;
    }
    lblFile->setText(componentPath); // file names differ by case: shown as it is
    // A fixed border: wide enough for the path, then as tall as the texts
    // need at that width.
    const QMargins margins = layout()->contentsMargins();
    // The size hint of the unwrapped path is its one-line width. With side margins of 11 each, a
    // 500 pixel path gives 522, while a 300 pixel one gives 322 and is raised to 420.
    setFixedWidth(qMax(kMinimumWidth, lblFile->sizeHint().width() + margins.left() + margins.right()));
    adjustSize();
    setFixedSize(size());
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    // Exit takes the focus at first sight, or Qt would give it to Ignore,
    // which as an auto-default button would then take Enter: the selectable
    // path label keeps Qt from handing the focus to the default button.
    cmdExit->setFocus();
    show();
    return false;
}

void frmStart::SetLinkColour(const QColor& colour)
{
    QPalette p = lblSite->palette();
    p.setColor(QPalette::WindowText, colour);
    lblSite->setPalette(p);
}

void frmStart::mouseMoveEvent(QMouseEvent* event)
{
    // The test skips a palette update on each move while the link is already blue.
    if (lblSite->palette().color(QPalette::WindowText) == QColor(Qt::red))
        SetLinkColour(Qt::blue);
    QDialog::mouseMoveEvent(event);
}

bool frmStart::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lblSite) {
        if (event->type() == QEvent::MouseMove) {
            SetLinkColour(Qt::red);
            // Consuming the move keeps it from reaching the dialog, whose mouseMoveEvent would
            // turn the link blue again at once.
            return true;
        }
        if (event->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            const QString address = QString::fromLatin1(DownloadAddress());
            if (mOpenLink)
                mOpenLink(address);
            else
                OpenDocument(address);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
