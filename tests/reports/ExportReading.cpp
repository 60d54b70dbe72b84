/*
 * Reads exported files back through outside programs, so tests see what a user's other tools would
 * see. runProgram starts a program and returns its standard output. pdfText and the workbook
 * readers build on it with pdftotext and short python3 scripts using openpyxl. officeTexts and
 * officeCells have soffice convert into a temporary folder, then read each result by the input's
 * base name. Inputs converted together must therefore differ in base name.
 */
#include "reports/ExportReading.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QXmlStreamReader>

namespace {

// The path goes to python3 as sys.argv[1], so it never has to be quoted into the script text.
QString python(const QString& script, const QString& path)
{
    return runProgram(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), script, path});
}

// LibreOffice converts `paths` into `folder` through `filter`, one run for all.
void convert(const QStringList& paths, const QString& filter, const QString& folder)
{
    // UserInstallation puts the LibreOffice profile inside the output folder, so each run starts
    // from a profile of its own. Every output takes its input's base name with the filter's
    // extension. The run's result is not checked here; converted finds out by looking for the
    // file.
    runProgram(QStringLiteral("soffice"),
               QStringList{QStringLiteral("-env:UserInstallation=file://%1/profile").arg(folder), QStringLiteral("--headless"),
                           QStringLiteral("--convert-to"), filter, QStringLiteral("--outdir"), folder}
                   + paths);
}

// completeBaseName keeps all but the last suffix, so "report.final.rtf" is looked for as
// "report.final.txt". A missing output reads as empty.
QString converted(const QString& folder, const QString& path, const QString& extension)
{
    QFile file(QDir(folder).filePath(QFileInfo(path).completeBaseName() + extension));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

// Waits up to 120000 ms. A program that cannot start also yields the note, since waitForFinished
// then returns false. Standard error is dropped, so a failing program shows as empty or partial
// output.
QString runProgram(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(120000))
        return QStringLiteral("(%1 did not finish)").arg(program);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// -layout keeps items printed side by side on one line, so a page row reads as one text row.
QString pdfText(const QString& path) { return runProgram(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")}); }

// Only the active sheet is read. An empty cell becomes an empty field and trailing tabs are
// stripped, so a row holding only "Tasks" reads "Tasks".
QString workbookText(const QString& path)
{
    return python(QStringLiteral("import sys, openpyxl\n"
                                 "sheet = openpyxl.load_workbook(sys.argv[1]).active\n"
                                 "for row in sheet.iter_rows(values_only=True):\n"
                                 "    print('\\t'.join('' if v is None else str(v) for v in row).rstrip('\\t'))\n"),
                  path);
}

QStringList workbookCells(const QString& path)
{
    // bool is tested before int because Python's bool is a kind of int. A datetime is reported by
    // its date alone. Fields are joined by single blanks, so a text value with blanks spans
    // several words of the line.
    const QString text = python(
        QStringLiteral("import sys, datetime, openpyxl\n"
                       "sheet = openpyxl.load_workbook(sys.argv[1]).active\n"
                       "for row in sheet.iter_rows():\n"
                       "    for c in row:\n"
                       "        if c.value is None: continue\n"
                       "        v = c.value\n"
                       "        if isinstance(v, bool): kind = 'bool'\n"
                       "        elif isinstance(v, datetime.datetime): kind, v = 'date', v.date().isoformat()\n"
                       "        elif isinstance(v, (int, float)): kind = 'number'\n"
                       "        else: kind = 'text'\n"
                       "        print(c.coordinate, kind, v, c.number_format)\n"),
        path);
    // print ends with a newline; the empty last piece it leaves is dropped by SkipEmptyParts.
    return text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QStringList officeTexts(const QStringList& paths)
{
    QTemporaryDir out;
    // The first path's suffix picks one filter for the whole run, so a call must not mix workbooks
    // with documents.
    const bool sheets = paths.first().endsWith(QLatin1String(".xlsx"));
    convert(paths, sheets ? QStringLiteral("csv:Text - txt - csv (StarCalc):9,34,76") : QStringLiteral("txt:Text (encoded):UTF8"),
            out.path());
    QStringList texts;
    for (const QString& path : paths) {
        QString text = converted(out.path(), path, sheets ? QStringLiteral(".csv") : QStringLiteral(".txt"));
        // A note takes the place of a missing conversion, so the list keeps one entry per path and
        // indices still line up.
        if (text.isEmpty()) {
            texts << QStringLiteral("(LibreOffice wrote nothing for %1)").arg(path);
            continue;
        }
        if (sheets) {
            QStringList lines;
            for (const QString& line : text.split(QLatin1Char('\n'))) {
                QStringList cells = line.split(QLatin1Char('\t'));
                // A cell wrapped in quotes loses them and its doubled quotes become single: "Ann
                // ""Nan""" reads Ann "Nan".
                for (QString& cell : cells)
                    if (cell.size() >= 2 && cell.startsWith(QLatin1Char('"')) && cell.endsWith(QLatin1Char('"')))
                        cell = cell.mid(1, cell.size() - 2).replace(QStringLiteral("\"\""), QStringLiteral("\""));
                lines << cells.join(QLatin1Char('\t'));
            }
            text = lines.join(QLatin1Char('\n'));
        }
        texts << text;
    }
    return texts;
}

// Converts the workbook to flat ODF XML and walks every table-cell element, skipping those without
// an office:value-type, which hold no value. Numbers, currency and percentages give their stored
// value, and dates the first ten characters, the yyyy-mm-dd part. Any other kind gives the cell's
// text with its indentation trimmed.
QStringList officeCells(const QString& path)
{
    QTemporaryDir out;
    convert({path}, QStringLiteral("fods"), out.path());
    const QString document = converted(out.path(), path, QStringLiteral(".fods"));
    if (document.isEmpty())
        return {QStringLiteral("(LibreOffice wrote nothing for %1)").arg(path)};
    QStringList cells;
    QXmlStreamReader xml(document);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != QLatin1String("table-cell"))
            continue;
        const QXmlStreamAttributes attributes = xml.attributes();
        const QString kind = attributes.value(QStringLiteral("office:value-type")).toString();
        if (kind.isEmpty())
            continue;
        QString value;
        if (kind == QLatin1String("float") || kind == QLatin1String("currency") || kind == QLatin1String("percentage"))
            value = attributes.value(QStringLiteral("office:value")).toString();
        else if (kind == QLatin1String("date"))
            value = attributes.value(QStringLiteral("office:date-value")).toString().left(10);
        else
            value = xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed(); // without the indentation
        cells << kind + QLatin1Char(' ') + value;
    }
    return cells;
}
