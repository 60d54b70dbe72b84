#pragma once
#include <QHash>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

// How a sentence names the texts it speaks of (lines cut at a sheet's edge, cards, envelopes,
// copies): each text once, quoted as typed, with where it is when the sentence says so, the first
// ten and a count of the rest. Every question and sentence that lists texts joins them here.
namespace platform {

// How many names a sentence quotes before it counts the rest.
inline constexpr qsizetype NamedAtMost = 10;

// One text as a sentence names it: `text`, or from `text` to `through` where the line reads
// otherwise on each page (a page number), and where it is ("on pages 1-14"), both possibly empty.
struct NamedText {
    QString text;
    QString through;
    QString where;
};

// The first ten of `names`, each quoted, and how many more of `count` in all ("\"Ann\", \"Bo\" on
// pages 2-3 and 3 more"); `count` below the names listed counts the names. Each name is quoted as
// typed: a "%1" in one is never read as a place to fill.
QString firstTenAndMore(const std::vector<NamedText>& names, qsizetype count = -1);
// The same for texts that may repeat: each named once, the rest counted once each.
QString firstTenAndMore(const QStringList& names, qsizetype count = -1);

// A line of text as a page prints it: its words as the reader reads them, and the top of its box in
// points from the page's top.
struct PrintedLine {
    QString text;
    double top = 0;
};

// A text a page prints and where its letters land, in points; `cut` where some of them leave the sheet.
struct PlacedText {
    QString text;
    QRectF ink;
    bool cut = false;
};

// The lines of `texts` that hold a cut text, as the reader reads them: texts on one baseline close
// enough to read on (a page number drawn as "1", "of" and "14") are one line, left to right; the
// lines top to bottom, then left to right.
std::vector<PrintedLine> cutLinesAsRead(std::vector<PlacedText> texts);

// Pages as a reader writes them: "2", "2-4, 7".
QString pageList(const std::vector<int>& pages);

// Where a text is, said after it: "on page 3", "on pages 1-14, 16"; "on 2 cards", nothing of one.
QString onPages(const std::vector<int>& pages);
QString onCards(const std::vector<int>& cards);

// The texts a job would lose, each noted once with the places it is lost in (pages or cards, in
// order, from 1), in the order first met. A line at the same height of each page that reads
// that page's number ("1 of 14", "2 of 14") is one line.
class LostTexts {
public:
    // `text` lost at `place`; `top`, where given, is its line's height on the page in points.
    void note(const QString& text, int place, double top = -1);
    // How many distinct texts.
    qsizetype count() const { return qsizetype(m_texts.size()); }
    bool isEmpty() const { return m_texts.empty(); }
    // Every text, in the order first met.
    QStringList texts() const;
    // The first ten texts named, each followed by `where` of its places when `where` is given.
    std::vector<NamedText> named(const std::function<QString(const std::vector<int>&)>& where = {}) const;
    // The first ten, joined, with the count of the rest.
    QString joined(const std::function<QString(const std::vector<int>&)>& where = {}) const;

private:
    struct Lost {
        QString text;
        QString last;
        std::vector<int> places;
    };
    void addPlace(Lost& lost, int place);

    std::vector<Lost> m_texts;
    QHash<QString, size_t> m_byText;
    // A numbered line by its text with its page's number taken out and its height.
    QHash<QString, size_t> m_byNumbered;
};

} // namespace platform
