/*
 * Tests that frmAddGuest::Add, a modal dialog for adding a family or friend, writes the right rows
 * and updates the families list. SetUp fills a sorted list with two families, each item holding
 * its GroupID as user data. add() queues a zero-delay timer that runs inside the dialog's modal
 * loop, finds the active modal dialog, lets the test work its controls, and rejects it if it is
 * still open so that Add returns. Each case then checks the GroupIDs and GuestNames rows as
 * pipe-joined strings, the list's items and current item, and the messages recorded by the
 * fixture's dialogs.
 */
#include "guests/FamilyFixture.h"
#include "guests/GuestRules.h"
#include "guests/frmAddGuest.h"
#include "platform/TextValues.h"
#include "platform/SaveOnLeave.h"
#include "support/WindowControls.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <functional>

namespace {

class AddGuestDialog : public FamilyFixture {
protected:
    // Plays the families window's list: Add inserts the new entry here and makes it current, and
    // on failure or cancel must leave it as it was.
    QListWidget list;

    void SetUp() override
    {
        // The families window's list as it stands before the add: sorted, GroupID as item data.
        for (const auto& [first, last] : {std::pair{"Ann", "Adams"}, std::pair{"Cy", "Carter"}}) {
            // addFamily returns the new GroupID, which becomes the item's user data; the text
            // reads "Last, First", for example "Adams, Ann".
            const qint64 id = addFamily(QLatin1String(first), QLatin1String(last));
            auto* item = new QListWidgetItem(QStringLiteral("%1, %2").arg(QLatin1String(last), QLatin1String(first)));
            item->setData(Qt::UserRole, id);
            list.addItem(item);
        }
        // A current row is set so the failure case can check that the selection stays on row 0.
        list.setCurrentRow(0);
    }

    // Runs frmAddGuest::Add with `act` working the open dialog.
    bool add(const std::function<void(frmAddGuest&)>& act, const QString& category = QStringLiteral("All"),
             qint32 categoryId = 1)
    {
        // Set only once the timer has found the dialog, so an Add that never opens one fails the
        // later EXPECT_TRUE instead of passing unnoticed.
        bool acted = false;
        // A zero-delay single shot fires on the first event loop turn, which is the dialog's own
        // modal loop, so the lambda runs while Add is still blocked.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<frmAddGuest*>(QApplication::activeModalWidget());
            EXPECT_NE(dialog, nullptr);
            if (!dialog)
                return;
            acted = true;
            act(*dialog);
            // act may already have accepted, rejected or closed the dialog; a dialog that is still
            // showing is rejected so that Add returns and the case cannot hang.
            if (dialog->isVisible())
                dialog->reject();
        });
        // The defaults pass the category "All" with id 1; the category case passes "Mutual Friend"
        // with 0.
        const bool added = frmAddGuest::Add(list, *db, category, categoryId);
        EXPECT_TRUE(acted);
        return added;
    }

    template <typename T>
    static T* child(frmAddGuest& dialog, const char* name)
    {
        // Controls are found by object name, and indexed names such as "cboTitle(0)" are used
        // exactly as written.
        return testsupport::control<T>(dialog, QLatin1String(name));
    }
    // cmdButton(0) is the OK button, which the cases show is enabled only once a first or last
    // name is entered.
    static void ok(frmAddGuest& dialog) { child<QPushButton>(dialog, "cmdButton(0)")->click(); }

    QStringList families()
    {
        // Ordered by GroupID, so last() is the family just added.
        return rows(QStringLiteral("SELECT GroupID, Category FROM GroupIDs ORDER BY GroupID"));
    }
    QStringList persons(qint64 groupId)
    {
        // Ordered by GuestID, so the primary person comes first, followed by the partner or
        // placeholder row.
        return rows(QStringLiteral("SELECT \"Type\", GuestOf, GTitle, GFName, GLName, GSuffix, GCName FROM GuestNames "
                                   "WHERE GroupID = :g ORDER BY GuestID"),
                    {{QStringLiteral(":g"), groupId}});
    }
    QStringList listed()
    {
        // Item texts in list order, to check where the new entry was sorted in.
        QStringList out;
        for (int i = 0; i < list.count(); ++i)
            out << list.item(i)->text();
        return out;
    }
};

} // namespace

TEST_F(AddGuestDialog, BakerWithOnlyALastNameGetsThePlaceholderAndIsSelected)
{
    const bool added = add([](frmAddGuest& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Add  Family or Friend"));
        auto* okButton = child<QPushButton>(dialog, "cmdButton(0)");
        auto* partner = child<QGroupBox>(dialog, "szrSignificantOther");
        EXPECT_EQ(child<QComboBox>(dialog, "cboTitle(0)")->currentText(), QStringLiteral("Mr."));
        EXPECT_FALSE(okButton->isEnabled());
        EXPECT_FALSE(partner->isEnabled());
        // Leading and trailing blanks are trimmed before storing: the row keeps "Baker".
        child<QComboBox>(dialog, "cboGLName")->setEditText(QStringLiteral(" Baker "));
        EXPECT_TRUE(okButton->isEnabled());
        EXPECT_TRUE(partner->isEnabled());
        ok(dialog);
    });
    ASSERT_TRUE(added);

    // The current item's user data carries the new family's GroupID.
    const qint64 baker = list.currentItem()->data(Qt::UserRole).toLongLong();
    EXPECT_EQ(list.currentItem()->text(), QStringLiteral("Baker, Mr."));
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("Adams, Ann"), QStringLiteral("Baker, Mr."), QStringLiteral("Carter, Cy")}));
    // An untouched category with "All" stores an empty category.
    EXPECT_EQ(families().last(), QStringLiteral("%1|").arg(baker));
    // With no partner named, a placeholder row of Type 1 and GuestOf -1 is written; its first name
    // is "Guest Of " plus the title and its GCName is "Guest".
    EXPECT_EQ(persons(baker), (QStringList{QStringLiteral("0|0|Mr.||Baker||"),
                                           QStringLiteral("1|-1||Guest Of Mr.|Baker||Guest")}));
    EXPECT_EQ(count(QStringLiteral("SELECT ChildFlag FROM GroupIDs WHERE GroupID = :g"), {{QStringLiteral(":g"), baker}}), 0);
}

TEST_F(AddGuestDialog, ASignificantOtherIsWrittenAndNamedInTheEntry)
{
    ASSERT_TRUE(add([](frmAddGuest& dialog) {
        // Stored trimmed, as "Smith family".
        child<QComboBox>(dialog, "cboCategory")->setEditText(QStringLiteral(" Smith family "));
        child<QLineEdit>(dialog, "txtGFName")->setText(QStringLiteral(" John "));
        child<QComboBox>(dialog, "cboGLName")->setEditText(QStringLiteral("Smith"));
        child<QComboBox>(dialog, "cboSuffix(0)")->setEditText(QStringLiteral("Jr."));
        // GCName follows the first name as it is typed, already trimmed to "John".
        EXPECT_EQ(child<QLineEdit>(dialog, "txtGCName")->text(), QStringLiteral("John"));
        child<QComboBox>(dialog, "cboTitle(1)")->setEditText(QStringLiteral("Mrs."));
        child<QLineEdit>(dialog, "txtSOName(0)")->setText(QStringLiteral("Mary "));
        // txtSOName(2) copies txtSOName(0) untrimmed, so "Mary " keeps its space.
        EXPECT_EQ(child<QLineEdit>(dialog, "txtSOName(2)")->text(), QStringLiteral("Mary "));
        child<QLineEdit>(dialog, "txtSOName(1)")->setText(QStringLiteral("smith"));
        ok(dialog);
    }));
    const qint64 smith = list.currentItem()->data(Qt::UserRole).toLongLong();
    // The entry reads "Last Suffix, First and PartnerFirst PartnerLast"; the partner's last name
    // keeps its lower case "smith".
    EXPECT_EQ(list.currentItem()->text(), QStringLiteral("Smith Jr., John and Mary smith"));
    EXPECT_EQ(families().last(), QStringLiteral("%1|Smith family").arg(smith));
    // The partner is stored with Type 1, GuestOf 0 and trimmed names, and its GCName is taken from
    // its first name.
    EXPECT_EQ(persons(smith), (QStringList{QStringLiteral("0|0|Mr.|John|Smith|Jr.|John"),
                                           QStringLiteral("1|0|Mrs.|Mary|smith||Mary")}));
}

TEST_F(AddGuestDialog, RulesWhileTheDialogIsOpen)
{
    const bool added = add([](frmAddGuest& dialog) {
        auto* okButton = child<QPushButton>(dialog, "cmdButton(0)");
        auto* partner = child<QGroupBox>(dialog, "szrSignificantOther");
        auto* first = child<QLineEdit>(dialog, "txtGFName");
        auto* last = child<QComboBox>(dialog, "cboGLName");
        // Blanks only keep OK off; a first name alone enables OK but not the significant other.
        first->setText(QStringLiteral("   "));
        last->setEditText(QStringLiteral("  "));
        EXPECT_FALSE(okButton->isEnabled());
        first->setText(QStringLiteral("Ann"));
        EXPECT_TRUE(okButton->isEnabled());
        EXPECT_FALSE(partner->isEnabled());
        // The list of last names offers the primary persons' names.
        EXPECT_GE(last->findText(QStringLiteral("Carter")), 0);

        // "Mrs." brings the primary person's last name only into an empty box, and only exactly "Mrs.".
        last->setEditText(QStringLiteral(" Baker "));
        auto* title = child<QComboBox>(dialog, "cboTitle(1)");
        auto* partnerLast = child<QLineEdit>(dialog, "txtSOName(1)");
        // The check is case-sensitive, so "mrs." brings no last name over.
        title->setEditText(QStringLiteral("mrs."));
        // validateField runs the title box's check, which is where the last name gets copied.
        platform::validateField(*title);
        EXPECT_EQ(partnerLast->text(), QString());
        title->setEditText(QStringLiteral("Mrs."));
        // A box that holds only a blank does not count as empty and is left alone.
        partnerLast->setText(QStringLiteral(" "));
        platform::validateField(*title);
        EXPECT_EQ(partnerLast->text(), QStringLiteral(" "));
        partnerLast->clear();
        platform::validateField(*title);
        // Only after the box is cleared is the primary's trimmed last name copied in.
        EXPECT_EQ(partnerLast->text(), QStringLiteral("Baker"));
        // The dialog is rejected here, so add() finds it hidden and does not reject it again.
        dialog.reject();
    });
    EXPECT_FALSE(added);
    // A cancel writes no family and adds no list entry.
    EXPECT_EQ(families().size(), 2);
    EXPECT_EQ(listed().size(), 2);
}

TEST_F(AddGuestDialog, OneCategoryShownIsTheNewFamilysCategory)
{
    ASSERT_TRUE(add(
        [](frmAddGuest& dialog) {
            // A category other than "All" is shown as the only entry of a disabled box and is
            // stored for the new family.
            auto* category = child<QComboBox>(dialog, "cboCategory");
            EXPECT_FALSE(category->isEnabled());
            EXPECT_EQ(category->count(), 1);
            EXPECT_EQ(category->currentText(), QStringLiteral("Mutual Friend"));
            child<QLineEdit>(dialog, "txtGFName")->setText(QStringLiteral("Dee"));
            ok(dialog);
        },
        QStringLiteral("Mutual Friend"), 0));
    // With only a first name, the entry is just "Dee".
    EXPECT_EQ(list.currentItem()->text(), QStringLiteral("Dee"));
    EXPECT_TRUE(families().last().endsWith(QStringLiteral("|Mutual Friend")));
}

// Categories an earlier build stored with a tab or a wide space show as names show, one that reads
// as another once; the one picked files the new family where it finds the others.
TEST_F(AddGuestDialog, CategoriesStoredWithOddBlanksAreListedOnceAsTheyRead)
{
    // The lowest GroupID gets a doubled tab and the highest a U+3000 wide space inside their
    // stored categories.
    ASSERT_TRUE(db->exec(QStringLiteral("UPDATE GroupIDs SET Category = :c WHERE GroupID = (SELECT min(GroupID) FROM GroupIDs)"),
                         {{QStringLiteral(":c"), QStringLiteral("Jones\t\tfamily")}}));
    ASSERT_TRUE(db->exec(QStringLiteral("UPDATE GroupIDs SET Category = :c WHERE GroupID = (SELECT max(GroupID) FROM GroupIDs)"),
                         {{QStringLiteral(":c"), QString::fromUtf16(u"Smith\u3000family")}}));
    // This picklist value reads the same as the tab-stored category once its blanks are collapsed,
    // so the box must list it only once.
    ASSERT_TRUE(db->exec(QStringLiteral("INSERT INTO Picklists (EventTypeID, ListType, \"Value\") VALUES (1, 'Category', 'Jones family')")));
    ASSERT_TRUE(add([](frmAddGuest& dialog) {
        auto* category = child<QComboBox>(dialog, "cboCategory");
        const QStringList entries = testsupport::comboEntries(*category);
        EXPECT_EQ(entries.count(QStringLiteral("Jones family")), 1) << qPrintable(entries.join(u'|'));
        EXPECT_EQ(entries.count(QStringLiteral("Smith family")), 1) << qPrintable(entries.join(u'|'));
        for (const QString& entry : entries)
            EXPECT_EQ(entry, text::singleBlanked(entry));
        category->setCurrentIndex(category->findText(QStringLiteral("Jones family")));
        child<QComboBox>(dialog, "cboGLName")->setEditText(QStringLiteral("Jones"));
        ok(dialog);
    }));
    // FillGuestList for "Jones family" finds both the tab-stored family and the new one, yet only
    // one row keeps the tab spelling, so the new family is stored differently but filed with the
    // old one.
    EXPECT_EQ(guests::FillGuestList(*db, QStringLiteral("Jones family")).entries.size(), 2u);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM GroupIDs WHERE Category = :c"), {{QStringLiteral(":c"), QStringLiteral("Jones\t\tfamily")}}),
              1);
}

TEST_F(AddGuestDialog, AFailureWhileAddingLeavesNothingBehind)
{
    // Snapshots taken before the add, compared afterwards.
    const QStringList before = families();
    const qint64 personsBefore = count(QStringLiteral("SELECT count(*) FROM GuestNames"));
    // The second person row fails: the family row and the primary person written before it must go too.
    ASSERT_TRUE(db->exec(QStringLiteral("CREATE TEMP TRIGGER noPartner BEFORE INSERT ON GuestNames "
                                        "WHEN NEW.\"Type\" = 1 BEGIN SELECT RAISE(ABORT, 'no partner row'); END")));
    // The primary person's row is written, then the placeholder insert aborts; Add must undo both
    // that row and the family row.
    const bool added = add([](frmAddGuest& dialog) {
        child<QComboBox>(dialog, "cboGLName")->setEditText(QStringLiteral("Baker"));
        ok(dialog);
    });
    EXPECT_FALSE(added);
    EXPECT_EQ(families(), before);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM GuestNames")), personsBefore);
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("Adams, Ann"), QStringLiteral("Carter, Cy")}));
    // The list keeps its two entries and row 0 stays selected.
    EXPECT_EQ(list.currentRow(), 0);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    // The program's sentence first, the database's reason after it.
    EXPECT_TRUE(dialogs.messages[0].text.startsWith(QStringLiteral("The family could not be added.  ")));
    EXPECT_TRUE(dialogs.messages[0].text.contains(QStringLiteral("no partner row")));
    // The message has no icon and carries the application name as its title.
    EXPECT_EQ(dialogs.messages[0].icon, platform::MsgIcon::None);
    EXPECT_EQ(dialogs.messages[0].title, QCoreApplication::applicationName());
}

TEST_F(AddGuestDialog, ALongFirstNameGetsAShortenedPlaceholder)
{
    // 45 characters: "Guest Of Dr. " is 13 characters, which makes 58, so the placeholder is cut
    // to 50 and keeps 37 x's while the primary keeps all 45.
    const QString first(45, u'x');
    ASSERT_TRUE(add([&first](frmAddGuest& dialog) {
        child<QComboBox>(dialog, "cboTitle(0)")->setEditText(QStringLiteral("Dr."));
        child<QLineEdit>(dialog, "txtGFName")->setText(first);
        child<QComboBox>(dialog, "cboGLName")->setEditText(QStringLiteral("Long"));
        ok(dialog);
    }));
    // No message is shown, so the long name is taken without a complaint.
    EXPECT_TRUE(dialogs.messages.empty()) << qPrintable(dialogs.lastText());
    const qint64 family = list.currentItem()->data(Qt::UserRole).toLongLong();
    EXPECT_EQ(persons(family), (QStringList{QStringLiteral("0|0|Dr.|%1|Long||%1").arg(first),
                                            QStringLiteral("1|-1||%1|Long||Guest")
                                                .arg((QStringLiteral("Guest Of Dr. ") + first).left(50))}));
}

TEST_F(AddGuestDialog, ClosingTheDialogAddsNothing)
{
    const bool added = add([](frmAddGuest& dialog) {
        child<QComboBox>(dialog, "cboGLName")->setEditText(QStringLiteral("Baker"));
        // close() instead of reject(): add() finds the dialog hidden and skips its own reject, and
        // Add still reports nothing added.
        dialog.close();
    });
    EXPECT_FALSE(added);
    EXPECT_EQ(families().size(), 2);
    EXPECT_EQ(listed().size(), 2);
}
