#include "reports/WorkbookWriter.h"
#include "reports/ReportsText.h"

#include "platform/Length.h"
#include "platform/Money.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <algorithm>
#include <map>
#include <optional>
#include <xlsxwriter.h>

namespace reports::exporting {
namespace {

// Items whose left edges are this close share a column of the sheet.
constexpr double SameColumn = 4.0;
// A reader's column width counts characters of the sheet's font: 7 pixels (of 96 to the inch)
// each, plus 5 pixels of padding.
constexpr double PixelsPerPoint = Length::pixelsPerPoint(Length::ScreenDotsPerInch);
constexpr double PixelsPerCharacter = 7.0;
constexpr double PaddingPixels = 5.0;
constexpr double WidestColumn = 255.0;
// A double holds this many decimal digits exactly.
constexpr int ExactDigits = 15;

QString quoted(const QString& literal)
{
    if (literal.isEmpty())
        return {};
    return QLatin1Char('"') + QString(literal).replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
}

// Digits as the C locale writes them, with no leading zero (a postal code "02134" is no number)
// and no more digits than a double keeps.
std::optional<WorkbookCell> plainNumber(int column, const QString& text)
{
    static const QRegularExpression plain(QStringLiteral("^-?(0|[1-9][0-9]*)(\\.([0-9]+))?$"));
    const QRegularExpressionMatch match = plain.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const QString decimals = match.captured(3);
    if (match.capturedLength(1) + decimals.size() > ExactDigits)
        return std::nullopt;
    bool ok = false;
    const double number = QLocale::c().toDouble(text, &ok);
    if (!ok)
        return std::nullopt;
    // The decimals printed stay shown: "12.50" is not shown as 12.5.
    return WorkbookCell::ofNumber(column, number, decimals.isEmpty() ? QString() : QStringLiteral("0.") + QString(decimals.size(), QLatin1Char('0')));
}

// Writes `sheet` into `file`; messages name `path`, the file the user chose.
QString writeSheet(const WorkbookSheet& sheet, const QString& file, const QString& path)
{
    if (sheet.rows.size() > LXW_ROW_MAX)
        return reportsText("The report has %1 rows; a workbook sheet holds at most %2.")
            .arg(sheet.rows.size())
            .arg(LXW_ROW_MAX);
    lxw_workbook_options options{};
    // Rows go to the file as they come, so a long report does not sit in memory twice.
    options.constant_memory = LXW_TRUE;
    lxw_workbook* book = workbook_new_opt(QFile::encodeName(file).constData(), &options);
    if (!book)
        return notWritten(path, reportsText("The workbook could not be made."));
    lxw_worksheet* page = workbook_add_worksheet(book, "Report");
    if (!page) {
        lxw_workbook_free(book);
        return notWritten(path, reportsText("The workbook could not be made."));
    }

    std::map<QString, lxw_format*> formats;
    const auto formatOf = [&](const QString& code) -> lxw_format* {
        if (code.isEmpty())
            return nullptr;
        auto [at, added] = formats.try_emplace(code, nullptr);
        if (added) {
            at->second = workbook_add_format(book);
            format_set_num_format(at->second, code.toUtf8().constData());
        }
        return at->second;
    };

    lxw_error failed = LXW_NO_ERROR;
    for (size_t c = 0; c < sheet.columnPoints.size() && c <= LXW_COL_MAX && !failed; ++c) {
        const double characters = (sheet.columnPoints[c] * PixelsPerPoint - PaddingPixels) / PixelsPerCharacter;
        failed = worksheet_set_column(page, lxw_col_t(c), lxw_col_t(c), std::clamp(characters, 1.0, WidestColumn), nullptr);
    }
    for (size_t r = 0; r < sheet.rows.size() && !failed; ++r) {
        const auto row = lxw_row_t(r);
        for (const WorkbookCell& cell : sheet.rows[r]) {
            if (cell.column < 0 || cell.column > LXW_COL_MAX)
                continue;
            const auto column = lxw_col_t(cell.column);
            switch (cell.kind) {
            case WorkbookCell::Kind::Number:
                failed = worksheet_write_number(page, row, column, cell.number, formatOf(cell.format));
                break;
            case WorkbookCell::Kind::Date: {
                lxw_datetime date{cell.date.year(), cell.date.month(), cell.date.day(), 0, 0, 0};
                failed = worksheet_write_datetime(page, row, column, &date, formatOf(cell.format));
                break;
            }
            case WorkbookCell::Kind::CheckBox:
                // The same ballot box as in every other format, so a check box column reads alike.
                failed = worksheet_write_string(page, row, column, checkBoxText(cell.ticked).toUtf8().constData(), nullptr);
                break;
            case WorkbookCell::Kind::Text:
                if (!cell.text.isEmpty())
                    failed = worksheet_write_string(page, row, column, cell.text.toUtf8().constData(), nullptr);
                break;
            }
            if (failed)
                break;
        }
    }
    if (failed) {
        lxw_workbook_free(book);
        return notWritten(path, QString::fromUtf8(lxw_strerror(failed)));
    }
    // Closing writes the file and releases the workbook, whatever it returns.
    failed = workbook_close(book);
    return failed ? notWritten(path, QString::fromUtf8(lxw_strerror(failed))) : QString();
}

} // namespace

WorkbookCell WorkbookCell::ofText(int column, const QString& text) { return {.column = column, .text = text}; }

WorkbookCell WorkbookCell::ofNumber(int column, double number, const QString& format)
{
    return {.column = column, .kind = Kind::Number, .number = number, .format = format};
}

WorkbookCell WorkbookCell::ofDate(int column, const QDate& date, const QString& format)
{
    return {.column = column, .kind = Kind::Date, .date = date, .format = format};
}

WorkbookCell WorkbookCell::ofCheckBox(int column, bool ticked)
{
    return {.column = column, .kind = Kind::CheckBox, .ticked = ticked};
}

QString workbookDateFormat(const QString& qtPattern)
{
    QString out;
    for (qsizetype i = 0; i < qtPattern.size(); ++i) {
        const QChar c = qtPattern.at(i);
        if (c == QLatin1Char('\'')) {
            // A quoted literal; two quotes stand for one.
            const qsizetype end = qtPattern.indexOf(QLatin1Char('\''), i + 1);
            const QString literal = end < 0 ? qtPattern.mid(i + 1) : qtPattern.mid(i + 1, end - i - 1);
            out += literal.isEmpty() ? quoted(QStringLiteral("'")) : quoted(literal);
            i = end < 0 ? qtPattern.size() : end;
        } else if (c == QLatin1Char('M')) {
            out += QLatin1Char('m');
        } else if (c == QLatin1Char('d') || c == QLatin1Char('y')) {
            out += c;
        } else if (c.isLetter()) {
            out += quoted(QString(c));
        } else {
            out += c;
        }
    }
    return out;
}

QString workbookCurrencyFormat(const QLocale& locale)
{
    constexpr double Sample = 1234.5;
    const QString number = locale.toString(Sample, 'f', 2);
    const auto form = [&](double value) {
        const QString shown = locale.toCurrencyString(value, QString(), 2);
        const qsizetype at = shown.indexOf(number);
        if (at < 0)
            return QStringLiteral("#,##0.00");
        return quoted(shown.left(at)) + QStringLiteral("#,##0.00") + quoted(shown.mid(at + number.size()));
    };
    return form(Sample) + QLatin1Char(';') + form(-Sample);
}

WorkbookCell cellOf(int column, const QString& text, const CellReading& reading)
{
    if (text == checkBoxText(true) || text == checkBoxText(false))
        return WorkbookCell::ofCheckBox(column, text == checkBoxText(true));
    if (auto number = plainNumber(column, text))
        return *number;
    // Only money exactly as the report prints it: "1,234" or "$1234" stay texts.
    if (const auto money = Money::parse(text, reading.locale); money && money->toCurrencyString(reading.locale) == text)
        return WorkbookCell::ofNumber(column, money->toDouble(), workbookCurrencyFormat(reading.locale));
    // A printed date shows its day or its year in digits; most texts have none and are passed by.
    const bool digits = std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.isDigit(); });
    for (const QString& pattern : digits ? reading.dateFormats : QStringList()) {
        if (pattern.isEmpty())
            continue;
        const QDate date = reading.locale.toDate(text, pattern);
        // Read back to the same text, so a two-digit year or a loose match stays a text; the
        // workbook's dates start in 1900.
        if (date.isValid() && date.year() >= 1900 && reading.locale.toString(date, pattern) == text)
            return WorkbookCell::ofDate(column, date, workbookDateFormat(pattern));
    }
    return WorkbookCell::ofText(column, text);
}

namespace {

// The left edges of the sheet's columns, in order: one per distinct left edge of the items that
// print level, and one for a turned caption only where no such edge falls under it.
std::vector<double> columnEdges(const Pages& pages, double& rightmost)
{
    std::vector<double> lefts;
    rightmost = 0;
    for (const ExportPage& page : pages)
        for (const TextItem& item : page.items)
            if (!item.text.isEmpty()) {
                if (!item.turned)
                    lefts.push_back(item.left);
                rightmost = std::max(rightmost, item.left + item.width);
            }
    std::sort(lefts.begin(), lefts.end());
    for (const ExportPage& page : pages)
        for (const TextItem& item : page.items)
            if (item.turned && !item.text.isEmpty()) {
                const auto under = std::lower_bound(lefts.begin(), lefts.end(), item.left - SameColumn / 2);
                if (under == lefts.end() || *under > item.left + item.width)
                    lefts.insert(under, item.left);
            }
    std::vector<double> columns;
    for (double left : lefts)
        if (columns.empty() || left - columns.back() > SameColumn)
            columns.push_back(left);
    return columns;
}

bool isDigits(const QString& text)
{
    return !text.isEmpty() && std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.isDigit(); });
}

// A column of printed digit strings some of which are texts ("01", kept for its leading zero)
// holds texts only, each as printed: one column, one type, and "10" sorts after "09".
void keepDigitColumnsTexts(WorkbookSheet& sheet, const std::vector<std::vector<QString>>& printed)
{
    std::vector<bool> digitTexts(sheet.columnPoints.size() + 1, false);
    for (const WorkbookRow& row : sheet.rows)
        for (const WorkbookCell& cell : row)
            if (cell.kind == WorkbookCell::Kind::Text && isDigits(cell.text) && size_t(cell.column) < digitTexts.size())
                digitTexts[size_t(cell.column)] = true;
    for (size_t r = 0; r < sheet.rows.size(); ++r)
        for (size_t c = 0; c < sheet.rows[r].size(); ++c) {
            WorkbookCell& cell = sheet.rows[r][c];
            if (cell.kind == WorkbookCell::Kind::Number && size_t(cell.column) < digitTexts.size() && digitTexts[size_t(cell.column)]
                && isDigits(printed[r][c]))
                cell = WorkbookCell::ofText(cell.column, printed[r][c]);
        }
}

} // namespace

WorkbookSheet sheetOf(const Pages& pages, const CellReading& reading)
{
    double rightmost = 0;
    const std::vector<double> columns = columnEdges(pages, rightmost);
    const auto columnOf = [&](const TextItem& item) {
        // A turned caption heads the first column whose edge falls under it.
        if (item.turned) {
            const auto under = std::lower_bound(columns.begin(), columns.end(), item.left - SameColumn / 2);
            if (under != columns.end() && *under <= item.left + item.width)
                return int(under - columns.begin());
        }
        const auto at = std::upper_bound(columns.begin(), columns.end(), item.left + SameColumn / 2);
        return std::max(0, int(at - columns.begin()) - 1);
    };

    WorkbookSheet sheet;
    for (size_t c = 0; c < columns.size(); ++c)
        sheet.columnPoints.push_back((c + 1 < columns.size() ? columns[c + 1] : rightmost) - columns[c]);
    std::vector<std::vector<QString>> printed; // each cell's text as printed
    for (const ExportPage& page : pages) {
        for (const Line& line : linesOf(page)) {
            if (line.isBlank())
                continue;
            std::vector<std::pair<int, QString>> texts;
            for (const TextItem* item : line.items) {
                const int column = std::max(columnOf(*item), texts.empty() ? -1 : texts.back().first);
                if (!texts.empty() && texts.back().first == column)
                    texts.back().second += QLatin1Char(' ') + item->text;
                else
                    texts.emplace_back(column, item->text);
            }
            WorkbookRow& row = sheet.rows.emplace_back();
            std::vector<QString>& rowTexts = printed.emplace_back();
            for (const auto& [column, text] : texts) {
                row.push_back(cellOf(column, text, reading));
                rowTexts.push_back(text);
            }
        }
    }
    keepDigitColumnsTexts(sheet, printed);
    return sheet;
}

QString writeWorkbook(const WorkbookSheet& sheet, const QString& path)
{
    return writeReplacing(path, [&](const QString& file) { return writeSheet(sheet, file, path); });
}

QString writeWorkbook(const Pages& pages, const QString& path, const CellReading& reading)
{
    return writeWorkbook(sheetOf(pages, reading), path);
}

QString writeWorkbook(const Pages& pages, const QString& path) { return writeWorkbook(pages, path, CellReading()); }

} // namespace reports::exporting
