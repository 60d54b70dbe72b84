// Prints "Family And Friends" and "Guest Party Attendance" for a generated wedding of 40 families
// to two PDF files, for the README's pictures: family_picture <family.pdf> <attendance.pdf>, then
// pdftoppm -f 1 -l 1 -r 80 -png. Eight more parties turn the attendance page to landscape. Two
// further paths print the wedding party and the music programme, to look at.
#include "ReportPicture.h"
#include "guests/GeneratedWedding.h"

#include <QGuiApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    reportpicture::startApplication();
    QGuiApplication app(argc, argv);
    reportpicture::useUsEnglish();
    if (argc != 3 && argc != 5) {
        std::fprintf(stderr, "usage: family_picture <family.pdf> <attendance.pdf> [<wedding-party.pdf> <music.pdf>]\n");
        return 2;
    }
    const GeneratedWedding& wedding = benchmarkWedding(40);
    CDBConnection db;
    const char* const parties[] = {"Bachelor Party", "Bachelorette Party", "Brunch", "Engagement Party", "Farewell Breakfast",
                                   "Golf Outing", "Tea Party", "Welcome Drinks"};
    int i = 0;
    for (const char* party : parties) {
        DbResult result = db.exec(QStringLiteral("INSERT INTO Parties (EventID, PartyName) VALUES (:event, :name)"),
                                  {{QStringLiteral(":event"), wedding.eventId}, {QStringLiteral(":name"), QString::fromLatin1(party)}});
        if (result)
            result = db.exec(QStringLiteral("INSERT INTO Invitees (PartyID, GuestID, Attending) SELECT :party, GuestID, -1 FROM GuestNames "
                                            "WHERE GuestID % 4 = :quarter AND \"Type\" < 2"),
                             {{QStringLiteral(":party"), db.lastInsertId()}, {QStringLiteral(":quarter"), i++ % 4}});
        if (!result) {
            std::fprintf(stderr, "%s\n", qPrintable(result.message()));
            return 1;
        }
    }
    const char* const reports[] = {"Family And Friends", "Guest Party Attendance", "Wedding Party", "Music Selections"};
    for (int r = 0; r + 1 < argc; ++r) {
        const QString error = reportpicture::printToPdf(reports[r], reportpicture::catalogueProperties(reports[r], wedding.eventId),
                                                      QString::fromLocal8Bit(argv[r + 1]));
        if (!error.isEmpty()) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 1;
        }
    }
    return 0;
}
