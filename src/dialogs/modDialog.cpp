/*
 * Puts the program's questions to the user: the free functions at the end pass them to whichever
 * Prompter is installed, and WidgetPrompter answers them with Qt dialogs. Those dialogs run
 * modally, so a call comes back only when the user has finished with the box, and cancelling a
 * file, text or font dialog yields an empty result. Button captions are read from the interface
 * texts as each box is built, so a change of language shows in the next one. The shared state is
 * the pointer to the installed prompter.
 */
#include "dialogs/modDialog.h"

#include "dialogs/frmFont.h"
#include "i18n/AccessKeys.h"
#include "i18n/OwnTexts.h"
#include "i18n/StringTable.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>

namespace modDialog {

// Descriptions and patterns alternate between the bars, the form QtNameFilters takes apart; the
// lone "*" of the last pair lets every name through.
const QString kVideoFilter = QStringLiteral(
    "Video files|*.avi;*.divx;*.mpg;*.mpeg;*.asf;*.wmv;*.wma;*.qt;*.mov;*.omg;*.ogg;"
    "*.mp4;*.m4v;*.mkv;*.webm;*.ts;*.m2ts;*.mts;*.flv;*.3gp;*.ogv|All files|*");
const QString kTextFilter = QStringLiteral("Text and subtitle files|*.txt;*.sub;*.srt;*.vtt;*.ass;*.ssa");

namespace {
WidgetPrompter gWidgetPrompter;
// Never null: SetPrompter puts the widget prompter back when given nullptr, so Prompts can
// dereference it unchecked.
Prompter* gPrompter = &gWidgetPrompter;
const QString kProductName = QStringLiteral("Cuewright");

// Messages are built with CR LF line breaks; Qt's labels break on LF.
QString ForDisplay(QString text)
{
    return text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
}

// The texts above carry no access keys, so each button gets a letter of its
// own that answers the box, as Qt's own Yes and No have; the answers that go
// ahead choose first.
void GiveAccessKeys(QMessageBox& box)
{
    // A button's rank is its place here. One that is not listed ranks 8, one past the end, and so
    // chooses its letter last.
    constexpr QMessageBox::StandardButton kOrder[] = {
        QMessageBox::Yes, QMessageBox::Save,    QMessageBox::Open,   QMessageBox::Ok,
        QMessageBox::No,  QMessageBox::Discard, QMessageBox::Ignore, QMessageBox::Cancel,
    };
    const auto rank = [&box, &kOrder](QAbstractButton* button) {
        const auto found = std::find(std::begin(kOrder), std::end(kOrder), box.standardButton(button));
        return std::distance(std::begin(kOrder), found);
    };
    // A copy of the list is sorted, so the buttons keep their places in the box; only the order of
    // choosing changes.
    QList<QAbstractButton*> buttons = box.buttons();
    std::stable_sort(buttons.begin(), buttons.end(),
                     [&rank](QAbstractButton* a, QAbstractButton* b) { return rank(a) < rank(b); });
    QStringList texts;
    for (QAbstractButton* button : buttons)
        texts << button->text();
    // The result has one text for each caption in the same order, which lets the loop below pair
    // them by index. The texts "Stop" and "Skip" would become "&Stop" and "S&kip", since the S is
    // gone by the second.
    const QStringList keyed = i18n::WithAccessKeys(texts);
    for (qsizetype i = 0; i < buttons.size(); ++i)
        buttons[i]->setText(keyed[i]);
}

// Sets up what opening and saving have in common. The callers hold the result in a unique_ptr, so
// the dialog goes when they return instead of lingering as a child of `owner`.
QFileDialog* MakeFileDialog(QWidget* owner, const QString& filter, const QString& title, const QString& folder)
{
    auto* dialog = new QFileDialog(owner, title, folder);
    dialog->setNameFilters(QtNameFilters(filter));
    // Extensions come in either case (clip.MP4); the patterns are written in lower case.
    dialog->setFilter(dialog->filter() & ~QDir::CaseSensitive);
    dialog->setOption(QFileDialog::ReadOnly, false);
    // Blocks input to all windows of the program, not just to the owner's.
    dialog->setWindowModality(Qt::ApplicationModal);
    return dialog;
}
} // namespace

// Splits at the bars and joins the parts again two by two: "Text|*.txt;*.sub" becomes the single
// entry "Text (*.txt *.sub)". An empty filter gives an empty list.
QStringList QtNameFilters(const QString& filter)
{
    QString text = filter;
    // With a closing bar the split ends in an empty part: "A|*.a|" gives "A", "*.a" and "". That
    // odd part has no partner, so the loop's i + 1 test leaves it out.
    if (!text.endsWith(QLatin1Char('|')))
        text += QLatin1Char('|');
    const QStringList parts = text.split(QLatin1Char('|'));
    QStringList result;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
        // Only a pair empty on both sides is dropped; a description without patterns still makes
        // an entry.
        if (patterns.isEmpty() && parts[i].isEmpty())
            continue;
        // Both values go in with one arg call, so a "%1" or "%2" inside a description is left as
        // it is.
        result << QStringLiteral("%1 (%2)").arg(parts[i], patterns.join(QLatin1Char(' ')));
    }
    return result;
}

QMessageBox::StandardButton WidgetPrompter::Message(QWidget* owner, QMessageBox::Icon icon, const QString& title,
                                                    const QString& text, QMessageBox::StandardButtons buttons)
{
    QMessageBox box(icon, title, ForDisplay(text), buttons, owner);
    // Otherwise Qt guesses the format, and a text that looks like HTML, say one quoting a caption
    // with tags, would be rendered as markup.
    box.setTextFormat(Qt::PlainText);
    // The buttons speak the interface language: the questions name them
    // ("Press YES to save..."), and Qt's own words would stay English.
    const std::pair<QMessageBox::StandardButton, int> captions[] = {
        {QMessageBox::Ok, 66}, {QMessageBox::Cancel, 67}, {QMessageBox::Yes, 68},
        {QMessageBox::No, 69}, {QMessageBox::Ignore, 70},
    };
    // button() gives null for a button this box was not asked to have. An empty interface text
    // leaves Qt's own caption, so no button ends up blank.
    for (const auto& [which, key] : captions)
        if (QAbstractButton* button = box.button(which); button && !modMain::gInterfaceText[key].isEmpty())
            button->setText(modMain::gInterfaceText[key]);
    // The interface texts have no Save, Discard and Restore (Open's place).
    const std::pair<QMessageBox::StandardButton, i18n::OwnKey> own[] = {
        {QMessageBox::Save, i18n::OwnKey::SaveButton}, {QMessageBox::Discard, i18n::OwnKey::DiscardButton},
        {QMessageBox::Open, i18n::OwnKey::RestoreButton}};
    for (const auto& [which, key] : own)
        if (QAbstractButton* button = box.button(which))
            button->setText(i18n::OwnText(key));
    // Has to follow both caption loops: the keys are chosen from the final texts, and a later
    // setText would wipe out the "&" marks.
    GiveAccessKeys(box);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

QString WidgetPrompter::Input(QWidget* owner, const QString& title, const QString& prompt, const QString& preset)
{
    bool ok = false;
    const QString text = QInputDialog::getText(owner, title, ForDisplay(prompt), QLineEdit::Normal, preset, &ok);
    // OK on an emptied field gives an empty text too, so a caller that looks only at emptiness
    // treats it like Cancel.
    return ok ? text : QString();
}

QString WidgetPrompter::OpenFile(QWidget* owner, const QString& filter, const QString& title, const QString& folder)
{
    std::unique_ptr<QFileDialog> dialog(MakeFileDialog(owner, filter, title, folder));
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::ExistingFile); // only an existing file can be chosen
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return QString();
    return dialog->selectedFiles().constFirst();
}

QString WidgetPrompter::SaveFile(QWidget* owner, const QString& filter, const QString& title, const QString& folder,
                                 const QString& name)
{
    std::unique_ptr<QFileDialog> dialog(MakeFileDialog(owner, filter, title, folder));
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    // A new name is simply taken; the dialog itself asks before replacing an existing file.
    dialog->setFileMode(QFileDialog::AnyFile);
    if (!name.isEmpty())
        dialog->selectFile(name);
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return QString();
    return dialog->selectedFiles().constFirst();
}

// The dialog lives on the stack, so the choice is copied out before it is destroyed.
std::optional<FontChoice> WidgetPrompter::Font(QWidget* owner, const FontChoice& initial)
{
    frmFont dialog(initial, owner);
    dialog.setWindowModality(Qt::ApplicationModal);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.Choice();
}

// Builds the box by hand because the address needs a field that can be selected. The widgets are
// children of `box` and go with it when the function returns.
void WidgetPrompter::Address(QWidget* owner, const QString& title, const QString& text, const QString& address)
{
    QDialog box(owner);
    box.setWindowTitle(title);
    auto* layout = new QVBoxLayout(&box);
    auto* label = new QLabel(ForDisplay(text), &box);
    label->setWordWrap(true);
    layout->addWidget(label);
    // Selected and focused, so Ctrl+C copies it at once.
    auto* field = new QLineEdit(address, &box);
    field->setObjectName(QStringLiteral("address"));
    field->setReadOnly(true);
    // Wide enough to show the address without scrolling, with 24 pixels beyond the text: one 300
    // pixels wide asks for at least 324.
    field->setMinimumWidth(field->fontMetrics().horizontalAdvance(address) + 24);
    field->selectAll();
    layout->addWidget(field);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &box);
    if (!modMain::gInterfaceText[66].isEmpty())
        buttons->button(QDialogButtonBox::Ok)->setText(modMain::gInterfaceText[66]);
    // A button box only emits a signal; without this connection OK would not close the dialog.
    QObject::connect(buttons, &QDialogButtonBox::accepted, &box, &QDialog::accept);
    layout->addWidget(buttons);
    // Holds the box at the size its contents ask for, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    field->setFocus();
    box.exec();
}

Prompter& Prompts() { return *gPrompter; }
// Nothing here copies or deletes `p`, so it must outlive its use; install nullptr before
// destroying it.
void SetPrompter(Prompter* p) { gPrompter = p ? p : &gWidgetPrompter; }

QString ShowOpenDialog(QWidget* owner, const QString& filter, const QString& title, const QString& folder)
{
    return Prompts().OpenFile(owner, filter, title, folder);
}

QString ShowSaveDialog(QWidget* owner, const QString& filter, const QString& title, const QString& folder,
                       const QString& name)
{
    return Prompts().SaveFile(owner, filter, title, folder, name);
}

QMessageBox::StandardButton MsgBox(QWidget* owner, QMessageBox::Icon icon, const QString& text,
                                   QMessageBox::StandardButtons buttons)
{
    return Prompts().Message(owner, icon, kProductName, text, buttons);
}

// Takes the prompt before the title, while Prompter::Input takes the title first. All are
// QStrings, so a mix-up would compile without a word.
QString InputBox(QWidget* owner, const QString& prompt, const QString& title, const QString& preset)
{
    return Prompts().Input(owner, title, prompt, preset);
}

void AddressBox(QWidget* owner, const QString& text, const QString& address)
{
    Prompts().Address(owner, kProductName, text, address);
}

} // namespace modDialog
