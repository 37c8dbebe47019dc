#pragma once
// Runs a test's step inside a dialog of type T while it runs modally (exec),
// each time one becomes the active modal widget; the step is expected to
// close it.
#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>

template <class T>
class ModalAnswer {
public:
    using Step = std::function<void(T&)>;

    explicit ModalAnswer(Step step) : mStep(std::move(step))
    {
        QObject::connect(&mTimer, &QTimer::timeout, [this] { Check(); });
        mTimer.start(5);
    }

    // How many dialogs were answered.
    int Shown() const { return mShown; }

private:
    void Check()
    {
        auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
        if (mBusy || !dialog || dialog == mLast)
            return;
        mBusy = true; // the step turns the event loop, which runs this timer too
        mLast = dialog;
        ++mShown;
        mStep(*dialog);
        mBusy = false;
    }

    Step mStep;
    QTimer mTimer;
    QPointer<T> mLast;
    int mShown = 0;
    bool mBusy = false;
};
