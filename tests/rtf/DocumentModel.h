#pragma once
#include <QString>
#include <QStringList>

class QTextDocument;

// A document as lines of text that a test compares and prints: one line per paragraph, its
// format and its runs with what sets each apart from plain 12-point text in the default font;
// a table as one line, then its cells' paragraphs. Two documents with the same model print alike.
namespace stationerytest {

QStringList model(const QTextDocument& document, const QString& defaultFamily = QString());

// The paragraphs' plain text, one line each, table cells included in order.
QStringList paragraphs(const QTextDocument& document);

} // namespace stationerytest
