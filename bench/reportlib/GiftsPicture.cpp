// Prints "Gifts by Guests" for a generated wedding of 40 families to a PDF file, for the README's
// picture of its second page: gifts_picture <file.pdf>, then pdftoppm -f 2 -l 2 -r 80 -png.
#include "CataloguePicture.h"
#include "guests/GeneratedWedding.h"

#include <QGuiApplication>
#include <QLocale>
#include <cstdio>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Amounts in dollars, whatever the machine's locale.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    if (argc != 2) {
        std::fprintf(stderr, "usage: gifts_picture <file.pdf>\n");
        return 2;
    }
    const GeneratedWedding& wedding = benchmarkWedding(40);
    const QString error = cataloguepicture::printToPdf("Gifts by Guests", wedding.eventId, QString::fromLocal8Bit(argv[1]));
    if (!error.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    return 0;
}
