#pragma once
#include "reports/ExportWriters.h"

#include <QDate>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <vector>

// The workbook export: typed cells, so that a reader sums counts and money and sorts dates, and
// the writer that puts them into a compressed .xlsx file of one sheet.
namespace reports::exporting {

struct WorkbookCell {
    enum class Kind { Text, Number, Date, CheckBox };

    // Each member starts empty, so that a factory names only what its kind holds.
    int column = 0;
    Kind kind = Kind::Text;
    QString text{};
    double number = 0;
    QDate date{};
    bool ticked = false;
    // How a number or a date shows, in the workbook's own notation ("#,##0.00", "mm/dd/yyyy");
    // empty for the general form.
    QString format{};

    static WorkbookCell ofText(int column, const QString& text);
    static WorkbookCell ofNumber(int column, double number, const QString& format = {});
    static WorkbookCell ofDate(int column, const QDate& date, const QString& format);
    static WorkbookCell ofCheckBox(int column, bool ticked);
};
using WorkbookRow = std::vector<WorkbookCell>;

struct WorkbookSheet {
    // Each column's width in points, as far as it is known; the others keep the sheet's width.
    std::vector<double> columnPoints;
    // Row after row from the top; a row's cells in column order, each column once.
    std::vector<WorkbookRow> rows;
};

// How a printed text tells the value it stands for.
struct CellReading {
    // Money as the report prints it in this locale ("$1,234.50") is a number.
    QLocale locale;
    // The Qt date patterns the report prints dates in ("M/d/yyyy"), tried in order; none: no text
    // is a date.
    QStringList dateFormats;
};

// The cell a printed text stands for: a check box (a ballot box character), a number (digits in
// the C locale's form without a leading zero, so postal codes and phone numbers stay texts, or
// the locale's currency form), a date in one of the reading's date patterns, or else the text itself.
WorkbookCell cellOf(int column, const QString& text, const CellReading& reading);

// The painted pages as a sheet: a row per printed line, a column per distinct left edge; items of
// one line that fall in one column share its cell.
WorkbookSheet sheetOf(const Pages& pages, const CellReading& reading);

// Writes `sheet` as a workbook of one sheet "Report", whole or not at all, with the mode a new
// file of the user gets (or the mode of the file it replaces). Returns the failure's description,
// or an empty text.
QString writeWorkbook(const WorkbookSheet& sheet, const QString& path);
QString writeWorkbook(const Pages& pages, const QString& path, const CellReading& reading);

// A Qt date pattern ("MM/dd/yyyy") in the workbook's notation ("mm/dd/yyyy").
QString workbookDateFormat(const QString& qtPattern);
// The locale's currency form with two decimals in the workbook's notation ("\"$\"#,##0.00").
QString workbookCurrencyFormat(const QLocale& locale);

} // namespace reports::exporting
