// The main window's menu items for reviewing what was timed: a Review submenu
// of Actions, "Captions over the picture" and the replay length in Settings,
// and "Review keys..." beside "Shortcut keys..." in Help. Every key holds
// Ctrl or Alt, so that none presses a focused Apply or is a Manual key; none
// is Alt and the letter of a top-level menu.
#include "window/frmMainUi.h"

#include "app/ReviewSettings.h"
#include "i18n/OwnTexts.h"

#include <QAction>
#include <QActionGroup>
#include <QList>
#include <QMenu>

using i18n::OwnKey;
using i18n::OwnText;

namespace {

// Builds the items for reviewing timed captions in three existing menus, then gives them their
// words in a separate pass. The building step creates the items without text, with object names,
// shortcuts and checkable states, and stores them in the form's pointers. The retranslating step
// reads those pointers and the seconds stored on the length items, so it must run after building
// and can run again when the interface texts change. An item added here without a shortcut gets an
// empty key sequence, which binds no key.
QAction* AddItem(QMenu* menu, const char* name, const QKeySequence& shortcut = {})
{
    auto* action = menu->addAction(QString());
    action->setObjectName(QLatin1String(name));
    action->setShortcut(shortcut);
    return action;
}

} // namespace

namespace Ui {

// Needs mnuActions, mnuSettings, mnuHelp and mnuShortcutKeys to be set already, since it appends
// to the first two and places an item by the last. It is meant to run once per form: a second run
// would add a second set of items and leave the pointers on the new ones.
void frmMain::BuildReviewMenus()
{
    mnuActions->addSeparator();
    mnuReview = mnuActions->addMenu(QString());
    mnuReview->setObjectName(QStringLiteral("mnuReview"));
    mnuReview->menuAction()->setObjectName(QStringLiteral("mnuReview"));
    mnuPreviousFrame = AddItem(mnuReview, "mnuPreviousFrame", QKeySequence(Qt::ALT | Qt::Key_Left));
    mnuNextFrame = AddItem(mnuReview, "mnuNextFrame", QKeySequence(Qt::ALT | Qt::Key_Right));
    mnuReview->addSeparator();
    // Left and Right move a caption's start with Ctrl and its end with Ctrl+Shift, while Alt with
    // the same arrows steps frames, so a change to one shortcut has to keep clear of the other two
    // pairs.
    mnuStartEarlier = AddItem(mnuReview, "mnuStartEarlier", QKeySequence(Qt::CTRL | Qt::Key_Left));
    mnuStartLater = AddItem(mnuReview, "mnuStartLater", QKeySequence(Qt::CTRL | Qt::Key_Right));
    mnuEndEarlier = AddItem(mnuReview, "mnuEndEarlier", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Left));
    mnuEndLater = AddItem(mnuReview, "mnuEndLater", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Right));
    mnuSetStartHere = AddItem(mnuReview, "mnuSetStartHere", QKeySequence(Qt::ALT | Qt::Key_Home));
    mnuSetEndHere = AddItem(mnuReview, "mnuSetEndHere", QKeySequence(Qt::ALT | Qt::Key_End));
    mnuReview->addSeparator();
    mnuFaster = AddItem(mnuReview, "mnuFaster", QKeySequence(Qt::ALT | Qt::Key_Up));
    mnuSlower = AddItem(mnuReview, "mnuSlower", QKeySequence(Qt::ALT | Qt::Key_Down));
    mnuNormalSpeed = AddItem(mnuReview, "mnuNormalSpeed", QKeySequence(Qt::ALT | Qt::Key_0));
    mnuReview->addSeparator();
    mnuReplayStart = AddItem(mnuReview, "mnuReplayStart", QKeySequence(Qt::ALT | Qt::Key_PageUp));
    mnuReplayEnd = AddItem(mnuReview, "mnuReplayEnd", QKeySequence(Qt::ALT | Qt::Key_PageDown));
    mnuPlayCaption = AddItem(mnuReview, "mnuPlayCaption", QKeySequence(Qt::ALT | Qt::Key_P));

    mnuSettings->addSeparator();
    mnuOverlay = AddItem(mnuSettings, "mnuOverlay");
    mnuOverlay->setCheckable(true);
    mnuReplayLength = mnuSettings->addMenu(QString());
    mnuReplayLength->setObjectName(QStringLiteral("mnuReplayLength"));
    mnuReplayLength->menuAction()->setObjectName(QStringLiteral("mnuReplayLength"));
    // The group is exclusive by default, so checking one length unchecks the previous one. No
    // length is checked here. The submenu owns the group.
    auto* lengths = new QActionGroup(mnuReplayLength);
    for (const double seconds : settings::kReplaySecondsChoices) {
        QAction* item = mnuReplayLength->addAction(QString());
        // The name carries milliseconds, so that a fraction of a second puts no decimal point in
        // it: 1.5 seconds would give mnuReplay1500.
        item->setObjectName(QStringLiteral("mnuReplay%1").arg(seconds * 1000));
        // The length travels with its item, and RetranslateReview reads it back to write the
        // label.
        item->setData(seconds);
        item->setCheckable(true);
        lengths->addAction(item);
    }

    // Beside "Shortcut keys...", before the separator that follows it.
    mnuReviewKeys = new QAction(mnuHelp);
    mnuReviewKeys->setObjectName(QStringLiteral("mnuReviewKeys"));
    const QList<QAction*> help = mnuHelp->actions();
    // With "Shortcut keys..." at index 1 of 4, the new item goes before the action at index 2.
    // Were it the last, the null pointer would make insertAction append.
    const qsizetype after = help.indexOf(mnuShortcutKeys);
    mnuHelp->insertAction(after + 1 < help.size() ? help[after + 1] : nullptr, mnuReviewKeys);
}

// Leaves out separators, the Settings items and mnuReviewKeys. The list is written by hand, so an
// item added to the submenu must be added here too.
QList<QAction*> frmMain::ReviewActions() const
{
    return {mnuPreviousFrame, mnuNextFrame,   mnuStartEarlier, mnuStartLater, mnuEndEarlier,
            mnuEndLater,      mnuSetStartHere, mnuSetEndHere,  mnuFaster,     mnuSlower,
            mnuNormalSpeed,   mnuReplayStart, mnuReplayEnd,    mnuPlayCaption};
}

void frmMain::RetranslateReview()
{
    mnuReview->setTitle(OwnText(OwnKey::ReviewMenu));
    const std::pair<QAction*, OwnKey> items[] = {
        {mnuPreviousFrame, OwnKey::PreviousFrameItem}, {mnuNextFrame, OwnKey::NextFrameItem},
        {mnuStartEarlier, OwnKey::StartEarlierItem},   {mnuStartLater, OwnKey::StartLaterItem},
        {mnuEndEarlier, OwnKey::EndEarlierItem},       {mnuEndLater, OwnKey::EndLaterItem},
        {mnuSetStartHere, OwnKey::SetStartHereItem},   {mnuSetEndHere, OwnKey::SetEndHereItem},
        {mnuFaster, OwnKey::FasterItem},               {mnuSlower, OwnKey::SlowerItem},
        {mnuNormalSpeed, OwnKey::NormalSpeedItem},     {mnuReplayStart, OwnKey::ReplayStartItem},
        {mnuReplayEnd, OwnKey::ReplayEndItem},         {mnuPlayCaption, OwnKey::PlayCaptionItem},
        {mnuOverlay, OwnKey::OverlayCaptionsItem},     {mnuReviewKeys, OwnKey::ReviewKeysItem},
    };
    for (const auto& [action, key] : items)
        action->setText(OwnText(key));
    mnuReplayLength->setTitle(OwnText(OwnKey::ReplayLengthMenu));
    // Each action here must hold its seconds as data; a separator in this submenu would read as 0.
    for (QAction* item : mnuReplayLength->actions())
        item->setText(OwnText(OwnKey::ReplaySecondsItem).arg(item->data().toDouble()));
}

} // namespace Ui
