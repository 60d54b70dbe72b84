#pragma once
#include <QSizeF>
#include <QStringList>

class QTextDocument;

// A piece of which only the first page prints, as a card on a sheet does: what would not print,
// and the pictures made smaller to keep it whole where that is of use.
namespace rtf {

// A picture placed smaller than this share of its size, or than half an inch on its shorter side,
// is of no use: the designer then places it as fitted, on a page of its own, and a card keeps it
// as it is and says what it loses.
inline constexpr double SmallestUsefulShare = 1.0 / 3;
inline constexpr double SmallestUsefulSide = 36; // points

// A line is laid out a whole point tall: a picture of whole points makes its line as tall as
// itself, and what stands below it stands one picture's height lower. Its proportions kept, in
// whole twips across, as the document is written, so it is read back no larger.
QSizeF inWholePoints(QSizeF size);

// What a piece laid out in points on its page would not print on its first page: the lines of
// text and the pictures that end below its text's foot, the page less its bottom margin (a card's
// foot space, or the room its footer takes).
struct PastFirstPage {
    QStringList lines;
    int pictures = 0;
    bool none() const { return lines.isEmpty() && pictures == 0; }
};
PastFirstPage pastFirstPage(const QTextDocument& piece);

// The space a piece keeps below its words: its last paragraph's space after, in points. A shipped
// card holds one to keep its words off the paper's edge, and the paragraphs typed after it take it
// on; the pictures' fits keep it clear where the piece kept it clear without them.
double spaceBelow(const QTextDocument& piece);
// How far the last line of `piece` (laid out in points on its page) stands above the foot of its page.
double roomBelowLastLine(const QTextDocument& piece);

// Where `piece` (laid out in points on its page) runs past its first page, or into the space it
// keeps below its words (spaceBelow), shrinks the pictures standing in its text, all by one share
// and their proportions kept, to the largest that brings it whole onto that page, clear of that
// space, where such a share is of use (above); else leaves it as it is. True when it shrank them.
bool keepFirstPageByPictures(QTextDocument& piece);

} // namespace rtf
