/*
 * Tests the children rules of a family. The table-driven cases need no database. planChildCount
 * decides which generated "Child N" rows to drop or add when the count changes. checkChildCell
 * turns a typed grid cell into an Accept, Refuse or Fail result, and rowAfterChildRemoved picks
 * the row to make current. The ChildrenWrites fixture then runs the write side against the
 * database from FamilyFixture: applyChildCount carries out a plan, addChild and saveChildCell
 * store cells, and deleteChildren removes invited children. One case checks that a write failing
 * midway leaves the earlier rows untouched.
 */
#include "guests/FamilyFixture.h"
#include "guests/ChildrenRules.h"

#include <vector>

using guests::ChildCellCheck;
using guests::ChildColumn;

namespace {

// Builds one ChildRecord per first name, in list order, with ids counting up from 100, an empty
// title and suffix, the last name Smith and 0 in the trailing field. The tests map the plan's ids
// back to first names through these records, so the ids must stay distinct.
std::vector<guests::ChildRecord> childrenNamed(const QStringList& firstNames)
{
    std::vector<guests::ChildRecord> children;
    qint64 id = 100;
    for (const QString& first : firstNames)
        children.push_back({id++, {QString(), first, QStringLiteral("Smith"), QString()}, 0});
    return children;
}

// Gives "Child from" through "Child to", both included, so numbered(1, 3) is Child 1, Child 2,
// Child 3; a from greater than to gives an empty list.
QStringList numbered(int from, int to)
{
    QStringList names;
    for (int n = from; n <= to; ++n)
        names << QStringLiteral("Child %1").arg(n);
    return names;
}

// Twelve numbered rows as the database orders them by first name as text.
QStringList twelveInTextOrder()
{
    QStringList names = numbered(1, 12);
    // Sorting as text puts Child 10, Child 11 and Child 12 between Child 1 and Child 2, so the
    // list no longer follows the numbers.
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

// Each case gives the first names in the window's order and the wanted count. The plan's removeIds
// are turned back into first names, so the order of removal is checked as well, and addNumbers
// lists the numbers of the new rows. For example, Child 1 and Child 3 with 3 wanted add one row; 3
// is taken, so the plan adds 4.
TEST(ChildCountPlan, LowersByTheHighestNumbersAndRaisesByUnusedOnes)
{
    struct Case {
        const char* what;
        QStringList children; // in the window's order
        int wanted;
        QStringList removed;  // first names, in the order removed
        std::vector<int> added;
    };
    const Case cases[] = {
        {"raising numbers from the count upwards", {"Child 1", "Child 2"}, 4, {}, {3, 4}},
        {"raising past named children", {"Amy", "Ben"}, 4, {}, {3, 4}},
        {"lowering fresh rows removes the last numbers", numbered(1, 3), 1, {"Child 3", "Child 2"}, {}},
        {"Child 10 is not removed before Child 9 ... the highest numbers go", twelveInTextOrder(), 10,
         {"Child 12", "Child 11"}, {}},
        {"raising never repeats a number in use", {"Child 1", "Child 3"}, 3, {}, {4}},
        {"raising after lowering twelve to ten adds Child 11 once", numbered(1, 10), 11, {}, {11}},
        {"generated rows go before named children", {"Amy", "Child 2", "Ben"}, 1, {"Child 2", "Ben"}, {}},
        {"only exact generated names count", {"child 5", "Child 05", "Child 4"}, 2, {"Child 4"}, {}},
        {"the same number changes nothing", {"Amy"}, 1, {}, {}},
        {"zero removes every child", {"Amy", "Child 1"}, 0, {"Child 1", "Amy"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<guests::ChildRecord> children = childrenNamed(c.children);
        const guests::ChildCountPlan plan = guests::planChildCount(children, c.wanted);
        QStringList removed;
        // The nested scan finds each removed id among the records; an id that matches no record
        // adds no name, so the comparison below fails on length.
        for (const qint64 id : plan.removeIds)
            for (const guests::ChildRecord& child : children)
                if (child.guestId == id)
                    removed << child.names.firstName;
        EXPECT_EQ(removed, c.removed);
        EXPECT_EQ(plan.addNumbers, c.added);
    }
}

// checkChildCell gets the column, the typed text, the other name column's text and the roles
// allowed once per wedding. Here those roles are in capitals. The cases show that the match
// ignores case and surrounding blanks (" bride " is refused), and that the message repeats the
// role as typed, without its blanks.
TEST(ChildCellRules, RefusalsFailuresAndStoredTexts)
{
    using Outcome = ChildCellCheck::Outcome;
    const QStringList unique{QStringLiteral("BRIDE"), QStringLiteral("GROOM")};
    struct Case {
        ChildColumn column;
        QString typed;
        QString otherName;
        Outcome outcome;
        // Defaulted, so a case can end after its outcome; Fail cases leave these at their
        // defaults, and they are never compared for Fail.
        QString stored = {};
        QString message = {};
        bool keepTyped = false;
        int age = 0;
    };
    const QString noName = QStringLiteral("A child must have a first name or a last name.");
    // A blank first name is accepted as an empty string while the last name holds text, and
    // refused with noName when both are blank. An age is accepted for any whole number in these
    // cases (-1 and 200 included), but it fails for empty, non-numeric or fractional text and for
    // 40000.
    const Case cases[] = {
        {ChildColumn::FirstName, QStringLiteral("  "), QStringLiteral("Smith"), Outcome::Accept, QStringLiteral("")},
        {ChildColumn::FirstName, QStringLiteral(" Amy "), QString(), Outcome::Accept, QStringLiteral("Amy")},
        {ChildColumn::FirstName, QString(), QStringLiteral("   "), Outcome::Refuse, QString(), noName},
        {ChildColumn::LastName, QStringLiteral(" "), QString(), Outcome::Refuse, QString(), noName},
        {ChildColumn::LastName, QString(), QStringLiteral("Amy"), Outcome::Accept, QString()},
        {ChildColumn::Title, QStringLiteral(" Miss "), QString(), Outcome::Accept, QStringLiteral("Miss")},
        {ChildColumn::Role, QStringLiteral(" bride "), QString(), Outcome::Refuse, QString(),
         QStringLiteral("You can only have one bride per wedding!"), true},
        {ChildColumn::Role, QStringLiteral("GROOM"), QString(), Outcome::Refuse, QString(),
         QStringLiteral("You can only have one GROOM per wedding!"), true},
        {ChildColumn::Role, QStringLiteral("Bridesmaid"), QString(), Outcome::Accept, QStringLiteral("Bridesmaid")},
        {ChildColumn::Role, QStringLiteral(""), QString(), Outcome::Accept, QStringLiteral("")},
        {ChildColumn::Age, QStringLiteral(" 7 "), QString(), Outcome::Accept, QStringLiteral("7"), {}, false, 7},
        {ChildColumn::Age, QStringLiteral("-1"), QString(), Outcome::Accept, QStringLiteral("-1"), {}, false, -1},
        {ChildColumn::Age, QStringLiteral("200"), QString(), Outcome::Accept, QStringLiteral("200"), {}, false, 200},
        {ChildColumn::Age, QStringLiteral("abc"), QString(), Outcome::Fail},
        {ChildColumn::Age, QStringLiteral(""), QString(), Outcome::Fail},
        {ChildColumn::Age, QStringLiteral("40000"), QString(), Outcome::Fail},
        {ChildColumn::Age, QStringLiteral("2.5"), QString(), Outcome::Fail},
    };
    for (const Case& c : cases) {
        // ChildColumn is cast to int, so the trace shows the column as its enum value.
        SCOPED_TRACE(qPrintable(QStringLiteral("column %1, typed '%2'").arg(static_cast<int>(c.column)).arg(c.typed)));
        const ChildCellCheck check = guests::checkChildCell(c.column, c.typed, c.otherName, unique);
        EXPECT_EQ(check.outcome, c.outcome);
        // Only the fields that belong to each outcome are compared: stored text and age for
        // Accept, message and keepTypedText for Refuse. For Fail the cases fix no wording, so only
        // a non-empty message is required.
        if (c.outcome == Outcome::Accept) {
            EXPECT_EQ(check.stored, c.stored);
            EXPECT_EQ(check.age, c.age);
        }
        if (c.outcome == Outcome::Refuse) {
            EXPECT_EQ(check.message, c.message);
            EXPECT_EQ(check.keepTypedText, c.keepTyped);
        }
        if (c.outcome == Outcome::Fail) {
            EXPECT_FALSE(check.message.isEmpty());
        }
    }
}

// rowAfterChildRemoved takes the removed row and the row count before removal. It gives -1 when
// the only child goes, 0 when the first of several goes, and otherwise row - 1; row 2 of 4 gives
// 1.
TEST(ChildRowRemoval, TheRowMadeCurrentAfterwards)
{
    struct Case {
        int row, rowCount, current;
    };
    const Case cases[] = {
        {0, 1, -1}, // the only child: none
        {0, 3, 0},  // the first: the child that followed
        {2, 3, 1},  // the last: the new last
        {1, 3, 0},  // a middle one: the previous child
        {2, 4, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << c.row << " of " << c.rowCount);
        EXPECT_EQ(guests::rowAfterChildRemoved(c.row, c.rowCount), c.current);
    }
}

// The database fixture; addFamily, addPerson, giveRole, invite, rows, childNames and EventId come
// from FamilyFixture.
class ChildrenWrites : public FamilyFixture {};

TEST_F(ChildrenWrites, NumberedRowsAndAddedChildStoreWhatTheGridShows)
{
    const qint64 family = addFamily(QStringLiteral("John"), QStringLiteral("Smith"));
    // The plan {{}, {1, 2}} removes no ids and adds numbers 1 and 2. The last name is passed with
    // blanks, and the numbered rows store it as given, " Smith ", while addChild stores it
    // trimmed.
    ASSERT_TRUE(guests::applyChildCount(*db, family, QStringLiteral(" Smith "), {{}, {1, 2}}));
    const guests::AddedChild added = guests::addChild(*db, family, QStringLiteral("  Smith "));
    ASSERT_TRUE(added.result);
    // The first column compares GuestID with the id addChild returned, giving 1 only on the added
    // row; this also proves the returned id is that row's. The numbered rows have an empty title,
    // an empty suffix and age 0, while the added row has the title Mr. and age 1.
    EXPECT_EQ(rows(QStringLiteral("SELECT GuestID = :id, GTitle, GFName, GLName, GSuffix, Age FROM GuestNames "
                                  "WHERE GroupID = :g AND \"Type\" = 2 ORDER BY GuestID"),
                   {{QStringLiteral(":id"), added.guestId}, {QStringLiteral(":g"), family}}),
              (QStringList{QStringLiteral("0||Child 1| Smith ||0"), QStringLiteral("0||Child 2| Smith ||0"),
                           // The age the grid shows for a new child, not the column's empty default.
                           QStringLiteral("1|Mr.||Smith||1")}));
}

// From Child 1 and Child 2, a plan for 5 adds numbers 3, 4 and 5. The trigger aborts the insert of
// Child 5, so applyChildCount must fail, and the Child 3 and Child 4 rows it already inserted must
// not remain.
TEST_F(ChildrenWrites, ChangingTheNumberIsOneTransaction)
{
    const qint64 family = addFamily(QStringLiteral("John"), QStringLiteral("Smith"));
    addPerson(family, 2, QStringLiteral("Child 1"), QStringLiteral("Smith"), 0);
    addPerson(family, 2, QStringLiteral("Child 2"), QStringLiteral("Smith"), 0);
    // A TEMP trigger lives only on this connection and fires before the row is written.
    ASSERT_TRUE(db->exec(QStringLiteral("CREATE TEMP TRIGGER noChild5 BEFORE INSERT ON GuestNames "
                                        "WHEN NEW.GFName = 'Child 5' BEGIN SELECT RAISE(ABORT, 'forced'); END")));
    const guests::ChildCountPlan plan = guests::planChildCount(guests::loadChildren(*db, family).children, 5);
    EXPECT_FALSE(guests::applyChildCount(*db, family, QStringLiteral("Smith"), plan));
    EXPECT_EQ(childNames(family), (QStringList{QStringLiteral("Child 1"), QStringLiteral("Child 2")}));
}

// Saving a second role for EventId replaces the first instead of adding a row, and a blank role
// deletes it; the role stored for event 2 stays through all three saves.
TEST_F(ChildrenWrites, RoleCellKeepsOneRowPerChildAndEvent)
{
    const qint64 family = addFamily(QStringLiteral("John"), QStringLiteral("Smith"));
    const qint64 child = addPerson(family, 2, QStringLiteral("Amy"), QStringLiteral("Smith"), 4);
    giveRole(child, QStringLiteral("Reader"), 2); // another event's role stays
    const auto save = [&](const QString& typed) {
        return guests::saveChildCell(*db, EventId, child, ChildColumn::Role,
                                     guests::checkChildCell(ChildColumn::Role, typed, {}, {}));
    };
    const auto roles = [&] {
        return rows(QStringLiteral("SELECT EventID, Role FROM Roles WHERE GuestID = :g ORDER BY EventID"),
                    {{QStringLiteral(":g"), child}});
    };
    ASSERT_TRUE(save(QStringLiteral(" Ring bearer ")));
    ASSERT_TRUE(save(QStringLiteral("Flower girl")));
    EXPECT_EQ(roles(), (QStringList{QStringLiteral("1|Flower girl"), QStringLiteral("2|Reader")}));
    ASSERT_TRUE(save(QStringLiteral("  ")));
    EXPECT_EQ(roles(), QStringList{QStringLiteral("2|Reader")});
}

TEST_F(ChildrenWrites, NameAndAgeCellsStoreTrimmedValues)
{
    const qint64 family = addFamily(QStringLiteral("John"), QStringLiteral("Smith"));
    const qint64 child = addPerson(family, 2, QStringLiteral("Amy"), QStringLiteral("Smith"), 4);
    // Each cell is checked with Smith as the other name, so the blank first name is accepted and
    // stored empty. The suffix and the age are stored trimmed.
    for (const auto& [column, typed] : {std::pair{ChildColumn::FirstName, QStringLiteral("  ")},
                                        std::pair{ChildColumn::Suffix, QStringLiteral(" Jr. ")},
                                        std::pair{ChildColumn::Age, QStringLiteral(" 12 ")}})
        ASSERT_TRUE(guests::saveChildCell(*db, EventId, child, column,
                                          guests::checkChildCell(column, typed, QStringLiteral("Smith"), {})));
    EXPECT_EQ(rows(QStringLiteral("SELECT GFName, GSuffix, Age FROM GuestNames WHERE GuestID = :g"),
                   {{QStringLiteral(":g"), child}}),
              QStringList{QStringLiteral("|Jr.|12")});
}

// Amy is invited to both parties and John only to the dinner, and the family has a PartyDetails
// row at each party. The test then checks what deleteChildren leaves in Invitees and PartyDetails.
TEST_F(ChildrenWrites, RemovingAnInvitedChildKeepsTheFamilysInvitationsWhole)
{
    const qint64 dinner = addParty(QStringLiteral("Dinner"));
    const qint64 shower = addParty(QStringLiteral("Shower"));
    const qint64 family = addFamily(QStringLiteral("John"), QStringLiteral("Smith"));
    const qint64 john = primaryOf(family);
    const qint64 amy = addPerson(family, 2, QStringLiteral("Amy"), QStringLiteral("Smith"), 4);
    invite(dinner, john);
    invite(dinner, amy, true);
    invite(shower, amy, true);
    // Gives the family a PartyDetails row at both parties, so the checks below can tell which one
    // survives.
    for (const qint64 party : {dinner, shower})
        ASSERT_TRUE(db->exec(QStringLiteral("INSERT INTO PartyDetails (PartyID, GroupID) VALUES (:p, :g)"),
                             {{QStringLiteral(":p"), party}, {QStringLiteral(":g"), family}}));

    // deleteChildren takes the family and the ids of the children to remove.
    ASSERT_TRUE(guests::deleteChildren(*db, family, {amy}));

    // At the dinner John now stands for the family; at the shower nobody is left, nor the family's row.
    EXPECT_EQ(rows(QStringLiteral("SELECT PartyID, GuestID, \"Primary\" FROM Invitees")),
              QStringList{QStringLiteral("%1|%2|-1").arg(dinner).arg(john)});
    EXPECT_EQ(rows(QStringLiteral("SELECT PartyID FROM PartyDetails WHERE GroupID = :g"), {{QStringLiteral(":g"), family}}),
              QStringList{QString::number(dinner)});
}
