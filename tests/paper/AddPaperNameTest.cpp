/*
 * Tests the dialog that adds a named envelope, label or stationery piece to party 7, checked
 * against the database that the paper fixture provides. add() registers the steps to run once the
 * dialog shows, then calls Add, which returns the accepted name, or an empty string on cancel. The
 * tests cover each kind's captions and list, when OK is enabled, which type and setup rows a name
 * adds, and how long a name may be.
 */
#include "PaperTestSupport.h"

#include "paper/frmAddPaperName.h"

#include <QComboBox>
#include <QLabel>

namespace {

using namespace papertest;

class AddPaperNameTest : public PaperFixture {
protected:
    // These rows give the party one envelope and one stationery piece. The tests can then check
    // that names the party already has are left out of the list and add no rows.
    AddPaperNameTest()
    {
        // The party has the invitation envelope and the place cards already.
        exec(QStringLiteral("INSERT INTO EnvelopeSetup (PartyID, EnvelopeTypeID) VALUES (7, 1)"));
        exec(QStringLiteral("INSERT INTO StationerySetup (PartyID, StationeryTypeID) VALUES (7, 7)"));
    }

    // The steps are registered before Add is called, because Add does not return until the dialog
    // closes.
    QString add(qint32 kind, const std::function<void(QDialog&)>& steps)
    {
        whenShown(steps);
        frmAddPaperName dialog;
        return dialog.Add(PartyId, kind);
    }

    static QComboBox* namesOf(QDialog& d) { return control<QComboBox>(d, QStringLiteral("cboPaperNames")); }
};

// Kinds 0 and 1 both open the envelope form. The list must start with the given name, be sorted
// without regard to case, and leave out the two names the party has.
TEST_F(AddPaperNameTest, EachKindHasItsCaptionsAndOffersTheNamesThePartyLacksSorted)
{
    struct Case {
        qint32 kind;
        const char* title;
        const char* caption;
        const char* first;
    };
    const Case cases[] = {
        {0, "Add an Envelope Name", "Envelope Name:", "Announcement Envelope"},
        {1, "Add an Envelope Name", "Envelope Name:", "Announcement Envelope"},
        {2, "Add a Label Name", "Label Name:", "Announcement Labels"},
        {8, "Add a Stationery Name", "Stationery Name:", "Announcements"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        QStringList offered;
        add(c.kind, [&](QDialog& d) {
            EXPECT_EQ(d.windowTitle(), QLatin1String(c.title));
            EXPECT_EQ(control<QLabel>(d, QStringLiteral("lblCaption"))->text(), QLatin1String(c.caption));
            for (int i = 0; i < namesOf(d)->count(); ++i)
                offered << namesOf(d)->itemText(i);
            cancelOf(d)->click();
        });
        ASSERT_FALSE(offered.isEmpty());
        EXPECT_EQ(offered.front(), QLatin1String(c.first));
        QStringList sorted = offered;
        // Sorts a copy without regard to case; the copy equals the original only if the offered
        // order was already sorted.
        std::sort(sorted.begin(), sorted.end(), [](const QString& a, const QString& b) {
            return QString::compare(a, b, Qt::CaseInsensitive) < 0;
        });
        EXPECT_EQ(offered, sorted);
        EXPECT_FALSE(offered.contains(QStringLiteral("Invitation Envelope")));
        EXPECT_FALSE(offered.contains(QStringLiteral("Place Cards")));
    }
}

TEST_F(AddPaperNameTest, BlanksKeepOkDisabledAndCancelAddsNothing)
{
    const QStringList before = paperRows();
    const QString added = add(1, [](QDialog& d) {
        EXPECT_FALSE(okOf(d)->isEnabled());
        namesOf(d)->setEditText(QStringLiteral("   "));
        EXPECT_FALSE(okOf(d)->isEnabled());
        namesOf(d)->setEditText(QStringLiteral(" x "));
        EXPECT_TRUE(okOf(d)->isEnabled());
        cancelOf(d)->click();
    });
    EXPECT_EQ(added, QString());
    EXPECT_EQ(paperRows(), before);
}

// A listed name adds only the setup row, and a new name also adds the type. A name the party
// already has, matched without regard to case, adds nothing. Add still returns the text as typed,
// trimmed.
TEST_F(AddPaperNameTest, ANameAddsTheTypeWhenNewAndThePieceWhenThePartyLacksIt)
{
    struct Case {
        const char* name;
        qint32 kind;
        const char* typed;
        const char* returned;
        int typesAdded;
        int piecesAdded;
    };
    const Case cases[] = {
        {"a listed name: the piece only", 1, "Inner Envelope", "Inner Envelope", 0, 1},
        {"a new name: the type and the piece", 2, "  Bottle Labels ", "Bottle Labels", 1, 1},
        {"a name the party has: nothing", 1, "Invitation Envelope", "Invitation Envelope", 0, 0},
        {"found without regard to case", 8, "place cards", "place cards", 0, 0},
        {"another case of a name the party lacks", 8, "reception cards", "reception cards", 0, 1},
        {"quotes and apostrophes as typed", 8, "Mum's \"Big\" Day", "Mum's \"Big\" Day", 1, 1},
        {"kind 0 names an envelope", 0, "Wedding Favors", "Wedding Favors", 1, 1},
    };
    // The cases run in turn on one database, so row counts are taken before each add and compared
    // after it.
    const auto count = [this](const char* table) {
        return db->value(QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(table))).toInt();
    };
    const char* typeTables[] = {"EnvelopeTypes", "LabelTypes", "StationeryTypes"};
    const char* setupTables[] = {"EnvelopeSetup", "LabelSetup", "StationerySetup"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Kind 2 maps to the label tables, kind 8 to stationery, and any other kind, here 0 or 1,
        // to envelopes.
        const int table = c.kind == 2 ? 1 : (c.kind == 8 ? 2 : 0);
        const int types = count(typeTables[table]);
        const int pieces = count(setupTables[table]);
        const QString added = add(c.kind, [&](QDialog& d) {
            namesOf(d)->setEditText(QString::fromUtf8(c.typed));
            okOf(d)->click();
        });
        EXPECT_EQ(added, QString::fromUtf8(c.returned));
        EXPECT_EQ(count(typeTables[table]) - types, c.typesAdded);
        EXPECT_EQ(count(setupTables[table]) - pieces, c.piecesAdded);
        EXPECT_TRUE(dialogs.messages.empty()) << qPrintable(dialogs.lastText());
    }
    // The quoted name must be stored once, exactly as typed. The second query doubles the
    // apostrophe inside its SQL literal.
    EXPECT_EQ(db->value(QStringLiteral("SELECT count(*) FROM StationeryTypes WHERE Description = :d"),
                        {{QStringLiteral(":d"), QStringLiteral("Mum's \"Big\" Day")}})
                  .toInt(),
              1);
    EXPECT_EQ(rows(QStringLiteral("SELECT count(*) FROM StationerySetup s JOIN StationeryTypes t "
                                  "ON t.StationeryTypeID = s.StationeryTypeID "
                                  "WHERE s.PartyID = 7 AND t.Description = 'Mum''s \"Big\" Day'")),
              QStringList{QStringLiteral("1")});
}

TEST_F(AddPaperNameTest, PickingFromTheListAddsThePiece)
{
    const QString added = add(2, [](QDialog& d) {
        namesOf(d)->setCurrentIndex(namesOf(d)->findText(QStringLiteral("Name Badges")));
        EXPECT_TRUE(okOf(d)->isEnabled());
        okOf(d)->click();
    });
    EXPECT_EQ(added, QStringLiteral("Name Badges"));
    // Party 7 has no label rows at the start, so the only LabelSetup row afterwards is the one
    // added, holding the id of the picked type.
    EXPECT_EQ(rows(QStringLiteral("SELECT LabelTypeID FROM LabelSetup WHERE PartyID = 7")), QStringList{QStringLiteral("5")});
}

// A name takes what the type tables hold: 300 characters typed become 255, stored without a word
// from the database.
TEST_F(AddPaperNameTest, ANameTakesWhatItsColumnHolds)
{
    for (const qint32 kind : {1, 2, 8}) {
        SCOPED_TRACE(kind);
        const QString typed(300, QLatin1Char('x'));
        const QString added = add(kind, [&](QDialog& d) {
            // keyClicks types into the focused line edit one key at a time, so the text arrives as
            // a user's typing would.
            namesOf(d)->lineEdit()->setFocus();
            QTest::keyClicks(namesOf(d)->lineEdit(), typed);
            okOf(d)->click();
        });
        EXPECT_EQ(added, typed.left(255));
        EXPECT_TRUE(dialogs.messages.empty()) << qPrintable(dialogs.lastText());
    }
}

} // namespace
