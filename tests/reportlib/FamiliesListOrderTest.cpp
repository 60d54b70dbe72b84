// Every list and printed piece that follows the families list keeps its order, the order of the
// entries' text: families known by title and last name alone sit by their titles among the first
// names ("Smith, Ann" before "Smith, Dr."), a family without a last name among the last names. In
// English, German and Turkish, on rows made by the program (labels, mail merge) and on paper.
#include "guests/GuestRules.h"
#include "invitations/RsvpRules.h"
#include "labels/PieceRules.h"
#include "names/COrvFunctions.h"
#include "names/NameConfig.h"
#include "reportlib/CatalogueRun.h"
#include "reportlib/PdfText.h"
#include "stationery/StationeryListRules.h"
#include "support/DbCheck.h"
#include "support/TestDatabase.h"

#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <functional>
#include <map>
#include <gtest/gtest.h>

namespace {

using testsupport::check;

struct Family {
    const char* title;
    const char* first;
    const char* last;
    const char* partnerTitle; // none: no significant other
    const char* entry;        // as the families list shows it
};

// As entered: no list may keep this order.
const Family entered[] = {
    {"Mr.", "", "Smith", "Mrs.", "Smith, Mr. and Mrs. Smith"},
    {"", "Al", "Smithers", nullptr, "Smithers, Al"},
    {"", "John", "Smith", "Mrs.", "Smith, John and Mrs. Smith"},
    {"Mr.", "", "Smith", "Dr.", "Smith, Mr. and Dr. Smith"},
    {"", "Nora", "", nullptr, "Nora"},
    {"Dr.", "", "Smith", "Mrs.", "Smith, Dr. and Mrs. Smith"},
    {"", "Ann", "Smith", nullptr, "Smith, Ann"},
    {"Dr.", "", "Smith", nullptr, "Smith, Dr."},
    {"", "Bob", "Jones", nullptr, "Jones, Bob"},
};

const char* const familiesListOrder = "Jones, Bob / Nora / Smith, Ann / Smith, Dr. / Smith, Dr. and Mrs. Smith / "
                                      "Smith, John and Mrs. Smith / Smith, Mr. and Dr. Smith / Smith, Mr. and Mrs. Smith / "
                                      "Smithers, Al";

class FamiliesListOrder : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        // Connections and reports take the language of the moment they are made.
        QLocale::setDefault(QLocale(QString::fromLatin1(GetParam())));
        db = folder.connect();
        check(db->exec(QStringLiteral("INSERT INTO Parties (EventID, PartyName, PrimaryFlag) VALUES (1, 'Reception', 1)")));
        party = db->lastInsertId();
        for (const Family& family : entered)
            addFamily(family);
        const qint32 options = names::option::PerFamily | names::option::FormalNames | names::option::Titles
                               | names::option::FirstNames | names::option::LastNames;
        labelSetup = piece("LabelSetup (PartyID, LabelTypeID", options);
        stationery = piece("StationerySetup (PartyID, StationeryTypeID", options);
        check(names::COrvFunctions().GetMergeNames(party, labelSetup, int(names::PaperKind::Label), *db));
        check(names::COrvFunctions().GetMergeNames(party, stationery, int(names::PaperKind::Stationery), *db));
        // Each family's name row, by its text, for reading the rows and the paper back as entries.
        check(db->forEachRow(QStringLiteral("SELECT LabelText.Label, GroupIDs.Label FROM LabelText "
                                            "INNER JOIN PartyDetails ON PartyDetails.PartyGroupID = LabelText.PartyGroupID "
                                            "INNER JOIN GroupIDs ON GroupIDs.GroupID = PartyDetails.GroupID"),
                             {}, [this](const QSqlQuery& row) { entryOfLabel[row.value(0).toString()] = row.value(1).toString(); }));
    }
    void TearDown() override { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    qint64 piece(const char* table, qint32 options)
    {
        check(db->exec(QStringLiteral("INSERT INTO %1, LabelConfiguration, Separator, ShowChildNamesAs) "
                                      "VALUES (:p, 1, :o, 'and', 'Family')")
                           .arg(QLatin1String(table)),
                       {{QStringLiteral(":p"), party}, {QStringLiteral(":o"), options}}));
        return db->lastInsertId();
    }

    // The family's entry is its label and formal name too, so the reports print it as it is listed.
    void addFamily(const Family& family)
    {
        const QString entry = QString::fromUtf8(family.entry);
        check(db->exec(QStringLiteral("INSERT INTO GroupIDs (Category, Label) VALUES ('Family', :e)"), {{QStringLiteral(":e"), entry}}));
        const qint64 group = db->lastInsertId();
        check(db->exec(QStringLiteral("INSERT INTO PartyDetails (PartyID, GroupID, FormalLabel, CasualLabel) VALUES (:p, :g, :e, :e)"),
                       {{QStringLiteral(":p"), party}, {QStringLiteral(":g"), group}, {QStringLiteral(":e"), entry}}));
        addPerson(group, 0, family.title, family.first, family.last);
        if (family.partnerTitle)
            addPerson(group, 1, family.partnerTitle, "", family.last);
    }

    void addPerson(qint64 group, int type, const char* title, const char* first, const char* last)
    {
        check(db->exec(QStringLiteral("INSERT INTO GuestNames (GroupID, \"Type\", GTitle, GFName, GLName, GSuffix, GCName) "
                                      "VALUES (:g, :t, :title, :first, :last, '', '')"),
                       {{QStringLiteral(":g"), group}, {QStringLiteral(":t"), type}, {QStringLiteral(":title"), QString::fromUtf8(title)},
                        {QStringLiteral(":first"), QString::fromUtf8(first)}, {QStringLiteral(":last"), QString::fromUtf8(last)}}));
        check(db->exec(QStringLiteral("INSERT INTO Invitees (PartyID, GuestID, \"Primary\", Attending) VALUES (:p, :guest, :primary, -1)"),
                       {{QStringLiteral(":p"), party}, {QStringLiteral(":guest"), db->lastInsertId()},
                        {QStringLiteral(":primary"), type == 0 ? -1 : 0}}));
    }

    QStringList entriesOfLabels(const DbRows<labels::NameRow>& rows) const
    {
        QStringList entries;
        for (const labels::NameRow& row : rows.rows)
            entries << entryOfLabel.value(row.label, QStringLiteral("?") + row.label);
        return entries;
    }

    // The labels on paper in the order they are read, across a row of the sheet then down.
    QStringList printedLabels() const
    {
        auto report = cataloguerun::ranLabels(folder.databasePath(), false, labelSetup);
        if (!report)
            return {QStringLiteral("no report")};
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("labels.pdf"));
        if (const QString failed = report->writePdf(pdf); !failed.isEmpty())
            return {failed};
        const QString text = pdftext::layoutText(pdf);
        std::map<qsizetype, QString> found;
        for (auto it = entryOfLabel.cbegin(); it != entryOfLabel.cend(); ++it) {
            // A label's whole text between the sheet's gaps: "Dr. Smith" is not the end of "Mr. and Dr. Smith".
            const QRegularExpression whole(QStringLiteral("(^|\\s{2,})(%1)(\\s{2,}|$)").arg(QRegularExpression::escape(it.key())),
                                           QRegularExpression::MultilineOption);
            for (auto match = whole.globalMatch(text); match.hasNext();)
                found[match.next().capturedStart(2)] = it.value();
        }
        QStringList entries;
        for (const auto& [at, entry] : found)
            entries << entry;
        return entries;
    }

    TestProgramFolder folder;
    std::unique_ptr<CDBConnection> db;
    qint64 party = 0;
    qint64 labelSetup = 0;
    qint64 stationery = 0;
    QHash<QString, QString> entryOfLabel;
};

TEST_P(FamiliesListOrder, EveryListThatFollowsTheFamiliesListKeepsItsOrder)
{
    const auto printed = [this](const char* name, const char* control) {
        auto report = cataloguerun::ran(name, folder.databasePath(), {}, QStringList{QStringLiteral("GuestNames.GLName")});
        return report ? cataloguerun::texts(*report, QString::fromLatin1(control)) : QStringList{QStringLiteral("no report")};
    };
    const std::pair<const char*, std::function<QStringList()>> lists[] = {
        {"the families list",
         [&] {
             QStringList entries;
             for (const guests::GuestListEntry& entry : guests::FillGuestList(*db, guests::AllCategories).entries)
                 entries << entry.text;
             return entries;
         }},
        {"the RSVP list",
         [&] {
             QStringList entries;
             for (const auto& entry : invitations::partyInvitees(*db, party, invitations::FamilyFilter::all()).rows)
                 entries << entry.text;
             return entries;
         }},
        {"the labels window", [&] { return entriesOfLabels(labels::nameRows(*db, labels::labelTables(), labelSetup)); }},
        {"the mail merge", [&] { return entriesOfLabels(stationery::pieceNames(*db, stationery, party, false)); }},
        {"the printed labels", [&] { return printedLabels(); }},
        {"the printed guest list",
         [&] {
             QStringList entries;
             for (const QString& block : printed("Guest List - with notes", "txtGAddress"))
                 entries << block.section(u'\n', 0, 0);
             return entries;
         }},
        {"the printed RSVPs", [&] { return printed("RSVPs - One-line", "txtGAddress"); }},
        {"the printed gifts by guests", [&] { return printed("Gifts by Guests", "txtGroup"); }},
    };
    for (const auto& [where, read] : lists) {
        SCOPED_TRACE(where);
        EXPECT_EQ(read().join(QStringLiteral(" / ")).toStdString(), familiesListOrder);
    }
    // Family And Friends bands its families by the last name's letter, those without one first;
    // in a band the families list's order, the significant others deciding between the Smiths.
    EXPECT_EQ(printed("Family And Friends", "txtLabel").join(QStringLiteral(" / ")).toStdString(),
              "Nora / Jones, Bob / Smith, Ann / Smith, Dr. / Smith, Dr. and Mrs. Smith / Smith, John and Mrs. Smith / "
              "Smith, Mr. and Dr. Smith / Smith, Mr. and Mrs. Smith / Smithers, Al");
}

// RSVPs - Detailed orders by the sort chosen in the catalogue, then as the families list does. Two
// families alike in all but the significant other ("Smith, Mr." and Mrs. or Dr. Smith) are put
// in order by the partner within the sort's runs only: sorted by category or answer they fall on
// either side of the runs' border, against the partner's order. Categories alike but for a
// letter's case make one run ("Smith, Dr." without a partner before the one with).
TEST_P(FamiliesListOrder, RsvpsDetailedSplitsFamiliesAlikeButThePartnerUnderEverySort)
{
    const QString apart = QStringLiteral("GroupIDs.Label IN ('Smith, Mr. and Dr. Smith', 'Smithers, Al')");
    check(db->exec(QStringLiteral("UPDATE GroupIDs SET Category = CASE WHEN %1 THEN 'Work' "
                                  "WHEN Label = 'Smith, Dr.' THEN 'GUESTS' ELSE 'guests' END").arg(apart)));
    check(db->exec(QStringLiteral("UPDATE PartyDetails SET RSVPNote = (SELECT Label FROM GroupIDs WHERE GroupIDs.GroupID = PartyDetails.GroupID), "
                                  "RSVPd = CASE WHEN (SELECT %1 FROM GroupIDs WHERE GroupIDs.GroupID = PartyDetails.GroupID) THEN 0 ELSE -1 END")
                       .arg(apart)));
    const char* const byCategory = "Jones, Bob / Nora / Smith, Ann / Smith, Dr. / Smith, Dr. and Mrs. Smith / Smith, John and Mrs. Smith / "
                                   "Smith, Mr. and Mrs. Smith / Smith, Mr. and Dr. Smith / Smithers, Al";
    const struct {
        QStringList sort;
        const char* order;
    } cases[] = {
        {{}, familiesListOrder},
        {{QStringLiteral("GuestNames.GLName")}, familiesListOrder},
        {{QStringLiteral("GroupIDs.Category")}, byCategory},
        {{QStringLiteral("PartyDetails.RSVPd")}, byCategory},
        {{QStringLiteral("PartyDetails.RSVPd"), QStringLiteral("GuestNames.GLName")}, byCategory},
        {{QStringLiteral("GuestNames.GFName")},
         "Smith, Dr. / Smith, Dr. and Mrs. Smith / Smith, Mr. and Dr. Smith / Smith, Mr. and Mrs. Smith / Smithers, Al / Smith, Ann / "
         "Jones, Bob / Smith, John and Mrs. Smith / Nora"},
        {{QStringLiteral("GroupIDs.Category"), QStringLiteral("GuestNames.GFName")},
         "Smith, Dr. / Smith, Dr. and Mrs. Smith / Smith, Mr. and Mrs. Smith / Smith, Ann / Jones, Bob / Smith, John and Mrs. Smith / Nora / "
         "Smith, Mr. and Dr. Smith / Smithers, Al"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sort.join(QStringLiteral(", ")).toStdString());
        const auto report = cataloguerun::ran("RSVPs - Detailed", folder.databasePath(), {}, c.sort.isEmpty() ? QVariant() : QVariant(c.sort));
        ASSERT_NE(report, nullptr);
        EXPECT_EQ(cataloguerun::texts(*report, QStringLiteral("txtGNote")).join(QStringLiteral(" / ")).toStdString(), c.order);
    }
}

// A file stored by an earlier build holds its family rows as this one writes them, in the order
// the families were entered; only their reading order changed. Opening the piece again rewrites
// nothing, a frozen row typed by hand stays, and the rows read in the families list's order.
TEST_P(FamiliesListOrder, RowsStoredByAnEarlierBuildReadInTheNewOrderUntouched)
{
    const QString first = QStringLiteral("(SELECT min(rowid) FROM LabelText WHERE LabelSetupID = :id)");
    check(db->exec(QStringLiteral("UPDATE LabelText SET Freeze = -1, Label = 'The Smiths' WHERE rowid = ") + first,
                   {{QStringLiteral(":id"), labelSetup}}));
    entryOfLabel[QStringLiteral("The Smiths")] = QStringLiteral("Smith, Mr. and Mrs. Smith");
    const QString stored = QStringLiteral("SELECT group_concat(rowid || ':' || Label || ':' || Print || ':' || Freeze, ' / ') "
                                          "FROM (SELECT * FROM LabelText ORDER BY rowid)");
    const QVariant before = db->value(stored);

    check(names::COrvFunctions().GetMergeNames(party, labelSetup, int(names::PaperKind::Label), *db));
    EXPECT_EQ(db->value(stored), before);
    const DbRows<labels::NameRow> rows = labels::nameRows(*db, labels::labelTables(), labelSetup);
    EXPECT_EQ(entriesOfLabels(rows).join(QStringLiteral(" / ")).toStdString(), familiesListOrder);
    QStringList flagged;
    for (const labels::NameRow& row : rows.rows)
        if (row.freeze || !row.print)
            flagged << entryOfLabel.value(row.label) + (row.freeze ? QStringLiteral(" (frozen)") : QStringLiteral(" (unticked)"));
    EXPECT_EQ(flagged.join(QStringLiteral(" / ")).toStdString(), "Smith, Mr. and Mrs. Smith (frozen)");
}

INSTANTIATE_TEST_SUITE_P(Languages, FamiliesListOrder, ::testing::Values("en_US", "da_DK", "de_DE", "sv_SE", "tr_TR"),
                         [](const auto& info) { return std::string(info.param).substr(0, 2); });

} // namespace
