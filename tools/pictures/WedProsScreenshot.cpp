// Shows the wedding professionals window on a category with three quotes and saves a picture of
// its summary, then one of the first professional's company information.
// Run: wedpros_window_screenshot <summary.png> [<company.png>]
#include "budget/frmWedPros.h"
#include "platform/CDBConnection.h"
#include "platform/DbValues.h"
#include "platform/Edition.h"

#include <QApplication>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

namespace {

// Every setup statement passes through here, so any failed insert aborts the program with the
// database's message.
void must(const DbResult& r)
{
    if (!r)
        qFatal("%s", qPrintable(r.message()));
}

// One priced line of a quote: cents is the unit price in hundredths, so 18500 stands for 185.00.
struct Line {
    const char* item;
    int cents;
    int qty;
    bool taxed;
};

// Inserts one vendor under categoryId with fixed contact details, worksheet type 2 and a tax of
// 8.25, then its lines; chosen becomes the vendor's Selected flag through db::yesNo.
void addQuote(CDBConnection& db, qint64 categoryId, const QString& name, bool chosen, std::initializer_list<Line> lines)
{
    must(db.exec(QStringLiteral("INSERT INTO Vendors (CategoryID, WorksheetType, CompanyName, Selected, Tax, Contact, "
                                "Address, City, State, PostalCode, Country, Phone, EMail, WWW) VALUES (:c, 2, :n, :s, "
                                "8.25, 'Maria Lopez', '12 Garden Row', 'Springfield', 'IL', '62701', 'USA', "
                                "'(217) 555-0142', 'maria@example.com', 'www.example.com')"),
                 {{":c", categoryId}, {":n", name}, {":s", db::yesNo(chosen)}}));
    // Read straight after the vendor insert, before any item insert moves the last id on.
    const qint64 vendorId = db.lastInsertId();
    // Each line becomes one Items row; an empty list leaves a vendor with no items.
    for (const Line& line : lines)
        must(db.exec(QStringLiteral("INSERT INTO Items (VendorID, Item, Price, Qty, Tax) VALUES (:v, :i, :p, :q, :t)"),
                     {{":v", vendorId},
                      {":i", QString::fromLatin1(line.item)},
                      {":p", db::money(Money::fromCents(line.cents))},
                      {":q", line.qty},
                      {":t", db::yesNo(line.taxed)}}));
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    if (argc < 2) {
        qWarning("usage: wedpros_window_screenshot <summary.png> [<company.png>]");
        return 2;
    }
    // The temporary folder serves as the program folder and is removed when main returns, after
    // the event loop has ended.
    QTemporaryDir dir;
    edition::setProductName(QString::fromLatin1(edition::MainProduct));
    edition::setProgramFolder(dir.path());
    // QFile::copy does not overwrite, so it fails when the copy already exists as well as when the
    // source is missing.
    if (!QFile::copy(QStringLiteral(ORV_PRISTINE_DB_DEFAULT), edition::databasePath()))
        qFatal("cannot copy the database");
    // A copy keeps the source file's permissions; owner read and write are set so that the inserts
    // below can write.
    QFile::setPermissions(edition::databasePath(), QFile::ReadOwner | QFile::WriteOwner);
    {
        CDBConnection db;
        // The categories belong to event 1, and lastInsertId passes the new category's id to the
        // three flower quotes.
        must(db.exec(QStringLiteral("INSERT INTO SPCategories (EventID, Category, VendorRequired) VALUES (1, 'Flowers', -1)")));
        const qint64 flowers = db.lastInsertId();
        // Price times quantity over the lines: Bloom & Petal comes to 1075.00, Rose Garden to
        // 983.00 with its untaxed delivery, and Lily Lane to 906.00.
        addQuote(db, flowers, QStringLiteral("Bloom & Petal Florists"), false,
                 {{"Bridal bouquet", 18500, 1, true}, {"Bridesmaid bouquets", 6500, 4, true},
                  {"Boutonnieres", 1500, 6, true}, {"Centerpieces", 4500, 12, true}});
        addQuote(db, flowers, QStringLiteral("Rose Garden"), true,
                 {{"Bridal bouquet", 16000, 1, true}, {"Bridesmaid bouquets", 7000, 4, true},
                  {"Centerpieces", 3900, 12, true}, {"Delivery", 7500, 1, false}});
        addQuote(db, flowers, QStringLiteral("Lily Lane"), false,
                 {{"Bridal bouquet", 21000, 1, true}, {"Boutonnieres", 1200, 6, true}, {"Centerpieces", 5200, 12, true}});
        // A second category with a single quote, so the tree holds more than one category.
        must(db.exec(QStringLiteral("INSERT INTO SPCategories (EventID, Category, VendorRequired) VALUES (1, 'Photography', -1)")));
        addQuote(db, db.lastInsertId(), QStringLiteral("Shutter Studio"), false, {{"Full day", 240000, 1, false}});
    }
    frmWedPros window;
    window.Load();
    window.resize(1024, 720);
    window.show();
    window.activateWindow();
    const QString summary = QString::fromLocal8Bit(argv[1]);
    const QString company = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    // The first picture is taken 500 ms after show; without a second path the program quits right
    // after saving it.
    QTimer::singleShot(500, &app, [&] {
        window.grab().save(summary);
        if (company.isEmpty()) {
            app.quit();
            return;
        }
        auto* tree = window.findChild<QTreeWidget*>(QStringLiteral("tvwVendors"));
        // Takes the second child of the first top-level item, so the tree must have at least one
        // top-level item with two children.
        tree->setCurrentItem(tree->topLevelItem(0)->child(1));
        // A further 300 ms lets the window show the new selection before the second picture is
        // grabbed.
        QTimer::singleShot(300, &app, [&] {
            window.grab().save(company);
            app.quit();
        });
    });
    return app.exec();
}
