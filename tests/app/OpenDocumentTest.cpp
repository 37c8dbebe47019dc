// OpenDocument hands addresses to the desktop as they are and file paths as
// local files; the desktop is replaced by a recorder.
#include "app/OpenDocument.h"

#include "support/RecordingOpener.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(OpenDocumentTest, AddressesGoAsTheyAreAndPathsAsLocalFiles)
{
    QTemporaryDir dir;
    const QString odd = dir.filePath(QStringLiteral("notes #2 ?.txt"));
    const struct {
        QString target;
        QUrl url;
    } cases[] = {
        {QStringLiteral("https://cuewright.example/"), QUrl(QStringLiteral("https://cuewright.example/"))},
        {QStringLiteral("mailto:mail@cuewright.example?subject=Cuewright:"),
         QUrl(QStringLiteral("mailto:mail@cuewright.example?subject=Cuewright:"))},
        {odd, QUrl::fromLocalFile(odd)}, // "#" and "?" stay in the file name
        {QStringLiteral("relative.txt"), QUrl::fromLocalFile(QDir::current().absoluteFilePath(QStringLiteral("relative.txt")))},
    };
    RecordingOpener desktop;
    for (const auto& c : cases) {
        desktop.opened.clear();
        OpenDocument(c.target);
        ASSERT_EQ(desktop.opened.size(), 1) << c.target.toStdString();
        EXPECT_EQ(desktop.opened[0], c.url) << c.target.toStdString();
        if (c.url.isLocalFile())
            EXPECT_EQ(desktop.opened[0].toLocalFile(), QDir::cleanPath(QDir::current().absoluteFilePath(c.target)));
    }
    desktop.opened.clear();
    EXPECT_FALSE(OpenDocument(QString()));
    EXPECT_TRUE(desktop.opened.isEmpty());
}

// The desktop's answer comes back: false when no program took the address.
TEST(OpenDocumentTest, SaysWhetherTheDesktopTookTheAddress)
{
    RecordingOpener desktop;
    for (const bool answer : {true, false}) {
        desktop.answer = answer;
        EXPECT_EQ(OpenDocument(QStringLiteral("https://cuewright.example/")), answer);
    }
    EXPECT_EQ(desktop.opened.size(), 2);
}

} // namespace
