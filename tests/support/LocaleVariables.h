#pragma once
// Sets the locale variables LC_ALL, LC_CTYPE and LANG for a test and puts
// back what they were when it ends.
#include <QByteArray>
#include <QtGlobal>

class LocaleVariables {
public:
    LocaleVariables()
    {
        for (int i = 0; i < 3; ++i) {
            mHad[i] = qEnvironmentVariableIsSet(kNames[i]);
            mOld[i] = qgetenv(kNames[i]);
        }
    }
    LocaleVariables(const LocaleVariables&) = delete;
    LocaleVariables& operator=(const LocaleVariables&) = delete;
    ~LocaleVariables()
    {
        for (int i = 0; i < 3; ++i) {
            if (mHad[i])
                qputenv(kNames[i], mOld[i]);
            else
                qunsetenv(kNames[i]);
        }
    }
    // nullptr unsets a variable.
    void Set(const char* lcAll, const char* lcCtype, const char* lang)
    {
        const char* values[3] = {lcAll, lcCtype, lang};
        for (int i = 0; i < 3; ++i) {
            if (values[i])
                qputenv(kNames[i], values[i]);
            else
                qunsetenv(kNames[i]);
        }
    }

private:
    static constexpr const char* kNames[3] = {"LC_ALL", "LC_CTYPE", "LANG"};
    bool mHad[3] = {};
    QByteArray mOld[3];
};
