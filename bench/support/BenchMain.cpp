#include "support/RunBenchmarks.h"

#if defined(ORV_BENCH_WINDOWS)
#include <QApplication>
#elif defined(ORV_BENCH_PAINT)
#include <QGuiApplication>
#include <QLocale>
#else
#include <QCoreApplication>
#endif

int main(int argc, char** argv)
{
#if defined(ORV_BENCH_WINDOWS)
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
#elif defined(ORV_BENCH_PAINT)
    // Reports lay out and paint without windows; they print the currency and dates of en_US.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
#else
    QCoreApplication app(argc, argv);
#endif
    return benchsupport::runBenchmarks(argc, argv);
}
