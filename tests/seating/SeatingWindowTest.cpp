#include "platform/DialogSeam.h"
#include "platform/GridHelper.h"
#include "seating/SeatingTree.h"
#include "seating/frmTablesAssign.h"
#include "support/RecordingHost.h"
#include "support/TestDatabase.h"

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

struct Stored {
    int table = -1;
    int seat = -1;
    bool operator==(const Stored&) const = default;
};

void PrintTo(const Stored& s, std::ostream* os) { *os << "{" << s.table << ", " << s.seat << "}"; }

// A wedding with the parties "Reception" and "Rehearsal Dinner"; each test adds its families,
// invitations and tables, then opens the window on the reception.
class SeatingWindowTest : public ::testing::Test {
protected:
    SeatingWindowTest()
    {
        run("INSERT INTO Events (EventTypeID, EventType, EventName) VALUES (1, 'Wedding', 'Test Wedding')");
        eventId = static_cast<qint32>(db->lastInsertId());
        run("INSERT INTO Parties (EventID, PartyName, PrimaryFlag) VALUES (:e, 'Reception', 1)", {{":e", eventId}});
        reception = static_cast<qint32>(db->lastInsertId());
        run("INSERT INTO Parties (EventID, PartyName) VALUES (:e, 'Rehearsal Dinner')", {{":e", eventId}});
        dinner = static_cast<qint32>(db->lastInsertId());
        host.currentParty = QStringLiteral("Reception");
    }

    ~SeatingWindowTest() override
    {
        if (window)
            window->close();
    }

    void run(const char* sql, const SqlParams& params = {}) const
    {
        const DbResult r = db->exec(QString::fromUtf8(sql), params);
        ASSERT_TRUE(r) << sql << ": " << r.message().toStdString();
    }

    qint32 addFamily(const QVariant& category = QVariant())
    {
        run("INSERT INTO GroupIDs (Category) VALUES (:c)", {{":c", category}});
        return static_cast<qint32>(db->lastInsertId());
    }

    // Type 0 primary, 1 partner, 2 child. Invited to the reception, attending, at table and seat.
    qint32 guest(qint32 family, int type, const char* first, const char* last, int table = 0, int seat = 0,
                 qint32 party = 0)
    {
        run("INSERT INTO GuestNames (GroupID, \"Type\", GFName, GLName, Age) VALUES (:g, :t, :f, :l, :a)",
            {{":g", family}, {":t", type}, {":f", first}, {":l", last}, {":a", type == 2 ? 5 : 30}});
        const auto id = static_cast<qint32>(db->lastInsertId());
        run("INSERT INTO Invitees (PartyID, GuestID, Attending, TableID, Seat) VALUES (:p, :g, -1, :t, :s)",
            {{":p", party ? party : reception}, {":g", id}, {":t", table}, {":s", seat}});
        return id;
    }

    void table(qint32 tableId, int seats, qint32 party = 0)
    {
        run("INSERT INTO Tables (PartyID, TableID, TableName, NumSeats) VALUES (:p, :t, :n, :s)",
            {{":p", party ? party : reception},
             {":t", tableId},
             {":n", QStringLiteral("Table %1").arg(tableId, 2, 10, QLatin1Char('0'))},
             {":s", seats}});
    }

    void open()
    {
        window = std::make_unique<frmTablesAssign>();
        window->setEventID(eventId);
        window->Load();
        window->resize(1024, 720);
        window->show();
    }

    template <typename T>
    T* control(const QString& name) const
    {
        T* found = window->findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }
    SeatingTree* tree(int index) const { return control<SeatingTree>(QStringLiteral("tvwGuests(%1)").arg(index)); }
    SeatingTree* waiting() const { return tree(0); }
    SeatingTree* seated() const { return tree(1); }
    QTableWidget* grid() const { return control<QTableWidget>(QStringLiteral("vsfTables")); }
    QString box(const char* name) const { return control<QLineEdit>(QString::fromLatin1(name))->text(); }
    QStringList totals() const { return {box("txtNumTables"), box("txtNumSeats"), box("txtNumAvailableSeats")}; }
    QString text(SeatingTree* view, const QString& key) const
    {
        QTreeWidgetItem* node = view->node(key);
        return node ? node->text(0) : QStringLiteral("<missing %1>").arg(key);
    }
    QStringList captions() const { return {waiting()->root()->text(0), seated()->root()->text(0)}; }

    // The unseated tree as "family: guest, guest" lines, in tree order.
    QStringList families() const
    {
        QStringList lines;
        QTreeWidgetItem* root = waiting()->root();
        for (int i = 0; i < root->childCount(); ++i) {
            QStringList names;
            for (int j = 0; j < root->child(i)->childCount(); ++j)
                names << root->child(i)->child(j)->text(0);
            lines << root->child(i)->text(0) + QStringLiteral(": ") + names.join(QStringLiteral(", "));
        }
        return lines;
    }

    static QStringList boldKeys(SeatingTree* view)
    {
        QStringList keys;
        std::function<void(QTreeWidgetItem*)> walk = [&](QTreeWidgetItem* item) {
            if (item->font(0).bold())
                keys << SeatingTree::keyOf(item);
            for (int i = 0; i < item->childCount(); ++i)
                walk(item->child(i));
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
        parties->setCurrentIndex(index);
        emit parties->activated(index);
    }

    void highlight(const QString& entry)
    {
        QComboBox* box = control<QComboBox>(QStringLiteral("cboHighlight"));
        const int index = box->findText(entry, Qt::MatchExactly | Qt::MatchCaseSensitive);
        ASSERT_GE(index, 0) << entry.toStdString();
        box->setCurrentIndex(index);
    }

    Stored stored(qint32 guestId, qint32 party = 0) const
    {
        const auto read = db->readRow(QStringLiteral("SELECT TableID, Seat FROM Invitees WHERE PartyID = :p AND GuestID = :g"),
                                      {{QStringLiteral(":p"), party ? party : reception}, {QStringLiteral(":g"), guestId}},
                                      [](const QSqlQuery& row) { return Stored{row.value(0).toInt(), row.value(1).toInt()}; });
        return read.row.value_or(Stored{});
    }

    int currentTableRow() const { return grid()->currentRow(); }
    QString cell(int row, int column) const
    {
        const QTableWidgetItem* item = grid()->item(row, column);
        return item ? item->text() : QString();
    }

    TestProgramFolder folder;
    std::unique_ptr<CDBConnection> db = folder.connect();
    RecordingHost host;
    platform::ScriptedDialogs dialogs;
    qint32 eventId = 0;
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

    window->dropNode(Tree::Unseated, guestKey(john), Tree::Seated, seatKey(1, 2));
    EXPECT_EQ(text(seated(), seatKey(1, 2)), QStringLiteral("02: John Smith"));
    EXPECT_EQ(stored(john), (Stored{0, 0}));

    choose(QStringLiteral("Rehearsal Dinner"));
    EXPECT_EQ(host.currentParty, QStringLiteral("Rehearsal Dinner"));
    EXPECT_EQ(stored(john), (Stored{1, 2}));
    EXPECT_EQ(db->value(QStringLiteral("SELECT count(*) FROM Tables WHERE PartyID = :p"), {{QStringLiteral(":p"), reception}})
                  .toInt(),
              1);
    EXPECT_EQ(text(seated(), seatKey(1, 1)), QStringLiteral("01:Mary Brown"));
    EXPECT_EQ(seated()->node(seatKey(1, 3)), nullptr);
    EXPECT_EQ(stored(mary, dinner), (Stored{1, 1}));

    choose(QStringLiteral("Reception"));
    EXPECT_EQ(text(seated(), seatKey(1, 2)), QStringLiteral("02:John Smith"));
    EXPECT_EQ(captions(), (QStringList{"Un-Seated Guests (0)", "Seated Guests (1)"}));
    EXPECT_TRUE(dialogs.messages.empty()) << dialogs.lastText().toStdString();
}

TEST_F(SeatingWindowTest, AFamilyWhosePrimaryIsSeatedIsListedUnderThePartnersName)
{
    table(1, 4);
    const qint32 family = addFamily();
    guest(family, 0, "John", "Smith", 1, 1);
    guest(family, 2, "Tom", "Smith");
    guest(family, 1, "Mary", "Jones");
    const qint32 other = addFamily();
    guest(other, 0, "Ann", "Adams");
    open();

    EXPECT_EQ(families(), (QStringList{"Adams: Ann Adams", "Jones: Mary Jones, Tom Smith"}));
    EXPECT_EQ(text(seated(), seatKey(1, 1)), QStringLiteral("01:John Smith"));
    EXPECT_EQ(text(seated(), seatKey(1, 2)), QStringLiteral("02:"));
    EXPECT_TRUE(waiting()->node(familyKey(family))->isExpanded());
    EXPECT_TRUE(seated()->node(tableKey(1))->isExpanded());
    EXPECT_EQ(box("txtNumGuests"), QStringLiteral("4"));
    EXPECT_EQ(captions(), (QStringList{"Un-Seated Guests (3)", "Seated Guests (1)"}));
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
    EXPECT_EQ(seated()->root()->childCount(), 0);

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
    EXPECT_EQ(boldKeys(waiting()), (QStringList{familyKey(upper), guestKey(upperWaiting)}));
    EXPECT_EQ(boldKeys(seated()), (QStringList{tableKey(1), seatKey(1, 2)}));

    highlight(QStringLiteral("friends"));
    EXPECT_EQ(boldKeys(waiting()), (QStringList{familyKey(lower), guestKey(lowerWaiting)}));
    EXPECT_TRUE(boldKeys(seated()).isEmpty());

    highlight(QString());
    EXPECT_TRUE(boldKeys(waiting()).isEmpty());
    EXPECT_EQ(boldKeys(seated()), (QStringList{tableKey(1), seatKey(1, 3)}));

    highlight(QStringLiteral("Highlight Off"));
    EXPECT_TRUE(boldKeys(waiting()).isEmpty());
    EXPECT_TRUE(boldKeys(seated()).isEmpty());
}

} // namespace
