// Catalogue reports of a generated wedding exported as workbooks and read back as a reader of
// workbooks reads them: a column holds one type, and a turned column caption heads its own column.
#include "reportlib/CatalogueRun.h"
#include "reports/ExportReading.h"
#include "reports/PageRecorder.h"
#include "reports/WorkbookWriter.h"
#include "support/TestDatabase.h"
#include "weddinggen/WeddingGen.h"

#include <QLocale>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>
#include <set>
#include <vector>

using namespace reportlib;

namespace {

// A filled cell as openpyxl reads it: "value" is its value and number format ("641.22 \"$\"#,##0.00").
struct Cell {
    QString column;
    int row = 0;
    QString kind;
    QString value;
};

std::vector<Cell> cellsOf(const QString& path)
{
    static const QRegularExpression line(QStringLiteral("^([A-Z]+)([0-9]+) (\\w+) (.*)$"));
    std::vector<Cell> cells;
    for (const QString& text : workbookCells(path)) {
        const QRegularExpressionMatch match = line.match(text);
        if (match.hasMatch())
            cells.push_back({match.captured(1), match.captured(2).toInt(), match.captured(3), match.captured(4)});
    }
    return cells;
}

// The value without its number format.
QString valueOf(const Cell& cell) { return cell.value.section(QLatin1Char(' '), 0, -2); }

class GeneratedWorkbooks : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        folder = new TestProgramFolder;
        auto db = folder->connect();
        weddinggen::Options options;
        options.families = 120;
        const DbResult generated = weddinggen::generate(*db, options);
        ASSERT_TRUE(generated) << qPrintable(generated.message());
        connectionString = db->connectionString();
        // The comparison compares the quotes of one category: the one with most worksheets.
        quotedCategory = db->value(QStringLiteral("SELECT CategoryID FROM Vendors GROUP BY CategoryID ORDER BY count(*) DESC LIMIT 1"));
    }
    static void TearDownTestSuite() { delete folder; }

    // The report run and written as a workbook, read back.
    std::vector<Cell> exported(const char* name, std::unique_ptr<ReportBase>& report, const QList<contract::Condition>& where = {})
    {
        report = cataloguerun::ran(name, connectionString, where);
        if (!report)
            return {};
        const QString path = dir.filePath(QStringLiteral("report.xlsx"));
        const reports::exporting::CellReading reading{QLocale(), {QStringLiteral("MM/dd/yyyy")}};
        EXPECT_EQ(reports::exporting::writeWorkbook(reports::recordPages(*report), path, reading), QString());
        return cellsOf(path);
    }

    static inline TestProgramFolder* folder = nullptr;
    static inline QString connectionString;
    static inline QVariant quotedCategory;
    QTemporaryDir dir;
};

} // namespace

TEST_F(GeneratedWorkbooks, theSeatsOfEveryTableAreOneColumnOfTextsAsPrinted)
{
    std::unique_ptr<ReportBase> report;
    const std::vector<Cell> cells = exported("Table Assignments By Table", report);
    ASSERT_NE(report, nullptr);
    QStringList seats = cataloguerun::texts(*report, QStringLiteral("txtSeat"));
    seats.removeAll(QString());
    ASSERT_TRUE(seats.contains(QStringLiteral("01")) && seats.contains(QStringLiteral("10"))) << qPrintable(seats.join(QLatin1Char(' ')));
    // The seat column: where the first seat printed lands.
    const auto first = std::find_if(cells.begin(), cells.end(), [&](const Cell& c) { return valueOf(c) == seats.first(); });
    ASSERT_NE(first, cells.end());
    QStringList read;
    for (const Cell& cell : cells) {
        if (cell.column != first->column || cell.row < first->row)
            continue;
        EXPECT_EQ(cell.kind.toStdString(), "text") << qPrintable(cell.column) << cell.row << " " << qPrintable(cell.value);
        read << valueOf(cell);
    }
    read.removeAll(QStringLiteral("Seat"));
    EXPECT_EQ(read, seats);
}

TEST_F(GeneratedWorkbooks, eachTurnedColumnCaptionHeadsTheColumnOfItsValues)
{
    const struct {
        const char* report;
        const char* caption; // the turned captions' controls start so
        const char* valueKind; // what the column's values read as
        QRegularExpression value;
        QList<contract::Condition> where;
    } cases[] = {
        {"Guest Party Attendance", "lblPartyName", "text", QRegularExpression(QStringLiteral("^[\u2610\u2611] General$")), {}},
        {"Wedding Pros - Quote Comparison", "lblVendor", "number", QRegularExpression(QStringLiteral("^[-0-9.]+ \"\\$\"")),
         {{"Vendors.CategoryID =", quotedCategory}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.report);
        std::unique_ptr<ReportBase> report;
        const std::vector<Cell> cells = exported(c.report, report, c.where);
        ASSERT_NE(report, nullptr);
        QStringList captions;
        for (const PageItem& item : report->pageModel().pages.front().items)
            if (item.control.startsWith(QLatin1String(c.caption)) && !item.text.isEmpty())
                captions << item.text;
        ASSERT_GE(captions.size(), 2);
        std::set<QString> captionColumns;
        std::set<int> captionRows;
        for (const QString& caption : captions) {
            const auto at = std::find_if(cells.begin(), cells.end(), [&](const Cell& cell) { return valueOf(cell) == caption; });
            ASSERT_NE(at, cells.end()) << qPrintable(caption);
            captionColumns.insert(at->column);
            captionRows.insert(at->row);
        }
        // One row of captions, each in a column of its own, and the values in just those columns.
        EXPECT_EQ(captionRows.size(), 1u);
        EXPECT_EQ(captionColumns.size(), size_t(captions.size()));
        std::set<QString> valueColumns;
        for (const Cell& cell : cells)
            if (cell.row > *captionRows.begin() && cell.kind == QLatin1String(c.valueKind) && c.value.match(cell.value).hasMatch())
                valueColumns.insert(cell.column);
        const auto joined = [](const std::set<QString>& columns) { return QStringList(columns.begin(), columns.end()).join(QLatin1Char(' ')).toStdString(); };
        EXPECT_EQ(joined(valueColumns), joined(captionColumns));
    }
}
