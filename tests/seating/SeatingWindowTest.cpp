/*
 * Window tests for the seating screen, run against a test database. Each test writes an event with
 * a reception and a rehearsal dinner, adds families, invitations and tables through SQL, then
 * opens frmTablesAssign. It drives the window through its drop, table and party methods, through
 * mouse and drag events, and through the grid's cell editors. Results are read back from the two
 * trees' models, the tables grid, the total boxes, the messages recorded by ScriptedDialogs, and
 * the Invitees and Tables rows. Seat changes show in the trees at once but reach the database only
 * after a party switch or a close, so tests do one of these before reading stored rows.
 */
#include "platform/DialogSeam.h"
#include "platform/Edition.h"
#include "platform/GridHelper.h"
#include "seating/SeatingTree.h"
#include "seating/frmTablesAssign.h"
#include "support/RecordingHost.h"
#include "support/TestDatabase.h"
#include "support/WindowControls.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace seating;
using platform::MsgIcon;

namespace {

// The defaults of -1 tell a missing Invitees row apart from a stored unseated guest, which reads
// {0, 0}.
struct Stored {
    int table = -1;
    int seat = -1;
    bool operator==(const Stored&) const = default;
};

// gtest prints Stored values through this in failure messages.
void PrintTo(const Stored& s, std::ostream* os) { *os << "{" << s.table << ", " << s.seat << "}"; }

// A wedding with the parties "Reception" and "Rehearsal Dinner"; each test adds its families,
// invitations and tables, then opens the window on the reception.
class SeatingWindowTest : public ::testing::Test {
protected:
    SeatingWindowTest()
    {
        run("INSERT INTO Events (EventTypeID, EventType, EventName) VALUES (1, 'Wedding', 'Test Wedding')");
        eventId = static_cast<qint32>(db->lastInsertId());
        // The reception is the primary party and the one the window loads on opening.
        run("INSERT INTO Parties (EventID, PartyName, PrimaryFlag) VALUES (:e, 'Reception', 1)", {{":e", eventId}});
        reception = static_cast<qint32>(db->lastInsertId());
        run("INSERT INTO Parties (EventID, PartyName) VALUES (:e, 'Rehearsal Dinner')", {{":e", eventId}});
        dinner = static_cast<qint32>(db->lastInsertId());
        host.currentParty = QStringLiteral("Reception");
    }

    // The window is closed while the database member still exists, since closing can store seats.
    ~SeatingWindowTest() override
    {
        if (window)
            window->close();
    }

    void run(const char* sql, const SqlParams& params = {}) const
    {
        const DbResult r = db->exec(QString::fromUtf8(sql), params);
        // ASSERT_TRUE ends only this helper on a failed statement, but the failure, with its SQL
        // and message, still fails the test.
        ASSERT_TRUE(r) << sql << ": " << r.message().toStdString();
    }

    qint32 addFamily(const QVariant& category = QVariant())
    {
        // A family is a GroupIDs row. The category defaults to a null QVariant, and such a family
        // shows as the empty entry in the highlight list.
        run("INSERT INTO GroupIDs (Category) VALUES (:c)", {{":c", category}});
        return static_cast<qint32>(db->lastInsertId());
    }

    // Type 0 primary, 1 partner, 2 child. Invited to the reception, attending, at table and seat.
    qint32 guest(qint32 family, int type, const char* first, const char* last, int table = 0, int seat = 0,
                 qint32 party = 0)
    {
        // Children get age 5 and everyone else 30, and every invitation is marked Attending -1.
        // Table and seat 0 leave the guest unseated.
        run("INSERT INTO GuestNames (GroupID, \"Type\", GFName, GLName, Age) VALUES (:g, :t, :f, :l, :a)",
            {{":g", family}, {":t", type}, {":f", first}, {":l", last}, {":a", type == 2 ? 5 : 30}});
        const auto id = static_cast<qint32>(db->lastInsertId());
        run("INSERT INTO Invitees (PartyID, GuestID, Attending, TableID, Seat) VALUES (:p, :g, -1, :t, :s)",
            {{":p", party ? party : reception}, {":g", id}, {":t", table}, {":s", seat}});
        return id;
    }

    void table(qint32 tableId, int seats, qint32 party = 0)
    {
        // Names are zero-padded to two digits, so table 1 is "Table 01", the same form addTable
        // gives.
        run("INSERT INTO Tables (PartyID, TableID, TableName, NumSeats) VALUES (:p, :t, :n, :s)",
            {{":p", party ? party : reception},
             {":t", tableId},
             {":n", QStringLiteral("Table %1").arg(tableId, 2, 10, QLatin1Char('0'))},
             {":s", seats}});
    }

    void open()
    {
        // The event is set before Load. The window is then sized and shown so that mouse positions
        // and visualRect land on real nodes.
        window = std::make_unique<frmTablesAssign>();
        window->setEventID(eventId);
        window->Load();
        window->resize(1024, 720);
        window->show();
    }

    template <typename T>
    T* control(const QString& name) const
    {
        return testsupport::control<T>(*window, name);
    }
    // The trees are views over models of their own; their nodes are read through the model.
    static QModelIndex child(const SeatingTree* view, const QModelIndex& parent, int row)
    {
        return view->model()->index(row, 0, parent);
    }
    SeatingTree* tree(int index) const { return control<SeatingTree>(QStringLiteral("tvwGuests(%1)").arg(index)); }
    SeatingTree* waiting() const { return tree(0); }
    SeatingTree* seated() const { return tree(1); }
    QTableWidget* grid() const { return control<QTableWidget>(QStringLiteral("vsfTables")); }
    QString box(const char* name) const { return control<QLineEdit>(QString::fromLatin1(name))->text(); }
    QStringList totals() const { return {box("txtNumTables"), box("txtNumSeats"), box("txtNumAvailableSeats")}; }
    QString text(SeatingTree* view, const QString& key) const
    {
        // A missing node reads as "<missing KEY>", so a failed comparison names the key instead of
        // reading an invalid index.
        const QModelIndex node = view->node(key);
        return node.isValid() ? node.data().toString() : QStringLiteral("<missing %1>").arg(key);
    }
    // Root captions carry counts, such as "Un-Seated Guests (3)".
    QStringList captions() const { return {waiting()->root().data().toString(), seated()->root().data().toString()}; }

    // The unseated tree as "family: guest, guest" lines, in tree order.
    QStringList families() const
    {
        QStringList lines;
        const QModelIndex root = waiting()->root();
        for (int i = 0; i < waiting()->childCount(root); ++i) {
            const QModelIndex family = child(waiting(), root, i);
            QStringList names;
            for (int j = 0; j < waiting()->childCount(family); ++j)
                names << child(waiting(), family, j).data().toString();
            // Each line is the family text, a colon, then its guests joined by commas, for example
            // "Adams, Ann: Ann Adams".
            lines << family.data().toString() + QStringLiteral(": ") + names.join(QStringLiteral(", "));
        }
        return lines;
    }

    static QStringList boldKeys(SeatingTree* view)
    {
        QStringList keys;
        // Walks every node depth-first and collects the keys whose font is bold. The list is
        // sorted so that tests compare sets whatever the tree order.
        std::function<void(const QModelIndex&)> walk = [&](const QModelIndex& node) {
            if (node.data(Qt::FontRole).value<QFont>().bold())
                keys << SeatingTree::keyOf(node);
            for (int i = 0; i < view->childCount(node); ++i)
                walk(child(view, node, i));
        };
        walk(view->root());
        keys.sort();
        return keys;
    }

    void choose(const QString& party)
    {
        QComboBox* parties = control<QComboBox>(QStringLiteral("cboParties"));
        const int index = parties->findText(party);
        ASSERT_GE(index, 0) << party.toStdString();
        // setCurrentIndex does not emit activated, which QComboBox sends only for user choices, so
        // the signal is emitted by hand to make the window switch parties.
        parties->setCurrentIndex(index);
        emit parties->activated(index);
    }

    void highlight(const QString& entry)
    {
        QComboBox* box = control<QComboBox>(QStringLiteral("cboHighlight"));
        // Exact, case-sensitive matching is needed because "Friends" and "friends" are separate
        // entries. Unlike choose, this sends no activated signal.
        const int index = box->findText(entry, Qt::MatchExactly | Qt::MatchCaseSensitive);
        ASSERT_GE(index, 0) << entry.toStdString();
        box->setCurrentIndex(index);
    }

    Stored stored(qint32 guestId, qint32 party = 0) const
    {
        // Reads the reception's row unless another party is given; when there is no row, the
        // result is Stored{} with -1 and -1.
        const auto read = db->readRow(QStringLiteral("SELECT TableID, Seat FROM Invitees WHERE PartyID = :p AND GuestID = :g"),
                                      {{QStringLiteral(":p"), party ? party : reception}, {QStringLiteral(":g"), guestId}},
                                      [](const QSqlQuery& row) { return Stored{row.value(0).toInt(), row.value(1).toInt()}; });
        return read.row.value_or(Stored{});
    }

    int currentTableRow() const { return grid()->currentRow(); }
    QString cell(int row, int column) const
    {
        // A cell without an item reads as empty text.
        const QTableWidgetItem* item = grid()->item(row, column);
        return item ? item->text() : QString();
    }

    // folder is declared before db, which connects through it, so it is built first and destroyed
    // last.
    TestProgramFolder folder;
    std::unique_ptr<CDBConnection> db = folder.connect();
    RecordingHost host;
    // Message boxes are recorded here instead of being shown, and are answered from its answers
    // queue.
    platform::ScriptedDialogs dialogs;
    qint64 eventId = 0;
    qint32 reception = 0;
    qint32 dinner = 0;
    std::unique_ptr<frmTablesAssign> window;
};

TEST_F(SeatingWindowTest, SwitchingPartiesStoresTheLeftPartyAndShowsItAsLeftOnReturn)
{
    table(1, 4);
    table(1, 2, dinner);
    const qint32 john = guest(addFamily(), 0, "John", "Smith");
    const qint32 mary = guest(addFamily(), 0, "Mary", "Brown", 1, 1, dinner);
    open();
    EXPECT_EQ(window->loadedParty(), reception);

    // The drop shows in the tree with a space after the seat number, but nothing is written yet.
    window->dropNode(Tree::Unseated, guestKey(john), Tree::Seated, seatKey(1, 2));
    EXPECT_EQ(text(seated(), seatKey(1, 2)), QStringLiteral("02: John Smith"));
    EXPECT_EQ(stored(john), (Stored{0, 0}));

    // Leaving the reception stores John's seat and the reception's one table, then loads the
    // dinner, whose table 1 has only two seats.
    choose(QStringLiteral("Rehearsal Dinner"));
    EXPECT_EQ(host.currentParty, QStringLiteral("Rehearsal Dinner"));
    EXPECT_EQ(stored(john), (Stored{1, 2}));
    EXPECT_EQ(db->value(QStringLiteral("SELECT count(*) FROM Tables WHERE PartyID = :p"), {{QStringLiteral(":p"), reception}})
                  .toInt(),
              1);
    EXPECT_EQ(text(seated(), seatKey(1, 1)), QStringLiteral("01:Mary Brown"));
    EXPECT_FALSE(seated()->node(seatKey(1, 3)).isValid());
    EXPECT_EQ(stored(mary, dinner), (Stored{1, 1}));

    // Reloaded from the database, the seat text has no space after the colon.
    choose(QStringLiteral("Reception"));
    EXPECT_EQ(text(seated(), seatKey(1, 2)), QStringLiteral("02:John Smith"));
    EXPECT_EQ(captions(), (QStringList{"Un-Seated Guests (0)", "Seated Guests (1)"}));
    EXPECT_TRUE(dialogs.messages.empty()) << dialogs.lastText().toStdString();
}

TEST_F(SeatingWindowTest, AFamilyWhosePrimaryIsSeatedIsListedUnderItsFamiliesListEntry)
{
    table(1, 4);
    const qint32 family = addFamily();
    // John, the primary, is seated, while his child and partner wait under a family entry. That
    // entry's text is built from the primary's and the partner's names even though John is not in
    // the unseated tree.
    guest(family, 0, "John", "Smith", 1, 1);
    guest(family, 2, "Tom", "Smith");
    guest(family, 1, "Mary", "Jones");
    const qint32 other = addFamily();
    guest(other, 0, "Ann", "Adams");
    open();

    // Families sort by their text, and within the Smiths the partner Mary is listed before the
    // child Tom.
    EXPECT_EQ(families(), (QStringList{"Adams, Ann: Ann Adams", "Smith, John and Mary Jones: Mary Jones, Tom Smith"}));
    EXPECT_EQ(text(seated(), seatKey(1, 1)), QStringLiteral("01:John Smith"));
    EXPECT_EQ(text(seated(), seatKey(1, 2)), QStringLiteral("02:"));
    EXPECT_TRUE(waiting()->isExpanded(waiting()->node(familyKey(family))));
    EXPECT_TRUE(seated()->isExpanded(seated()->node(tableKey(1))));
    EXPECT_EQ(box("txtNumGuests"), QStringLiteral("4"));
    EXPECT_EQ(captions(), (QStringList{"Un-Seated Guests (3)", "Seated Guests (1)"}));
    // The totals are tables, seats and free seats: one table of four with John on one seat gives
    // 1, 4 and 3. Grid column 3 holds the same free count, and column 0 marks the current row with
    // ">".
    EXPECT_EQ(totals(), (QStringList{"1", "4", "3"}));
    EXPECT_EQ(cell(0, 3), QStringLiteral("3"));
    EXPECT_EQ(currentTableRow(), 0);
    EXPECT_EQ(cell(0, 0), QStringLiteral(">"));
}

TEST_F(SeatingWindowTest, APartyWithoutTablesShowsAnEmptyGridAndEveryGuestWaiting)
{
    guest(addFamily(), 0, "John", "Smith");
    guest(addFamily(), 0, "Ann", "Adams");
    open();

    EXPECT_EQ(grid()->rowCount(), 0);
    EXPECT_EQ(totals(), (QStringList{"0", "0", "0"}));
    EXPECT_EQ(captions(), (QStringList{"Un-Seated Guests (2)", "Seated Guests (0)"}));
    EXPECT_EQ(seated()->childCount(seated()->root()), 0);

    // Deleting with no table rows must leave the grid empty without failing.
    window->DeleteTable();
    EXPECT_EQ(grid()->rowCount(), 0);
}

TEST_F(SeatingWindowTest, HighlightBoldsTheCategorysNodesInItsExactLetterCase)
{
    table(1, 4);
    const qint32 upper = addFamily(QStringLiteral("Friends"));
    const qint32 upperSeated = guest(upper, 0, "John", "Smith", 1, 2);
    const qint32 upperWaiting = guest(upper, 1, "Mary", "Smith");
    const qint32 lower = addFamily(QStringLiteral("friends"));
    const qint32 lowerWaiting = guest(lower, 0, "Ann", "Adams");
    const qint32 none = addFamily();
    guest(none, 0, "Carl", "Cole", 1, 3);
    open();
    Q_UNUSED(upperSeated);

    // The list holds each category once in its own letter case, an empty entry for the family
    // without a category, and "Highlight Off" last, which starts selected.
    QComboBox* box = control<QComboBox>(QStringLiteral("cboHighlight"));
    QStringList entries;
    for (int i = 0; i < box->count(); ++i)
        entries << box->itemText(i);
    EXPECT_EQ(entries.size(), 4);
    EXPECT_TRUE(entries.contains(QStringLiteral("Friends")) && entries.contains(QStringLiteral("friends"))
                && entries.contains(QString()));
    EXPECT_EQ(entries.last(), QStringLiteral("Highlight Off"));
    EXPECT_EQ(box->currentText(), QStringLiteral("Highlight Off"));

    highlight(QStringLiteral("Friends"));
    // "Friends" bolds the family and its waiting member in the unseated tree, and John's seat with
    // its table in the seated tree.
    EXPECT_EQ(boldKeys(waiting()), (QStringList{familyKey(upper), guestKey(upperWaiting)}));
    EXPECT_EQ(boldKeys(seated()), (QStringList{tableKey(1), seatKey(1, 2)}));

    highlight(QStringLiteral("friends"));
    EXPECT_EQ(boldKeys(waiting()), (QStringList{familyKey(lower), guestKey(lowerWaiting)}));
    EXPECT_TRUE(boldKeys(seated()).isEmpty());

    // The empty entry bolds the seat and table of Carl, whose family has no category.
    highlight(QString());
    EXPECT_TRUE(boldKeys(waiting()).isEmpty());
    EXPECT_EQ(boldKeys(seated()), (QStringList{tableKey(1), seatKey(1, 3)}));

    highlight(QStringLiteral("Highlight Off"));
    EXPECT_TRUE(boldKeys(waiting()).isEmpty());
    EXPECT_TRUE(boldKeys(seated()).isEmpty());
}

// Every seat's text, in tree order.
QStringList seatTexts(SeatingTree* view)
{
    QStringList texts;
    const QModelIndex root = view->root();
    for (int i = 0; i < view->childCount(root); ++i) {
        // Tables are the root's children and seats are theirs, so two levels cover every seat.
        const QModelIndex table = view->model()->index(i, 0, root);
        for (int j = 0; j < view->childCount(table); ++j)
            texts << view->model()->index(j, 0, table).data().toString();
    }
    return texts;
}

TEST_F(SeatingWindowTest, AFamilyDroppedOnATableTakesItsFreeSeatsInOrder)
{
    table(1, 6);
    const qint32 others = addFamily();
    guest(others, 0, "Ann", "Adams", 1, 1);
    guest(others, 1, "Bill", "Adams", 1, 3);
    const qint32 family = addFamily();
    const qint32 primary = guest(family, 0, "John", "Smith");
    const qint32 partner = guest(family, 1, "Mary", "Smith");
    const qint32 child = guest(family, 2, "Tom", "Smith");
    open();

    // Ann on seat 1 and Bill on seat 3 leave seats 2, 4, 5 and 6 free. John, Mary and Tom take 2,
    // 4 and 5 in family order, and the emptied family node goes away.
    window->dropNode(Tree::Unseated, familyKey(family), Tree::Seated, tableKey(1));
    EXPECT_FALSE(waiting()->node(familyKey(family)).isValid());
    EXPECT_EQ(seatTexts(seated()), (QStringList{"01:Ann Adams", "02:John Smith", "03:Bill Adams", "04:Mary Smith",
                                                "05:Tom Smith", "06:"}));
    EXPECT_EQ(captions(), (QStringList{"Un-Seated Guests (0)", "Seated Guests (5)"}));
    EXPECT_EQ(totals(), (QStringList{"1", "6", "1"}));
    EXPECT_EQ(cell(0, 3), QStringLiteral("1"));

    // Switching party writes the new seats.
    choose(QStringLiteral("Rehearsal Dinner"));
    EXPECT_EQ(stored(primary), (Stored{1, 2}));
    EXPECT_EQ(stored(partner), (Stored{1, 4}));
    EXPECT_EQ(stored(child), (Stored{1, 5}));
}

TEST_F(SeatingWindowTest, RefusedDropsShowTheirMessageAndChangeNothing)
{
    // Table 1's only seat is Ann's and table 2 has one free seat, so one guest would fit table 2
    // but the two Smiths do not.
    table(1, 1);
    guest(addFamily(), 0, "Ann", "Adams", 1, 1);
    const qint32 family = addFamily();
    const qint32 john = guest(family, 0, "John", "Smith");
    guest(family, 1, "Mary", "Smith");
    table(2, 1);
    open();
    const QStringList waitingBefore = families();
    const QStringList seatsBefore = seatTexts(seated());
    const QStringList captionsBefore = captions();
    const QStringList totalsBefore = totals();

    struct Case {
        Tree source;
        QString dragged;
        QString onto;
        const char* text;
        MsgIcon icon;
        QString title;
    };
    // Refusals for a taken seat or a wrong target carry no icon and the application name as title,
    // while no-seat refusals carry an exclamation icon and the product name.
    const QString appTitle = QCoreApplication::applicationName();
    const Case cases[] = {
        {Tree::Unseated, guestKey(john), RootKey, "You can not seat a guest here!", MsgIcon::None, appTitle},
        {Tree::Unseated, guestKey(john), tableKey(1), "No seats are available at this table!", MsgIcon::Exclamation, edition::productName()},
        {Tree::Unseated, familyKey(family), tableKey(2), "No seats are available at this table!", MsgIcon::Exclamation, edition::productName()},
        {Tree::Unseated, guestKey(john), seatKey(1, 1), "This seat is already taken!", MsgIcon::None, appTitle},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Each drop must add exactly one message and leave the trees, captions and totals as they
        // were.
        dialogs.messages.clear();
        window->dropNode(c.source, c.dragged, Tree::Seated, c.onto);
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(dialogs.messages[0].text, QString::fromUtf8(c.text));
        EXPECT_EQ(dialogs.messages[0].icon, c.icon);
        EXPECT_EQ(dialogs.messages[0].title, c.title);
        EXPECT_EQ(families(), waitingBefore);
        EXPECT_EQ(seatTexts(seated()), seatsBefore);
        EXPECT_EQ(captions(), captionsBefore);
        EXPECT_EQ(totals(), totalsBefore);
    }
}

TEST_F(SeatingWindowTest, SwapMoveAndUnseatShowInTheTreesAndTheHighlightFollows)
{
    table(1, 2);
    table(2, 3);
    const qint32 ann = guest(addFamily(), 0, "Ann", "Adams", 1, 1);
    const qint32 bob = guest(addFamily(), 0, "Bob", "Brown", 2, 1);
    const qint32 smiths = addFamily(QStringLiteral("Family"));
    const qint32 john = guest(smiths, 0, "John", "Smith", 2, 3);
    guest(smiths, 1, "Mary", "Smith");
    open();
    highlight(QStringLiteral("Family"));

    // Ann on seat 1 of table 1 and Bob on seat 1 of table 2 trade places.
    window->dropNode(Tree::Seated, seatKey(1, 1), Tree::Seated, seatKey(2, 1));
    EXPECT_EQ(seatTexts(seated()), (QStringList{"01:Bob Brown", "02:", "01:Ann Adams", "02:", "03:John Smith"}));

    // John, dropped on his own table, moves from seat 3 to the first free seat, 2, and the
    // "Family" highlight follows him to the new seat.
    window->dropNode(Tree::Seated, seatKey(2, 3), Tree::Seated, tableKey(2));
    EXPECT_EQ(seatTexts(seated()), (QStringList{"01:Bob Brown", "02:", "01:Ann Adams", "02:John Smith", "03:"}));
    EXPECT_EQ(boldKeys(seated()), (QStringList{tableKey(2), seatKey(2, 2)}));

    // Once unseated, John is listed after Mary under the family and the highlight moves with him
    // to the unseated tree. Mary's key is built as john + 1, the name row inserted next.
    window->dropNode(Tree::Seated, seatKey(2, 2), Tree::Unseated, RootKey);
    EXPECT_EQ(families(), (QStringList{"Smith, John and Mary: Mary Smith, John Smith"}));
    EXPECT_EQ(text(seated(), seatKey(2, 2)), QStringLiteral("02:"));
    EXPECT_EQ(captions(), (QStringList{"Un-Seated Guests (2)", "Seated Guests (2)"}));
    // Table 2 has three seats with only Ann left on it, so two are free.
    EXPECT_EQ(cell(1, 3), QStringLiteral("2"));
    EXPECT_TRUE(boldKeys(seated()).isEmpty());
    EXPECT_EQ(boldKeys(waiting()), (QStringList{familyKey(smiths), guestKey(john), QStringLiteral("GST%1").arg(john + 1)}));

    // Closing stores the swap and the unseat.
    window->close();
    EXPECT_EQ(stored(ann), (Stored{2, 1}));
    EXPECT_EQ(stored(bob), (Stored{1, 1}));
    EXPECT_EQ(stored(john), (Stored{0, 0}));
}

// A guest unseated into a new family sorts it among the others: each family keeps whether it is
// open, and the tree keeps its current node, whatever rows they moved to.
TEST_F(SeatingWindowTest, AFamilySortedInAmongTheWaitingKeepsTheOthersOpenStateAndTheCurrentNode)
{
    table(1, 2);
    const qint32 adams = addFamily();
    guest(adams, 0, "Ann", "Adams");
    const qint32 youngs = addFamily();
    guest(youngs, 0, "Yan", "Young");
    const qint32 browns = addFamily();
    guest(browns, 0, "Bob", "Brown", 1, 1);
    open();
    // Adams starts collapsed and Young starts current. Bob's new family then sorts between them,
    // which moves Young down a row.
    waiting()->collapse(waiting()->node(familyKey(adams)));
    waiting()->setCurrentIndex(waiting()->node(familyKey(youngs)));

    window->dropNode(Tree::Seated, seatKey(1, 1), Tree::Unseated, RootKey);
    EXPECT_EQ(families(), (QStringList{"Adams, Ann: Ann Adams", "Brown, Bob: Bob Brown", "Young, Yan: Yan Young"}));
    struct Case {
        qint32 family;
        bool open;
    };
    for (const Case c : {Case{adams, false}, Case{browns, true}, Case{youngs, true}}) {
        SCOPED_TRACE(c.family);
        EXPECT_EQ(waiting()->isExpanded(waiting()->node(familyKey(c.family))), c.open);
    }
    EXPECT_EQ(waiting()->currentIndex(), waiting()->node(familyKey(youngs)));
}

TEST_F(SeatingWindowTest, AddingATableToAPartyWithoutTables)
{
    guest(addFamily(), 0, "John", "Smith");
    open();

    // With no tables, the added table is number 1 with one seat. It becomes the current row and
    // appears in the seated tree with its one empty seat.
    window->AddTable();
    ASSERT_EQ(grid()->rowCount(), 1);
    EXPECT_EQ(cell(0, 1), QStringLiteral("Table 01"));
    EXPECT_EQ(cell(0, 2), QStringLiteral("1"));
    EXPECT_EQ(currentTableRow(), 0);
    EXPECT_EQ(cell(0, 0), QStringLiteral(">"));
    EXPECT_EQ(totals(), (QStringList{"1", "1", "1"}));
    EXPECT_EQ(captions(), (QStringList{"Un-Seated Guests (1)", "Seated Guests (0)"}));
    EXPECT_EQ(text(seated(), tableKey(1)), QStringLiteral("Table 01"));
    EXPECT_EQ(text(seated(), seatKey(1, 1)), QStringLiteral("01:"));

    // Only the reception gets a Tables row, written when the party is left; the dinner has none.
    choose(QStringLiteral("Rehearsal Dinner"));
    const auto rows = db->readRows(QStringLiteral("SELECT PartyID, TableID, TableName, NumSeats FROM Tables"), {},
                                   [](const QSqlQuery& row) {
                                       return QStringLiteral("%1 %2 %3 %4").arg(row.value(0).toInt()).arg(row.value(1).toInt())
                                           .arg(row.value(2).toString()).arg(row.value(3).toInt());
                                   });
    EXPECT_EQ(rows.rows, (std::vector<QString>{QStringLiteral("%1 1 Table 01 1").arg(reception)}));
}

TEST_F(SeatingWindowTest, AddingATableTakesTheFirstMissingNumber)
{
    for (qint32 n : {1, 2, 4})
        table(n, 2);
    open();

    // The new table fills the gap at 3 but is added as the last grid row and the last tree node,
    // not in number order. The seats add up to 2+2+2+1 = 7, all of them free.
    window->AddTable();
    ASSERT_EQ(grid()->rowCount(), 4);
    EXPECT_EQ(cell(3, 1), QStringLiteral("Table 03"));
    EXPECT_EQ(currentTableRow(), 3);
    const QModelIndex root = seated()->root();
    EXPECT_EQ(SeatingTree::keyOf(child(seated(), root, seated()->childCount(root) - 1)), tableKey(3));
    EXPECT_EQ(totals(), (QStringList{"4", "7", "7"}));
}

struct DeleteCase {
    const char* name;
    int tables;
    int row;     // deleted
    int current; // afterwards; -1 none
    qint32 currentTable;
};

// Lets gtest name each parameter by its case name.
void PrintTo(const DeleteCase& c, std::ostream* os) { *os << c.name; }

class DeleteTableTest : public SeatingWindowTest, public ::testing::WithParamInterface<DeleteCase> {};

TEST_P(DeleteTableTest, TheNextRowIsCurrentAndTheGuestsWaitUnderTheirFamilies)
{
    const DeleteCase& c = GetParam();
    // Tables are numbered from 1 in grid order, so the table on row r is number r + 1.
    for (qint32 n = 1; n <= c.tables; ++n)
        table(n, 6);
    const qint32 deleted = c.row + 1;
    const qint32 zeds = addFamily();
    // Zoe waits while her partner Zack sits on seat 2 and Bob on seat 5 of the table to be
    // deleted, so only Zoe is listed beforehand.
    guest(zeds, 0, "Zoe", "Zed");
    guest(zeds, 1, "Zack", "Zed", deleted, 2);
    guest(addFamily(), 0, "Bob", "Brown", deleted, 5);
    open();
    EXPECT_EQ(families(), (QStringList{"Zed, Zoe and Zack: Zoe Zed"}));

    grid()->setCurrentCell(c.row, 1);
    // Afterwards the current row and its column 4 show which table became current. Deleting the
    // first of three leaves table 2 on row 0; the middle one leaves table 1 on row 0; the last one
    // leaves table 2 on row 1; the only table leaves no current row.
    window->DeleteTable();
    EXPECT_EQ(grid()->rowCount(), c.tables - 1);
    EXPECT_EQ(currentTableRow(), c.current);
    if (c.current >= 0) {
        EXPECT_EQ(cell(c.current, 4), QString::number(c.currentTable));
        EXPECT_EQ(cell(c.current, 0), QStringLiteral(">"));
    }
    EXPECT_FALSE(seated()->node(tableKey(deleted)).isValid());
    // Both guests from the deleted table wait again under their families: Bob as a family of his
    // own, Zack after Zoe.
    EXPECT_EQ(families(), (QStringList{"Brown, Bob: Bob Brown", "Zed, Zoe and Zack: Zoe Zed, Zack Zed"}));
    EXPECT_EQ(captions(), (QStringList{"Un-Seated Guests (3)", "Seated Guests (0)"}));
    EXPECT_EQ(totals()[0], QString::number(c.tables - 1));
}

INSTANTIATE_TEST_SUITE_P(Rows, DeleteTableTest,
                         ::testing::Values(DeleteCase{"first", 3, 0, 0, 2}, DeleteCase{"middle", 3, 1, 0, 1},
                                           DeleteCase{"last", 3, 2, 1, 2}, DeleteCase{"only", 1, 0, -1, 0}));

class GridEditTest : public SeatingWindowTest {
protected:
    // The cell editor is a QLineEdit inside the grid's viewport, and only a visible one counts as
    // open.
    QLineEdit* openEditor() const
    {
        for (QLineEdit* edit : grid()->viewport()->findChildren<QLineEdit*>())
            if (edit->isVisibleTo(grid()))
                return edit;
        return nullptr;
    }

    // Types `typed` over the cell's text and presses Enter; the editor, when it stays open.
    QLineEdit* edit(int column, const QString& typed)
    {
        // The window is made active and the grid focused so the editor receives the keystrokes.
        QApplication::setActiveWindow(window.get());
        grid()->setFocus();
        grid()->setCurrentCell(0, column);
        grid()->editItem(grid()->item(0, column));
        QLineEdit* editor = openEditor();
        EXPECT_NE(editor, nullptr);
        if (!editor)
            return nullptr;
        // Select all and Backspace clear the old text before typing.
        editor->selectAll();
        QTest::keyClick(editor, Qt::Key_Backspace);
        QTest::keyClicks(editor, typed);
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents(); // the delegate commits after the key
        // An editor still open after Return means the value was refused.
        return openEditor();
    }

    void escape()
    {
        if (QWidget* editor = openEditor())
            QTest::keyClick(editor, Qt::Key_Escape);
        // Escape discards a refused edit, and events are processed so the editor is closed before
        // the next check.
        QCoreApplication::processEvents();
    }
};

TEST_F(GridEditTest, SeatCountTextsAreRoundedHalfToEvenAndBlankOnesRefused)
{
    table(1, 8);
    open();
    struct Case {
        const char* typed;
        int seats; // -1: refused
    };
    // Accepted texts round as seatCountFromText does. "a3" ends as 3, so the letter does not reach
    // the count. Blank and point-only texts keep the editor open with an exclamation message.
    const Case cases[] = {{"12", 12}, {".5", 0}, {".6", 1}, {"7.", 7}, {"", -1}, {".", -1}, {"a3", 3}};
    // Holds the last accepted count, which a refused edit leaves in place.
    int seats = 8;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        dialogs.messages.clear();
        QLineEdit* open = edit(2, QString::fromLatin1(c.typed));
        if (c.seats < 0) {
            ASSERT_NE(open, nullptr) << "a refused cell stays open";
            EXPECT_EQ(open->text(), QString::fromLatin1(c.typed));
            EXPECT_EQ(dialogs.lastText(), QStringLiteral("The number of seats can not be blank!"));
            ASSERT_FALSE(dialogs.messages.empty());
            EXPECT_EQ(dialogs.messages.back().icon, MsgIcon::Exclamation);
            escape();
        } else {
            EXPECT_EQ(open, nullptr);
            EXPECT_TRUE(dialogs.messages.empty());
            seats = c.seats;
        }
        EXPECT_EQ(cell(0, 2), QString::number(seats));
        EXPECT_EQ(seated()->childCount(seated()->node(tableKey(1))), seats);
        // With no guests every seat stays free, so the seat and free-seat totals match.
        EXPECT_EQ(totals(), (QStringList{"1", QString::number(seats), QString::number(seats)}));
    }
}

TEST_F(GridEditTest, LoweringSeatsUnseatsFromTheTopAndNamesAreStoredTrimmed)
{
    table(1, 8);
    const qint32 family = addFamily();
    // The family sits on seats 2, 6 and 8 of an eight-seat table.
    guest(family, 0, "Ann", "Adams", 1, 2);
    guest(family, 1, "Al", "Adams", 1, 6);
    guest(family, 2, "Amy", "Adams", 1, 8);
    open();

    // Five seats unseat Amy on seat 8 and then Al on seat 6, the order in which they are listed
    // under the family. Ann keeps seat 2, so four seats are free.
    EXPECT_EQ(edit(2, QStringLiteral("5")), nullptr);
    EXPECT_EQ(seatTexts(seated()), (QStringList{"01:", "02:Ann Adams", "03:", "04:", "05:"}));
    EXPECT_EQ(families(), (QStringList{"Adams, Ann and Al: Amy Adams, Al Adams"}));
    EXPECT_EQ(cell(0, 3), QStringLiteral("4"));
    EXPECT_EQ(captions(), (QStringList{"Un-Seated Guests (2)", "Seated Guests (1)"}));

    // Raising the count to 7 adds empty seats 06 and 07 after the first five.
    EXPECT_EQ(edit(2, QStringLiteral("7")), nullptr);
    EXPECT_EQ(seatTexts(seated()).mid(5), (QStringList{"06:", "07:"}));

    // Surrounding spaces are trimmed from the name. A name of only spaces is refused, and its
    // editor stays open until escaped.
    EXPECT_EQ(edit(1, QStringLiteral("  Head Table  ")), nullptr);
    EXPECT_EQ(text(seated(), tableKey(1)), QStringLiteral("Head Table"));
    QLineEdit* refused = edit(1, QStringLiteral("   "));
    ASSERT_NE(refused, nullptr);
    EXPECT_EQ(dialogs.lastText(), QStringLiteral("A table name can not be blank!"));
    escape();
    EXPECT_EQ(text(seated(), tableKey(1)), QStringLiteral("Head Table"));

    // Closing stores the trimmed name and the final count of 7.
    window->close();
    EXPECT_EQ(db->value(QStringLiteral("SELECT TableName || ' ' || NumSeats FROM Tables")).toString(),
              QStringLiteral("Head Table 7"));
}

// A long name grows its editor over the seats column; it is still checked as a name, and stops at
// what the column holds.
TEST_F(GridEditTest, ALongTableNameIsTakenAsANameUpToItsColumn)
{
    table(1, 8);
    open();
    EXPECT_EQ(edit(1, QString(30, QLatin1Char('W'))), nullptr);
    EXPECT_EQ(cell(0, 1), QString(30, QLatin1Char('W')));
    // Sixty letters are cut to fifty, in the cell and in the stored row, with no message.
    EXPECT_EQ(edit(1, QString(60, QLatin1Char('W'))), nullptr);
    EXPECT_EQ(cell(0, 1), QString(50, QLatin1Char('W')));
    EXPECT_TRUE(dialogs.messages.empty()) << dialogs.messageTexts().join(QLatin1Char('/')).toStdString();
    window->close();
    EXPECT_EQ(db->value(QStringLiteral("SELECT TableName FROM Tables")).toString(), QString(50, QLatin1Char('W')));
}

TEST_F(SeatingWindowTest, OnlyALeftDragOfAGuestOrFamilyStartsADrag)
{
    table(1, 2);
    const qint32 family = addFamily();
    guest(family, 0, "Ann", "Adams", 1, 1);
    guest(family, 1, "Al", "Adams");
    open();
    // runDrag is replaced so that a drag about to start is recorded from its mime data instead of
    // running. The lambda deletes the data it receives.
    QStringList started;
    for (SeatingTree* view : {waiting(), seated()})
        view->runDrag = [&started](SeatingTree&, QMimeData* data) {
            // The payload's lines are the tree number and the key; with newlines turned into
            // spaces this gives, for example, "1 TBL01SET01".
            started << QString::fromUtf8(data->data(SeatingTree::MimeType)).replace(QLatin1Char('\n'), QLatin1Char(' '));
            delete data;
        };
    // Presses at the node's centre, moves 30 pixels right and 4 down with the button held, then
    // releases.
    const auto pressAndMove = [](SeatingTree* view, const QString& key, Qt::MouseButton button) {
        const QModelIndex node = view->node(key);
        ASSERT_TRUE(node.isValid());
        const QPoint at = view->visualRect(node).center();
        const QPoint to = at + QPoint(30, 4);
        QMouseEvent press(QEvent::MouseButtonPress, at, view->viewport()->mapToGlobal(at), button, button, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &press);
        EXPECT_EQ(view->currentIndex(), node) << "a press selects the node";
        QMouseEvent move(QEvent::MouseMove, to, view->viewport()->mapToGlobal(to), Qt::NoButton, button, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &move);
        QMouseEvent release(QEvent::MouseButtonRelease, to, view->viewport()->mapToGlobal(to), button, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &release);
    };
    // A right-button drag, the roots, a table and the free seat 2 start nothing.
    pressAndMove(seated(), seatKey(1, 1), Qt::RightButton);
    pressAndMove(seated(), RootKey, Qt::LeftButton);
    pressAndMove(seated(), tableKey(1), Qt::LeftButton);
    pressAndMove(seated(), seatKey(1, 2), Qt::LeftButton);
    pressAndMove(waiting(), RootKey, Qt::LeftButton);
    EXPECT_TRUE(started.isEmpty()) << started.join(QLatin1Char(',')).toStdString();

    // A left-button drag of a taken seat and one of a family each start one drag, in that order.
    pressAndMove(seated(), seatKey(1, 1), Qt::LeftButton);
    pressAndMove(waiting(), familyKey(family), Qt::LeftButton);
    EXPECT_EQ(started, (QStringList{"1 TBL01SET01", QStringLiteral("0 GRP%1").arg(family)}));
}

TEST_F(SeatingWindowTest, ADropEventOnASeatSeatsTheDraggedGuest)
{
    table(1, 2);
    const qint32 john = guest(addFamily(), 0, "John", "Smith");
    open();
    const QModelIndex seat = seated()->node(seatKey(1, 2));
    ASSERT_TRUE(seat.isValid());
    const QPoint at = seated()->visualRect(seat).center();
    // The mime data is built as a drag from the unseated tree would build it. It stays owned by
    // the test, which deletes it after the drop.
    QMimeData* data = SeatingTree::dragData(Tree::Unseated, guestKey(john));
    // A drop goes to the widget the drag entered.
    QDragEnterEvent enter(at, Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(seated()->viewport(), &enter);
    QDragMoveEvent over(at, Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(seated()->viewport(), &over);
    // While the drag is over the seat, the tree marks the seat as the drop target; the mark is
    // cleared after the drop.
    EXPECT_EQ(seated()->dropHighlight(), seat);
    QDropEvent drop(QPointF(at), Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(seated()->viewport(), &drop);
    delete data;

    EXPECT_EQ(text(seated(), seatKey(1, 2)), QStringLiteral("02: John Smith"));
    // John was the only waiting guest, so the unseated root is left with no children.
    EXPECT_EQ(waiting()->childCount(waiting()->root()), 0);
    EXPECT_FALSE(seated()->dropHighlight().isValid());
    EXPECT_EQ(captions(), (QStringList{"Un-Seated Guests (0)", "Seated Guests (1)"}));
}

// Pressed on its seat, dragged with the left button and dropped below the last node of the unseated
// tree, where the pane is empty.
TEST_F(SeatingWindowTest, ASeatedGuestDroppedOnTheEmptyPartOfTheUnseatedPaneIsUnseated)
{
    table(1, 2);
    const qint32 ann = guest(addFamily(), 0, "Ann", "Adams", 1, 1);
    guest(addFamily(), 0, "Bob", "Brown");
    open();
    std::unique_ptr<QMimeData> dragged;
    // The captured mime data is kept alive in dragged for the drop events sent later.
    seated()->runDrag = [&dragged](SeatingTree&, QMimeData* data) { dragged.reset(data); };
    const QModelIndex seat = seated()->node(seatKey(1, 1));
    ASSERT_TRUE(seat.isValid());
    const QPoint from = seated()->visualRect(seat).center();
    const QPoint to = from + QPoint(30, 4);
    QMouseEvent press(QEvent::MouseButtonPress, from, seated()->viewport()->mapToGlobal(from), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(seated()->viewport(), &press);
    QMouseEvent move(QEvent::MouseMove, to, seated()->viewport()->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(seated()->viewport(), &move);
    ASSERT_NE(dragged, nullptr) << "the drag started";

    QWidget* pane = waiting()->viewport();
    // Descends through the last child of each expanded node to reach the lowest visible node.
    QModelIndex last = waiting()->root();
    while (waiting()->childCount(last) > 0 && waiting()->isExpanded(last))
        last = child(waiting(), last, waiting()->childCount(last) - 1);
    // A point 5 pixels above the pane's bottom must lie below that node and on no node, so the
    // drop lands on empty space.
    const QPoint empty(pane->width() / 2, pane->height() - 5);
    ASSERT_GT(empty.y(), waiting()->visualRect(last).bottom() + 5) << "the pane has room below its nodes";
    ASSERT_FALSE(waiting()->indexAt(empty).isValid());
    QDragEnterEvent enter(empty, Qt::MoveAction, dragged.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(pane, &enter);
    QDragMoveEvent over(empty, Qt::MoveAction, dragged.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(pane, &over);
    // The drag must be accepted over empty space, or no drop would follow.
    EXPECT_TRUE(over.isAccepted());
    QDropEvent drop(QPointF(empty), Qt::MoveAction, dragged.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(pane, &drop);

    EXPECT_EQ(text(seated(), seatKey(1, 1)), QStringLiteral("01:"));
    // Ann's family is added back in name order, ahead of Bob's.
    EXPECT_EQ(families(), (QStringList{"Adams, Ann: Ann Adams", "Brown, Bob: Bob Brown"}));
    EXPECT_EQ(captions(), (QStringList{"Un-Seated Guests (2)", "Seated Guests (0)"}));
    window->close();
    EXPECT_EQ(stored(ann), (Stored{0, 0}));
    EXPECT_TRUE(dialogs.messages.empty()) << dialogs.lastText().toStdString();
}

TEST_F(SeatingWindowTest, ASaveRefusedAtTheSwitchKeepsThePartyAndClosingAsksBeforeDroppingIt)
{
    table(1, 2);
    const qint32 john = guest(addFamily(), 0, "John", "Smith");
    open();
    window->dropNode(Tree::Unseated, guestKey(john), Tree::Seated, tableKey(1));
    // From here every insert into Tables aborts, so saving the reception at the party switch fails
    // with this text.
    run("CREATE TRIGGER refuse BEFORE INSERT ON Tables BEGIN SELECT RAISE(ABORT, 'refused by the test'); END");

    // The failed save shows one message. The reception stays loaded, selected in the combo box and
    // current in the host, and the drop stays in the tree with nothing stored.
    choose(QStringLiteral("Rehearsal Dinner"));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(dialogs.lastText().contains(QStringLiteral("refused by the test"))) << dialogs.lastText().toStdString();
    EXPECT_EQ(window->loadedParty(), reception);
    EXPECT_EQ(control<QComboBox>(QStringLiteral("cboParties"))->currentText(), QStringLiteral("Reception"));
    EXPECT_EQ(host.currentParty, QStringLiteral("Reception"));
    EXPECT_EQ(text(seated(), seatKey(1, 1)), QStringLiteral("01: John Smith"));
    EXPECT_EQ(stored(john), (Stored{0, 0}));

    // Closing while the save still fails asks Yes/No, and answering No keeps the window open.
    dialogs.answers.push_back(platform::MsgAnswer::No);
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(dialogs.messages.back().buttons, platform::MsgButtons::YesNo);

    // With the trigger gone the close saves, storing John on table 1, seat 1.
    run("DROP TRIGGER refuse");
    EXPECT_TRUE(window->close());
    EXPECT_EQ(stored(john), (Stored{1, 1}));
}

TEST_F(SeatingWindowTest, AClickOnASeatMakesItsTablesRowCurrentAndTheGridSelectsTheTable)
{
    table(1, 2);
    table(2, 2);
    open();
    // Events queued while the window opened are handled before the host's recorded banners are
    // read; the last banner must be 1.
    QCoreApplication::processEvents();
    ASSERT_FALSE(host.banners.empty());
    EXPECT_EQ(host.banners.back(), 1);

    const QModelIndex seat = seated()->node(seatKey(2, 2));
    ASSERT_TRUE(seat.isValid());
    // Clicking seat 2 of table 2 makes grid row 1 current and moves the ">" marker there, while
    // the seat stays the tree's current node.
    QTest::mouseClick(seated()->viewport(), Qt::LeftButton, Qt::NoModifier, seated()->visualRect(seat).center());
    EXPECT_EQ(currentTableRow(), 1);
    EXPECT_EQ(cell(1, 0), QStringLiteral(">"));
    EXPECT_EQ(cell(0, 0), QString());
    EXPECT_EQ(seated()->currentIndex(), seat) << "the tree keeps its own selection";

    QApplication::setActiveWindow(window.get());
    grid()->setFocus();
    ASSERT_TRUE(grid()->hasFocus());
    // Making a grid row current while the grid has focus makes that table's node current in the
    // seated tree.
    grid()->setCurrentCell(0, 1);
    EXPECT_EQ(seated()->currentIndex(), seated()->node(tableKey(1)));
}

} // namespace
