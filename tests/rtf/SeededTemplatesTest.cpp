// The shipped templates: each reads, carries the placeholders its kind merges, and reaches a new
// party through the party setup.
#include "events/PartySetups.h"
#include "rtf/MergeSubstitution.h"
#include "rtf/RtfReader.h"
#include "support/TestDatabase.h"

#include <QSqlQuery>
#include <QTextDocument>
#include <gtest/gtest.h>
#include <map>
#include <set>

using namespace rtf;

namespace {

// One row of StationeryTemplates as the tests use it, filled by templates() from the five selected
// columns in query order.
struct TemplateRow {
    qint64 id = 0;
    qint64 kind = 0;
    QString style;
    bool isDefault = false;
    QString document;
};

// The fixture's member order matters: folder is declared before db, so the connection is made
// after the program folder exists and is destroyed before it.
class SeededTemplates : public ::testing::Test {
protected:
    // Reads every template ordered by id, so tests see rows in a fixed order from one run to the
    // next.
    std::vector<TemplateRow> templates() const
    {
        // "Default" is double-quoted because DEFAULT is an SQL keyword and would not parse as a
        // bare column name.
        const DbRows<TemplateRow> read = db->readRows(
            QStringLiteral("SELECT TemplateID, StationeryTypeID, Style, \"Default\", Document FROM StationeryTemplates "
                           "ORDER BY TemplateID"),
            {}, [](const QSqlQuery& row) {
                // The yes/no column counts as set only when it holds -1. Any other value, 0 or 1
                // included, leaves isDefault false.
                return TemplateRow{row.value(0).toLongLong(), row.value(1).toLongLong(), row.value(2).toString(),
                                   row.value(3).toInt() == -1, row.value(4).toString()};
            });
        // EXPECT rather than ASSERT, because gtest's fatal assertions only work in functions
        // returning void. On a failed read the test goes on with whatever rows came back.
        EXPECT_TRUE(read.result) << read.result.message().toStdString();
        return read.rows;
    }

    TestProgramFolder folder;
    std::unique_ptr<CDBConnection> db = folder.connect();
};

// The fields a template's kind merges: the guest's own details where the piece goes to a guest,
// nothing where it goes to everyone or to a table.
TEST_F(SeededTemplates, EachTemplateReadsAndShowsTheFieldsOfItsKind)
{
    using P = Placeholder;
    // Fourteen styles. The vectors are compared with operator==, so each list must hold its
    // placeholders in the order placeholdersIn reports them.
    const std::map<QString, std::vector<Placeholder>> expected = {
        {QStringLiteral("Classic"), {P::GuestName}},
        {QStringLiteral("Modern"), {P::GuestName}},
        {QStringLiteral("Party"), {P::GuestName}},
        {QStringLiteral("Save the Date"), {}},
        {QStringLiteral("Reception"), {}},
        {QStringLiteral("Program"), {}},
        {QStringLiteral("Announcement"), {}},
        {QStringLiteral("Place Card"), {P::GuestName, P::TableName}},
        {QStringLiteral("Escort Card"), {P::GuestName, P::TableName, P::SeatNumber}},
        {QStringLiteral("Menu"), {P::GuestName, P::MenuSelection, P::TableName}},
        {QStringLiteral("Thank You"), {P::GuestName}},
        {QStringLiteral("Short Thanks"), {P::GuestName}},
        {QStringLiteral("Response Card"), {P::GuestName}},
        {QStringLiteral("Table Card"), {}},
    };
    const std::vector<TemplateRow> rows = templates();
    // Together with the per-row lookup below, this requires the table to hold as many templates as
    // the map has styles, and every style to be a known key.
    ASSERT_EQ(rows.size(), expected.size());
    for (const TemplateRow& row : rows) {
        SCOPED_TRACE(qPrintable(row.style));
        Document document;
        // readStored reads the text kept in the Document column. A failure stops this test with
        // the reader's message.
        const ReadResult result = readStored(row.document, document);
        ASSERT_TRUE(result.ok()) << result.error.toStdString();
        // A template that reads but holds only whitespace still fails here.
        EXPECT_FALSE(document.body->toPlainText().trimmed().isEmpty());
        ASSERT_TRUE(expected.count(row.style));
        const std::vector<Placeholder>& wanted = expected.at(row.style);
        EXPECT_EQ(placeholdersIn(document), wanted);
        // Fields must be present exactly when the kind merges at least one placeholder, so the
        // four empty kinds must carry no field at all.
        EXPECT_EQ(hasFields(*document.body), !wanted.empty());
        // Every placeholder is a locked field, so the merges find it, the one-per-page merge by data.
        std::set<QString> fieldTexts;
        for (const FieldRange& field : fields(*document.body)) {
            // The field's text is cut from the plain text by its start and length, which gives the
            // visible placeholder text the field covers.
            const QString text = document.body->toPlainText().mid(field.start, field.length());
            fieldTexts.insert(text);
            EXPECT_TRUE(field.locked);
            // Only the guest-name field carries data, and that data is its own placeholder text.
            // Every other field's data must be empty.
            EXPECT_EQ(field.data, text == placeholderText(P::GuestName) ? text : QString());
        }
        // Repeated fields with the same text collapse in the set, so this counts distinct
        // placeholders rather than occurrences.
        EXPECT_EQ(fieldTexts.size(), wanted.size());
        if (!wanted.empty()) {
            // The first wanted placeholder's text must appear verbatim in the stored RTF, not only
            // after reading.
            EXPECT_TRUE(row.document.contains(placeholderText(wanted.front())));
        }
    }
}

TEST_F(SeededTemplates, EveryKindHasOneDefaultTemplate)
{
    // Each kind is seeded with 0, so a kind with no templates at all stays at 0 and fails the
    // check below.
    std::map<qint64, int> defaults;
    const DbRows<qint64> kinds = db->readRows(QStringLiteral("SELECT StationeryTypeID FROM StationeryTypes"), {},
                                              [](const QSqlQuery& row) { return row.value(0).toLongLong(); });
    ASSERT_TRUE(kinds.result);
    for (const qint64 kind : kinds.rows)
        defaults[kind] = 0;
    // operator[] also adds an entry for a template whose kind is missing from StationeryTypes, so
    // such templates are counted and checked too.
    for (const TemplateRow& row : templates())
        defaults[row.kind] += row.isDefault ? 1 : 0;
    for (const auto& [kind, count] : defaults)
        EXPECT_EQ(count, 1) << "kind " << kind;
}

// The party setup copies the default template of each fitting kind, document and all.
TEST_F(SeededTemplates, ANewPartyStartsWithACopyOfEachFittingDefault)
{
    ASSERT_TRUE(db->exec(QStringLiteral("INSERT INTO Parties (PartyName) VALUES ('Ceremony')")));
    // The new party's id is looked up by its unique test name, because the insert does not return
    // it.
    const qint64 party = db->value(QStringLiteral("SELECT PartyID FROM Parties WHERE PartyName = 'Ceremony'")).toLongLong();
    ASSERT_TRUE(events::writeDefaultSetups(*db, party, events::PartyKind::Primary));
    // Counts the default templates whose stationery type belongs to event type 0 or 1.
    const qint64 expected = db->value(QStringLiteral(
        "SELECT count(*) FROM StationeryTemplates t JOIN StationeryTypes k USING (StationeryTypeID) "
        "WHERE t.\"Default\" = -1 AND k.EventTypeID IN (0, 1)")).toLongLong();
    // Counts only setup rows of this party whose Document equals the referenced template's
    // Document, so a copy that changed the text is not counted.
    const qint64 copied = db->value(QStringLiteral(
        "SELECT count(*) FROM StationerySetup s JOIN StationeryTemplates t USING (TemplateID) "
        "WHERE s.PartyID = :party AND s.Document = t.Document"), {{QStringLiteral(":party"), party}}).toLongLong();
    // A lower bound, so the equality below cannot pass with both counts at zero.
    EXPECT_GE(expected, 10);
    EXPECT_EQ(copied, expected);
}

} // namespace
