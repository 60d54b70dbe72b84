/*
 * Prepares the environment a test program runs in, then starts Qt and GoogleTest.
 */
#include "support/TestProgram.h"

#include "platform/WindowKit.h"

#include <QApplication>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int runTestProgram(int argc, char** argv)
{
    // Both variables are set before QApplication exists because it reads them when it is built;
    // the configuration folder lasts until the tests return.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir configuration;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(configuration.path()));
    // The program's own way with a larger font setting (an entry may set QT_FONT_DPI).
    platform::sizeTextByFontSetting();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orvelle4Tests"));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
