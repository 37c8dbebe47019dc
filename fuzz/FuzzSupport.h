// What the fuzz targets share: a check that stops the run like a crash, and
// a reader that takes numbers and lines off the front of the input.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QList>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <cstring>

// A broken promise of the code under test is a finding like a crash is.
#define FUZZ_CHECK(condition)                                                          \
    do {                                                                               \
        if (!(condition)) {                                                            \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                              \
        }                                                                              \
    } while (0)

class FuzzInput {
public:
    FuzzInput(const uint8_t* data, size_t size) : mData(reinterpret_cast<const char*>(data)), mLeft(size) {}

    // The next `bytes` bytes as an unsigned number, little-endian; 0 past the end.
    quint64 Number(int bytes)
    {
        quint64 value = 0;
        for (int i = 0; i < bytes && mLeft > 0; ++i, ++mData, --mLeft)
            value |= quint64(quint8(*mData)) << (8 * i);
        return value;
    }
    // The rest of the input.
    QByteArray Rest()
    {
        QByteArray rest(mData, qsizetype(mLeft));
        mData += mLeft;
        mLeft = 0;
        return rest;
    }

private:
    const char* mData;
    size_t mLeft;
};

// A name for a QTemporaryDir of the target's own, in memory where there is
// room: the targets that read a file write one on every run.
inline QString ScratchFolderTemplate()
{
    const QString base = QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
    return base + QStringLiteral("/cuewright-fuzz-XXXXXX");
}

// The caption lines of a byte string, one per "\n", as a list holds them.
inline QList<QByteArray> SplitLines(const QByteArray& bytes)
{
    return bytes.split('\n');
}
