// Names stored with blanks other than the space at their ends (no-break spaces, tabs, ideographic
// spaces, pasted before the boxes trimmed them) sort as the names without them, alike in the families
// list, the printed guest list, the labels window, the printed labels and the database's keys.
#include "guests/GuestRules.h"
#include "labels/PieceRules.h"
#include "platform/Collation.h"
#include "reportlib/CatalogueRun.h"
#include "support/DbCheck.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <QSqlQuery>
#include <functional>

using namespace reportlib;

// Named apart from the other order tests, which share a unity file with these.
namespace blanksorder {

using testsupport::check;

// Last names each a reader tells apart by its letters (no two alike but for letter case), among them
// the pairs a blank or a mark decides and the letters the five languages sort apart.
const char* const lastNames[] = {
    "Aberg", "Åberg", "Aagaard", "Adams", "Ångström", "Bäcker", "Baker", "Celik", "Çelik", "Chávez", "Chavez", "de la Cruz",
    "DeLaCruz", "De Luca", "de Vries", "Dubois", "Éluard", "Emile", "Hill", "Ibrahim", "İnce", "Işık", "Łukasz", "Lukasz",
    "Nadal", "Ñandú", "Øberg", "Öberg", "O'Brien", "Obrien", "O Brien", "Ödman", "Olsen", "Quarry", "Šimek", "Smith",
    "Smithers", "Smith-Jones", "Smith Jones", "Strasse", "Van Buren", "VanBuren", "Zeller", "Zúñiga", "Æsir", "Üner",
};
// Crossed with the 46 last names, these 13 first names make 598 families, just above the 590 the
// test asserts.
const char* const firstNames[] = {"Ann", "Anna", "Åsa", "Al", "Zed", "Zoë", "Émile", "Bob", "Mary-Jo", "Mary Jo", "Jens", "Niels", "İlker"};

// What a name may carry at its ends, nothing included.
const char* const blanks[] = {"", "\u00A0", "\t", "\u3000", " \u00A0", "\u202F", "\u2003", "\t\u00A0 ", "\u205F", "\u1680"};

// Each language is one instance of the suite; SetUp makes it the default locale and TearDown puts
// English back.
const QLocale languages[] = {QLocale(QLocale::English, QLocale::UnitedStates), QLocale(QLocale::German, QLocale::Germany),
                             QLocale(QLocale::Swedish, QLocale::Sweden), QLocale(QLocale::Turkish, QLocale::Turkey),
                             QLocale(QLocale::Danish, QLocale::Denmark)};

// About 600 families of one person each, the names stored with blanks at their ends by turns;
// each family's printed names are its number ("#12"), the order the names'.
class BlankNamesOrder : public ::testing::TestWithParam<QLocale> {
protected:
    // The writes need the party and label setup first, since every family's PartyDetails, Invitees
    // and LabelText rows point at their ids.
    void SetUp() override
    {
        // The default locale is set before anything else, so the connection, the collator and the
        // reports all run under this instance's language.
        QLocale::setDefault(GetParam());
        db = folder.connect();
        check(db->exec(QStringLiteral("INSERT INTO Parties (EventID, PartyName) VALUES (1, 'Reception')")));
        party = db->lastInsertId();
        check(db->exec(QStringLiteral("INSERT INTO LabelSetup (PartyID, LabelTypeID) VALUES (:p, 1)"), {{QStringLiteral(":p"), party}}));
        labelSetup = db->lastInsertId();
        // Every family is written inside this one transaction; its commit is asserted once the
        // loop ends.
        DbTransaction writing(*db);
        int n = 0;
        for (const char* last : lastNames)
            for (const char* first : firstNames) {
                // Leading and trailing blanks are picked by different indexes: for the last name
                // of family 12, the trailing one is blanks[12 % 10] = blanks[2] and the leading
                // one blanks[(12 / 3) % 10] = blanks[4]; the first name passes 84, giving
                // blanks[4] and blanks[8].
                const auto padded = [](const char* name, int at) {
                    const QString b = QString::fromUtf8(blanks[at % std::size(blanks)]);
                    const QString c = QString::fromUtf8(blanks[(at / 3) % std::size(blanks)]);
                    return c + QString::fromUtf8(name) + b;
                };
                // Numbering starts at 1, so family n's names sit at names[n - 1].
                ++n;
                addFamily(n, padded(last, n), padded(first, n * 7));
                // The unpadded names are kept: the order the lists must match is computed from
                // these, not from what was stored.
                names.push_back({QString::fromUtf8(last), QString::fromUtf8(first), {}});
            }
        ASSERT_TRUE(writing.commit());
        // The reader's order: the names without their blanks, compared as the lists compare them.
        std::vector<int> order(names.size());
        // The order starts as the family numbers 1 to 598, in the order they were added.
        for (std::size_t i = 0; i < order.size(); ++i)
            order[i] = int(i) + 1;
        const platform::ListCollator collator = platform::listCollator();
        // The sort is stable, so names the collator calls equal keep the order they were added in.
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            return platform::compareNames(collator, names[std::size_t(a - 1)], names[std::size_t(b - 1)]) < 0;
        });
        for (const int i : order)
            readersOrder << QStringLiteral("#%1").arg(i);
    }

    // Restoring English keeps this suite's language from reaching later tests.
    void TearDown() override { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    // The family's number serves as its GroupID and GuestID, and "#n" is what every printed label
    // and group label shows.
    void addFamily(int n, const QString& last, const QString& first)
    {
        const QString printed = QStringLiteral("#%1").arg(n);
        check(db->exec(QStringLiteral("INSERT INTO GroupIDs (GroupID, Category, Label) VALUES (:n, 'Family', :printed)"),
                       {{QStringLiteral(":n"), n}, {QStringLiteral(":printed"), printed}}));
        check(db->exec(QStringLiteral("INSERT INTO GuestNames (GuestID, GroupID, \"Type\", GFName, GLName) VALUES (:n, :n, 0, :first, :last)"),
                       {{QStringLiteral(":n"), n}, {QStringLiteral(":first"), first}, {QStringLiteral(":last"), last}}));
        check(db->exec(QStringLiteral("INSERT INTO PartyDetails (PartyID, GroupID, FormalLabel, CasualLabel) VALUES (:p, :n, :printed, :printed)"),
                       {{QStringLiteral(":p"), party}, {QStringLiteral(":n"), n}, {QStringLiteral(":printed"), printed}}));
        // The id of the PartyDetails row just inserted is the PartyGroupID the LabelText row
        // refers to.
        const qint64 partyGroup = db->lastInsertId();
        check(db->exec(QStringLiteral("INSERT INTO Invitees (PartyID, GuestID, \"Primary\", Attending) VALUES (:p, :n, -1, -1)"),
                       {{QStringLiteral(":p"), party}, {QStringLiteral(":n"), n}}));
        // Lookup carries the padded "last, first" names the labels window sorts by, while Label
        // prints only the number.
        check(db->exec(QStringLiteral("INSERT INTO LabelText (LabelSetupID, PartyGroupID, GuestID, Lookup, Label, Print) "
                                      "VALUES (:l, :pg, :n, :lookup, :printed, -1)"),
                       {{QStringLiteral(":l"), labelSetup}, {QStringLiteral(":pg"), partyGroup}, {QStringLiteral(":n"), QString::number(n)},
                        {QStringLiteral(":lookup"), last + QStringLiteral(", ") + first}, {QStringLiteral(":printed"), printed}}));
    }

    // Only the first column of each row is read; a failed read is reported and whatever rows came
    // back are returned.
    QStringList numbersInOrder(const QString& sql) const
    {
        const DbRows<QString> read = db->readRows(sql, {}, [](const QSqlQuery& q) { return q.value(0).toString(); });
        EXPECT_TRUE(read.result) << qPrintable(read.result.message());
        return QStringList(read.rows.begin(), read.rows.end());
    }

    TestProgramFolder folder;
    std::unique_ptr<CDBConnection> db;
    qint64 party = 0;
    qint64 labelSetup = 0;
    std::vector<platform::PersonName> names;
    QStringList readersOrder;
};

// The printed numbers among `texts`, in their order.
QStringList numbers(const QStringList& texts)
{
    // Texts are kept only when they start with '#', cut to their first line and trimmed:
    // "#12\nmore" gives "#12".
    QStringList found;
    for (const QString& text : texts)
        if (text.startsWith(u'#'))
            found << text.section(u'\n', 0, 0).trimmed();
    return found;
}

TEST_P(BlankNamesOrder, everyListAndPieceOrdersNamesAsWithoutTheirBlanks)
{
    // Guards that SetUp added all its families before any list is compared.
    ASSERT_GE(readersOrder.size(), 590);
    const std::pair<const char*, std::function<QStringList()>> lists[] = {
        {"ORDER BY NAMEKEY",
         [&] {
             // nameOrderBy supplies the ORDER BY clause the program uses for the names' keys.
             return numbersInOrder(QStringLiteral("SELECT '#' || GuestID FROM GuestNames ORDER BY ")
                                   + platform::nameOrderBy(QStringLiteral("GuestNames")));
         }},
        {"ORDER BY trim() COLLATE LOCALE",
         [&] {
             // The SQL route trims only spaces, so the blanks around the names must be ignored by
             // the LOCALE collation itself.
             return numbersInOrder(QStringLiteral("SELECT '#' || GuestID FROM GuestNames "
                                                  "ORDER BY trim(GLName) COLLATE LOCALE, trim(GFName) COLLATE LOCALE"));
         }},
        {"the families list",
         [&] {
             QStringList listed;
             // groupId is the family's number, since each family was given GroupID n.
             for (const guests::GuestListEntry& entry : guests::FillGuestList(*db, guests::AllCategories).entries)
                 listed << QStringLiteral("#%1").arg(entry.groupId);
             return listed;
         }},
        {"the labels window",
         [&] {
             QStringList rows;
             for (const labels::NameRow& row : labels::nameRows(*db, labels::labelTables(), labelSetup).rows)
                 rows << row.label;
             return rows;
         }},
        {"the printed guest list",
         [&] {
             // A report that fails to run yields an empty list, which the size check below then
             // fails.
             auto report = cataloguerun::ran("Guest List - without notes", folder.databasePath(), {},
                                             QStringList{QStringLiteral("GuestNames.GLName")});
             return report ? numbers(cataloguerun::texts(*report, QStringLiteral("txtGAddress"))) : QStringList{};
         }},
        {"the printed labels",
         [&] {
             // The printed labels are gathered from every item on every page, and numbers keeps
             // those that begin with '#'.
             auto report = cataloguerun::ranLabels(folder.databasePath(), false, labelSetup);
             QStringList printed;
             if (report)
                 for (const Page& page : report->pageModel().pages)
                     for (const PageItem& item : page.items)
                         printed << item.text;
             return numbers(printed);
         }},
    };
    for (const auto& [where, read] : lists) {
        SCOPED_TRACE(where);
        const QStringList got = read();
        // Each list must hold exactly one entry per family before the positions are compared.
        ASSERT_EQ(got.size(), readersOrder.size());
        int outOfOrder = 0;
        // Positions are counted one by one, and std::mismatch gives the index of the first wrong
        // one for the failure message.
        for (qsizetype i = 0; i < got.size(); ++i)
            outOfOrder += got[i] != readersOrder[i];
        EXPECT_EQ(outOfOrder, 0) << "first differing: "
                                 << std::distance(got.begin(), std::mismatch(got.begin(), got.end(), readersOrder.begin()).first);
    }
}

// Each instance is named by its language, such as "Turkish", so a failure shows which locale
// sorted wrongly.
INSTANTIATE_TEST_SUITE_P(Languages, BlankNamesOrder, ::testing::ValuesIn(languages),
                         [](const ::testing::TestParamInfo<QLocale>& info) {
                             return QLocale::languageToString(info.param.language()).toStdString();
                         });

} // namespace blanksorder
