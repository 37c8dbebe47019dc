// Runs the save steps of BadSaveSteps.h and prints their report: started by
// the save table under a small file size limit, which a test process cannot
// put on itself without its other writes failing too.
//   save_under_limit_helper TEXT TARGET
#include "app/FileSizeSignal.h"
#include "captions/BadSaveSteps.h"
#include "support/TestEnvironment.h"

#include <QApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    files::IgnoreFileSizeSignal(); // as the program's main does first
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const TestEnvironment environment;
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 3)
        return 2;
    const QByteArray report = SaveThroughTheWindow(arguments[1], arguments[2]).ToJson();
    std::fwrite(report.constData(), 1, size_t(report.size()), stdout);
    return 0;
}
