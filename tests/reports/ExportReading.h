#pragma once
#include <QString>
#include <QStringList>

// Reading exported files back the way other programs read them: pdftotext, openpyxl and LibreOffice.

// The program's standard output; a note in place of it when the program does not finish.
QString runProgram(const QString& program, const QStringList& arguments);

QString pdfText(const QString& path);

// The workbook's rows as openpyxl reads them: cells joined by tabs.
QString workbookText(const QString& path);

// Each filled cell of the workbook as openpyxl reads it, one a line:
// "B3 number 1234.5 \"$\"#,##0.00", "C3 date 2026-06-13 mm/dd/yyyy", "A1 text Nguyễn General".
QStringList workbookCells(const QString& path);

// The files as LibreOffice reads them, converted to plain text in one run (documents to text,
// workbooks to tab-separated rows with their quotes taken off again).
QStringList officeTexts(const QStringList& paths);

// The workbook's cells as LibreOffice reads them, one a line in reading order: "float 1234.5",
// "date 2026-06-13", "string Nguyễn".
QStringList officeCells(const QString& path);
