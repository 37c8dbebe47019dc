/*
 * Keeps the interface language and the subtitle character set in step with two lists by polling
 * them, not by reacting to their signals. Showing the dialog starts a timer; each tick Poll copies
 * the selections into the modMain globals, translates the interface when the language name differs
 * from the last one applied, and tells the main window when the character set changed. Choices
 * therefore take effect before OK, which polls once more, saves both values, stops the timer and
 * hides the dialog. SetMainWindow has to be called before changes can reach a window.
 */
#include "dialogs/frmLanguage.h"

#include "app/FailureRecord.h"
#include "app/Settings.h"
#include "dialogs/LanguageDialog.h"
#include "app/Addresses.h"
#include "dialogs/OpenAddress.h"
#include "dialogs/modDialog.h"
#include "i18n/Charsets.h"
#include "i18n/LanguageDialogRules.h"
#include "i18n/LanguageState.h"
#include "i18n/OwnTexts.h"
#include "i18n/StringTable.h"
#include "timing/FrameMath.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTimer>

namespace {

// Passes the parent as the last constructor argument, so W must take it there. The parent then
// owns the control and deletes it.
template <class W, class... Args>
W* Make(QWidget* parent, const char* name, Args&&... args)
{
    auto* w = new W(std::forward<Args>(args)..., parent);
    w->setObjectName(QLatin1String(name));
    return w;
}

QLabel* MakeIcon(QWidget* parent, const char* name, QStyle::StandardPixmap pixmap)
{
    auto* icon = Make<QLabel>(parent, name);
    const int size = parent->style()->pixelMetric(QStyle::PM_LargeIconSize);
    icon->setPixmap(parent->style()->standardIcon(pixmap).pixmap(size, size));
    icon->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return icon;
}

constexpr int kPollMs = 100;

} // namespace

frmLanguage::frmLanguage(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmLanguage"));
    setWindowTitle(QStringLiteral("Language and Encoding"));
    // Fixed border, no close, minimise or maximise box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // Without tracking, mouseMoveEvent would come only while a button is held, and a link would
    // stay red after the pointer left it.
    setMouseTracking(true);
    BuildControls();

    tmrMain = Make<QTimer>(this, "tmrMain");
    tmrMain->setInterval(kPollMs);

    connect(tmrMain, &QTimer::timeout, this, &frmLanguage::Poll);
    connect(cmdReset, &QPushButton::clicked, this, &frmLanguage::ResetClicked);
    connect(cmdOK, &QPushButton::clicked, this, &frmLanguage::OKClicked);
    // Setting the corrected text raises textChanged again, so this handler also sees its own
    // result; it settles once ClampedCharsetText returns nothing. It covers pasted text too, which
    // the key filter does not see.
    connect(txtCharset, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (const auto clamped = i18n::ClampedCharsetText(text))
            txtCharset->setText(*clamped);
    });
}

void frmLanguage::BuildControls()
{
    auto* grid = new QGridLayout(this);
    // The size follows the texts of the language in use, never the user.
    grid->setSizeConstraint(QLayout::SetFixedSize);
    grid->setColumnStretch(2, 1);

    imgLanguage = MakeIcon(this, "imgLanguage", QStyle::SP_ComputerIcon);
    lblLanguage = Make<QLabel>(this, "lblLanguage", QStringLiteral("Program interface language:"));
    comLanguage = Make<QComboBox>(this, "comLanguage");
    comLanguage->setEditable(false);
    lblMore = Make<QLabel>(this, "lblMore", QStringLiteral("More..."));
    lblTranslator = Make<QLabel>(this, "lblTranslator", QStringLiteral("Translator: Program author"));
    lblTranslator->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    imgCharset = MakeIcon(this, "imgCharset", QStyle::SP_FileDialogDetailedView);
    lblCharset = Make<QLabel>(this, "lblCharset", QStringLiteral("Working subtitles character set:"));
    comCharset = Make<QComboBox>(this, "comCharset");
    comCharset->setEditable(false);
    comCharset->addItems(i18n::CharsetListEntries());
    comCharset->setMaxVisibleItems(comCharset->count());
    lblWhatsThis = Make<QLabel>(this, "lblWhatsThis", QStringLiteral("What's this?"));
    lblCustomCharset = Make<QLabel>(this, "lblCustomCharset", QStringLiteral("Charset #"));
    txtCharset = Make<QLineEdit>(this, "txtCharset", QStringLiteral("0"));
    txtCharset->setAlignment(Qt::AlignCenter);
    txtCharset->setFixedWidth(txtCharset->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 12);
    // Shown only for the user-defined entry; its place stays, so nothing moves.
    QSizePolicy keep = txtCharset->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    txtCharset->setSizePolicy(keep);
    txtCharset->hide();
    txtCharset->installEventFilter(this);

    Line1 = Make<QFrame>(this, "Line1");
    Line1->setFrameShape(QFrame::HLine);
    Line1->setFrameShadow(QFrame::Sunken);
    cmdReset = Make<QPushButton>(this, "cmdReset", QStringLiteral("Reset"));
    cmdOK = Make<QPushButton>(this, "cmdOK", QStringLiteral("OK"));
    cmdOK->setDefault(true);

    for (QLabel* link : {lblMore, lblWhatsThis}) {
        link->setCursor(Qt::PointingHandCursor);
        link->setMouseTracking(true);
        link->installEventFilter(this);
        // Keeps each label as small as its text, so that the empty space beside it neither lights
        // up nor reacts to a click.
        link->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        SetLinkHover(link, false);
    }
    // Only the links and the dialog's own background change the links' colour.
    for (QWidget* w : std::initializer_list<QWidget*>{imgLanguage, lblLanguage, comLanguage, lblTranslator,
                                                      imgCharset, lblCharset, comCharset, lblCustomCharset,
                                                      txtCharset, Line1, cmdReset, cmdOK})
        w->setAttribute(Qt::WA_NoMousePropagation);

    grid->addWidget(imgLanguage, 0, 0, 3, 1);
    grid->addWidget(lblLanguage, 0, 1, 1, 3);
    grid->addWidget(comLanguage, 1, 1, 1, 3);
    grid->addWidget(lblMore, 2, 1);
    grid->addWidget(lblTranslator, 2, 2, 1, 2);
    grid->setRowMinimumHeight(3, 8);
    grid->addWidget(imgCharset, 4, 0, 3, 1);
    grid->addWidget(lblCharset, 4, 1, 1, 3);
    grid->addWidget(comCharset, 5, 1, 1, 3);
    grid->addWidget(lblWhatsThis, 6, 1);
    auto* custom = new QHBoxLayout;
    custom->addStretch();
    custom->addWidget(lblCustomCharset);
    custom->addWidget(txtCharset);
    grid->addLayout(custom, 6, 2, 1, 2);
    grid->addWidget(Line1, 7, 0, 1, 4);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdReset);
    buttons->addWidget(cmdOK);
    grid->addLayout(buttons, 8, 0, 1, 4);
    comLanguage->setMinimumWidth(comCharset->sizeHint().width());
}

// Clearing the applied name makes the next Poll translate the interface even when the selected
// language is the one already in use.
void frmLanguage::Load()
{
    mAppliedLanguage.clear();
    modMain::FillLanguageList();
    modMain::SelectSavedLanguage();
}

// The widget is kept beside the interface pointer because only the QPointer turns null when the
// window is destroyed; MainWindow uses it to decide whether mMain may still be used.
void frmLanguage::SetMainWindow(TranslatedWindow* form)
{
    mMain = form;
    mMainWidget = form ? form->Widget() : nullptr;
}

TranslatedWindow* frmLanguage::MainWindow() const
{
    return mMainWidget ? mMain : nullptr;
}

// Replaces the English texts set in BuildControls. The indexes are fixed places in the translation
// table and must keep to its order. lblCustomCharset is left out because Poll rewrites it on each
// tick.
void frmLanguage::ApplyTexts()
{
    const auto& t = modMain::gInterfaceText;
    setWindowTitle(t[16]);
    lblLanguage->setText(t[62]);
    lblCharset->setText(t[63]);
    lblMore->setText(t[64]);
    lblWhatsThis->setText(t[8]);
    cmdReset->setText(t[65]);
    cmdOK->setText(t[66]);
    lblTranslator->setText(i18n::OwnText(i18n::OwnKey::TranslatorLabel).arg(t[84]));
}

void frmLanguage::CentreOnScreen()
{
    // The size has to follow the current texts before the frame is measured, or the dialog would
    // be centred by its old size.
    adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

QString frmLanguage::WebsiteAddress()
{
    return QString::fromLatin1(addresses::kWebsite);
}

// ---- activation and the poll ----

void frmLanguage::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (event->spontaneous())
        return; // the desktop showing it again after a minimise is no new opening
    tmrMain->start();
    // SyncCharsetList may change the character set itself, so the old value is kept and the main
    // window is told only of a real change.
    const qint16 before = modMain::gSubtitleCharset;
    modMain::SyncCharsetList();
    if (modMain::gSubtitleCharset != before)
        SubtitleCharsetChanged();
}

void frmLanguage::Poll()
{
    // Taken before anything else, so that a change made while the translation is applied counts as
    // well, and the main window is told at most once per call.
    const qint16 before = modMain::gSubtitleCharset;

    const int language = comLanguage->currentIndex();
    // An empty list has index -1, which leaves the language as it was.
    if (language >= 0 && language < int(modMain::gLanguageNames.size()))
        modMain::gLanguage = modMain::gLanguageNames[std::size_t(language)];
    if (modMain::gLanguage != mAppliedLanguage) {
        // Noted before the call: if ApplyTranslation should run an event loop, a tick arriving
        // meanwhile does not start the same translation again.
        mAppliedLanguage = modMain::gLanguage;
        modMain::ApplyTranslation(MainWindow());
    }

    const int position = comCharset->currentIndex();
    // When the position and the typed number give no character set, the last one stays in force.
    if (const auto charset = i18n::SelectedCharset(position, txtCharset->text()))
        modMain::gSubtitleCharset = *charset;

    const bool custom = position == i18n::kUserDefinedPosition;
    lblCustomCharset->setText(i18n::CustomCharsetLabel(position, modMain::gSubtitleCharset));
    txtCharset->setVisible(custom);

    if (modMain::gSubtitleCharset != before)
        SubtitleCharsetChanged();
}

void frmLanguage::SubtitleCharsetChanged()
{
    // With no main window, or after it is gone, the new value just stays in
    // modMain::gSubtitleCharset.
    if (TranslatedWindow* form = MainWindow())
        form->ApplySubtitleCharset();
}

// ---- buttons ----

void frmLanguage::ResetClicked()
{
    // Where no code page can be found the character set stays as it was;
    // only ApplyTranslation reports that.
    modMain::DetectCharset();
    gFailure().Clear();
    // The list has to follow the detected character set, or the next Poll would read the old entry
    // back and undo the reset.
    modMain::SyncCharsetList();
    SubtitleCharsetChanged();
}

void frmLanguage::OKClicked()
{
    // An OK quicker than the first tick (Enter at first sight) still stores
    // and applies what the lists show.
    Poll();
    settings::Save(QStringLiteral("Language"), modMain::gLanguage);
    // Called even if Poll found no change and has not told the main window itself.
    SubtitleCharsetChanged();
    settings::Save(QStringLiteral("Charset"), QString::number(modMain::gSubtitleCharset));
    // Nothing is polled while the dialog is hidden; showEvent starts the timer again at the next
    // opening.
    tmrMain->stop();
    accept(); // hides; the dialog stays loaded for the next opening
}

// ---- the two links ----

void frmLanguage::WhatsThisClicked()
{
    // The message box takes the mouse, so no move would arrive to clear the hover look while it is
    // open.
    SetLinkHover(lblWhatsThis, false);
    const auto& t = modMain::gInterfaceText;
    modDialog::MsgBox(this, QMessageBox::Information, t[78] + QStringLiteral("\r\n\r\n") + t[79]);
}

void frmLanguage::MoreClicked()
{
    SetLinkHover(lblMore, false);
    help::OpenAddress(this, WebsiteAddress());
}

void frmLanguage::SetLinkHover(QLabel* link, bool hover)
{
    QPalette p = link->palette();
    p.setColor(QPalette::WindowText, hover ? QColor(Qt::red) : QColor(Qt::blue));
    link->setPalette(p);
    QFont f = link->font();
    f.setUnderline(hover);
    link->setFont(f);
}

// Runs for moves over the dialog's background and clears both links. Moves over a link do not get
// here, because eventFilter consumes them; otherwise they would pass up from the label and undo
// the hover at once.
void frmLanguage::mouseMoveEvent(QMouseEvent* event)
{
    SetLinkHover(lblMore, false);
    SetLinkHover(lblWhatsThis, false);
    QDialog::mouseMoveEvent(event);
}

// Gives the two plain labels the behaviour of links and screens the keys of the character set box.
// Returning true ends the event here; the rest goes on to the control as usual.
bool frmLanguage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lblMore || watched == lblWhatsThis) {
        auto* link = static_cast<QLabel*>(watched);
        if (event->type() == QEvent::MouseMove) {
            SetLinkHover(link, true);
            return true;
        }
        // Acts on release, as a button does, and only for the left button; other releases fall
        // through to the label.
        if (event->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            if (link == lblMore)
                MoreClicked();
            else
                WhatsThisClicked();
            return true;
        }
    }
    if (watched == txtCharset && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Enter goes on to the default button; of the other typed characters
        // only digits and Backspace reach the box, editing keys pass.
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (!enter && !timing::BoxTakesKey(key->key(), key->text()))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}
