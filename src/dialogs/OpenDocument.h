#pragma once
// Hands a file, web or mail address to the desktop's default handler.
#include <QString>

// Returns whether the desktop accepted it; callers do not report failures.
bool OpenDocument(const QString& target);
