#pragma once
// The program's key events as HeldKeys sees them: each real event is
// classified once, at the first object it reaches, so that a held key's
// repeats are told from new presses wherever the event then goes. Where the
// X server can be asked to, a held key sends presses only, within the
// server's repeat delay of each other; keys let go while another program has
// the keyboard are forgotten.
#include "timing/HeldKeys.h"
#include "timing/KeyRules.h"

#include <QObject>

class QEvent;
class QKeyEvent;

class KeyClassifier : public QObject {
public:
    explicit KeyClassifier(QObject* parent = nullptr);

    // Classifies `key`, or, unless `always`, returns the class it was given
    // when it was classified last.
    const HeldKeys::Class& Classify(const QKeyEvent* key, bool always);
    // The key's press pressed Apply.
    void MarkPressedApply(const QKeyEvent* key);
    // The Manual key of `key` (by its place on the keyboard where the
    // platform's scan codes tell it), with or without its modifiers.
    keys::ManualKey ManualKeyOf(const QKeyEvent* key, bool withModifiers) const;

private:
    // The key event last classified and its class.
    struct KeyIdentity {
        const QEvent* event = nullptr;
        int type = 0;
        quint64 timestamp = 0;
        quint32 scanCode = 0;
        int key = 0;
        bool operator==(const KeyIdentity&) const = default;
    };
    static KeyIdentity IdentityOf(const QKeyEvent* key);
    // Asks the server how it repeats a held key.
    void ReadRepeatWindow();

    HeldKeys mHeldKeys;
    KeyIdentity mKeyIdentity;
    HeldKeys::Class mKeyClass;
    bool mXkbKeycodes = false; // the platform's scan codes are XKB keycodes
};
