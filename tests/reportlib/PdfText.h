#pragma once
#include <QString>
#include <QStringList>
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
// The first word equal to `text`, or nullptr.
const Word* find(const std::vector<Word>& words, const QString& text, int page = -1);

} // namespace pdftext
