/*
 * Lets the user edit a FontChoice and watch a sample follow. The constructor builds the controls,
 * fills them from the initial choice, connects the signals and then draws the first sample, in
 * that order. Choice reads the controls back into a FontChoice, and UpdateSample draws from that
 * same result, so the sample shows the values the dialog would return. The character set is spread
 * over a list and a number box, with mInitialCharset as the fallback when the two give no value;
 * it does not affect the sample.
 */
#include "dialogs/frmFont.h"

#include "i18n/Charsets.h"
#include "i18n/LanguageDialogRules.h"
#include "i18n/OwnTexts.h"
#include "i18n/StringTable.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include <cmath>

namespace {

using modDialog::FontChoice;
using i18n::OwnKey;
using i18n::OwnText;

// The parent goes last, after the other arguments, which is where the constructors of the Qt
// widgets made here expect it.
template <class W, class... Args>
W* Make(QWidget* parent, const char* name, Args&&... args)
{
    auto* w = new W(std::forward<Args>(args)..., parent);
    w->setObjectName(QLatin1String(name));
    return w;
}

// Red sits in the lowest byte, then green, then blue: 0xFF8000 gives red 0, green 128, blue 255.
// QColor's own integer form has red and blue the other way round.
QColor ColourOf(qint32 value)
{
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

// The grey outline keeps a swatch visible when its fill matches the list's background. A one-pixel
// pen draws one pixel past the right and bottom of its rectangle, so the 24 by 14 rectangle is
// made one smaller each way.
QIcon Swatch(qint32 value)
{
    QPixmap pixmap(24, 14);
    pixmap.fill(ColourOf(value));
    QPainter painter(&pixmap);
    painter.setPen(Qt::darkGray);
    painter.drawRect(pixmap.rect().adjusted(0, 0, -1, -1));
    return QIcon(pixmap);
}

// Sizes in points, shown without a fraction when there is none ("12", "10.5").
// A size typed beyond the range is let through and then becomes the nearest
// size allowed: Qt's own box would refuse the key, so "40" would end as "4"
// and then as 10.
class PointsBox : public QDoubleSpinBox {
public:
    using QDoubleSpinBox::QDoubleSpinBox;

protected:
    // The 'g' format drops trailing zeros, and four significant digits are enough for one decimal
    // up to 999.9.
    QString textFromValue(double value) const override { return locale().toString(value, 'g', 4); }
    QValidator::State validate(QString& text, int& pos) const override
    {
        const QValidator::State state = QDoubleSpinBox::validate(text, pos);
        if (state != QValidator::Invalid)
            return state;
        bool ok = false;
        const double value = locale().toDouble(text, &ok);
        // Only a readable number outside the range is upgraded; letters stay Invalid and are
        // refused as they are typed. Intermediate leaves the text in the box until editing ends,
        // when Qt calls fixup.
        return ok && (value < minimum() || value > maximum()) ? QValidator::Intermediate : state;
    }
    void fixup(QString& text) const override
    {
        bool ok = false;
        const double value = locale().toDouble(text, &ok);
        // Rounds to tenths to match the one decimal the box is set to. Text that cannot be read as
        // a number is left unchanged.
        if (ok)
            text = textFromValue(std::round(modDialog::ClampPreviewPoints(value) * 10) / 10);
    }
};

} // namespace

frmFont::frmFont(const FontChoice& initial, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmFont"));
    // The menu item's text without its "...".
    QString title = modMain::gInterfaceText[15];
    // "Font ..." becomes "Font " here, and the trim below takes the space.
    while (title.endsWith(QLatin1Char('.')))
        title.chop(1);
    setWindowTitle(title.trimmed());
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    BuildControls();
    ShowInitial(initial);

    // Connected only after ShowInitial, so filling the controls does not redraw the sample for
    // each one. The slots take no arguments and read the controls themselves.
    connect(comFace, &QComboBox::currentIndexChanged, this, &frmFont::UpdateSample);
    connect(txtSize, &QDoubleSpinBox::valueChanged, this, &frmFont::UpdateSample);
    connect(chkBold, &QCheckBox::toggled, this, &frmFont::UpdateSample);
    connect(comColour, &QComboBox::currentIndexChanged, this, &frmFont::UpdateSample);
    connect(comCharset, &QComboBox::currentIndexChanged, this, &frmFont::CharsetChanged);
    connect(txtCharset, &QLineEdit::textChanged, this, [this](const QString& text) {
        // setText sends textChanged again when the text differs, so this handler runs a second
        // time on the clamped number.
        if (const auto clamped = i18n::ClampedCharsetText(text))
            txtCharset->setText(*clamped);
    });
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    UpdateSample();
}

void frmFont::BuildControls()
{
    const auto& t = modMain::gInterfaceText;
    auto* grid = new QGridLayout(this);
    // Ties the dialog to its layout's size hint, so the user cannot resize it. A control that
    // changed its size hint would therefore resize the whole window, which is why the number box
    // and the sample below reserve their space.
    grid->setSizeConstraint(QLayout::SetFixedSize);

    lblFace = Make<QLabel>(this, "lblFace", OwnText(OwnKey::FontFaceLabel));
    comFace = Make<QComboBox>(this, "comFace");
    comFace->setEditable(false); // only a font that exists can be chosen
    for (const QString& family : QFontDatabase::families()) {
        // Private families are fonts the system keeps for its own interface, not meant to be
        // offered in a list.
        if (!QFontDatabase::isPrivateFamily(family))
            comFace->addItem(family);
    }
    comFace->setMaxVisibleItems(20);

    lblSize = Make<QLabel>(this, "lblSize", OwnText(OwnKey::FontSizeLabel));
    txtSize = new PointsBox(this);
    txtSize->setObjectName(QStringLiteral("txtSize"));
    txtSize->setRange(modDialog::kMinPreviewPoints, modDialog::kMaxPreviewPoints);
    txtSize->setDecimals(1);
    txtSize->setSingleStep(1);
    // A size typed outside the range becomes the nearest one allowed.
    txtSize->setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);

    chkBold = Make<QCheckBox>(this, "chkBold", OwnText(OwnKey::FontBoldLabel));

    lblColour = Make<QLabel>(this, "lblColour", OwnText(OwnKey::FontColourLabel));
    comColour = Make<QComboBox>(this, "comColour");
    for (const auto& entry : modDialog::FontPalette())
        comColour->addItem(Swatch(entry.colour), OwnText(entry.name), entry.colour);
    comColour->setMaxVisibleItems(comColour->count());

    lblCharset = Make<QLabel>(this, "lblCharset", t[63]);
    comCharset = Make<QComboBox>(this, "comCharset");
    // The positions exchanged with ShowCharset, SelectedCharset and kUserDefinedPosition are
    // indexes into this list, so entries must not be sorted or inserted here.
    comCharset->addItems(i18n::CharsetListEntries());
    comCharset->setMaxVisibleItems(comCharset->count());
    lblCustomCharset = Make<QLabel>(this, "lblCustomCharset", QStringLiteral("Charset #"));
    txtCharset = Make<QLineEdit>(this, "txtCharset", QStringLiteral("0"));
    txtCharset->setAlignment(Qt::AlignCenter);
    // This limits the input to five digits, which still lets 99999 through; the textChanged
    // handler deals with the size of the number. An empty box is accepted too, so the user can
    // clear it before typing.
    txtCharset->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,5}")), txtCharset));
    txtCharset->setFixedWidth(txtCharset->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 12);
    QSizePolicy keep = txtCharset->sizePolicy();
    keep.setRetainSizeWhenHidden(true); // its place stays, so nothing moves
    txtCharset->setSizePolicy(keep);

    lblSampleTitle = Make<QLabel>(this, "lblSampleTitle", OwnText(OwnKey::FontSampleLabel));
    lblSample = Make<QLabel>(this, "lblSample", QStringLiteral("AaBbYyZz"));
    lblSample->setAlignment(Qt::AlignCenter);
    lblSample->setAutoFillBackground(true);
    lblSample->setFrameShape(QFrame::StyledPanel);
    // Tall enough for the largest size, so the dialog keeps its size.
    lblSample->setMinimumWidth(320);
    lblSample->setFixedHeight(80);

    cmdOK = Make<QPushButton>(this, "cmdOK", t[66]);
    cmdOK->setDefault(true);
    cmdCancel = Make<QPushButton>(this, "cmdCancel", t[67]);

    grid->addWidget(lblFace, 0, 0);
    grid->addWidget(comFace, 0, 1);
    grid->addWidget(lblSize, 1, 0);
    grid->addWidget(txtSize, 1, 1, Qt::AlignLeft);
    grid->addWidget(chkBold, 2, 1);
    grid->addWidget(lblColour, 3, 0);
    grid->addWidget(comColour, 3, 1);
    grid->addWidget(lblCharset, 4, 0);
    grid->addWidget(comCharset, 4, 1);
    auto* custom = new QHBoxLayout;
    custom->addStretch();
    custom->addWidget(lblCustomCharset);
    custom->addWidget(txtCharset);
    grid->addLayout(custom, 5, 1);
    grid->addWidget(lblSampleTitle, 6, 0, 1, 2);
    grid->addWidget(lblSample, 7, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    grid->addLayout(buttons, 8, 0, 1, 2);
}

void frmFont::ShowInitial(const FontChoice& initial)
{
    // A face that is not installed shows as the one that stands in for it.
    int face = comFace->findText(initial.face, Qt::MatchFixedString);
    // QFontInfo reports the family Qt really draws with for the requested one. If that is not
    // listed either, the first entry is taken.
    if (face < 0)
        face = comFace->findText(QFontInfo(QFont(initial.face)).family(), Qt::MatchFixedString);
    comFace->setCurrentIndex(std::max(face, 0));

    txtSize->setValue(modDialog::ClampPreviewPoints(initial.points));
    chkBold->setChecked(modDialog::IsBoldWeight(initial.weight));

    int colour = comColour->findData(initial.colour);
    // A colour outside the palette gets an entry of its own, named by its hex code (0xFF8000 shows
    // as "#0080ff"). Otherwise pressing OK without touching the list would change the colour.
    if (colour < 0) {
        comColour->addItem(Swatch(initial.colour), ColourOf(initial.colour).name(), initial.colour);
        colour = comColour->count() - 1;
    }
    comColour->setCurrentIndex(colour);

    // Resolved first, then replaced by the value ShowCharset settles on, so the fallback agrees
    // with what the list shows.
    mInitialCharset = modDialog::ResolveCharset(initial.charset);
    const i18n::CharsetShown shown = i18n::ShowCharset(qint16(mInitialCharset));
    mInitialCharset = shown.charset;
    // Without a number the box keeps the "0" it was built with. The text must be in place before
    // CharsetChanged reads it.
    if (shown.number)
        txtCharset->setText(*shown.number);
    comCharset->setCurrentIndex(shown.position);
    // Called by hand because the list's signal is not connected yet.
    CharsetChanged();
}

FontChoice frmFont::Choice() const
{
    FontChoice choice;
    choice.face = comFace->currentText();
    choice.points = modDialog::ClampPreviewPoints(txtSize->value());
    // Only two weights come out, whatever weight the dialog was opened with.
    choice.weight = chkBold->isChecked() ? modDialog::kBoldWeight : 400;
    choice.colour = comColour->currentData().toInt();
    // SelectedCharset may give no value for the list position and typed text; the set the dialog
    // opened with is then kept.
    choice.charset = i18n::SelectedCharset(comCharset->currentIndex(), txtCharset->text()).value_or(mInitialCharset);
    return choice;
}

void frmFont::CharsetChanged()
{
    const int position = comCharset->currentIndex();
    const bool custom = position == i18n::kUserDefinedPosition;
    // Only the number box is hidden; the label beside it stays and gets a text for the current
    // position.
    txtCharset->setVisible(custom);
    const qint16 charset = i18n::SelectedCharset(position, txtCharset->text()).value_or(qint16(mInitialCharset));
    lblCustomCharset->setText(i18n::CustomCharsetLabel(position, charset));
}

void frmFont::UpdateSample()
{
    // Going through Choice means the size is already clamped, so the sample cannot be drawn larger
    // than the preview allows.
    const FontChoice choice = Choice();
    QFont font(choice.face);
    font.setPointSizeF(choice.points);
    font.setBold(modDialog::IsBoldWeight(choice.weight));
    lblSample->setFont(font);
    QPalette p = lblSample->palette();
    p.setColor(QPalette::Window, Qt::black); // as behind the preview
    p.setColor(QPalette::WindowText, ColourOf(choice.colour));
    lblSample->setPalette(p);
}
