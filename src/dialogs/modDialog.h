#pragma once
// The program's modal conversations with the user (file dialogs, message
// boxes, input boxes), all behind one seam so that tests can answer them.
#include "dialogs/FontChoice.h"

#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

namespace modDialog {

// The video dialog's filter: the formats of old, those the player plays today,
// and every file. Patterns match whatever the case of the name.
extern const QString kVideoFilter;
// The text dialog's filter: plain text and subtitle files.
extern const QString kTextFilter;

// Turns a filter of "description|patterns|..." pairs (patterns separated by
// ";") into Qt's name filters, one "description (*.a *.b)" per pair.
QStringList QtNameFilters(const QString& filter);

// Everything that asks the user something goes through a Prompter.
class Prompter {
public:
    virtual ~Prompter() = default;
    virtual QMessageBox::StandardButton Message(QWidget* owner, QMessageBox::Icon icon, const QString& title,
                                                const QString& text, QMessageBox::StandardButtons buttons) = 0;
    // The field's text on OK, the empty text on Cancel.
    virtual QString Input(QWidget* owner, const QString& title, const QString& prompt, const QString& preset) = 0;
    // The chosen path, or the empty text on Cancel.
    virtual QString OpenFile(QWidget* owner, const QString& filter, const QString& title, const QString& folder) = 0;
    // `name`, when not empty, is the file name the dialog suggests.
    virtual QString SaveFile(QWidget* owner, const QString& filter, const QString& title, const QString& folder,
                             const QString& name) = 0;
    // The font chosen on OK, nullopt on Cancel.
    virtual std::optional<FontChoice> Font(QWidget* owner, const FontChoice& initial) = 0;
    // A message that gives `address` in a field to copy it from.
    virtual void Address(QWidget* owner, const QString& title, const QString& text, const QString& address) = 0;
};

// The real dialogs.
class WidgetPrompter : public Prompter {
public:
    QMessageBox::StandardButton Message(QWidget* owner, QMessageBox::Icon icon, const QString& title,
                                        const QString& text, QMessageBox::StandardButtons buttons) override;
    QString Input(QWidget* owner, const QString& title, const QString& prompt, const QString& preset) override;
    QString OpenFile(QWidget* owner, const QString& filter, const QString& title, const QString& folder) override;
    QString SaveFile(QWidget* owner, const QString& filter, const QString& title, const QString& folder,
                     const QString& name) override;
    std::optional<FontChoice> Font(QWidget* owner, const FontChoice& initial) override;
    void Address(QWidget* owner, const QString& title, const QString& text, const QString& address) override;
};

// The prompter in use; the real dialogs unless a test installed its own.
Prompter& Prompts();
// Installs `p` (not owned) for the rest of the run, or the real dialogs for nullptr.
void SetPrompter(Prompter* p);

QString ShowOpenDialog(QWidget* owner, const QString& filter, const QString& title, const QString& folder);
QString ShowSaveDialog(QWidget* owner, const QString& filter, const QString& title, const QString& folder,
                       const QString& name);

// A message box titled with the product name.
QMessageBox::StandardButton MsgBox(QWidget* owner, QMessageBox::Icon icon, const QString& text,
                                   QMessageBox::StandardButtons buttons = QMessageBox::Ok);
QString InputBox(QWidget* owner, const QString& prompt, const QString& title, const QString& preset);
// A message titled with the product name that gives `address` to copy.
void AddressBox(QWidget* owner, const QString& text, const QString& address);

} // namespace modDialog
