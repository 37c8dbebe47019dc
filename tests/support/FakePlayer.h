#pragma once
// A scriptable player for fast tests: the test sets its state and position
// (each raising the player's event) and reads back what the program asked.
#include "app/FileNames.h"
#include "player/MediaPlayer.h"

#include <QFileInfo>
#include <QList>

class FakePlayer : public MediaPlayer {
    Q_OBJECT
public:
    using MediaPlayer::MediaPlayer;

    // ---- scripting ----
    void setPlaybackState(int state)
    {
        const int old = mState;
        mState = state;
        if (old != state)
            emit PlaybackStateChange(old, state);
    }
    void setPosition(double frame)
    {
        const double old = mPosition;
        mPosition = frame;
        emit PositionChange(old, frame);
    }
    void failNextLoad(const QString& error) { mFailWith = error; }
    // The rate the next videos load with (0: unknown), and whether it is steady.
    void setFrameRate(double fps, bool variable = false)
    {
        mFps = fps;
        mVariable = variable;
        if (!mFile.isEmpty())
            emit FrameRateChange();
    }

    int playCount() const { return mPlays; }
    int pauseCount() const { return mPauses; }
    int stopCount() const { return mStops; }
    const QList<double>& seeks() const { return mSeeks; }

    // ---- MediaPlayer ----
    QString MediaFile() const override { return mFile; }
    bool SetMediaFile(const QString& path, QString* error = nullptr) override
    {
        mFile.clear();
        if (path.isEmpty())
            return true;
        if (!mFailWith.isEmpty() || files::EntryOf(path) != files::Entry::File) {
            if (error)
                *error = mFailWith.isEmpty() ? QStringLiteral("no such file") : mFailWith;
            mFailWith.clear();
            return false;
        }
        mFile = path;
        return true;
    }
    double FrameRate() const override { return mFile.isEmpty() ? 0 : mFps; }
    bool VariableFrameRate() const override { return !mFile.isEmpty() && mVariable; }
    double FramePosition() const override { return mPosition; }
    void SetFramePosition(double frame) override
    {
        mSeeks.append(frame);
        if (!mFile.isEmpty())
            setPosition(frame);
    }
    int PlaybackState() const override { return mState; }
    void Play() override
    {
        ++mPlays;
        if (!mFile.isEmpty())
            setPlaybackState(Playing);
    }
    void Pause() override
    {
        ++mPauses;
        setPlaybackState(Paused);
    }
    void Stop() override
    {
        ++mStops;
        setPlaybackState(mFile.isEmpty() ? Stopped : Paused);
        setPosition(0);
    }

private:
    QString mFile;
    QString mFailWith;
    double mPosition = 0;
    double mFps = 0;
    bool mVariable = false;
    int mState = Stopped;
    int mPlays = 0, mPauses = 0, mStops = 0;
    QList<double> mSeeks;
};
