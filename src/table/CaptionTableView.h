#pragma once
// The caption table: a second view of the caption list, beside the lines
// view, showing the captions' times, durations, reading speeds and texts
// with the broken timing rules marked. It selects with the document's one
// selection, never sorts, and keeps every row one height, so that tens of
// thousands of captions scroll and select at once. Start and end cells are
// edited in place (F2).
#include <QTableView>

#include <functional>

class CaptionTableModel;
class QItemSelectionModel;
class SelectionMirror;

class CaptionTableView : public QTableView {
    Q_OBJECT
public:
    explicit CaptionTableView(QWidget* parent = nullptr);

    // Shows `model` selecting with `shared`, the selection of the list the
    // model is a table of.
    void SetCaptions(CaptionTableModel* model, QItemSelectionModel* shared);
    CaptionTableModel* Captions() const;

    // Typing a caption's first letters finds it as the lines view would
    // find it; the view hands the letters to `search`.
    void SetKeyboardSearch(std::function<void(const QString&)> search);
    void keyboardSearch(const QString& search) override;

    // The column titles in the interface language now, and their widths.
    void Retranslate();

    // Shows the caption in `row`, as the lines view scrolls to it.
    void ScrollToRow(int row);

protected:
    void changeEvent(QEvent* event) override;

private:
    // The columns' widths and the rows' height for the font in use.
    void SizeSections();

    SelectionMirror* mMirror = nullptr;
    std::function<void(const QString&)> mSearch;
};
