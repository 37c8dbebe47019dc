// The main window's wiring to the caption table: the table in the list's
// place, its edits and their refusals, the timing rules and their marks,
// Next problem, the marks on the waveform's bands, and the held caption's
// running figures over the preview.
#include "window/frmMain.h"

#include "app/Settings.h"
#include "captions/CaptionDocument.h"
#include "captions/CaptionListModel.h"
#include "captions/CaptionTableModel.h"
#include "captions/HeldCaption.h"
#include "dialogs/TimingRulesDialog.h"
#include "dialogs/modDialog.h"
#include "i18n/OwnTexts.h"
#include "table/CaptionTableView.h"
#include "timing/CaptioningSession.h"
#include "timing/TimeText.h"
#include "waveform/WaveformStrip.h"
#include "window/StatusLine.h"
#include "window/WaveformPane.h"

#include <QAction>
#include <QLabel>
#include <QListView>

using i18n::OwnKey;
using i18n::OwnText;

// Expects the session, the document and the waveform pane to exist already. The last line shows
// whichever view the menu item's check mark names, so that mark must be settled before this runs.
void frmMain::ConnectTable()
{
    mTable = new CaptionTableModel(Captions(), this);
    mTable->SetReplaceHook([this](int row, const QByteArray& line) { mDocument->ReplaceCaption(row, line); });
    mTable->SetRules(timing::ReadTimingRules().InUse());
    mWaveform->Strip()->ShowProblems(mTable);
    ui->tblCaptions->SetCaptions(mTable, mDocument->Selection());
    // Letters typed find a caption as the lines view finds it.
    ui->tblCaptions->SetKeyboardSearch([this](const QString& typed) { ui->List1->keyboardSearch(typed); });
    connect(ui->tblCaptions, &QAbstractItemView::doubleClicked, this, &frmMain::ListDoubleClick);
    // Told once the editor has closed, so the message never stands over an open cell.
    connect(mTable, &CaptionTableModel::EditRefused, this, [this](int, int, const QString& reason) {
        modDialog::MsgBox(this, QMessageBox::Warning, OwnText(OwnKey::EditRefusedTitle) + QStringLiteral("\n\n") + reason);
    }, Qt::QueuedConnection);
    connect(mTable, &CaptionTableModel::ProblemsChanged, this, &frmMain::ShowProblemCount);
    // triggered fires when the user picks the item, not on setChecked. ShowCaptionsAsTable can
    // therefore set the mark itself without calling back here or saving the setting.
    connect(ui->mnuTableView, &QAction::triggered, this, [this](bool table) {
        ShowCaptionsAsTable(table);
        settings::SaveTableShown(table);
    });
    connect(ui->mnuTimingRules, &QAction::triggered, this, &frmMain::ShowTimingRules);
    connect(ui->mnuNextProblem, &QAction::triggered, this, &frmMain::NextProblem);
    ShowCaptionsAsTable(ui->mnuTableView->isChecked());
}

void frmMain::ShowCaptionsAsTable(bool table)
{
    // Read before the check mark changes: CaptionView goes by that mark, so afterwards it would
    // name the view about to appear and the focus would be lost with the hidden one.
    const bool hadFocus = CaptionView()->hasFocus();
    ui->mnuTableView->setChecked(table);
    ui->tblCaptions->setVisible(table);
    ui->List1->setVisible(!table);
    // The shown view takes the keys and the focus given to either.
    ui->List1->setFocusProxy(table ? ui->tblCaptions : nullptr);
    if (hadFocus)
        CaptionView()->setFocus(Qt::OtherFocusReason);
    ScrollToCaption(ListIndex());
}

// The menu item's check mark is the one record of which view is shown. The cast gives both
// branches of the conditional a common type.
QAbstractItemView* frmMain::CaptionView() const
{
    return ui->mnuTableView->isChecked() ? static_cast<QAbstractItemView*>(ui->tblCaptions) : ui->List1;
}

// Scrolls both views, the hidden one too, so a switch finds it at the right place. A row of -1,
// meaning no selection, is ignored, as is one past the end: with 5 captions, rows 0 to 4 pass.
void frmMain::ScrollToCaption(int row)
{
    if (row < 0 || row >= Captions()->count())
        return;
    ui->List1->scrollTo(Captions()->index(row));
    ui->tblCaptions->ScrollToRow(row);
}

void frmMain::NextProblem()
{
    if (Captions()->count() == 0)
        return;
    const int from = ListIndex();
    const int next = mTable->NextProblem(from);
    if (next < 0) {
        ShowStatusNote(OwnText(OwnKey::NoProblems));
        return;
    }
    // From row 7, a find at 9 lies ahead and gives an empty note; a find at 3 has wrapped. So has
    // a find at 7 itself, the only problem left, which is why the test is <= and not <.
    ShowStatusNote(next <= from ? OwnText(OwnKey::ProblemsWentRound) : QString());
    SetListIndex(next);
}

void frmMain::ShowTimingRules()
{
    TimingRulesDialog::Ask(this, [this](const timing::StoredRules& rules) { mTable->SetRules(rules.InUse()); });
}

void frmMain::ShowProblemCount()
{
    // The cast holds because BuildControls creates this label as a StatusLine.
    auto* line = static_cast<StatusLine*>(ui->lblTextFile);
    const int count = mTextFileShown.isEmpty() ? 0 : mTable->ProblemCount();
    line->SetField(count == 0 ? QString()
                   : count == 1 ? OwnText(OwnKey::ProblemCountOne)
                                : OwnText(OwnKey::ProblemCount).arg(count));
}

// Reads the session's fields directly, so callers must let the session act first.
void frmMain::ShowHeldCaption()
{
    if (!mSession->mCaptionOpen) {
        ui->lblHeld->hide();
        return;
    }
    const auto decode = [this](const QByteArray& bytes) { return Captions()->decode(bytes); };
    const captions::HeldFigures held = captions::CheckHeldCaption(
        mSession->mStartFrame, mSession->mCurrentFrame, mSession->mCaptionText, mSession->mFps, mTable->Rules(), decode);
    // The speed can be absent, and a dash then stands in its place. Otherwise it has one decimal:
    // 12.34 shows as 12.3.
    const QString cps = held.cps ? QString::number(*held.cps, 'f', 1) : QStringLiteral("–");
    ui->lblHeld->setText(OwnText(OwnKey::HeldFigures).arg(timing::SecondsText(held.durationMs), cps) + QLatin1Char(' '));
    // Starts from the preview's colours on each call, so the warning colours go as soon as no rule
    // is broken.
    QPalette p = ui->lblSub->palette();
    if (held.broken != 0) {
        p.setColor(QPalette::Window, QColor(QString::fromLatin1(CaptionTableModel::kWarningColour)));
        p.setColor(QPalette::WindowText, Qt::black);
    }
    ui->lblHeld->setPalette(p);
    ui->lblHeld->setProperty("warning", held.broken != 0);
    ui->lblHeld->show();
    ui->lblHeld->raise();
}
