#pragma once
// Gets the window ready for timing once a text file and a video are both
// open: the keyboard goes to Apply, so that the first key press times, and
// the first time in a run a note says how.
#include <QString>

#include <functional>

class QWidget;

class ReadyToTime {
public:
    ReadyToTime(QWidget* apply, std::function<void(const QString&)> showNote);

    // A text file and a video are both open now.
    void BothOpen();
    // The interface language changed; `shownNote` is the status line's note.
    // A note that is still this hint is said again in the new language.
    void Retranslate(const QString& shownNote);

private:
    QWidget* mApply;
    std::function<void(const QString&)> mShowNote;
    bool mTold = false;
    QString mHint; // the hint as last shown
};
