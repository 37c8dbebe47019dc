#pragma once
// The program-wide record of the last failure, used by the routines that skip
// a failing step and report (or forget) the failure at their end.
#include <QString>

struct FailureRecord {
    int number = 0;
    QString description;

    bool IsSet() const { return number != 0; }
    void Set(int n, const QString& text) { number = n; description = text; }
    void Clear() { number = 0; description.clear(); }
};

// "Runtime error # ", the number, a line break and the description.
inline QString RuntimeErrorLines(const FailureRecord& failure)
{
    return QStringLiteral("Runtime error # %1\r\n%2").arg(failure.number).arg(failure.description);
}

// The text of the run-time error report of the main window's loading.
inline QString RuntimeErrorText(const FailureRecord& failure)
{
    return RuntimeErrorLines(failure) + QStringLiteral("\r\n\r\nPlease report this error to program developer.");
}

FailureRecord& gFailure();
