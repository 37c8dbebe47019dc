// The About box's free-memory figure: read from /proc/meminfo in 64 bits and
// shown in kilobytes in the general number format.
#include "dialogs/FreeMemory.h"

#include <gtest/gtest.h>

namespace {

TEST(FreeMemoryTest, MemoryLineShowsKilobytesInTheGeneralFormat)
{
    const struct {
        quint64 bytes;
        const char* line;
    } cases[] = {
        {0, "Physical memory free: 0 KB"},
        {1024, "Physical memory free: 1 KB"},
        {1536, "Physical memory free: 1.5 KB"},    // a fraction only when there is one
        {1000, "Physical memory free: 0.9765625 KB"},
        {4294967295ull, "Physical memory free: 4194303.99902344 KB"}, // 15 significant digits
        {4294967296ull, "Physical memory free: 4194304 KB"},          // 4 GiB: past 32 bits
        {17179869184ull, "Physical memory free: 16777216 KB"},        // 16 GiB, no separators
        {5000000001ull, "Physical memory free: 4882812.50097656 KB"},
        {1099511627776ull, "Physical memory free: 1073741824 KB"},    // 1 TiB
    };
    for (const auto& c : cases)
        EXPECT_EQ(memory::MemoryLine(c.bytes).toStdString(), c.line) << c.bytes;
}

TEST(FreeMemoryTest, MemAvailableIsReadInSixtyFourBits)
{
    const QByteArray head = "MemTotal:       32658524 kB\nMemFree:         1234567 kB\n";
    const struct {
        QByteArray text;
        std::optional<quint64> bytes;
    } cases[] = {
        {head + "MemAvailable:   16316004 kB\nBuffers:  1 kB\n", 16316004ull * 1024},
        {head + "MemAvailable:    4194304 kB\n", 4294967296ull}, // exactly 4 GiB
        {head + "MemAvailable:  1073741824 kB\n", 1099511627776ull},
        {"MemAvailable: 1 kB", 1024},                             // the last line needs no break
        {head + "MemAvailable:       0 kB\n", 0},
        {head, std::nullopt},                                     // an old kernel: no such line
        {head + "MemAvailable:   lots kB\n", std::nullopt},
        {head + "MemAvailable:   12 MB\n", std::nullopt},         // not the unit the kernel uses
        {"XMemAvailable: 5 kB\n", std::nullopt},
        {"MemAvailable: 18446744073709551615 kB\n", std::nullopt}, // would not fit in bytes
    };
    for (const auto& c : cases)
        EXPECT_EQ(memory::ParseMemAvailable(c.text), c.bytes) << c.text.toStdString();
}

TEST(FreeMemoryTest, TheSystemReportsSomeFreeMemory)
{
    const auto bytes = memory::FreePhysicalMemory();
    ASSERT_TRUE(bytes.has_value());
    EXPECT_GT(*bytes, 0u);
}

} // namespace
