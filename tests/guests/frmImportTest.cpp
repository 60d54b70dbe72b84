/*
 * Drives the guest import window through its widgets, with file choices and message answers queued
 * in advance and every shown message recorded, then checks the grid, labels, buttons and test
 * database. Each test gets a fresh program folder and database, a host tied to a newly inserted
 * event, and a new window. Grid row 0 holds column titles and grid row 1 is the mapping row, shown
 * as view row 0, so a view row is one less than its grid row. The tests cover loading with
 * delimiter and header guesses, mapping and name splitting, import counts, deletes, refused files,
 * saving and reloading, and fitting a small screen.
 */
#include "guests/frmImport.h"
#include "platform/DialogSeam.h"
#include "support/RecordingHost.h"
#include "support/TestDatabase.h"
#include "support/TextPrinting.h"
#include "support/WindowControls.h"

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
#include <QTest>
#include <gtest/gtest.h>
#include <ostream>

namespace {


// Resolves a sample name against the folder that ORV_IMPORT_SAMPLES gives at build time.
QString sample(const char* name) { return QDir(QStringLiteral(ORV_IMPORT_SAMPLES)).filePath(QString::fromUtf8(name)); }

class ImportWindow : public ::testing::Test {
protected:
    TestProgramFolder folder;
    // Members are built in declaration order, so db connects only after folder exists.
    std::unique_ptr<CDBConnection> db = folder.connect();
    RecordingHost host;
    platform::ScriptedDialogs dialogs;
    // Declared last, so it is built after host and dialogs and destroyed before them.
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
        return testsupport::control<T>(window, QLatin1String(name));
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

// Covers the whole path for a comma export. Browsing asks about the comma delimiter and then the
// header row, both options end up set, and five data rows are counted.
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
    // After mapping, combined names are split. For example, grid row 6 shows Bob under First Name
    // and Jones under Last Name.
    EXPECT_EQ(w.grid().cell(3, 2), QStringLiteral("John"));
    EXPECT_EQ(w.grid().cell(6, 2), QStringLiteral("Bob"));
    EXPECT_EQ(w.grid().cell(6, 3), QStringLiteral("Jones"));

    dialogs.messages.clear();
    click("cmdButton(2)");
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].icon, platform::MsgIcon::Information);
    // Each couple counts once in the total: three singles and one couple make four added, with
    // none skipped.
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
    // With only First Name mapped, Import is refused with an exclamation, because both first and
    // last names are required.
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
    // View row 0 is the mapping row, so deleting it is refused with an explanation.
    click("cmdDelete(0)");
    EXPECT_EQ(dialogs.lastText(),
              QStringLiteral("You cannot delete the first row. This is used for mapping your columns to Orvelle "
                             "columns."));
    view->setCurrentIndex(model().index(3, 1)); // grid row 4: Kenji
    click("cmdDelete(0)");
    // Removing grid row 4 moves the next row, Ana, up into its place.
    EXPECT_EQ(window.grid().cell(4, 1), QStringLiteral("Ana"));
    view->setCurrentIndex(model().index(2, 1));
    // Removing column 1 takes its First Name mapping with it, and the next column's data moves
    // into its place.
    click("cmdDelete(1)");
    EXPECT_EQ(window.grid().cell(1, 1), QString());
    EXPECT_EQ(window.grid().cell(3, 1), QStringLiteral("Ní Bhriain"));
    EXPECT_EQ(window.grid().cell(0, window.grid().lastColumn()), QStringLiteral("Column 4"));
}

// Each refused file is browsed right after a good load, so the test shows that the refusal clears
// what was loaded rather than only leaving it untouched.
TEST_F(ImportWindow, ARefusedFileEmptiesTheGridAndAFailedSaveCanBeAbandoned)
{
    find<QRadioButton>("optDelimiter(0)")->setChecked(true);
    browse(sample("address-book-bom.txt"));
    QTemporaryDir dir;
    const QString empty = dir.filePath(QStringLiteral("empty.csv"));
    QFile(empty).open(QIODevice::WriteOnly);
    const QString binary = dir.filePath(QStringLiteral("photo.csv"));
    {
        QFile file(binary);
        file.open(QIODevice::WriteOnly);
        // The size is passed explicitly because the bytes contain NULs, which would otherwise end
        // the array early. The reader must reject these bytes as not text.
        file.write(QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
    }
    const QString gone = dir.filePath(QStringLiteral("gone.csv"));
    // Each entry gives a trace label, a path and a piece of the expected message. For the missing
    // file, the whole message includes the path.
    const struct {
        const char* what;
        QString path;
        QString message;
    } refused[] = {{"empty", empty, QStringLiteral("is empty")},
                   {"binary", binary, QStringLiteral("is not a text file")},
                   {"missing", gone, QStringLiteral("The file %1 was not found.").arg(gone)}};
    for (const auto& file : refused) {
        SCOPED_TRACE(file.what);
        browse(sample("address-book-bom.txt"));
        ASSERT_TRUE(find<QPushButton>("cmdButton(2)")->isEnabled());
        dialogs.messages.clear();
        browse(file.path);
        EXPECT_EQ(dialogs.messages.size(), 1u);
        EXPECT_TRUE(dialogs.lastText().contains(file.message)) << qPrintable(dialogs.lastText());
        // The grid, the file box and the buttons agree: the refused file, and nothing to import.
        EXPECT_EQ(find<QLineEdit>("txtFile")->text(), file.path);
        EXPECT_EQ(window.grid().loadedRowCount(), 0);
        EXPECT_EQ(find<QLabel>("lblRowCount(1)")->text(), QStringLiteral("0"));
        for (const char* button : {"cmdButton(2)", "cmdButton(3)", "cmdDelete(0)", "cmdDelete(1)"})
            EXPECT_FALSE(find<QPushButton>(button)->isEnabled()) << button;
        // Loading it again from the file box is refused the same way.
        if (find<QPushButton>("cmdButton(1)")->isEnabled()) {
            dialogs.messages.clear();
            click("cmdButton(1)");
            EXPECT_EQ(dialogs.messages.size(), 1u);
            EXPECT_EQ(window.grid().loadedRowCount(), 0);
            EXPECT_FALSE(find<QPushButton>("cmdButton(2)")->isEnabled());
        }
    }
    // No refused load wrote anything to the database.
    EXPECT_EQ(db->value(QStringLiteral("SELECT count(*) FROM GroupIDs")).toInt(), 0);
    // A good file is loaded again so that Save has rows to write.
    browse(sample("address-book-bom.txt"));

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
    // The saved mapping row loads back as data, so every row shifts down one. Saved row 2 appears
    // at row 3, and the row count grows by one.
    EXPECT_EQ(window.grid().cell(3, 2), before.cell(2, 2));
    EXPECT_EQ(window.grid().rowCount(), before.rowCount() + 1);
}

// Checks the minimum size hint against the room, then resizes to that room and checks that every
// named control lies wholly inside the window.
TEST_F(ImportWindow, EverythingShowsInTheRoomA1024PixelScreenLeaves)
{
    find<QRadioButton>("optDelimiter(0)")->setChecked(true);
    browse(sample("address-book-bom.txt"));
    // Beside the main window's page bar and below its bars, a 1024 by 720 screen leaves the child
    // window about this much.
    const QSize room(830, 540);
    EXPECT_LE(window.minimumSizeHint().width(), room.width());
    EXPECT_LE(window.minimumSizeHint().height(), room.height());
    window.resize(room);
    window.show();
    QApplication::processEvents();
    const QRect shown = window.rect();
    for (const char* name : {"txtFile", "cmdButton(0)", "cmdButton(1)", "cmdButton(2)", "cmdButton(3)", "cmdDelete(0)",
                             "cmdDelete(1)", "szrStatus", "szrDelimeters", "szrOptions", "vsfImport", "txtDelimiter"}) {
        QWidget* widget = find<QWidget>(name);
        ASSERT_NE(widget, nullptr);
        // mapTo gives the control's top-left corner in window coordinates, so controls nested in
        // layouts are measured in the same frame.
        const QRect at(widget->mapTo(&window, QPoint(0, 0)), widget->size());
        EXPECT_TRUE(shown.contains(at)) << name << " at " << at.x() << "," << at.y() << " " << at.width() << "x"
                                        << at.height();
    }
}

// For looking at the window on a real display (the pictures in docs/ were taken so): run with
// --gtest_also_run_disabled_tests; it stays up ORV_SHOW_SECONDS seconds (5 unless set).
TEST_F(ImportWindow, DISABLED_ShowAt1024By720)
{
    find<QRadioButton>("optDelimiter(1)")->setChecked(true);
    browse(sample("guest-list-export.csv"));
    window.resize(1024, 720);
    window.show();
    // qEnvironmentVariableIntValue gives 0 when the variable is unset or not a number, so any
    // value of zero or less falls back to five seconds.
    const int seconds = qEnvironmentVariableIntValue("ORV_SHOW_SECONDS");
    QTest::qWait(1000 * (seconds > 0 ? seconds : 5));
}
