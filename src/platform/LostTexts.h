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

// A line of text as a page prints it: its words as the reader reads them, the top of its box in
// points from the page's top, and where the page's own number stands in it (from `numberAt`,
// `numberLength` characters), where it holds one; and where its letters land (empty where not known).
struct PrintedLine {
    QString text;
    double top = 0;
    qsizetype numberAt = -1;
    qsizetype numberLength = 0;
    QRectF ink;
};

// The way a line of text runs on the page: across it, or turned a quarter to read upwards or downwards.
enum class Reading { Across, Up, Down };

// One printed line of a text a page prints (a field's or a label's; each line of one that wraps is
// one of these), where its letters land in points, `cut` where some of them leave the sheet;
// `pageNumber` where the text is the page's own number.
struct PlacedText {
    QString text;
    QRectF ink;
    bool cut = false;
    Reading reading = Reading::Across;
    bool pageNumber = false;
};

// The printed lines of one text drawn as `runs`, in reading order: runs on one baseline are one line,
// their texts joined as drawn, cut where any of them is; `text` where the runs carry none (drawn
// from shaped glyphs).
std::vector<PlacedText> linesOfText(const QString& text, bool pageNumber, std::vector<PlacedText> runs);

// The lines of `texts` that hold a cut text, as the reader reads them: texts that print as one line
// of words (the same baseline, a word's space or less between them, as a page number drawn as "1",
// "of" and "14") are one line, in reading order; other texts are lines of their own, however tall or
// close. The lines top to bottom, then left to right.
std::vector<PrintedLine> cutLinesAsRead(std::vector<PlacedText> texts);

// Pages as a reader writes them: "2", "2-4, 7".
QString pageList(const std::vector<int>& pages);

// Where a text is, said after it: "on page 3", "on pages 1-14, 16"; "on 2 cards", nothing of one.
QString onPages(const std::vector<int>& pages);
QString onCards(const std::vector<int>& cards);

// The texts a job would lose, each noted once with the places it is lost in (pages or cards, in
// order, from 1), in the order first met. Lines at the same height that read alike but for the
// page's own number, which counts with the pages ("1 of 14", "2 of 14"), are one line.
class LostTexts {
public:
    // `text` lost at `place`.
    void note(const QString& text, int place);
    // `line` lost on page `page`.
    void note(const PrintedLine& line, int page);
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
