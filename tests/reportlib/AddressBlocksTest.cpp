// The reports that print a family's name and address block, on a wedding whose names are composed
// as the program composes them: a family without an address, two with part of one, one whole.
#include "reportlib/CatalogueRun.h"
#include "reportlib/PdfText.h"
#include "names/COrvFunctions.h"
#include "support/WeddingFixture.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSqlQuery>
#include <QTemporaryDir>

using namespace reportlib;
using namespace cataloguerun;

namespace {

void ensure(const DbResult& result)
{
    ASSERT_TRUE(result) << qPrintable(result.message());
}

// The small wedding's dinner with the families' addresses as a couple types them (an empty box
// stores empty text) and every person's casual name left blank, as an import leaves it; then the
// labels and the party names composed by the program's own composer, and the travel and gifts that
// let every report list the families.
class AddressBlocks : public ::testing::Test {
protected:
    void SetUp() override
    {
        wedding.addTravel();
        CDBConnection& db = wedding.db();
        const struct {
            const char* lastName;
            const char* address;
            const char* city;
            const char* state;
            const char* postalCode;
        } addresses[] = {
            {"Abbott", "1 Oak Lane", "Springfield", "IL", "62701"},
            {"Baker", "", "", "", ""},
            {"Clark", "", "Boston", "", ""},
            {"Dixon", "5 Elm St", "", "", ""},
        };
        for (const auto& a : addresses)
            ensure(db.exec(QStringLiteral("UPDATE GroupIDs SET Address = :a, City = :c, State = :s, PostalCode = :p "
                                         "WHERE GroupID IN (SELECT GroupID FROM GuestNames WHERE GLName = :last)"),
                          {{QStringLiteral(":a"), QString::fromLatin1(a.address)}, {QStringLiteral(":c"), QString::fromLatin1(a.city)},
                           {QStringLiteral(":s"), QString::fromLatin1(a.state)}, {QStringLiteral(":p"), QString::fromLatin1(a.postalCode)},
                           {QStringLiteral(":last"), QString::fromLatin1(a.lastName)}}));
        ensure(db.exec(QStringLiteral("UPDATE GuestNames SET GTitle = '', GSuffix = '', GCName = ''")));
        ensure(db.exec(QStringLiteral("UPDATE PartyDetails SET ADate = '2027-06-11', DDate = '2027-06-13', Hotel = 'Grand Hotel', "
                                     "CheckInDate = '2027-06-11', GDescription = 'Vase', GReceived = -1, GStore = 'Mall' "
                                     "WHERE PartyID = :dinner"),
                      {{QStringLiteral(":dinner"), wedding.dinner}}));
        ensure(db.exec(QStringLiteral("INSERT INTO Picklists (EventTypeID, ListType, \"Value\", SortOrder, ReportCol) "
                                     "VALUES (1, 'Role', 'Groom', '20', 2)")));
        ensure(db.exec(QStringLiteral("INSERT INTO Roles (EventID, GuestID, Role) SELECT 1, GuestID, 'Groom' FROM GuestNames "
                                     "WHERE GFName IN ('Ben', 'Carl', 'Dan', 'Anna')")));

        const names::COrvFunctions functions;
        const DbRows<qint64> families = db.readRows(QStringLiteral("SELECT GroupID FROM GroupIDs"), {},
                                                           [](const QSqlQuery& row) { return qint64(row.value(0).toLongLong()); });
        ensure(families.result);
        for (const qint64 family : families.rows) {
            ensure(functions.CreateLabelForGroup(family, 114601, QStringLiteral("and"), QStringLiteral("Family"), db));
            for (const qint64 paperId : {qint64{1}, qint64{2}})
                ensure(functions.UpdateFamilyNames(family, paperId, 1, db));
        }
    }

    WeddingFixture wedding;
};

// Each line of a printed block that holds nothing but punctuation and blanks.
QStringList punctuationLines(const QString& block)
{
    static const QRegularExpression onlyPunctuation(QStringLiteral("^[\\s\\p{P}]*$"));
    QStringList lines;
    for (const QString& line : block.split(QLatin1Char('\n')))
        if (onlyPunctuation.match(line).hasMatch())
            lines << line;
    return lines;
}

TEST_F(AddressBlocks, noReportPrintsALoneCommaOrAnEmptyLineWhereAnAddressIsMissing)
{
    const struct Case {
        const char* report;
        std::vector<const char*> blocks; // the controls that print a name and address block
        bool byParty;
    } cases[] = {
        {"Guest List - without notes", {"txtGAddress", "txtCasualNames"}, true},
        {"Guest List - with notes", {"txtGAddress", "txtCasualNames"}, true},
        {"RSVPs - One-line", {"txtGAddress"}, true},
        {"Gifts by Party", {"txtPartyDetails_Address", "txtPartyDetails_GivenBy"}, true},
        {"Gifts by Store", {"txtPartyDetails_Address", "txtPartyDetails_GivenBy"}, true},
        {"Gifts by Guests", {"txtGroup", "txtGivenBy"}, true},
        {"Family And Friends", {"txtLabel"}, false},
        {"Guest Arrival Information", {"txtNames"}, true},
        {"Guest Departure Information", {"txtNames"}, true},
        {"Guest Hotel Information", {"txtNames"}, true},
        {"Guest Travel Summary", {"txtNames"}, true},
        {"Wedding Party", {"txtName"}, true},
    };
    // Each family's block begins with its name, whatever of its address is missing.
    static const QRegularExpression firstLine(QStringLiteral("^(Anna|Ben|Carl|Dan)( and \\w+)? (Abbott|Baker|Clark|Dixon)"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.report);
        QList<contract::Condition> where;
        if (c.byParty)
            where.push_back({QStringLiteral("Parties.PartyID ="), wedding.dinner});
        auto report = ran(c.report, wedding.connectionString(), where);
        ASSERT_NE(report, nullptr);
        for (const char* control : c.blocks) {
            SCOPED_TRACE(control);
            const QStringList blocks = texts(*report, QString::fromLatin1(control));
            EXPECT_FALSE(blocks.isEmpty());
            for (const QString& block : blocks) {
                EXPECT_EQ(punctuationLines(block), QStringList()) << qPrintable(block);
                // Untrimmed: a blank before the name would set it off the block's left edge.
                EXPECT_TRUE(firstLine.match(block).hasMatch()) << qPrintable(block);
            }
        }
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
        ASSERT_EQ(report->writePdf(pdf), QString());
        for (const pdftext::Word& word : pdftext::words(pdf))
            EXPECT_NE(word.text, QStringLiteral(",")) << "a lone comma on page " << word.page + 1 << " at " << word.top;
    }
}

// The program's own blocks, read back from the guest list on paper: the family without an address
// prints its name alone, the partial ones what they have, the whole one all of it; and an imported
// couple's casual names read by both first names (the children by their number, as the families were
// entered).
TEST_F(AddressBlocks, theGuestListPrintsEachBlockAsTheFamilyHasIt)
{
    auto report = ran("Guest List - without notes", wedding.connectionString(), {{QStringLiteral("Parties.PartyID ="), wedding.dinner}});
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(texts(*report, QStringLiteral("txtGAddress")),
              QStringList({QStringLiteral("Anna and Al Abbott\n1 Oak Lane\nSpringfield,  IL  62701"), QStringLiteral("Ben and Bea Baker"),
                           QStringLiteral("Carl Clark\nBoston"), QStringLiteral("Dan and Dora Dixon\n5 Elm St")}));
    EXPECT_EQ(texts(*report, QStringLiteral("txtCasualNames")),
              QStringList({QStringLiteral("Anna and Al Abbott and Family"), QStringLiteral("Ben and Bea Baker"),
                           QStringLiteral("Carl Clark and Family"),
                           QStringLiteral("Dan and Dora Dixon")}));

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
    ASSERT_EQ(report->writePdf(pdf), QString());
    const QString text = pdftext::layoutText(pdf);
    for (const char* casual : {"Anna and Al Abbott and Family", "Ben and Bea Baker", "Dan and Dora Dixon"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(casual))) << casual << "\n" << qPrintable(text);
}

} // namespace
