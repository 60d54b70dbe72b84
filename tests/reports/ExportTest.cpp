/*
 * Tests the export writers both directly and through the report preview. The first two tests feed
 * ExportPage items straight to rtfEscaped, linesOf and textOf. The Exports fixture instead opens a
 * report in a frmPreview and answers each save dialog through ScriptedDialogs. It triggers the
 * export menu actions and reads the files back with the ExportReading helpers. Status notes land
 * in RecordingHost and message boxes in the scripted dialogs, so each test checks what was written
 * and what the user was told. open must run before any export.
 */
#include "reports/ExportWriters.h"

#include "platform/DialogSeam.h"
#include "reports/CatalogueFixture.h"
#include "reports/ExportReading.h"
#include "reports/FakeReport.h"
#include "reports/ReportLoader.h"
#include "reports/ReportViewer.h"
#include "reports/frmPreview.h"
#include "reports/frmTextExportOptions.h"
#include "support/RecordingHost.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest/QTest>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace reports::exporting;

namespace {

// Braces and a backslash that RTF must escape; tags, quotes and an ampersand that HTML must
// escape; and a letter outside ASCII. Every reader must give this text back unchanged.
const QString Tricky = QString::fromUtf8("{\\b Ann} <i>\"&\"</i> Zoë");

// Two pages: a heading, a blank line, a row with the tricky task, an address block beside its
// caption; then one more row.
std::unique_ptr<FakeReport> addressReport()
{
    return std::make_unique<FakeReport>(QList<FakeReport::PageLines>{
        {{"Tasks"}, {}, {"Item", "Assigned To"}, {Tricky, "Bride"}, {"Ann Smith\n1 Main St\nSpringfield", "Guest"}},
        {{"Last task", "Groom"}}});
}

// Rows of a text, blank ones and outer blanks dropped, inner runs of blanks and tabs made one blank.
QStringList rowsOf(const QString& text)
{
    // simplified also turns the tabs between workbook cells into single blanks, so one row
    // compares alike from every reader.
    QStringList rows;
    for (QString line : text.split(QLatin1Char('\n'))) {
        line = line.simplified();
        if (!line.isEmpty())
            rows << line;
    }
    return rows;
}

// Whether `rows` holds each of `wanted` in this order (each as part of a row).
bool inOrder(const QStringList& rows, const QStringList& wanted)
{
    // Each wanted text must be found in a row after the one that matched the previous text, and
    // one row serves only one wanted text. For rows {"Tasks", "Item | Assigned To"}, wanted
    // {"Tasks", "Item"} is true and {"Item", "Tasks"} is false.
    qsizetype at = 0;
    for (const QString& want : wanted) {
        while (at < rows.size() && !rows[at].contains(want))
            ++at;
        if (at == rows.size())
            return false;
        ++at;
    }
    return true;
}

// dir holds every file a test writes. host and dialogs record status notes, file requests and
// message boxes across all the exports of one test. preview is made by open and used by every
// export helper.
class Exports : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    // Replaces any earlier preview, so a test can open a second report in the same fixture.
    void open(std::unique_ptr<QObject> report)
    {
        preview = std::make_unique<frmPreview>();
        ASSERT_TRUE(preview->RunReport(std::move(report), 0));
    }
    // The save dialog is answered with the file queued here, and the export has finished by the
    // time trigger returns.
    void exportAs(const char* item, const QString& file)
    {
        dialogs.files.push_back(file);
        preview->findChild<QAction*>(QString::fromLatin1(item))->trigger();
    }
    // Runs the text export, filling the options dialog from inside its own event loop.
    void exportText(const std::function<void(frmTextExportOptions&)>& fill)
    {
        // The zero timer fires once the modal dialog's loop is running. fill must close the dialog
        // with OK or Cancel, or trigger never returns.
        QTimer::singleShot(0, [fill] {
            auto* options = qobject_cast<frmTextExportOptions*>(QApplication::activeModalWidget());
            ASSERT_NE(options, nullptr);
            fill(*options);
        });
        preview->findChild<QAction*>(QStringLiteral("miFTextExport"))->trigger();
    }
    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    // Reads UTF-8; a file that cannot be opened reads as an empty string.
    static QString read(const QString& file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    QTemporaryDir dir;
    RecordingHost host;
    platform::ScriptedDialogs dialogs;
    std::unique_ptr<frmPreview> preview;
};

// The named child widget of type T, or null when none matches.
template <class T> T* in(QWidget& parent, const char* name) { return parent.findChild<T*>(QString::fromLatin1(name)); }

} // namespace

TEST(ExportWriters, escapesAndLines)
{
    EXPECT_EQ(rtfEscaped(Tricky), QStringLiteral("\\{\\\\b Ann\\} <i>\"&\"</i> Zo\\u235?"));

    ExportPage page;
    // The first two items differ by half a unit in their second value and share one line, sorted
    // so the smaller first value, 72, comes first. The third lies 40 further on and is preceded by
    // a blank line, giving three lines.
    page.items = {{300, 100.5, 50, 12, "right"}, {72, 100, 50, 12, "left"}, {72, 140, 50, 12, "after a gap"}};
    const std::vector<reports::exporting::Line> lines = linesOf(page);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].items[0]->text, QStringLiteral("left"));
    EXPECT_TRUE(lines[1].isBlank());
}

TEST(ExportWriters, textDelimitersExactlyAsTyped)
{
    ExportPage first;
    first.items = {{72, 72, 50, 12, "a"}, {200, 72, 50, 12, "b"}, {72, 120, 50, 12, "c"}};
    ExportPage second;
    second.items = {{72, 72, 50, 12, "d"}};
    // " | " joins a and b, the blank line before c is kept, and with no page delimiter page two
    // follows straight on as "c\nd".
    EXPECT_EQ(textOf({first, second}, {QStringLiteral(" | "), QString(), false}), QStringLiteral("a | b\n\nc\nd\n"));
    // No field delimiter joins a and b as "ab" and the blank line is suppressed. The page
    // delimiter, form feed included, goes on a line of its own before page two.
    EXPECT_EQ(textOf({first, second}, {QString(), QStringLiteral("--\f"), true}), QStringLiteral("ab\nc\n--\fd\n"));
}

TEST_F(Exports, eachFormatReadsBackWithItsRowsAndTheTrickyText)
{
    // The order of these exports fixes the order of the status notes checked below.
    open(addressReport());
    exportAs("miFPDFExport", path("report.pdf"));
    exportAs("miFRTFExport", path("report.rtf"));
    exportAs("miFExcelExport", path("report.xlsx"));
    exportAs("miFHTMLExport", path("page.htm"));
    exportText([this](frmTextExportOptions& options) {
        in<QLineEdit>(options, "txtFileName")->setText(path("report.txt"));
        in<QLineEdit>(options, "txtFieldDelimiter")->setText(QStringLiteral(" | "));
        QTest::mouseClick(in<QPushButton>(options, "btnOK"), Qt::LeftButton);
    });
    EXPECT_TRUE(dialogs.messages.empty()) << qPrintable(dialogs.lastText());
    // Each export says where it went.
    const std::vector<QString> notes = {"report.pdf", "report.rtf", "report.xlsx", "page.htm", "report.txt"};
    // Five notes, one per export, in the order they ran.
    ASSERT_EQ(host.statusNotes.size(), notes.size());
    for (size_t i = 0; i < notes.size(); ++i)
        EXPECT_EQ(host.statusNotes[i], QStringLiteral("The report was exported to %1.").arg(QDir::toNativeSeparators(dir.filePath(notes[i]))));
    // Four requests only: the text export takes its name from the options dialog, not from a save
    // dialog.
    ASSERT_EQ(dialogs.fileRequests.size(), 4u);
    for (const platform::FileRequest& request : dialogs.fileRequests) {
        SCOPED_TRACE(qPrintable(request.caption));
        EXPECT_TRUE(request.confirmOverwrite) << "an existing file is never replaced unasked";
        EXPECT_TRUE(request.defaultSuffix.isEmpty());
    }
    EXPECT_EQ(dialogs.fileRequests[0].caption, QStringLiteral("Export to PDF"));
    // Requests follow the export order, so index 2 is the Excel one.
    EXPECT_EQ(dialogs.fileRequests[2].filter, QStringLiteral("Excel Format (*.xlsx)"));

    // An address block's lines travel as lines (rows) of their own, in every format.
    const QStringList rows = {"Tasks", "Item", Tricky, "Ann Smith", "1 Main St", "Springfield", "Last task"};
    // report.rtf and page.htm differ in base name, so their conversions, report.txt and page.txt,
    // do not overwrite each other in the shared folder.
    const QStringList documents = officeTexts({path("report.rtf"), path("page.htm")});
    // The workbook goes in a call of its own, because officeTexts picks one filter from the first
    // path.
    const QStringList sheets = officeTexts({path("report.xlsx")});
    const struct {
        const char* name;
        QString text;
    } readers[] = {
        {"PDF through pdftotext", pdfText(path("report.pdf"))},
        {"workbook through openpyxl", workbookText(path("report.xlsx"))},
        {"text as written", read(path("report.txt"))},
        {"RTF through LibreOffice", documents.value(0)},
        {"HTML through LibreOffice", documents.value(1)},
        {"workbook through LibreOffice", sheets.value(0)},
    };
    for (const auto& reader : readers) {
        SCOPED_TRACE(reader.name);
        EXPECT_TRUE(inOrder(rowsOf(reader.text), rows)) << qPrintable(reader.text);
        EXPECT_TRUE(reader.text.contains(Tricky)) << qPrintable(reader.text);
    }
    const QStringList workbookRows = workbookText(path("report.xlsx")).split(QLatin1Char('\n'));
    // Workbook text puts a tab between cells, so Tricky and "Bride" must lie in adjacent cells of
    // one row.
    EXPECT_TRUE(workbookRows.contains(Tricky + QStringLiteral("\tBride"))) << "side by side items take two columns";
    // The text export joins the same pair with the " | " typed as delimiter and ends the row
    // there.
    EXPECT_TRUE(read(path("report.txt")).contains(Tricky + QStringLiteral(" | Bride\n")));
}

// The preview covers the main window and its status bar: each export, the text export among them
// (it used to say nothing the user could see), says where it went on the preview's own tool bar.
TEST_F(Exports, eachExportSaysWhereItWentInThePreview)
{
    open(addressReport());
    // The preview must be shown for the note's isVisible to become true; a child of a hidden
    // window is never visible.
    preview->show();
    // The text export sits between two dialog exports, so the label must change each time to the
    // latest file.
    const std::function<void()> exports[] = {
        [this] { exportAs("miFPDFExport", path("shown.pdf")); },
        [this] {
            exportText([this](frmTextExportOptions& options) {
                in<QLineEdit>(options, "txtFileName")->setText(path("shown.txt"));
                QTest::mouseClick(in<QPushButton>(options, "btnOK"), Qt::LeftButton);
            });
        },
        [this] { exportAs("miFRTFExport", path("shown.rtf")); },
    };
    const char* const files[] = {"shown.pdf", "shown.txt", "shown.rtf"};
    auto* note = preview->findChild<QLabel*>(QStringLiteral("lblExported"));
    ASSERT_NE(note, nullptr);
    for (std::size_t i = 0; i < std::size(exports); ++i) {
        SCOPED_TRACE(files[i]);
        exports[i]();
        const QString said = QStringLiteral("The report was exported to %1.")
                                 .arg(QDir::toNativeSeparators(dir.filePath(QString::fromLatin1(files[i]))));
        // The preview's own label and the host's status bar must carry the same sentence.
        EXPECT_EQ(note->text(), said);
        EXPECT_TRUE(note->isVisible());
        ASSERT_FALSE(host.statusNotes.empty());
        EXPECT_EQ(host.statusNotes.back(), said);
    }
    EXPECT_TRUE(dialogs.messages.empty()) << qPrintable(dialogs.lastText());
}

TEST_F(Exports, theTabularChecklistExportsItsRowsInOrder)
{
    // The fixture supplies the catalogue database that the real "Checklist - Tabular" report reads
    // through its ConnectionString.
    CatalogueFixture fixture;
    QString error;
    auto factory = reports::ReportLibrary::instance().newFactory(&error);
    ASSERT_TRUE(factory) << qPrintable(error);
    auto report = reports::getNewReport(*factory, QStringLiteral("Checklist - Tabular"));
    ASSERT_TRUE(report);
    ASSERT_EQ(reports::setReportProperty(report.get(), QStringLiteral("ConnectionString"), fixture.folder().databasePath()), QString());
    open(std::move(report));
    exportAs("miFExcelExport", path("checklist.xlsx"));
    exportAs("miFPDFExport", path("checklist.pdf"));
    exportAs("miFHTMLExport", path("checklist.htm"));
    // The logo is embedded as a data URI, so the page needs no image file beside it.
    EXPECT_TRUE(read(path("checklist.htm")).contains(QStringLiteral("src=\"data:image/png;base64,"))) << "the logo travels inside the page";
    const QStringList tasks = {"Book the hall", "Send invitations", "Order roses", "Not ours"};
    EXPECT_TRUE(inOrder(rowsOf(workbookText(path("checklist.xlsx"))), tasks)) << qPrintable(workbookText(path("checklist.xlsx")));
    EXPECT_TRUE(inOrder(rowsOf(pdfText(path("checklist.pdf"))), tasks));

    // The "Done" boxes come along as ballot boxes, ticked where the task is done.
    exportText([&](frmTextExportOptions& options) {
        in<QLineEdit>(options, "txtFileName")->setText(path("checklist.txt"));
        in<QLineEdit>(options, "txtFieldDelimiter")->setText(QStringLiteral(";"));
        QTest::mouseClick(in<QPushButton>(options, "btnOK"), Qt::LeftButton);
    });
    // U+2611 is a ticked ballot box and U+2610 an empty one.
    const QString ticked = QString(QChar(0x2611));
    const QString unticked = QString(QChar(0x2610));
    const QStringList lines = read(path("checklist.txt")).split(QLatin1Char('\n'));
    const QStringList sheet = workbookText(path("checklist.xlsx")).split(QLatin1Char('\n'));
    const QString html = read(path("checklist.htm"));
    const struct { const char* task; bool done; } boxes[] = {{"Book the hall", true}, {"Send invitations", false}, {"Order roses", false}};
    for (const auto& box : boxes) {
        SCOPED_TRACE(box.task);
        const QString task = QString::fromLatin1(box.task);
        // Exactly one line must hold the task, so a row split over several lines, or printed
        // twice, fails.
        const QStringList line = lines.filter(task);
        ASSERT_EQ(line.size(), 1) << qPrintable(read(path("checklist.txt")));
        // The box is the line's first field, followed by the ";" typed as delimiter.
        EXPECT_TRUE(line[0].startsWith((box.done ? ticked : unticked) + QLatin1Char(';'))) << qPrintable(line[0]);
        const QStringList row = sheet.filter(task);
        ASSERT_EQ(row.size(), 1);
        // In the workbook the box is the row's first cell, followed by the tab to the next cell.
        EXPECT_TRUE(row[0].trimmed().startsWith((box.done ? ticked : unticked) + QLatin1Char('\t'))) << qPrintable(row[0]);
    }
    // The page counts all four tasks: one done, three not.
    EXPECT_EQ(html.count(ticked), 1);
    EXPECT_EQ(html.count(unticked), 3);
    exportAs("miFRTFExport", path("checklist.rtf"));
    const QString rtf = read(path("checklist.rtf"));
    // RTF writes the boxes as Unicode escapes in decimal: 9745 is 0x2611 and 9744 is 0x2610.
    EXPECT_EQ(rtf.count(QStringLiteral("\\u9745?")), 1);
    EXPECT_EQ(rtf.count(QStringLiteral("\\u9744?")), 3);
}

TEST_F(Exports, theTextOptionsDialog)
{
    open(addressReport());
    QString shot;
    exportText([&](frmTextExportOptions& options) {
        auto* ok = in<QPushButton>(options, "btnOK");
        auto* name = in<QLineEdit>(options, "txtFileName");
        // Blanks alone leave OK disabled.
        QTest::keyClicks(name, QStringLiteral("   "));
        EXPECT_FALSE(ok->isEnabled()) << "blanks are no name";
        // The answer for the save dialog that the "..." button opens.
        dialogs.files.push_back(path("chosen.txt"));
        QTest::mouseClick(in<QPushButton>(options, "btnOpen"), Qt::LeftButton);
        EXPECT_EQ(dialogs.fileRequests.back().caption, QStringLiteral("Export to Text"));
        EXPECT_EQ(name->text(), path("chosen.txt"));
        EXPECT_TRUE(ok->isEnabled());
        name->clear();
        EXPECT_FALSE(ok->isEnabled());
        // Enter while OK is disabled leaves the dialog open.
        QTest::keyClick(name, Qt::Key_Return);
        EXPECT_TRUE(options.isVisible()) << "Enter presses OK only once it can be pressed";
        QTest::keyClicks(name, path("typed.txt"));
        in<QLineEdit>(options, "txtFieldDelimiter")->setText(QStringLiteral(";"));
        in<QCheckBox>(options, "chkSuppressBlank")->setChecked(true);
        // OK is the default button, which is why Enter presses it once it is enabled.
        EXPECT_TRUE(ok->isDefault());
        QTest::keyClick(name, Qt::Key_Escape);
        EXPECT_TRUE(options.isVisible()) << "Escape means nothing";
        QTest::mouseClick(in<QPushButton>(options, "btnCancel"), Qt::LeftButton);
    });
    // Neither file exists: choosing a file through "..." only fills the box, and Cancel writes
    // nothing.
    EXPECT_FALSE(QFile::exists(path("typed.txt"))) << "Cancel writes nothing";
    EXPECT_FALSE(QFile::exists(path("chosen.txt")));

    exportText([&](frmTextExportOptions& options) {
        // Name, delimiter and blank option start empty on every export, not carried over from the
        // cancelled one.
        EXPECT_TRUE(in<QLineEdit>(options, "txtFileName")->text().isEmpty()) << "the next export starts empty";
        EXPECT_TRUE(in<QLineEdit>(options, "txtFieldDelimiter")->text().isEmpty());
        EXPECT_FALSE(in<QCheckBox>(options, "chkSuppressBlank")->isChecked());
        in<QLineEdit>(options, "txtFileName")->setText(path("blank.txt"));
        in<QLineEdit>(options, "txtFieldDelimiter")->setText(QStringLiteral(" | "));
        in<QCheckBox>(options, "chkSuppressBlank")->setChecked(true);
        // Enter in any box presses OK.
        QTest::keyClick(in<QLineEdit>(options, "txtPageDelimiter"), Qt::Key_Return);
    });
    const QString text = read(path("blank.txt"));
    // With blank lines suppressed, the blank line after "Tasks" is gone and " | " joins each row's
    // items.
    EXPECT_TRUE(text.startsWith(QStringLiteral("Tasks\nItem | Assigned To\n"))) << qPrintable(text) << "blank lines left out";
    // The address's last line is followed directly by page two's row, so the empty page delimiter
    // adds nothing between pages.
    EXPECT_TRUE(text.contains(QStringLiteral("Springfield\nLast task | Groom"))) << "an empty page delimiter is kept empty";
}

TEST_F(Exports, dialogNamesFailuresAndAnEmptyReport)
{
    auto report = addressReport();
    FakeReport* fake = report.get();
    open(std::move(report));
    exportAs("miFPDFExport", path("first.pdf"));
    exportAs("miFExcelExport", path("plain"));
    EXPECT_EQ(dialogs.fileRequests[1].directory, path("first.pdf")) << "Excel offers the name chosen last, extension and all";
    EXPECT_TRUE(QFile::exists(path("plain"))) << "a name without extension is used as typed";
    exportAs("miFRTFExport", path("next.rtf"));
    EXPECT_TRUE(dialogs.fileRequests[2].directory.isEmpty()) << "the RTF dialog starts empty";

    // A folder that does not exist makes the RTF write fail. The failure must show as one message
    // with the Exclamation icon, and nothing is created.
    exportAs("miFRTFExport", QStringLiteral("/nonexistent-folder/report.rtf"));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(dialogs.messages[0].text.startsWith(QStringLiteral("An error has occurred : "))) << qPrintable(dialogs.messages[0].text);
    EXPECT_EQ(dialogs.messages[0].icon, platform::MsgIcon::Exclamation);
    EXPECT_FALSE(QFile::exists(QStringLiteral("/nonexistent-folder/report.rtf")));

    // A PDF that fails halfway keeps the earlier file as it was and leaves nothing beside it.
    const QString before = read(path("first.pdf"));
    // The fake's pdfFailure text comes back after the message's fixed prefix.
    fake->pdfFailure = QStringLiteral("The disk is full.");
    exportAs("miFPDFExport", path("first.pdf"));
    EXPECT_EQ(dialogs.lastText(), QStringLiteral("An error has occurred : The disk is full."));
    // Three notes, for first.pdf, plain and next.rtf; the failed RTF and PDF add none.
    EXPECT_EQ(host.statusNotes.size(), 3u) << "a failed export says nothing in the status bar";
    EXPECT_EQ(read(path("first.pdf")), before);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 3) << "first.pdf, plain and next.rtf only";
    EXPECT_TRUE(preview->report()) << "the preview stays";

    // A report without pages writes nothing and says nothing.
    open(std::make_unique<FakeReport>());
    // Counts taken before the five triggers; with no pages, no export asks for a file or shows a
    // message.
    const size_t asked = dialogs.fileRequests.size();
    const size_t said = dialogs.messages.size();
    for (const char* item : {"miFPDFExport", "miFRTFExport", "miFExcelExport", "miFHTMLExport", "miFTextExport"})
        preview->findChild<QAction*>(QString::fromLatin1(item))->trigger();
    EXPECT_EQ(dialogs.fileRequests.size(), asked);
    EXPECT_EQ(dialogs.messages.size(), said);
}

TEST_F(Exports, workbookCountsMoneyAndDatesReadBackAsValues)
{
    // Row two carries a count, an amount of money and a date. Row three carries a negative amount
    // in parentheses and a string of digits with a leading zero, which must stay text so the zero
    // survives.
    auto report = std::make_unique<FakeReport>(QList<FakeReport::PageLines>{
        {{"Family", "# Attending", "Gift", "Date"}, {"Ann \"Nan\" O'Brien", "4", "$1,234.50", "06/13/2026"}, {"Total", "12", "($5.00)", "02134"}}});
    // The date form the catalogue hands every report.
    report->setProperty("DateFormat", QStringLiteral("MM/dd/yyyy"));
    open(std::move(report));
    exportAs("miFExcelExport", path("counts.xlsx"));
    ASSERT_TRUE(dialogs.messages.empty()) << qPrintable(dialogs.lastText());

    const QStringList cells = workbookCells(path("counts.xlsx"));
    // Two decimals and a dollar sign, with negatives in parentheses.
    const QString currency = QStringLiteral("\"$\"#,##0.00;\"($\"#,##0.00\")\"");
    // Traced: "$1,234.50" becomes 1234.5 and "($5.00)" becomes -5. "06/13/2026", read with
    // MM/dd/yyyy, becomes the date 2026-06-13. "02134" and the heading "# Attending" stay text.
    for (const QString& cell : {QStringLiteral("A2 text Ann \"Nan\" O'Brien General"), QStringLiteral("B1 text # Attending General"),
                                QStringLiteral("B2 number 4 General"), "C2 number 1234.5 " + currency,
                                QStringLiteral("D2 date 2026-06-13 mm/dd/yyyy"), QStringLiteral("B3 number 12 General"),
                                "C3 number -5 " + currency, QStringLiteral("D3 text 02134 General")})
        EXPECT_TRUE(cells.contains(cell)) << qPrintable(cell) << "\n" << qPrintable(cells.join(QLatin1Char('\n')));
    const QStringList office = officeCells(path("counts.xlsx"));
    for (const char* cell : {"float 4", "float 12", "date 2026-06-13", "string 02134"})
        EXPECT_TRUE(office.contains(QString::fromLatin1(cell))) << cell << "\n" << qPrintable(office.join(QLatin1Char('\n')));
    // LibreOffice may call the money cell currency or float; either kind is accepted as long as it
    // holds 1234.5.
    EXPECT_TRUE(office.contains(QStringLiteral("currency 1234.5")) || office.contains(QStringLiteral("float 1234.5")))
        << qPrintable(office.join(QLatin1Char('\n')));
}

TEST_F(Exports, aReportsDatesReadBackAsDates)
{
    CatalogueFixture fixture;
    QString error;
    auto factory = reports::ReportLibrary::instance().newFactory(&error);
    ASSERT_TRUE(factory) << qPrintable(error);
    auto report = reports::getNewReport(*factory, QStringLiteral("Checklist - Tabular"));
    ASSERT_TRUE(report);
    // The date form is given so the report's dates are read as dates rather than kept as text.
    for (const auto& [name, value] : {std::pair{"ConnectionString", fixture.folder().databasePath()},
                                      std::pair{"DateFormat", QStringLiteral("MM/dd/yyyy")}})
        ASSERT_EQ(reports::setReportProperty(report.get(), QString::fromLatin1(name), value), QString());
    open(std::move(report));
    exportAs("miFExcelExport", path("dates.xlsx"));
    const QStringList cells = workbookCells(path("dates.xlsx"));
    // Each date must appear exactly once, as a date cell with the format m/d/yyyy.
    for (const char* date : {"2027-02-01", "2027-03-01", "2027-04-01"})
        EXPECT_EQ(cells.filter(QStringLiteral(" date %1 m/d/yyyy").arg(QString::fromLatin1(date))).size(), 1)
            << date << "\n" << qPrintable(cells.join(QLatin1Char('\n')));
}

TEST_F(Exports, aTypedNameOfAnExistingFileIsReplacedOnlyWhenTheUserSaysSo)
{
    open(addressReport());
    const QString kept = path("kept.txt");
    {
        // A file already holding "mine" whose content must survive until the user agrees to
        // replace it.
        QFile file(kept);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("mine");
    }
    exportText([&](frmTextExportOptions& options) {
        in<QLineEdit>(options, "txtFileName")->setText(kept);
        // Enter on the question keeps the file: the options stay open.
        QTest::mouseClick(in<QPushButton>(options, "btnOK"), Qt::LeftButton);
        ASSERT_EQ(dialogs.messages.size(), 1u);
        const platform::MessageRequest& question = dialogs.messages.back();
        EXPECT_EQ(question.text, QStringLiteral("The file %1 already exists.\nDo you want to replace it?").arg(QDir::toNativeSeparators(kept)));
        EXPECT_EQ(question.buttons, platform::MsgButtons::YesNo);
        // defaultAnswer gives the answer Enter would choose for these buttons; it must be No, so
        // Enter keeps the file.
        EXPECT_EQ(platform::defaultAnswer(question.buttons, question.defaultButton), platform::MsgAnswer::No);
        EXPECT_TRUE(options.isVisible());
        QTest::mouseClick(in<QPushButton>(options, "btnCancel"), Qt::LeftButton);
    });
    EXPECT_EQ(read(kept), QStringLiteral("mine"));

    exportText([&](frmTextExportOptions& options) {
        QTest::keyClicks(in<QLineEdit>(options, "txtFileName"), kept);
        // Queued before Enter, for the replace question that Enter's OK raises.
        dialogs.answers.push_back(platform::MsgAnswer::Yes);
        QTest::keyClick(in<QLineEdit>(options, "txtFileName"), Qt::Key_Return);
    });
    EXPECT_EQ(dialogs.messages.size(), 2u);
    // Replaced: the file now starts with the report's first line.
    EXPECT_TRUE(read(kept).startsWith(QStringLiteral("Tasks\n"))) << qPrintable(read(kept));

    // A name chosen through "..." was asked about in its save dialog; a new name needs no question.
    for (const QString& name : {kept, path("new.txt")}) {
        exportText([&](frmTextExportOptions& options) {
            if (name == kept) {
                dialogs.files.push_back(kept);
                QTest::mouseClick(in<QPushButton>(options, "btnOpen"), Qt::LeftButton);
            } else {
                in<QLineEdit>(options, "txtFileName")->setText(name);
            }
            QTest::mouseClick(in<QPushButton>(options, "btnOK"), Qt::LeftButton);
        });
        EXPECT_EQ(dialogs.messages.size(), 2u) << qPrintable(name);
        // The "..." dialog for kept asked about replacing it itself, with confirmOverwrite set.
        EXPECT_TRUE(dialogs.fileRequests.back().confirmOverwrite);
    }
    EXPECT_TRUE(QFile::exists(path("new.txt")));
}

TEST_F(Exports, everyFormatGetsTheUsersFileMode)
{
    // The umask is the process's; it is put back whatever happens.
    struct Umask {
        // With umask 027 a new file gets 0666 less 027, which is 0640.
        mode_t before = ::umask(027);
        ~Umask() { ::umask(before); }
    } umask;
    // The permission bits including the setuid, setgid and sticky bits, or -1 when stat fails.
    const auto mode = [](const QString& file) {
        struct stat status{};
        return ::stat(QFile::encodeName(file).constData(), &status) == 0 ? int(status.st_mode & 07777) : -1;
    };
    open(addressReport());
    const char* names[] = {"mode.pdf", "mode.rtf", "mode.xlsx", "mode.htm", "mode.txt"};
    const auto exportAll = [&] {
        exportAs("miFPDFExport", path(names[0]));
        exportAs("miFRTFExport", path(names[1]));
        exportAs("miFExcelExport", path(names[2]));
        exportAs("miFHTMLExport", path(names[3]));
        exportText([&](frmTextExportOptions& options) {
            in<QLineEdit>(options, "txtFileName")->setText(path(names[4]));
            // A Yes is queued on each run for the replace question. The second run asks it, since
            // mode.txt then exists; the first run, writing a new file, asks nothing.
            dialogs.answers.push_back(platform::MsgAnswer::Yes);
            QTest::mouseClick(in<QPushButton>(options, "btnOK"), Qt::LeftButton);
        });
    };
    exportAll();
    ASSERT_TRUE(dialogs.messages.empty()) << qPrintable(dialogs.lastText());
    for (const char* name : names) {
        SCOPED_TRACE(name);
        EXPECT_EQ(mode(path(name)), 0640) << "a new file: 0666 less the umask";
        // 0604 cannot come from the umask, so finding it after the second export shows each
        // replaced file kept the mode it had.
        ASSERT_EQ(::chmod(QFile::encodeName(path(name)).constData(), 0604), 0);
    }
    exportAll();
    for (const char* name : names) {
        SCOPED_TRACE(name);
        EXPECT_EQ(mode(path(name)), 0604) << "a replaced file keeps its mode";
    }
    // Only the five exports remain in the folder, with no hidden or temporary files beside them.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), std::size(names)) << "nothing left beside them";
}
