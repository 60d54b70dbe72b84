#include "rtf/PictureLines.h"

#include "platform/TextMeasure.h"
#include "rtf/DocumentPictures.h"
#include "rtf/MergeFields.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>
#include <vector>

namespace rtf {

namespace {

// The pictures' positions in [from, to) of `document`, in order.
std::vector<int> picturesIn(const QTextDocument& document, int from, int to)
{
    std::vector<int> pictures;
    for (QTextBlock block = document.findBlock(from); block.isValid() && block.position() < to; block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.charFormat().isImageFormat())
                continue;
            const int end = std::min(to, fragment.position() + fragment.length());
            for (int at = std::max(from, fragment.position()); at < end; ++at)
                pictures.push_back(at);
        }
    return pictures;
}

// The format of the character at `position`.
QTextCharFormat formatAt(QTextDocument& document, int position)
{
    QTextCursor after(&document);
    after.setPosition(position + 1);
    return after.charFormat();
}

// The height of a line of text in `format`, in points, as the layout on the point surface gives it.
double lineHeight(const QTextDocument& document, const QTextCharFormat& format)
{
    return QFontMetricsF(format.font().resolve(document.defaultFont()), &platform::pointSurface()).lineSpacing();
}

bool isSpace(QChar c)
{
    return c == QLatin1Char(' ') || c == QChar::Nbsp;
}

// The format of the text nearest the character at `index` of `block`, pictures, spaces and line
// breaks aside; the paragraph's own where it holds no other text.
QTextCharFormat textNear(QTextDocument& document, const QTextBlock& block, int index)
{
    const QString text = block.text();
    for (int distance = 1; distance < text.size(); ++distance)
        for (const int at : {index - distance, index + distance}) {
            if (at < 0 || at >= text.size())
                continue;
            const QChar c = text.at(at);
            if (!isSpace(c) && c != QChar::LineSeparator && c != QChar::ObjectReplacementCharacter)
                return formatAt(document, block.position() + at);
        }
    return block.charFormat();
}

// A picture taller than two lines of the text about it is not small beside it.
bool standsAlone(QTextDocument& document, const QTextBlock& block, int index)
{
    const QTextCharFormat picture = formatAt(document, block.position() + index);
    return picture.isImageFormat()
           && pictureSize(document, picture.toImageFormat()).height() > 2 * lineHeight(document, textNear(document, block, index));
}

// Where a line break goes that parts the picture at `position` of `document`, one that stands
// alone, from what stands on its line on the side `step` (-1 before, +1 after) of it; -1 where
// nothing need part from it: the line begins or ends there (spaces aside), or another picture that
// stands alone is beside it.
int partingAt(QTextDocument& document, int position, int step)
{
    const QTextBlock block = document.findBlock(position);
    const QString text = block.text();
    int at = position - block.position() + step;
    while (at >= 0 && at < text.size() && isSpace(text.at(at)))
        at += step;
    if (at < 0 || at >= text.size() || text.at(at) == QChar::LineSeparator || standsAlone(document, block, at))
        return -1;
    // Before the picture the break goes right before it, the spaces ending the line above; after
    // it, at the text that follows, the spaces ending the picture's line.
    return step < 0 ? position : block.position() + at;
}

// The picture at `position` sits on the foot of its line: the line is as tall as the picture, not
// that and the depth below the baseline of the line break that ends it.
void seatOnItsLine(QTextDocument& document, int position)
{
    QTextCursor picture(&document);
    picture.setPosition(position);
    picture.setPosition(position + 1, QTextCursor::KeepAnchor);
    QTextImageFormat seated = picture.charFormat().toImageFormat();
    if (seated.verticalAlignment() == QTextCharFormat::AlignBottom)
        return;
    seated.setVerticalAlignment(QTextCharFormat::AlignBottom);
    // Put in again rather than formatted: a change of format joined to the step that put the
    // picture in sends the caret to where the document begins when the step is redone.
    picture.joinPreviousEditBlock();
    picture.insertImage(seated);
    picture.endEditBlock();
}

// Puts a line break in at `at`, in the format of the text it parts from the picture, never a field.
void breakLine(QTextDocument& document, int at, int textAt)
{
    QTextCursor cursor(&document);
    const QTextCharFormat text = formatAt(document, textAt);
    cursor.setPosition(at);
    cursor.joinPreviousEditBlock();
    cursor.insertText(QString(QChar::LineSeparator),
                      withoutField(text.isImageFormat() ? cursor.block().charFormat() : text));
    cursor.endEditBlock();
}

// True when the picture at `position` starts a line of its block that the layout wrapped, not one a
// break or the paragraph began.
bool wrapsBelowItsLine(QTextDocument& document, int position)
{
    const QTextBlock block = document.findBlock(position);
    const int within = position - block.position();
    if (within == 0 || block.text().at(within - 1) == QChar::LineSeparator)
        return false;
    document.documentLayout()->blockBoundingRect(block); // lays the block out
    const QTextLayout* layout = block.layout();
    const QTextLine line = layout ? layout->lineForTextPosition(within) : QTextLine();
    return line.isValid() && line.lineNumber() > 0 && line.textStart() == within;
}

} // namespace

int standTallPicturesAlone(QTextDocument& document, int from, int to, int* caret)
{
    // Text put in beside a picture puts that picture beside text: the pictures next to the range,
    // spaces aside, count.
    const int last = document.characterCount() - 1;
    from = std::clamp(from, 0, last);
    to = std::clamp(to, from, last);
    while (from > 0 && isSpace(document.characterAt(from - 1)))
        --from;
    while (to < last && isSpace(document.characterAt(to)))
        ++to;
    const std::vector<int> pictures = picturesIn(document, std::max(from - 1, 0), std::min(to + 1, last));
    int breaks = 0;
    for (const int picture : pictures) {
        int position = picture + breaks;
        const QTextBlock block = document.findBlock(position);
        if (!standsAlone(document, block, position - block.position()))
            continue;
        seatOnItsLine(document, position);
        if (const int at = partingAt(document, position, -1); at >= 0) {
            breakLine(document, at, at - 1);
            // The caret right before the picture stays at the end of the text's line.
            if (caret && *caret > at)
                ++*caret;
            ++position;
            ++breaks;
        }
        if (const int at = partingAt(document, position, +1); at >= 0) {
            breakLine(document, at, at);
            // The caret right after the picture's line goes with the text, to the start of its line.
            if (caret && *caret >= at)
                ++*caret;
            ++breaks;
        }
    }
    return breaks;
}

bool partsPictureFromText(QTextDocument& document, int position)
{
    const QTextBlock block = document.findBlock(position);
    const QString text = block.text();
    const int at = position - block.position();
    if (at < 0 || at >= text.size() || text.at(at) != QChar::LineSeparator)
        return false;
    // What stands beside the break on the side `step`: nothing (the line's end), a picture standing
    // alone, or text.
    enum class Beside { Nothing, Picture, Text };
    const auto beside = [&](int step) {
        int next = at + step;
        while (next >= 0 && next < text.size() && isSpace(text.at(next)))
            next += step;
        if (next < 0 || next >= text.size() || text.at(next) == QChar::LineSeparator)
            return Beside::Nothing;
        return standsAlone(document, block, next) ? Beside::Picture : Beside::Text;
    };
    const Beside before = beside(-1);
    const Beside after = beside(+1);
    return (before == Beside::Picture && after == Beside::Text) || (before == Beside::Text && after == Beside::Picture);
}

int breakLinesBeforeWrappedPictures(QTextDocument& document, int from, int to, int* caret)
{
    // Each break moves what follows it on and lays it out again: the pictures are met in order and
    // the layout asked after each break.
    int breaks = 0;
    for (const int picture : picturesIn(document, from, to)) {
        const int position = picture + breaks;
        if (!wrapsBelowItsLine(document, position))
            continue;
        // In the format of the text before it; after a picture, in the paragraph's own.
        breakLine(document, position, position - 1);
        if (caret && *caret > position)
            ++*caret;
        ++breaks;
    }
    return breaks;
}

int placePictureLines(QTextDocument& document, int from, int to, int* caret)
{
    const int alone = standTallPicturesAlone(document, from, to, caret);
    return alone + breakLinesBeforeWrappedPictures(document, from, to + alone, caret);
}

int putInAsTyped(QTextCursor& caret, const std::function<void(QTextCursor&)>& put)
{
    const int from = caret.selectionStart();
    put(caret);
    if (caret.hasSelection())
        return 0;
    int position = caret.position();
    const int breaks = placePictureLines(*caret.document(), std::min(from, position), position, &position);
    if (breaks > 0)
        caret.setPosition(position);
    return breaks;
}

} // namespace rtf
