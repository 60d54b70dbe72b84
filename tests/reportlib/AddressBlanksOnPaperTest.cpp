// An address another program wrote with blanks of every kind at both ends of every part (a space,
// a no-break space, a tab, U+3000, a line break) and a tab inside the street: every printed piece
// that carries the address block prints every word of it, each line's words apart by one blank,
// and a name's U+3000 as a space. In both editions.
#include "names/COrvFunctions.h"
#include "names/NameConfig.h"
#include "names/StoredNames.h"
#include "platform/Edition.h"
#include "reportlib/CatalogueRun.h"
#include "reportlib/PdfText.h"
#include "reportlib/layouts/rptLabels.h"
#include "support/DbCheck.h"
#include "support/SqliteShell.h"
#include "support/TestDatabase.h"

#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace cataloguerun;

namespace {

using pdftext::gapsOf;
using testsupport::check;

// The printed lines of the block, the words of each apart by one blank; the city line keeps the
// composer's own double blanks between its parts.
const char* const Street[] = {"12 Elm St", "Apt 4"};
const char* const CityLine = "Springfield, IL 62701";
const char* const Country = "USA";
const char* const Couple = "Mr. and Mrs. Ethan James Maguire";

// The blanks another program leaves at both ends of every part: as SQL, and as the text it makes.
// The postal code's column holds ten characters: where the blanks would make it longer, its own.
struct BlankKind {
    const char* kind;
    const char* sql;
    const char* text;
    const char* postalCode;
};
const BlankKind blankKinds[] = {
    {"spaces", "'  '", "  ", nullptr},
    {"tabs", "char(9)", "\t", nullptr},
    {"no-break spaces", "char(160) || char(160)", "\u00a0\u00a0", nullptr},
    {"ideographic spaces", "char(12288)", "\u3000", nullptr},
    {"every kind and line breaks", "' ' || char(160) || char(9) || char(12288) || char(13) || char(10)", " \u00a0\t\u3000\r\n",
     "char(9) || '62701' || char(12288) || char(160) || char(13) || char(10)"},
};

class AddressBlanksOnPaper : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        db = folder.connect();
        check(db->exec(QStringLiteral("INSERT INTO Events (EventTypeID, EventType, EventName) VALUES (1, 'Wedding', 'W')")));
        check(db->exec(QStringLiteral("INSERT INTO Parties (EventID, PartyName, PrimaryFlag) VALUES (1, 'Reception', 1)")));
        party = db->lastInsertId();
        check(db->exec(QStringLiteral("INSERT INTO GroupIDs (Category, ChildFlag) VALUES ('Friends', 0)")));
        family = db->lastInsertId();
        check(db->exec(QStringLiteral("INSERT INTO PartyDetails (PartyID, GroupID, RSVPd) VALUES (:p, :g, -1)"),
                       {{QStringLiteral(":p"), party}, {QStringLiteral(":g"), family}}));
        const struct {
            int type;
            const char* title;
            const char* first;
        } persons[] = {{0, "Mr.", "Ethan"}, {1, "Mrs.", "Ava"}};
        for (const auto& person : persons) {
            check(db->exec(QStringLiteral("INSERT INTO GuestNames (GroupID, \"Type\", GTitle, GFName, GCName, GLName, GSuffix, GuestOf) "
                                          "VALUES (:g, :type, :title, :first, '', 'Maguire', '', 0)"),
                           {{QStringLiteral(":g"), family}, {QStringLiteral(":type"), person.type},
                            {QStringLiteral(":title"), QString::fromLatin1(person.title)},
                            {QStringLiteral(":first"), QString::fromLatin1(person.first)}}));
            check(db->exec(QStringLiteral("INSERT INTO Invitees (PartyID, GuestID, \"Primary\", Attending) VALUES (:p, :guest, :primary, -1)"),
                           {{QStringLiteral(":p"), party}, {QStringLiteral(":guest"), db->lastInsertId()},
                            {QStringLiteral(":primary"), person.type == 0 ? -1 : 0}}));
        }
        // Ethan holds a role: the Wedding Party composes his block from the parts itself.
        check(db->exec(QStringLiteral("INSERT INTO Roles (EventID, GuestID, Role) SELECT 1, GuestID, 'Usher' FROM GuestNames WHERE \"Type\" = 0")));
        check(db->exec(QStringLiteral("INSERT INTO LabelSetup (PartyID, LabelTypeID) VALUES (:p, 1)"), {{QStringLiteral(":p"), party}}));
        labels = db->lastInsertId();
        check(db->exec(QStringLiteral("INSERT INTO EnvelopeSetup (PartyID, EnvelopeTypeID) VALUES (:p, 1)"), {{QStringLiteral(":p"), party}}));
        envelopes = db->lastInsertId();
    }

    // The address and a first name written by another program, blanks of `kind` at both ends of
    // every part, then composed as the windows compose them: the family's label, the party's names,
    // the pieces' name rows.
    void writeBlanksAndCompose(const BlankKind& kind = blankKinds[std::size(blankKinds) - 1])
    {
        const QString blanks = QString::fromLatin1(kind.sql);
        const QString postalCode = kind.postalCode ? QString::fromLatin1(kind.postalCode) : QStringLiteral("%1 || '62701' || %1").arg(blanks);
        const QString sql = QStringLiteral("UPDATE GroupIDs SET Address = %1 || '12 Elm' || char(9) || 'St' || %1 || char(13) || char(10) "
                                           "|| %1 || 'Apt' || char(12288) || '4' || %1, "
                                           "City = %1 || 'Springfield' || %1, State = %1 || 'IL' || %1, "
                                           "PostalCode = %3, Country = %1 || 'USA' || %1 WHERE GroupID = %2; "
                                           "UPDATE GuestNames SET GFName = 'Ethan' || char(12288) || 'James' WHERE \"Type\" = 0; "
                                           "UPDATE GuestNames SET GLName = char(9) || 'Maguire' || char(160) || char(9);")
                                .arg(blanks)
                                .arg(family)
                                .arg(postalCode);
        if (SqliteShell::installed()) {
            SqliteShell shell(folder.databasePath());
            ASSERT_TRUE(shell.run(sql)) << qPrintable(shell.log());
        } else {
            for (int statement = 0; statement < 3; ++statement)
                check(db->exec(sql.section(u';', statement, statement)));
        }
        const QString around = QString::fromUtf8(kind.text);
        ASSERT_EQ(db->value(QStringLiteral("SELECT State FROM GroupIDs")).toString(), around + QStringLiteral("IL") + around);
        const names::COrvFunctions names;
        check(names.CreateLabelForGroup(family, names::FamilyWindowLabelOptions, QStringLiteral("and"), QStringLiteral("Family"), *db));
        check(names.UpdateFamilyNames(family, 1, 1, *db));
        check(names.GetMergeNames(party, labels, 2, *db));
        check(names.GetMergeNames(party, envelopes, 1, *db));
    }

    TestProgramFolder folder{QString::fromLatin1(GetParam())};
    std::unique_ptr<CDBConnection> db;
    qint64 party = 0;
    qint64 family = 0;
    qint64 labels = 0;
    qint64 envelopes = 0;
};

// Each of `lines` printed whole, its words apart by one blank as the typed space of `typed` is, and
// no blank of another kind left on the paper.
void expectSingleBlanked(const std::vector<pdftext::Word>& words, const QString& text, const char* typed,
                         std::initializer_list<const char*> lines)
{
    const std::vector<double> single = gapsOf(words, QString::fromLatin1(typed));
    ASSERT_EQ(single.size(), 1u) << qPrintable(text);
    for (const char* line : lines) {
        SCOPED_TRACE(line);
        const std::vector<double> gaps = gapsOf(words, QString::fromLatin1(line));
        ASSERT_EQ(gaps.size(), size_t(QString::fromLatin1(line).count(u' '))) << qPrintable(text);
        for (const double gap : gaps)
            EXPECT_NEAR(gap, single.front(), 0.5);
    }
    EXPECT_FALSE(text.contains(QChar(0x00A0)) || text.contains(QChar(0x3000)) || text.contains(u'\t')) << qPrintable(text);
}

// Every line of the block on paper, the street's words and the name's (the couple's, or one
// holder's) apart by one blank as the typed space of "12 Elm" is.
void expectEveryWord(const QString& pdf, bool withCountry, const char* name = Couple)
{
    const std::vector<pdftext::Word> words = pdftext::words(pdf);
    const QString text = pdftext::layoutText(pdf);
    expectSingleBlanked(words, text, "12 Elm", {Street[0], Street[1], name});
    EXPECT_EQ(gapsOf(words, QString::fromLatin1(CityLine)).size(), 2u) << qPrintable(text);
    if (withCountry) {
        EXPECT_EQ(gapsOf(words, QString::fromLatin1(Country)).size(), 0u);
        EXPECT_TRUE(text.contains(QString::fromLatin1(Country))) << qPrintable(text);
    }
}

// The catalogue report `name` run and printed into `dir`: the PDF's path, empty (with a failure)
// where it did not print.
QString printedReport(const char* name, const QString& database, const QTemporaryDir& dir)
{
    auto report = ran(name, database);
    if (!report)
        return {};
    const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
    const QString failed = report->writePdf(pdf);
    EXPECT_EQ(failed, QString());
    return failed.isEmpty() ? pdf : QString();
}

TEST_P(AddressBlanksOnPaper, EveryPieceWithTheAddressPrintsEveryWordWithSingleBlanks)
{
    for (const BlankKind& kind : blankKinds) {
        SCOPED_TRACE(kind.kind);
        writeBlanksAndCompose(kind);
        // What is stored is what prints: no part keeps a blank at its ends, no line ends in one.
        QStringList stored;
        check(db->forEachRow(QStringLiteral("SELECT FormalLabel FROM PartyDetails UNION ALL SELECT Label FROM LabelText "
                                            "UNION ALL SELECT Label FROM EnvelopeText"),
                             {}, [&stored](const QSqlQuery& row) { stored << row.value(0).toString(); }));
        ASSERT_EQ(stored.size(), 3);
        const QString block = QStringLiteral("12 Elm St\r\nApt 4\r\nSpringfield,  IL  62701");
        for (const QString& text : stored)
            EXPECT_EQ(text, QStringLiteral("Mr. and Mrs. Ethan James Maguire\r\n") + block + QStringLiteral("\r\nUSA"));
        // The family's own label, as the families window shows it, names no country.
        EXPECT_EQ(db->value(QStringLiteral("SELECT Label FROM GroupIDs")).toString(),
                  QStringLiteral("Ethan James and Ava Maguire\r\n") + block);

        // The reports that print the stored block, and the Wedding Party, which composes its
        // holder's block from the parts.
        for (const auto& [name, nameLine] : {std::pair{"Guest List - with notes", Couple}, {"RSVPs - One-line", Couple},
                                             {"Wedding Party", "Mr. Ethan James Maguire"}}) {
            SCOPED_TRACE(name);
            QTemporaryDir dir;
            const QString pdf = printedReport(name, folder.databasePath(), dir);
            ASSERT_FALSE(pdf.isEmpty());
            expectEveryWord(pdf, true, nameLine);
        }
        // The detailed RSVPs head the family with the last name by the name rule: no tab left to
        // split a field of the text export.
        {
            auto report = ran("RSVPs - Detailed", folder.databasePath());
            ASSERT_NE(report, nullptr);
            EXPECT_EQ(texts(*report, QStringLiteral("txtLName")), QStringList{QStringLiteral("Maguire")});
        }
        for (const bool envelope : {false, true}) {
            SCOPED_TRACE(envelope ? "envelopes" : "labels");
            auto report = ranLabels(folder.databasePath(), envelope, envelope ? envelopes : labels);
            ASSERT_NE(report, nullptr);
            // The fit question measures what prints: the whole block fits its piece.
            const auto* printed = qobject_cast<const reportlib::rptLabels*>(report.get());
            ASSERT_NE(printed, nullptr);
            EXPECT_EQ(printed->addressesCutQuestion(), QString());
            EXPECT_EQ(printed->envelopesCut(), QStringList());
            QTemporaryDir dir;
            const QString pdf = dir.filePath(QStringLiteral("labels.pdf"));
            ASSERT_EQ(report->writePdf(pdf), QString());
            expectEveryWord(pdf, true);
        }
    }
}

// One step aside: the party's own location, written by another program with blanks of every kind
// at its parts' ends and inside its street, heads the party in every report that prints it: every
// word, one blank apart, the city line whole.
TEST_P(AddressBlanksOnPaper, APartysLocationPrintsEveryWordInEveryHeading)
{
    const QString blanks = QStringLiteral("' ' || char(160) || char(9) || char(12288)");
    const QString sql = QStringLiteral("UPDATE Parties SET Address = %1 || '7 Park' || char(9) || char(9) || 'Road' || %1 || char(13) || char(10) "
                                       "|| %1 || 'Hall' || char(12288) || 'B' || %1, City = %1 || 'Shelbyville' || %1, "
                                       "State = %1 || 'IN' || %1, PostalCode = char(9) || '46176' || char(160) || char(12288);")
                            .arg(blanks);
    if (SqliteShell::installed()) {
        SqliteShell shell(folder.databasePath());
        ASSERT_TRUE(shell.run(sql)) << qPrintable(shell.log());
    } else {
        check(db->exec(sql));
    }
    for (const char* name : {"Guest List - with notes", "RSVPs - One-line", "Table Assignments By Table", "Party Statistics"}) {
        SCOPED_TRACE(name);
        QTemporaryDir dir;
        const QString pdf = printedReport(name, folder.databasePath(), dir);
        ASSERT_FALSE(pdf.isEmpty());
        expectSingleBlanked(pdftext::words(pdf), pdftext::layoutText(pdf), "7 Park", {"7 Park Road", "Hall B", "Shelbyville, IN 46176"});
    }
}

// One step aside: a file of an earlier build holds the block as it composed it, the blanks kept.
// Printed before it is composed again, a tab or U+3000 inside a line prints as a blank, no word
// lost; every stored text has only single blanks inside its lines once the file is recomposed.
TEST_P(AddressBlanksOnPaper, ABlockStoredByAnEarlierBuildPrintsEveryWord)
{
    writeBlanksAndCompose();
    const QString earlier = QStringLiteral("Mr. and Mrs. Ethan\u3000James Maguire \r\n12 Elm\tSt\r\nApt\u30004 \r\n"
                                           "\u00a0Springfield\t,  \tIL\u00a0  \t62701\r\nUSA\u3000");
    check(db->exec(QStringLiteral("UPDATE LabelText SET Label = :label"), {{QStringLiteral(":label"), earlier}}));
    check(db->exec(QStringLiteral("UPDATE PartyDetails SET FormalLabel = :label"), {{QStringLiteral(":label"), earlier}}));
    for (const bool labelsRun : {true, false}) {
        SCOPED_TRACE(labelsRun ? "labels" : "guest list");
        auto report = labelsRun ? ranLabels(folder.databasePath(), false, labels) : ran("Guest List - with notes", folder.databasePath());
        ASSERT_NE(report, nullptr);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("piece.pdf"));
        ASSERT_EQ(report->writePdf(pdf), QString());
        const QString text = pdftext::layoutText(pdf);
        for (const char* word : {"Ethan", "James", "Maguire", "12", "Elm", "St", "Apt", "4", "Springfield", "IL", "62701", "USA"})
            EXPECT_TRUE(text.contains(QString::fromLatin1(word))) << word << "\n" << qPrintable(text);
        EXPECT_FALSE(text.contains(QChar(0x3000)) || text.contains(u'\t')) << qPrintable(text);
    }
    // Opened by this build, the file is composed again once.
    check(db->exec(QStringLiteral("PRAGMA user_version = %1").arg(names::ComposedNamesVersion - 1)));
    const names::Recomposition recomposed = names::recomposeStoredNamesOnce(*db, 1);
    check(recomposed.result);
    EXPECT_TRUE(recomposed.ran);
    for (const char* sql : {"SELECT FormalLabel FROM PartyDetails", "SELECT Label FROM LabelText"})
        EXPECT_EQ(db->value(QString::fromLatin1(sql)).toString(),
                  QStringLiteral("Mr. and Mrs. Ethan James Maguire\r\n12 Elm St\r\nApt 4\r\nSpringfield,  IL  62701\r\nUSA"))
            << sql;
}

INSTANTIATE_TEST_SUITE_P(Editions, AddressBlanksOnPaper, ::testing::Values("Orvelle", edition::PrivateLabelProduct),
                         [](const auto& info) { return std::string(QByteArray(info.param).left(3) == "Orv" ? "Orvelle" : "Lumisca"); });

} // namespace
