#pragma once
#include <QString>

class QTextDocument;

namespace stationery::rtf {

// The document as HTML for the report engine, its pictures inlined as data: URLs: the engine
// lays the HTML out in a document of its own, which has none of this document's resources, so a
// picture handed any other way would be lost in print.
QString engineHtml(const QTextDocument& document);

} // namespace stationery::rtf
