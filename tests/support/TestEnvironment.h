#pragma once
// What every test and benchmark program does right after creating its
// QApplication: the numeric locale libmpv needs, and a settings folder of its
// own so that nothing reads or writes the user's settings or data.
#include <QSettings>
#include <QTemporaryDir>
#include <clocale>

class TestEnvironment {
public:
    TestEnvironment()
    {
        std::setlocale(LC_NUMERIC, "C"); // libmpv refuses to start under another numeric locale
        // Both formats: on Linux Qt keeps a path for each, and its own
        // settings (the file dialogs' history in QtProject.conf) take the native one.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, mSettings.path());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, mSettings.path());
        qputenv("XDG_CONFIG_HOME", mSettings.path().toLocal8Bit());
        // Autosaves and whatever else the program keeps go here too, never to the user's folders.
        qputenv("XDG_DATA_HOME", (mSettings.path() + QStringLiteral("/data")).toLocal8Bit());
        qputenv("XDG_STATE_HOME", (mSettings.path() + QStringLiteral("/state")).toLocal8Bit());
        qputenv("XDG_CACHE_HOME", (mSettings.path() + QStringLiteral("/cache")).toLocal8Bit());
    }
    // The private settings folder (also usable as scratch space).
    QString Folder() const { return mSettings.path(); }

private:
    QTemporaryDir mSettings;
};
