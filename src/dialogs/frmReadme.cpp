#include "dialogs/frmReadme.h"

#include "dialogs/modDialog.h"
#include "i18n/LanguageState.h"
#include "i18n/OwnTexts.h"

#include <QFile>
#include <QFontMetrics>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QStyle>
#include <QTextBlock>
#include <QTextDocument>
#include <QVBoxLayout>

#include <algorithm>

namespace {

using i18n::OwnKey;
using i18n::OwnText;

// The field's colour while its text is nowhere in the readme.
const QColor kNotFound(255, 200, 200);

} // namespace

frmReadme::frmReadme(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmReadme"));
    // A window of its own beside the main window, with the desktop's usual buttons.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowCloseButtonHint);
    auto* layout = new QVBoxLayout(this);

    txtReadme = new QPlainTextEdit(this);
    txtReadme->setObjectName(QStringLiteral("txtReadme"));
    txtReadme->setReadOnly(true);
    // A keyboard cursor too, so that the text can be selected and copied without a mouse.
    txtReadme->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    txtReadme->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // A match stays marked while the search field has the focus.
    QPalette p = txtReadme->palette();
    for (const auto role : {QPalette::Highlight, QPalette::HighlightedText})
        p.setColor(QPalette::Inactive, role, p.color(QPalette::Active, role));
    txtReadme->setPalette(p);
    layout->addWidget(txtReadme);

    fraFind = new QWidget(this);
    fraFind->setObjectName(QStringLiteral("fraFind"));
    auto* bar = new QHBoxLayout(fraFind);
    bar->setContentsMargins(0, 0, 0, 0);
    lblFind = new QLabel(fraFind);
    lblFind->setObjectName(QStringLiteral("lblFind"));
    txtFind = new QLineEdit(fraFind);
    txtFind->setObjectName(QStringLiteral("txtFind"));
    lblFind->setBuddy(txtFind);
    cmdPrevious = new QPushButton(fraFind);
    cmdPrevious->setObjectName(QStringLiteral("cmdPrevious"));
    cmdNext = new QPushButton(fraFind);
    cmdNext->setObjectName(QStringLiteral("cmdNext"));
    lblNotFound = new QLabel(fraFind);
    lblNotFound->setObjectName(QStringLiteral("lblNotFound"));
    lblNotFound->hide();
    for (QPushButton* b : {cmdPrevious, cmdNext}) {
        b->setAutoDefault(false); // Enter in the field searches; it does not close the window
        b->setFocusPolicy(Qt::NoFocus);
    }
    bar->addWidget(lblFind);
    bar->addWidget(txtFind, 1);
    bar->addWidget(cmdPrevious);
    bar->addWidget(cmdNext);
    bar->addWidget(lblNotFound);
    fraFind->hide();
    layout->addWidget(fraFind);

    auto* find = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F), this);
    connect(find, &QShortcut::activated, this, &frmReadme::StartFind);
    // Typing searches on from where the current match starts, so it grows as the word does.
    connect(txtFind, &QLineEdit::textEdited, this, [this] { ShowFound(Find(txtReadme->textCursor().selectionStart(), false)); });
    connect(cmdNext, &QPushButton::clicked, this, [this] { FindNext(false); });
    connect(cmdPrevious, &QPushButton::clicked, this, [this] { FindNext(true); });
    txtFind->installEventFilter(this);

    FitTo(QString());
    ApplyTexts();
}

void frmReadme::FitTo(const QString& text)
{
    // Wide enough for the longest line of a readme wrapped by hand, so that
    // the lines are not wrapped once more; 40 lines high; within the screen.
    const QFontMetrics metrics = txtReadme->fontMetrics();
    int widest = metrics.averageCharWidth() * 80;
    for (const QString& line : text.split(u'\n'))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    const QMargins margins = layout()->contentsMargins();
    const int frame = 2 * (txtReadme->frameWidth() + int(txtReadme->document()->documentMargin()) + 2);
    QSize size(widest + frame + style()->pixelMetric(QStyle::PM_ScrollBarExtent) + margins.left() + margins.right(),
               metrics.lineSpacing() * 40);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableGeometry().size() * 9 / 10);
    resize(size);
}

frmReadme* frmReadme::Show(QWidget* owner, const QString& path)
{
    auto* window = owner->findChild<frmReadme*>(QString(), Qt::FindDirectChildrenOnly);
    const bool made = !window;
    if (made)
        window = new frmReadme(owner);
    QString error;
    // Shown again as it was left (place, search) when it holds this file already.
    if (window->mPath != path && !window->Load(path, &error)) {
        if (made)
            delete window;
        modDialog::MsgBox(owner, QMessageBox::Critical, error);
        return nullptr;
    }
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

bool frmReadme::Load(const QString& path, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = OwnText(OwnKey::FileCannotBeRead).arg(path, file.errorString());
        return false;
    }
    const QString text = QString::fromUtf8(file.readAll());
    txtReadme->setPlainText(text);
    if (!isVisible())
        FitTo(text);
    mPath = path;
    ApplyTexts();
    return true;
}

void frmReadme::ApplyTexts()
{
    setWindowTitle(mPath.isEmpty() ? QStringLiteral("Cuewright")
                                   : QFileInfo(mPath).fileName() + QStringLiteral(" - Cuewright"));
    lblFind->setText(OwnText(OwnKey::FindLabel));
    cmdPrevious->setText(OwnText(OwnKey::FindPrevious));
    cmdNext->setText(OwnText(OwnKey::FindNext));
    lblNotFound->setText(OwnText(OwnKey::FindNotFound));
    // As the translation does for the main window's controls.
    for (QWidget* w : std::initializer_list<QWidget*>{txtReadme, lblFind, txtFind, cmdPrevious, cmdNext, lblNotFound})
        w->setProperty("fontCharset", int(modMain::gInterfaceCharset));
}

void frmReadme::StartFind()
{
    fraFind->show();
    txtFind->setFocus(Qt::ShortcutFocusReason);
    txtFind->selectAll();
}

bool frmReadme::FindNext(bool backwards)
{
    const QTextCursor at = txtReadme->textCursor();
    const bool found = Find(backwards ? at.selectionStart() : at.selectionEnd(), backwards);
    ShowFound(found);
    return found;
}

bool frmReadme::Find(int from, bool backwards)
{
    const QString wanted = txtFind->text();
    if (wanted.isEmpty())
        return true; // nothing asked for is not "not found"
    QTextDocument* document = txtReadme->document();
    const QTextDocument::FindFlags flags = backwards ? QTextDocument::FindBackward : QTextDocument::FindFlags();
    QTextCursor start(document);
    start.setPosition(from);
    QTextCursor found = document->find(wanted, start, flags);
    if (found.isNull()) {
        // Once round from the other end.
        QTextCursor end(document);
        end.movePosition(backwards ? QTextCursor::End : QTextCursor::Start);
        found = document->find(wanted, end, flags);
    }
    if (found.isNull())
        return false;
    txtReadme->setTextCursor(found);
    txtReadme->ensureCursorVisible();
    return true;
}

void frmReadme::ShowFound(bool found)
{
    lblNotFound->setVisible(!found);
    QPalette p = txtFind->palette();
    p.setColor(QPalette::Base, found ? palette().color(QPalette::Base) : kNotFound);
    txtFind->setPalette(p);
}

bool frmReadme::event(QEvent* event)
{
    // The language may have changed while the window was closed.
    if (event->type() == QEvent::Show && !event->spontaneous())
        ApplyTexts();
    return QDialog::event(event);
}

bool frmReadme::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtFind && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            FindNext(key->modifiers() & Qt::ShiftModifier);
            return true;
        case Qt::Key_Escape:
            // Closes the search bar first, then (from the text) the window.
            fraFind->hide();
            txtReadme->setFocus(Qt::OtherFocusReason);
            return true;
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}
