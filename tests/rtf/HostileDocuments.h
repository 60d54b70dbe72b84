#pragma once
#include <QByteArray>
#include <QString>
#include <vector>

namespace stationerytest {

// A document someone sends: small to store, large to read, lay out or write.
struct HostileDocument {
    const char* what;
    QByteArray rtf;
    const char* refusalHolds; // a piece of the refusal's sentence; empty when the document reads
};

// The shapes that once hung the designer or took gigabytes, and beside each the largest of its kind
// that is still read, made here rather than stored.
std::vector<HostileDocument> hostileDocuments();

// A table of `rows` rows of `cells` cells, a letter in each, and a paragraph after it.
QByteArray tableOf(int rows, int cells);
// `count` tables of `rows` rows of `cells` cells, a letter in each, an empty paragraph after each.
QByteArray tablesOf(int count, int rows, int cells);
// Paragraphs of a letter a format (bold and not by turns): `runs` runs in all, as many paragraphs
// of `each` as they make and one of the rest.
QByteArray formattedParagraphs(qsizetype runs, qsizetype each);
// `count` page breaks, a word on each page.
QByteArray pageBreaks(qsizetype count);
// `lines` paragraphs of a letter in type of `points` points: pages of huge type, which the reader
// cannot count; they are counted laid out.
QByteArray linesOfType(qsizetype lines, int points);

// The largest document of each shape the limits accept, and beside each one just below it.
std::vector<HostileDocument> documentsAtTheLimits();

// The most tables and cells of tables a document may have, in many small tables, in tables of ten
// by ten and in the largest tables, and beside each one a table, a cell or a row fewer.
std::vector<HostileDocument> tablesAtTheLimits();
// Tables past those limits: as many as once took seconds to print, and a table or a cell past each.
std::vector<HostileDocument> tablesPastTheLimits();

// Documents of several pictures, each within the limits of one: as many pixels together as the
// limit on all of a document's pictures allows and a pixel more, and ten photographs of 12 million
// pixels, in PNG and then in JPEG.
std::vector<HostileDocument> picturesAtTheBound();

// Paragraphs whose indents, spaces, line spacing or tab stops are as large or as far below nothing as
// RTF's numbers go, one word at a time and all together, in one paragraph and in twenty, in a table
// cell and in a header: as an earlier build or another program may have stored them.
std::vector<HostileDocument> extremeParagraphs();
// The paragraph with every value at its extreme, as another program left it in a wedding file.
QByteArray paragraphExtremes();

// Every shape above, generated: the corpus the print and merge paths are run over.
std::vector<HostileDocument> hostileCorpus();
// The RTF files in `folder`, each read as it is: `what` is the file's name. Read before use.
std::vector<HostileDocument> rtfFilesIn(const QString& folder);

// The resident size the process reached since the last call, less what it held at that call, in
// bytes; 0 where the system does not tell.
qint64 residentGrowth();

} // namespace stationerytest
