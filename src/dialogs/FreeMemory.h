#pragma once
// The About box's free-memory line: how much physical memory Linux reports as
// available, and the line that shows it. All in 64 bits: machines with more
// than 4 GiB free are the usual case.
#include <QByteArray>
#include <QString>
#include <optional>

namespace memory {

// The "MemAvailable:" figure of a /proc/meminfo text, in bytes; nullopt when
// the text has no such line or its number is unreadable.
std::optional<quint64> ParseMemAvailable(const QByteArray& meminfo);

// The free physical memory in bytes: /proc/meminfo's MemAvailable, else what
// sysinfo() reports free; nullopt when neither can be read.
std::optional<quint64> FreePhysicalMemory();

// "Physical memory free: " + the amount in kilobytes (bytes / 1024) in the
// general number format (up to 15 significant digits, no thousands
// separator, a fraction only when there is one) + " KB", in the interface
// language.
QString MemoryLine(quint64 freeBytes);

} // namespace memory
