#pragma once
#include "rtf/MergeFields.h"

#include <QString>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

// A piece near every limit a document has: 8,990 paragraphs, the guest's name in the first, and a
// table of 16 rows by 62 cells. On a letter page with inch margins it runs to 156 pages.
inline void orderOfService(QTextDocument& document)
{
    QTextCursor cursor(&document);
    cursor.insertText(QStringLiteral("The order of service for "));
    rtf::insertPlaceholder(cursor, rtf::Placeholder::GuestName);
    for (int reading = 1; reading < 8990; ++reading) {
        cursor.insertBlock();
        cursor.insertText(QStringLiteral("Reading %1").arg(reading));
    }
    cursor.insertBlock();
    QTextTable* table = cursor.insertTable(16, 62);
    for (int row = 0; row < table->rows(); ++row)
        for (int column = 0; column < table->columns(); ++column)
            table->cellAt(row, column).firstCursorPosition().insertText(QString::number(column % 10));
}
