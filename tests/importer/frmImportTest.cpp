/*
 * Drives the guest import window through its widgets, with file choices and message answers queued
 * in advance and every shown message recorded, then checks the grid, labels, buttons and test
 * database. Each test builds a fresh program folder and database, a host tied to a newly inserted
 * event, and a new window. Grid row 0 holds column titles and grid row 1 is the mapping row, shown
 * as view row 0. The tests cover loading with guesses, mapping and splitting, import counts,
 * deletes, bad files, and saving and reloading.
 */
#include "guests/frmImport.h"
#include "platform/DialogSeam.h"
#include "support/RecordingHost.h"
#include "support/TestDatabase.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <ostream>

// Lets googletest print a QString in a failure message as quoted text instead of raw bytes.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << qPrintable(text) << '"'; }

namespace {


QString sample(const char* name) { return QDir(QStringLiteral(ORV_IMPORT_SAMPLES)).filePath(QString::fromUtf8(name)); }

class ImportWindow : public ::testing::Test {
protected:
    TestProgramFolder folder;
    // Members are built in declaration order, so db connects only after folder exists.
    std::unique_ptr<CDBConnection> db = folder.connect();
    RecordingHost host;
    platform::ScriptedDialogs dialogs;
    frmImport window;

    void SetUp() override
    {
        ASSERT_TRUE(db->exec(QStringLiteral("INSERT INTO Events (EventTypeID, EventName) VALUES (1, 'W')")));
        // Records the new event's id on the host for the window to work against.
        host.eventId = static_cast<qint32>(db->lastInsertId());
    }

    template <typename T>
    T* find(const char* name)
    {
        T* widget = window.findChild<T*>(QString::fromLatin1(name));
        // A missing widget fails the test with its name, but the null is still returned.
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    void click(const char* name) { find<QPushButton>(name)->click(); }
    QAbstractItemModel& model() { return *find<QTableView>("vsfImport")->model(); }
    // Chooses a name in the mapping row (view row 0), as the drop-down list does.
    void map(int column, const char* name)
    {
        model().setData(model().index(0, column), QString::fromLatin1(name), Qt::EditRole);
        // Lets queued work run, so any questions that the choice raises are recorded before the
        // test reads the grid or the messages.
        QApplication::processEvents();
    }
    void browse(const QString& path)
    {
        // The path must be queued before the click, because the window's file request takes the
        // next queued answer.
        dialogs.files.push_back(path);
        click("cmdButton(0)");
    }
};

} // namespace

// Browsing a comma export asks about the delimiter and then the header row, sets both options and
// counts five data rows.
TEST_F(ImportWindow, BrowseGuessesAsksLoadsThenSplitsAndImportsASpreadsheetExport)
{
    browse(sample("guest-list-export.csv"));
    ASSERT_EQ(dialogs.fileRequests.size(), 1u);
    EXPECT_EQ(dialogs.fileRequests[0].caption, QStringLiteral("Orvelle Import"));
    ASSERT_EQ(dialogs.messageTexts(),
              (QStringList{QStringLiteral("Orvelle has determined that your file is comma delimited. Would you like "
                                          "Orvelle to set the delimiter option to comma?"),
                           QStringLiteral("Orvelle suspects that the first row in your file contains the column "
                                          "names. Would you like Orvelle to set the \"First row in file are the column "
                                          "names\" option?")}));
    EXPECT_TRUE(find<QRadioButton>("optDelimiter(1)")->isChecked());
    EXPECT_TRUE(find<QCheckBox>("chkFirstRow")->isChecked());
    EXPECT_EQ(find<QLabel>("lblRowCount(1)")->text(), QStringLiteral("5"));
    EXPECT_TRUE(find<QPushButton>("cmdButton(2)")->isEnabled());
    const frmImport& w = window;
    EXPECT_EQ(w.grid().cell(0, 4), QStringLiteral("Column 4"));
    EXPECT_EQ(w.grid().cell(1, 0), QStringLiteral("Column Name:"));
    EXPECT_EQ(w.grid().cell(3, 0), QStringLiteral("1"));
    // A quoted field that spans a line break stays one cell and keeps its CRLF.
    EXPECT_EQ(w.grid().cell(4, 4), QStringLiteral("400 Lake Shore Drive\r\nSuite 12"));

    dialogs.messages.clear();
    map(1, "Title");
    map(2, "First Name");
    map(3, "Last Name");
    map(4, "Address (Line 1)");
    ASSERT_EQ(dialogs.messages.size(), 3u); // two titles, two first names, a whole name
    EXPECT_EQ(w.grid().cell(3, 2), QStringLiteral("John"));
    EXPECT_EQ(w.grid().cell(6, 2), QStringLiteral("Bob"));
    EXPECT_EQ(w.grid().cell(6, 3), QStringLiteral("Jones"));

    dialogs.messages.clear();
    click("cmdButton(2)");
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].icon, platform::MsgIcon::Information);
    // Each couple counts once in the total: three singles and one couple make four added.
    EXPECT_EQ(dialogs.lastText(),
              QStringLiteral("Import was succesful!\r\n\t# Skipped Rows (names were missing) : 0\r\n\t# Singles:3\r\n"
                             "\t# Couples:1\r\n\tTotal Family and Friends added: 4"));
    EXPECT_EQ(db->value(QStringLiteral("SELECT count(*) FROM GuestNames WHERE Type = 1 AND GLName = 'Smith'")).toInt(), 1);
    EXPECT_EQ(db->value(QStringLiteral("SELECT count(*) FROM GuestNames WHERE Type = 1")).toInt(), 1);
}

TEST_F(ImportWindow, MappingCheckAndDeletingRowsAndColumns)
{
    find<QRadioButton>("optDelimiter(0)")->setChecked(true);
    browse(sample("address-book-bom.txt"));
    dialogs.messages.clear();
    map(1, "First Name");
    // Import is refused while only First Name is mapped, because both names are required.
    click("cmdButton(2)");
    EXPECT_EQ(dialogs.lastText(),
              QStringLiteral("At a minimum, you must map the first name and the last name to your import file."));
    EXPECT_EQ(dialogs.messages.back().icon, platform::MsgIcon::Exclamation);

    // The name chosen in column 1 is gone from column 2's list; the list starts with a blank.
    const QStringList list = window.grid().pickList(2);
    EXPECT_EQ(list.front(), QStringLiteral(" "));
    EXPECT_FALSE(list.contains(QStringLiteral("First Name")));
    EXPECT_TRUE(list.contains(QStringLiteral("Last Name")));

    auto* view = find<QTableView>("vsfImport");
    view->setCurrentIndex(model().index(0, 1));
    dialogs.messages.clear();
    // View row 0 is the mapping row, so deleting it is refused.
    click("cmdDelete(0)");
    EXPECT_EQ(dialogs.lastText(),
              QStringLiteral("You cannot delete the first row. This is used for mapping your columns to Orvelle "
                             "columns."));
    view->setCurrentIndex(model().index(3, 1)); // grid row 4: Kenji
    click("cmdDelete(0)");
    EXPECT_EQ(window.grid().cell(4, 1), QStringLiteral("Ana"));
    view->setCurrentIndex(model().index(2, 1));
    // Removing column 1 takes its First Name mapping with it, and the next column's data moves
    // into its place.
    click("cmdDelete(1)");
    EXPECT_EQ(window.grid().cell(1, 1), QString());
    EXPECT_EQ(window.grid().cell(3, 1), QStringLiteral("Ní Bhriain"));
    EXPECT_EQ(window.grid().cell(0, window.grid().lastColumn()), QStringLiteral("Column 4"));
}

// Unlike a good load, an empty or missing file shows one message and keeps the earlier grid's row
// count.
TEST_F(ImportWindow, BadFilesLeaveTheGridAsItWasAndAFailedSaveCanBeAbandoned)
{
    find<QRadioButton>("optDelimiter(0)")->setChecked(true);
    browse(sample("address-book-bom.txt"));
    const int rows = window.grid().rowCount();
    QTemporaryDir dir;
    const QString empty = dir.filePath(QStringLiteral("empty.csv"));
    QFile(empty).open(QIODevice::WriteOnly);
    dialogs.messages.clear();
    browse(empty);
    EXPECT_TRUE(dialogs.lastText().contains(QStringLiteral("is empty")));
    EXPECT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(window.grid().rowCount(), rows);

    browse(dir.filePath(QStringLiteral("gone.csv")));
    EXPECT_EQ(dialogs.lastText(), QStringLiteral("The file %1 was not found.").arg(dir.filePath(QStringLiteral("gone.csv"))));
    EXPECT_EQ(window.grid().rowCount(), rows);

    // A file that cannot be written is reported with Retry and Cancel; Cancel ends it.
    dialogs.messages.clear();
    dialogs.files.push_back(dir.filePath(QStringLiteral("no/such/folder/grid.txt")));
    // Retry brings the same error back and Cancel ends the save, which gives exactly two messages.
    dialogs.answers = {platform::MsgAnswer::Retry, platform::MsgAnswer::Cancel};
    click("cmdButton(3)");
    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_EQ(dialogs.messages[0].buttons, platform::MsgButtons::RetryCancel);

    // A saved grid loads back as it was, mapping row first.
    const QString saved = dir.filePath(QStringLiteral("grid.txt"));
    dialogs.files.push_back(saved);
    click("cmdButton(3)");
    ASSERT_TRUE(QFile::exists(saved));
    const guests::ImportGrid before = window.grid();
    find<QLineEdit>("txtFile")->setText(saved);
    click("cmdButton(1)");
    // The saved mapping row loads back as data, so every row shifts down one and the row count
    // grows by one.
    EXPECT_EQ(window.grid().cell(3, 2), before.cell(2, 2));
    EXPECT_EQ(window.grid().rowCount(), before.rowCount() + 1);
}
