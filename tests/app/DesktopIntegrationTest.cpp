// What the desktop learns about the program: the MIME types its desktop entry
// offers it for, against the files its open dialogs take, and the program's
// icon, from the icon theme or built in.
#include "app/ProgramIcon.h"
#include "app/FileKinds.h"
#include "dialogs/modDialog.h"
#include "support/FileBytes.h"

#include <QDir>
#include <QImage>
#include <QMimeDatabase>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The value of `key` in the built desktop entry.
QString DesktopValue(const QString& key)
{
    const QString prefix = key + u'=';
    for (const QByteArray& line : ReadAll(QStringLiteral(CUEWRIGHT_DESKTOP_FILE)).split('\n')) {
        const QString text = QString::fromUtf8(line);
        if (text.startsWith(prefix))
            return text.mid(prefix.size());
    }
    return {};
}

// The types the built desktop entry offers the program for.
QStringList Listed()
{
    return DesktopValue(QStringLiteral("MimeType")).split(u';', Qt::SkipEmptyParts);
}

// A file manager offers the program for a file whose type is listed or
// inherits from a listed type (a MicroDVD file is also text).
bool Offered(const QMimeType& type, const QStringList& listed)
{
    return std::any_of(listed.begin(), listed.end(), [&](const QString& name) { return type.inherits(name); });
}

TEST(DesktopEntry, EveryFileTheOpenDialogsTakeIsOfferedUnlessItIsSoundOnlyOrPlainText)
{
    const QStringList listed = Listed();
    ASSERT_FALSE(listed.isEmpty());
    const QMimeDatabase database;
    for (const QString& name : listed) {
        // A type the desktop does not know, or an alias, matches no file.
        EXPECT_EQ(database.mimeTypeForName(name).name().toStdString(), name.toStdString());
    }

    const QStringList extensions = files::FilterExtensions(modDialog::kTextFilter) +
                                   files::FilterExtensions(modDialog::kVideoFilter);
    for (const QString& extension : extensions) {
        const QList<QMimeType> types = database.mimeTypesForFileName(QStringLiteral("file.") + extension);
        const bool soundOnly = std::all_of(types.begin(), types.end(), [](const QMimeType& t) {
            return t.name().startsWith(QLatin1String("audio/"));
        });
        // Plain text is the text editors': the program still opens any text
        // file from its dialog and its command line.
        const bool plainText = types.size() == 1 && types[0].name() == QLatin1String("text/plain");
        const bool offered = std::any_of(types.begin(), types.end(), [&](const QMimeType& t) {
            return listed.contains(t.name());
        });
        EXPECT_TRUE(offered || soundOnly || plainText) << extension.toStdString();
    }
    // MicroDVD files are offered as themselves, not only as the text they also are.
    EXPECT_TRUE(listed.contains(QStringLiteral("text/x-microdvd")));
}

// Files as a file manager sees them, by name and content: the program is
// offered for subtitles and videos, not for every text file.
TEST(DesktopEntry, OfferedForSubtitlesAndVideosButNotForOtherText)
{
    struct Case {
        const char* name;
        QByteArray content;
        bool offered;
    } cases[] = {
        {"film.sub", "{1}{1}25.000\n{10}{50}Hello\n", true},
        {"clip.mp4", QByteArray(), true},
        {"clip.mkv", QByteArray(), true},
        {"captions.txt", "One caption\nAnother one\n", false},
        {"README", "Read me first.\n", false},
        {"notes.md", "# Notes\n", false},
        {"main.c", "int main(void) { return 0; }\n", false},
        {"table.csv", "a,b\n1,2\n", false},
        {"page.html", "<!DOCTYPE html><html></html>\n", false},
    };
    const QStringList listed = Listed();
    ASSERT_FALSE(listed.isEmpty());
    QTemporaryDir dir;
    const QMimeDatabase database;
    for (const Case& c : cases) {
        const QString path = dir.filePath(QLatin1String(c.name));
        ASSERT_NO_FATAL_FAILURE(Write(path, c.content));
        const QMimeType type = database.mimeTypeForFile(path);
        EXPECT_EQ(Offered(type, listed), c.offered) << c.name << " is " << type.name().toStdString();
    }
}

// The colour at the centre of `icon` drawn at `size`.
QRgb Centre(const QIcon& icon, int size)
{
    const QImage image = icon.pixmap(size, size).toImage();
    return image.isNull() ? 0 : image.pixel(image.width() / 2, image.height() / 2);
}

TEST(ProgramIcon, TheBuiltInIconHoldsEverySizeTheThemeGets)
{
    const QIcon icon = app::BuiltInIcon();
    QList<int> sizes;
    for (const QSize& size : icon.availableSizes()) {
        EXPECT_EQ(size.width(), size.height());
        sizes << size.width();
    }
    std::sort(sizes.begin(), sizes.end());
    EXPECT_EQ(sizes, (QList<int>{16, 22, 24, 32, 48, 64, 128, 256}));
    for (int size : sizes) {
        const QImage image = icon.pixmap(size, size).toImage();
        EXPECT_EQ(image.size(), QSize(size, size));
        EXPECT_EQ(qAlpha(image.pixel(size / 2, size / 2)), 255) << size; // drawn, not an empty square
    }
}

// A hicolor theme of its own in a temporary folder, made the one Qt searches.
class ThemeFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        const QString theme = dir.filePath(QStringLiteral("hicolor"));
        ASSERT_TRUE(QDir().mkpath(theme + QStringLiteral("/32x32/apps")));
        Write(theme + QStringLiteral("/index.theme"),
              "[Icon Theme]\nName=Hicolor\nDirectories=32x32/apps\n\n"
              "[32x32/apps]\nSize=32\nContext=Applications\nType=Threshold\n");
        QIcon::setThemeSearchPaths({dir.path()});
        QIcon::setThemeName(QStringLiteral("hicolor"));
    }

    QString AppsFolder() const { return dir.filePath(QStringLiteral("hicolor/32x32/apps")); }

    QTemporaryDir dir;
};

TEST_F(ThemeFolder, TheThemesIconComesFirst)
{
    QImage red(32, 32, QImage::Format_ARGB32);
    red.fill(qRgb(255, 0, 0));
    ASSERT_TRUE(red.save(AppsFolder() + QStringLiteral("/" CUEWRIGHT_APP_ID ".png")));
    EXPECT_EQ(Centre(app::ProgramIcon(), 32), qRgb(255, 0, 0));
}

TEST_F(ThemeFolder, WithoutOneInTheThemeTheBuiltInIconIsUsed)
{
    const QIcon icon = app::ProgramIcon();
    EXPECT_FALSE(icon.isNull());
    EXPECT_EQ(Centre(icon, 32), Centre(app::BuiltInIcon(), 32));
    EXPECT_NE(Centre(icon, 32), 0u);
}

} // namespace
