#pragma once
#include "reportlib/PageModel.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

// Reads a PDF back the way a user's viewer would: its text, and where each word sits.
namespace pdftext {

struct Word {
    int page = 0; // from 0
    double left = 0; // points from the page's left edge
    double top = 0;
    double right = 0;
    double bottom = 0;
    QString text;
};

// The PDF's text in reading layout (pdftotext -layout).
QString layoutText(const QString& pdfPath);
// The first line of `layoutText` that holds `text`, or an empty text: a report row prints as one line.
QString lineWith(const QString& layoutText, const QString& text);
std::vector<Word> words(const QString& pdfPath);
// pdfinfo's "Page size:" of the PDF, as it writes it ("612 x 792 pts (letter)"); empty when unread.
QString pageSize(const QString& pdfPath);
// The first word equal to `text`, or nullptr.
const Word* find(const std::vector<Word>& words, const QString& text, int page = -1);
// The words of `line` (apart by single spaces) one after another on one line of a page: the gaps
// between them in points; none when the line is not printed whole.
std::vector<double> gapsOf(const std::vector<Word>& words, const QString& line);
// The same for every place the line is printed whole, in the order of the words, up to `most` of them.
std::vector<std::vector<double>> gapsOfEvery(const std::vector<Word>& words, const QString& line, size_t most = SIZE_MAX);

// Every unturned text of `model` (and every check box caption) against the words the PDF printed
// from it holds inside its box (to half a point): one description per text that does not read
// whole there, letter for letter apart from blanks and line breaks. An empty list: every printed
// value is whole and inside its box.
QStringList textsNotWhole(const reportlib::PageModel& model, const std::vector<Word>& words);

// Every unturned one-line text of `model` aligned left whose first word does not start at its
// box's left edge, or aligned right (and narrower than its box) whose first word does not start
// its measured width before the box's right edge, to half a point.
QStringList textsOffTheirEdge(const reportlib::PageModel& model, const std::vector<Word>& words);

} // namespace pdftext
