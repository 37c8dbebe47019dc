/*
 * Turns Qt key events into HeldKeys events and keeps the class of the last one, so that asking
 * again about the same event leaves the held-key state alone. The constructor settles how held
 * keys repeat before it handles an event. Leaving the active state forgets the keys down;
 * returning to it reads the repeat timing again.
 */
#include "timing/KeyClassifier.h"

#include "timing/X11AutoRepeat.h"

#include <QGuiApplication>
#include <QKeyEvent>

namespace {

HeldKeys::Event Describe(const QKeyEvent* key)
{
    return {key->type() == QEvent::KeyPress, key->nativeScanCode(), key->key(), key->modifiers(), key->isAutoRepeat(),
            key->timestamp()};
}

} // namespace

KeyClassifier::KeyClassifier(QObject* parent) : QObject(parent)
{
    mHeldKeys.SetPressesOnly(EnableDetectableAutoRepeat());
    ReadRepeatWindow();
    const QString platform = QGuiApplication::platformName();
    mXkbKeycodes = platform == QLatin1String("xcb") || platform.startsWith(QLatin1String("wayland"));
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state != Qt::ApplicationActive)
            mHeldKeys.Forget();
        else
            ReadRepeatWindow(); // the user may have set another rate meanwhile
    });
}

void KeyClassifier::ReadRepeatWindow()
{
    if (!mHeldKeys.PressesOnly())
        return;
    // Without an answer the earlier window stays; at first there is none, and every press of a key
    // down counts as a repeat.
    if (const auto timing = ServerAutoRepeatTiming())
        mHeldKeys.SetRepeatWindow(HeldKeys::RepeatWindowFor(timing->delay, timing->interval, timing->enabled));
}

KeyClassifier::KeyIdentity KeyClassifier::IdentityOf(const QKeyEvent* key)
{
    return {key, int(key->type()), key->timestamp(), key->nativeScanCode(), key->key()};
}

const HeldKeys::Class& KeyClassifier::Classify(const QKeyEvent* key, bool always)
{
    // With presses only, feeding one press twice would make it its own repeat, 0 ms after itself.
    // The fields beside the pointer tell apart events that reuse an address.
    if (always || mKeyIdentity != IdentityOf(key)) {
        mKeyIdentity = IdentityOf(key);
        mKeyClass = mHeldKeys.Feed(Describe(key));
    }
    return mKeyClass;
}

void KeyClassifier::MarkPressedApply(const QKeyEvent* key)
{
    mHeldKeys.MarkPressedApply(Describe(key));
}

keys::ManualKey KeyClassifier::ManualKeyOf(const QKeyEvent* key, bool withModifiers) const
{
    return keys::ManualKeyOf(mXkbKeycodes, key->nativeScanCode(), key->key(),
                             withModifiers ? key->modifiers() : Qt::NoModifier);
}
