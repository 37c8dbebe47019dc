#include "dialogs/FreeMemory.h"

#include "i18n/OwnTexts.h"

#include <QFile>
#include <limits>

#include <sys/sysinfo.h>

namespace memory {

std::optional<quint64> ParseMemAvailable(const QByteArray& meminfo)
{
    for (const QByteArray& line : meminfo.split('\n')) {
        if (!line.startsWith("MemAvailable:"))
            continue;
        // "MemAvailable:   16316004 kB": the kernel counts in kibibytes.
        const QList<QByteArray> fields = line.mid(int(sizeof("MemAvailable:") - 1)).simplified().split(' ');
        bool ok = false;
        const quint64 kib = fields.value(0).toULongLong(&ok);
        if (!ok || fields.value(1) != "kB" || kib > std::numeric_limits<quint64>::max() / 1024)
            return std::nullopt;
        return kib * 1024;
    }
    return std::nullopt;
}

std::optional<quint64> FreePhysicalMemory()
{
    QFile meminfo(QStringLiteral("/proc/meminfo"));
    if (meminfo.open(QIODevice::ReadOnly))
        if (const auto bytes = ParseMemAvailable(meminfo.readAll()))
            return bytes;
    // Kernels before 3.14 have no MemAvailable; sysinfo counts in units of mem_unit bytes.
    struct sysinfo info {};
    if (sysinfo(&info) != 0)
        return std::nullopt;
    return quint64(info.freeram) * quint64(info.mem_unit ? info.mem_unit : 1);
}

QString MemoryLine(quint64 freeBytes)
{
    const double kilobytes = double(freeBytes) / 1024.0;
    // %g with 15 digits drops trailing zeros and the point of a whole number.
    return i18n::OwnText(i18n::OwnKey::FreeMemoryLine).arg(QString::number(kilobytes, 'g', 15));
}

} // namespace memory
