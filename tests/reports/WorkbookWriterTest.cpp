/*
 * Tests how printed report texts become typed workbook cells and workbook files. cellOf reads one
 * printed text as a number, date, check box or text, using the reading's locale and date forms.
 * sheetOf groups positioned page items into rows and columns and sets each column's width in
 * points. writeWorkbook writes a sheet to a file, which workbookCells and officeCells read back in
 * two other ways. The file tests each get a fresh temporary folder from their fixture.
 */
#include "reports/WorkbookWriter.h"

#include "platform/Money.h"
#include "reports/ExportReading.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace reports::exporting;
using Kind = WorkbookCell::Kind;

namespace {

// A name with letters outside Latin-1, used to check that such text comes back from the file
// exactly as written, in both readers.
const QString Vietnamese = QString::fromUtf8("Nguyễn Trần");
// The money format a currency text is given: a "$" with thousands separators and two decimals, and
// negatives in parentheses. The cases below expect this same format for "$1,234.50", "($12.00)"
// and "$0.00".
const QString Currency = QStringLiteral("\"$\"#,##0.00;\"($\"#,##0.00\")\"");

} // namespace

TEST(WorkbookCells, aPrintedTextIsReadAsTheValueItShows)
{
    // US English numbers and two date forms. The cases show that a text is a date only in one of
    // these forms as written: "6/13/2026" is a date, but "06/13/2026" and "6/13/26" stay texts.
    const CellReading reading{QLocale(QLocale::English, QLocale::UnitedStates), {QStringLiteral("M/d/yyyy"), QStringLiteral("dd.MM.yyyy")}};
    // Each case gives the printed text, the kind it must read as, the number it must hold (checked
    // only for numbers) and the number format it must carry, which is empty for texts and plain
    // integers.
    const struct {
        const char* text;
        Kind kind;
        double number;
        const char* format;
    } cases[] = {
        {"42", Kind::Number, 42, ""},
        {"-3", Kind::Number, -3, ""},
        {"0", Kind::Number, 0, ""},
        {"12.50", Kind::Number, 12.5, "0.00"},
        {"0.125", Kind::Number, 0.125, "0.000"},
        {"$1,234.50", Kind::Number, 1234.5, "\"$\"#,##0.00;\"($\"#,##0.00\")\""},
        {"($12.00)", Kind::Number, -12, "\"$\"#,##0.00;\"($\"#,##0.00\")\""},
        {"$0.00", Kind::Number, 0, "\"$\"#,##0.00;\"($\"#,##0.00\")\""},
        // A postal code or a long reference keeps its digits as written.
        {"02134", Kind::Text, 0, ""},
        {"1234567890123456", Kind::Text, 0, ""},
        // Not the C locale's form, nor the report's currency form.
        {"1,234", Kind::Text, 0, ""},
        {"$1234.50", Kind::Text, 0, ""},
        {"1e5", Kind::Text, 0, ""},
        {"+5", Kind::Text, 0, ""},
        {"12.", Kind::Text, 0, ""},
        {" 42", Kind::Text, 0, ""},
        {"(449) 697-8182", Kind::Text, 0, ""},
        {"10:00 AM", Kind::Text, 0, ""},
        {"# Attending", Kind::Text, 0, ""},
        {"6/13/2026", Kind::Date, 0, "m/d/yyyy"},
        {"13.06.2026", Kind::Date, 0, "dd.mm.yyyy"},
        // Other date forms than the report's read as texts.
        {"06/13/2026", Kind::Text, 0, ""},
        {"13/06/2026", Kind::Text, 0, ""},
        {"6/13/26", Kind::Text, 0, ""},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        SCOPED_TRACE(c.text);
        // Column 3 is passed in only to check that cellOf keeps the column it is given.
        const WorkbookCell cell = cellOf(3, text, reading);
        EXPECT_EQ(cell.column, 3);
        // Stops the case on a wrong kind, so the number and text checks below never run against a
        // field the cell does not use.
        ASSERT_EQ(int(cell.kind), int(c.kind));
        EXPECT_EQ(cell.format, QString::fromUtf8(c.format));
        if (c.kind == Kind::Number) {
            EXPECT_DOUBLE_EQ(cell.number, c.number);
        } else if (c.kind == Kind::Text) {
            EXPECT_EQ(cell.text, text);
        }
    }
    // The date's value is checked here, outside the table: "6/13/2026" under M/d/yyyy gives month
    // 6, day 13.
    EXPECT_EQ(cellOf(0, QStringLiteral("6/13/2026"), reading).date, QDate(2026, 6, 13));
    // With no date forms in the reading, the same text falls through to text.
    EXPECT_EQ(int(cellOf(0, QStringLiteral("6/13/2026"), {reading.locale, {}}).kind), int(Kind::Text)) << "no date form, no dates";
    // checkBoxText gives the printed form of a box; cellOf reads it back as a check box and keeps
    // whether it was ticked.
    const WorkbookCell ticked = cellOf(0, checkBoxText(true), reading);
    EXPECT_EQ(int(ticked.kind), int(Kind::CheckBox));
    EXPECT_TRUE(ticked.ticked);
    EXPECT_FALSE(cellOf(0, checkBoxText(false), reading).ticked);
    // Qt date letters become workbook ones: MMM becomes mmm, the quoted literal 'at' becomes "at",
    // and d, yyyy and dddd stay as they are.
    EXPECT_EQ(workbookDateFormat(QStringLiteral("d MMM yyyy 'at' dddd")), QStringLiteral("d mmm yyyy \"at\" dddd"));
}

TEST(WorkbookCells, aLineSplitsIntoColumnsByTheLeftEdges)
{
    ExportPage page;
    // Each item is left, top, width, height and text. The headings sit at y 72 and the values at y
    // 90. "Ann" at 72 and "Smith" at 74.5 start 2.5 points apart and land in one column, while "4"
    // at 301 goes under the heading at 300.
    page.items = {{72, 72, 100, 12, "Name"}, {300, 72, 60, 12, "# Attending"},
                  {72, 90, 20, 12, "Ann"}, {74.5, 90, 40, 12, "Smith"}, {301, 90, 20, 12, "4"}};
    const WorkbookSheet sheet = sheetOf({page}, {});
    ASSERT_EQ(sheet.rows.size(), 2u);
    ASSERT_EQ(sheet.rows[1].size(), 2u) << "Ann and Smith share the first column";
    EXPECT_EQ(sheet.rows[1][0].text, QStringLiteral("Ann Smith"));
    EXPECT_EQ(sheet.rows[1][1].column, 1) << "the column of the heading above";
    EXPECT_EQ(int(sheet.rows[1][1].kind), int(Kind::Number));
    // Column widths run from one left edge to the next: 300 - 72 = 228. The last column has no
    // edge to its right and gets 60, the width of its heading.
    ASSERT_EQ(sheet.columnPoints.size(), 2u);
    EXPECT_DOUBLE_EQ(sheet.columnPoints[0], 228);
    EXPECT_DOUBLE_EQ(sheet.columnPoints[1], 60);
}

TEST(WorkbookCells, aTurnedCaptionHeadsTheColumnUnderItAndDigitsWithALeadingZeroKeepTheirColumnText)
{
    ExportPage page;
    // The turned caption's box spans x 100 to 127. The check boxes at 107.5 fall inside it, so the
    // caption goes to their column rather than making one of its own.
    TextItem turned{{100, 20, 27, 76}, "Brunch"};
    turned.turned = true;
    // The turned caption's box starts 7.5 points left of the check boxes under it; the seats "09"
    // and "10" and the counts share their columns.
    page.items = {turned, {{20, 100, 60, 12}, "Seat"}, {{200, 100, 40, 12}, "Guests"},
                  {{107.5, 120, 12, 12}, checkBoxText(true)}, {{20, 120, 20, 12}, "09"}, {{200, 120, 20, 12}, "2"},
                  {{107.5, 140, 12, 12}, checkBoxText(false)}, {{20, 140, 20, 12}, "10"}, {{200, 140, 20, 12}, "12"}};
    const WorkbookSheet sheet = sheetOf({page}, {});
    // Three left edges make the columns: seats at 20, check boxes at 107.5 and guests at 200.
    ASSERT_EQ(sheet.columnPoints.size(), 3u) << "no column of its own for the turned caption";
    // Rows by height: the caption at 20, the headings at 100, and the two seat rows at 120 and
    // 140.
    ASSERT_EQ(sheet.rows.size(), 4u);
    ASSERT_EQ(sheet.rows[0].size(), 1u);
    EXPECT_EQ(sheet.rows[0][0].column, 1) << "the check boxes' column";
    EXPECT_EQ(sheet.rows[2][1].column, 1);
    for (size_t r = 2; r < 4; ++r) {
        SCOPED_TRACE(r);
        ASSERT_EQ(sheet.rows[r].size(), 3u);
        EXPECT_EQ(int(sheet.rows[r][0].kind), int(Kind::Text)) << "a seat prints as text, as printed";
        EXPECT_EQ(int(sheet.rows[r][2].kind), int(Kind::Number)) << "a column of counts keeps its numbers";
    }
    // On its own, "10" would read as a number. It stays text because it shares a column with "09",
    // whose leading zero makes the whole column text.
    EXPECT_EQ(sheet.rows[3][0].text, QStringLiteral("10"));
}

class WorkbookFile : public ::testing::Test {
protected:
    // Fails the test before it runs if the temporary folder could not be made.
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

    QTemporaryDir dir;
};

TEST_F(WorkbookFile, readersSeeNumbersDatesAndWholeTexts)
{
    WorkbookSheet sheet;
    // Widths in points for the four columns.
    sheet.columnPoints = {200, 60, 80, 30};
    // A heading row, then rows of each kind of cell. The last text holds quotes, an apostrophe and
    // the markup characters < & >, which must come back unchanged.
    sheet.rows = {
        {WorkbookCell::ofText(0, QStringLiteral("Name")), WorkbookCell::ofText(1, QStringLiteral("# Attending")),
         WorkbookCell::ofText(2, QStringLiteral("Gift")), WorkbookCell::ofText(3, QStringLiteral("Done"))},
        {WorkbookCell::ofText(0, Vietnamese), WorkbookCell::ofNumber(1, 4), WorkbookCell::ofNumber(2, 1234.5, Currency),
         WorkbookCell::ofCheckBox(3, true)},
        {WorkbookCell::ofText(0, QStringLiteral("Ann \"Nan\" O'Brien <&>")), WorkbookCell::ofNumber(1, 12.5, QStringLiteral("0.00")),
         WorkbookCell::ofDate(2, QDate(2026, 6, 13), QStringLiteral("mm/dd/yyyy")), WorkbookCell::ofCheckBox(3, false)},
    };
    ASSERT_EQ(writeWorkbook(sheet, path("typed.xlsx")), QString());

    const QString unticked = checkBoxText(false);
    // Each line read back is the cell, its kind, its value and its format, with General where none
    // was set. Check boxes come back as text cells holding checkBoxText, and dates come back in
    // ISO form with their own format.
    EXPECT_EQ(workbookCells(path("typed.xlsx")),
              QStringList({"A1 text Name General", "B1 text # Attending General", "C1 text Gift General", "D1 text Done General",
                           "A2 text " + Vietnamese + " General", "B2 number 4 General", "C2 number 1234.5 " + Currency,
                           "D2 text " + checkBoxText(true) + " General", "A3 text Ann \"Nan\" O'Brien <&> General",
                           "B3 number 12.5 0.00", "C3 date 2026-06-13 mm/dd/yyyy", "D3 text " + unticked + " General"}));
    // A second reader of the same file. A money cell passes whether that reader types it as
    // currency or as float.
    const QStringList office = officeCells(path("typed.xlsx"));
    for (const QString& cell : {QStringLiteral("float 4"), QStringLiteral("currency 1234.5"), QStringLiteral("float 12.5"),
                                QStringLiteral("date 2026-06-13"), "string " + Vietnamese, "string " + unticked})
        EXPECT_TRUE(office.contains(cell) || office.contains(QString(cell).replace(QLatin1String("currency"), QLatin1String("float"))))
            << qPrintable(cell) << "\n" << qPrintable(office.join(QLatin1Char('\n')));
}

TEST_F(WorkbookFile, isCompressedAndWrittenWholeOrNotAtAll)
{
    WorkbookSheet sheet;
    // 2000 rows repeating one name give a sheet that compresses well.
    for (int r = 0; r < 2000; ++r)
        sheet.rows.push_back({WorkbookCell::ofText(0, QStringLiteral("The same family name")), WorkbookCell::ofNumber(1, r)});
    ASSERT_EQ(writeWorkbook(sheet, path("long.xlsx")), QString());
    // Python's zipfile prints, for each entry, its name, its compression method and whether its
    // compressed size is smaller than its size.
    const QString methods = runProgram(QStringLiteral("/usr/bin/python3"),
                                       {QStringLiteral("-c"),
                                        QStringLiteral("import sys, zipfile\n"
                                                       "for i in zipfile.ZipFile(sys.argv[1]).infolist():\n"
                                                       "    print(i.filename, i.compress_type, i.compress_size < i.file_size)\n"),
                                        path("long.xlsx")});
    // In zip, method 8 is deflate. The sheet must also have shrunk.
    EXPECT_TRUE(methods.contains(QStringLiteral("xl/worksheets/sheet1.xml 8 True"))) << qPrintable(methods);
    // In zip, method 0 is stored without compression.
    EXPECT_FALSE(methods.contains(QStringLiteral(" 0 "))) << "no entry stored uncompressed\n" << qPrintable(methods);

    // A folder that does not exist: a description, and nothing left behind.
    const QString error = writeWorkbook(sheet, path("missing/long.xlsx"));
    EXPECT_TRUE(error.startsWith(QStringLiteral("The file "))) << qPrintable(error);
    // An earlier file stays as it was when the new one cannot be made.
    QFile earlier(path("long.xlsx"));
    const qint64 size = earlier.size();
    // 40000 characters is more than the 32767 a workbook cell can hold, so this write must fail.
    sheet.rows.push_back({WorkbookCell::ofText(0, QString(40000, QLatin1Char('x')))});
    EXPECT_FALSE(writeWorkbook(sheet, path("long.xlsx")).isEmpty()) << "a text longer than a cell holds";
    // The failed write leaves the earlier file at its old size.
    EXPECT_EQ(earlier.size(), size);
    // Hidden files are listed too, so a temporary file left behind by the failed write would show
    // up here.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"long.xlsx"}));
}
