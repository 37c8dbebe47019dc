/*
 * Builds two editable rate lists and turns what stands in them into exact fractions. RateBox
 * stores the numerator and denominator with each item, and RateOf reads them back by the text
 * shown or parses what was typed. accept runs RateOf on both boxes, and mFrom and mTo change only
 * when both can be read.
 */
#include "dialogs/frmFrameRate.h"

#include "dialogs/modDialog.h"
#include "i18n/OwnTexts.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

using i18n::OwnKey;
using i18n::OwnText;

namespace {

// The rates a subtitler meets: the menu's, film, PAL and NTSC.
const timing::FrameRate kOffered[] = {
    15, 20, {24000, 1001}, 24, 25, {30000, 1001}, 30, 50, {60000, 1001}, 60,
};

QString ItemText(timing::FrameRate rate, bool video)
{
    return video ? OwnText(OwnKey::VideoFrameRateItem).arg(timing::RateText(rate))
                 : QStringLiteral("%1 FPS").arg(timing::RateText(rate));
}

QComboBox* RateBox(QWidget* parent, timing::FrameRate shown, std::optional<timing::FrameRate> video)
{
    auto* box = new QComboBox(parent);
    box->setEditable(true);
    // Keeps typed text out of the list. An item added by Enter would carry no rate, and RateOf
    // would find it by its text and read 0/0 from it.
    box->setInsertPolicy(QComboBox::NoInsert);
    // The video's rate comes first and is skipped among the common ones below: a 25/1 video gives
    // its own item and nine others, ten in all.
    if (video && video->IsValid())
        box->addItem(ItemText(*video, true), QVariant::fromValue(QPoint(int(video->num), int(video->den))));
    for (const timing::FrameRate& rate : kOffered)
        if (!video || !(*video == rate))
            box->addItem(ItemText(rate, false), QVariant::fromValue(QPoint(int(rate.num), int(rate.den))));
    int index = -1;
    for (int i = 0; i < box->count() && index < 0; ++i) {
        const QPoint parts = box->itemData(i).toPoint();
        if (timing::FrameRate(parts.x(), parts.y()) == shown)
            index = i;
    }
    // A rate that no item holds is shown as plain text, which RateOf later parses like typed
    // input.
    if (index >= 0)
        box->setCurrentIndex(index);
    else
        box->setCurrentText(timing::RateText(shown));
    return box;
}

} // namespace

frmFrameRate::frmFrameRate(QWidget* parent, timing::FrameRate from, timing::FrameRate to,
                           std::optional<timing::FrameRate> video)
    : QDialog(parent), mFrom(from), mTo(to)
{
    setObjectName(QStringLiteral("frmFrameRate"));
    setWindowTitle(OwnText(OwnKey::ChangeFrameRateTitle));
    cboFrom = RateBox(this, from, video);
    cboFrom->setObjectName(QStringLiteral("cboFrom"));
    cboTo = RateBox(this, to, video);
    cboTo->setObjectName(QStringLiteral("cboTo"));

    auto* note = new QLabel(OwnText(OwnKey::ChangeFrameRateNote), this);
    note->setWordWrap(true);
    auto* form = new QFormLayout;
    auto* fromLabel = new QLabel(OwnText(OwnKey::ChangeFrameRateFrom), this);
    fromLabel->setBuddy(cboFrom);
    auto* toLabel = new QLabel(OwnText(OwnKey::ChangeFrameRateTo), this);
    toLabel->setBuddy(cboTo);
    form->addRow(fromLabel, cboFrom);
    form->addRow(toLabel, cboTo);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &frmFrameRate::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &frmFrameRate::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(note);
    layout->addLayout(form);
    layout->addWidget(buttons);
    setMinimumWidth(420);
    cboTo->setFocus(Qt::OtherFocusReason);
    cboTo->lineEdit()->selectAll();
}

// Goes by the text, not the current index, because typing can leave the index on an older item. An
// item's full text gives its stored fraction; a bare 25 lacks the FPS and is parsed.
std::optional<timing::FrameRate> frmFrameRate::RateOf(const QComboBox* box)
{
    const QString text = box->currentText();
    const int item = box->findText(text);
    if (item >= 0) {
        const QPoint parts = box->itemData(item).toPoint();
        return timing::FrameRate(parts.x(), parts.y());
    }
    QString typed = text.trimmed();
    return timing::ParseFrameRate(typed);
}

void frmFrameRate::accept()
{
    // Both boxes are checked before either rate is stored, so the dereferences below hold and a
    // refusal leaves the dialog open with the old rates.
    for (QComboBox* box : {cboFrom, cboTo}) {
        if (!RateOf(box)) {
            modDialog::MsgBox(this, QMessageBox::Warning, OwnText(OwnKey::FrameRateNotRead).arg(box->currentText()));
            box->setFocus(Qt::OtherFocusReason);
            box->lineEdit()->selectAll();
            return;
        }
    }
    mFrom = *RateOf(cboFrom);
    mTo = *RateOf(cboTo);
    QDialog::accept();
}
