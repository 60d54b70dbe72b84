// Prints "Family And Friends" and "Guest Party Attendance" for a generated wedding of 40 families
// to two PDF files, for the README's pictures: family_picture <family.pdf> <attendance.pdf>, then
// pdftoppm -f 1 -l 1 -r 80 -png. Eight more parties turn the attendance page to landscape.
#include "guests/GeneratedWedding.h"
#include "reportlib/Report.h"
#include "reportlib/ReportBase.h"
#include "reportlib/ReportContract.h"

#include <QGuiApplication>
#include <QLocale>
#include <cstdio>

namespace {

// Makes the named report from the factory, sets it up for the given event, runs it and writes the
// PDF; the result is empty on success and holds the error otherwise.
QString print(const char* name, qint32 eventId, const QString& path)
{
    reportlib::Report factory;
    std::unique_ptr<reportlib::ReportBase> report(static_cast<reportlib::ReportBase*>(factory.GetNewReport(QString::fromLatin1(name))));
    if (!report)
        return QStringLiteral("no report %1").arg(QString::fromLatin1(name));
    const std::pair<const char*, QVariant> properties[] = {
        {"ConnectionString", edition::databasePath()},
        {"EventID", eventId},
        {"Title", QStringLiteral("Anna & Ben")},
        {"ReportName", QString::fromLatin1(name)},
        {"Criteria", QString()},
        {"DateFormat", QStringLiteral("mm/dd/yyyy")},
    };
    for (const auto& [property, value] : properties)
        reportlib::contract::setPropertyByName(report.get(), QString::fromLatin1(property), value);
    const QString error = report->Run();
    return error.isEmpty() ? report->writePdf(path) : error;
}

} // namespace

int main(int argc, char** argv)
{
    // The offscreen platform is set before QGuiApplication is made, so the program needs no
    // display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // With a US English default locale, text that the reports format by locale comes out the same
    // on every machine.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    if (argc != 3) {
        std::fprintf(stderr, "usage: family_picture <family.pdf> <attendance.pdf>\n");
        return 2;
    }
    const GeneratedWedding& wedding = benchmarkWedding(40);
    CDBConnection db;
    const char* const parties[] = {"Bachelor Party", "Bachelorette Party", "Brunch", "Engagement Party", "Farewell Breakfast",
                                   "Golf Outing", "Tea Party", "Welcome Drinks"};
    int i = 0;
    for (const char* party : parties) {
        // Each new party's ID, read with lastInsertId, gets a quarter of the guests with Type
        // under 2: the counter gives 0, 1, 2, 3, 0, so the first party takes GuestID % 4 = 0, the
        // second 1, and so on.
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
    // The two reports print in order, and the first failure ends the program with status 1, so the
    // second file is not written.
    for (const auto& [name, path] : {std::pair{"Family And Friends", argv[1]}, std::pair{"Guest Party Attendance", argv[2]}}) {
        const QString error = print(name, wedding.eventId, QString::fromLocal8Bit(path));
        if (!error.isEmpty()) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 1;
        }
    }
    return 0;
}
