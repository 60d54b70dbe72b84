/*
 * Turns RTF formatting control words into changes to the reader's group state. Character words
 * edit a QTextCharFormat, the font index and the hidden flag. Paragraph words edit ParagraphProps
 * and the table row being defined. Each call acts on one word and keeps nothing of its own.
 * Tab-type words and cell-border words change how the words that follow them are read.
 */
#include "rtf/RtfFormatting.h"

#include "platform/Length.h"
#include "platform/TextMeasure.h"

#include <QFont>

namespace rtf {

namespace {

// A length of a paragraph, in twips, held to what the largest page shows: an indent, a space or a
// line past it shows nothing more, and the layout's fixed-point lengths would run over.
int onAPage(int twips, bool mayBeNegative)
{
    // The bound is LargestPage in twips: 31680 at 1440 twips an inch. An indent of 40000 becomes
    // 31680, and a space before of -200 becomes 0.
    const int most = int(LargestPage.wholeTwips());
    return std::clamp(twips, mayBeNegative ? -most : 0, most);
}

// Removing the property, rather than storing false or zero, keeps the formats of equal-looking
// text equal.
void setOrClear(QTextCharFormat& format, QTextFormat::Property property, bool on, const QVariant& value)
{
    if (on)
        format.setProperty(property, value);
    else
        format.clearProperty(property);
}

} // namespace

void applyCharacterWord(Word w, const Token& token, const std::vector<QColor>& colours,
                        const QTextCharFormat& defaults, CharacterState& state)
{
    QTextCharFormat& chars = state.chars;
    // A bare word such as \b, or a nonzero parameter such as \b1, switches the property on; \b0
    // switches it off.
    const bool on = !token.hasParameter || token.parameter != 0;
    const auto colour = [&colours](int index) {
        // Index 0 and any index past the table give an invalid colour, which the cases below turn
        // into clearing the colour.
        return index > 0 && size_t(index) < colours.size() ? colours[size_t(index)] : QColor();
    };
    switch (w) {
    case Word::Plain:
        // \plain restores the defaults the caller passes, the default font and visible text, in
        // one step.
        chars = defaults;
        state.font = -1;
        state.hidden = false;
        break;
    // A property switched off is no property at all, so text that looks the same has the same
    // format and is written the same way.
    case Word::Bold:
        setOrClear(chars, QTextFormat::FontWeight, on, int(QFont::Bold));
        break;
    case Word::Italic:
        setOrClear(chars, QTextFormat::FontItalic, on, true);
        break;
    case Word::Underline:
        setOrClear(chars, QTextFormat::TextUnderlineStyle, on, int(QTextCharFormat::SingleUnderline));
        break;
    case Word::UnderlineNone:
        chars.clearProperty(QTextFormat::TextUnderlineStyle);
        break;
    case Word::Strike:
        setOrClear(chars, QTextFormat::FontStrikeOut, on, true);
        break;
    case Word::FontSize:
        // \fs counts half-points: \fs24 gives 12 pt. The parameter is capped at 3200 (1600 pt),
        // and zero or negative gives DefaultPointSize.
        chars.setFontPointSize(token.parameter > 0 ? std::min(token.parameter, 3200) / 2.0 : DefaultPointSize);
        break;
    case Word::Foreground:
        if (const QColor c = colour(token.parameter); c.isValid())
            chars.setForeground(c);
        else
            chars.clearForeground();
        break;
    // \cb and \highlight both set the background, so whichever comes last wins.
    case Word::Background: case Word::Highlight:
        if (const QColor c = colour(token.parameter); c.isValid())
            chars.setBackground(c);
        else
            chars.clearBackground();
        break;
    case Word::Superscript:
        chars.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
        break;
    case Word::Subscript:
        chars.setVerticalAlignment(QTextCharFormat::AlignSubScript);
        break;
    case Word::NoSuperSub:
        chars.clearProperty(QTextFormat::TextVerticalAlignment);
        break;
    case Word::Hidden:
        // Hidden text is kept out of the format and read from the state, so the reader can drop
        // it.
        state.hidden = on;
        break;
    default:
        break;
    }
}

void applyParagraphWord(Word w, const Token& token, ParagraphProps& paragraph, RowState& row)
{
    // The parameter is used as it comes; a word without one sees whatever the token holds.
    const int value = token.parameter;
    switch (w) {
    case Word::ParagraphDefault:
        // \pard resets everything, including the tab stops, the pending tab type and inTable.
        paragraph = {};
        break;
    case Word::AlignLeft:
        paragraph.alignment = Qt::AlignLeft;
        break;
    case Word::AlignCenter:
        paragraph.alignment = Qt::AlignHCenter;
        break;
    case Word::AlignRight:
        paragraph.alignment = Qt::AlignRight;
        break;
    case Word::AlignJustify:
        paragraph.alignment = Qt::AlignJustify;
        break;
    case Word::LeftIndent:
        // Indents keep their sign (a negative first indent hangs), within ±31680 twips.
        paragraph.leftIndent = onAPage(value, true);
        break;
    case Word::RightIndent:
        paragraph.rightIndent = onAPage(value, true);
        break;
    case Word::FirstIndent:
        paragraph.firstIndent = onAPage(value, true);
        break;
    case Word::SpaceBefore:
        // Spacing before and after cannot be negative; 0 to 31680 twips.
        paragraph.spaceBefore = onAPage(value, false);
        break;
    case Word::SpaceAfter:
        paragraph.spaceAfter = onAPage(value, false);
        break;
    case Word::LineSpacing:
        paragraph.lineSpacing = onAPage(value, true);
        break;
    case Word::LineMultiple:
        // Any nonzero \slmult parameter marks the spacing as a multiple.
        paragraph.lineMultiple = value != 0;
        break;
    case Word::TabRight:
        // A tab-type word affects only the next \tx.
        paragraph.nextTabType = QTextOption::RightTab;
        break;
    case Word::TabCenter:
        paragraph.nextTabType = QTextOption::CenterTab;
        break;
    case Word::TabDecimal:
        paragraph.nextTabType = QTextOption::DelimiterTab;
        break;
    case Word::TabStop:
        // Negative positions are dropped, and at most 64 stops are kept per paragraph.
        if (value >= 0 && paragraph.tabs.size() < 64) {
            QTextOption::Tab tab(platform::layoutUnits(Length::twips(onAPage(value, false))), paragraph.nextTabType);
            // A decimal tab aligns on a full stop.
            if (tab.type == QTextOption::DelimiterTab)
                tab.delimiter = QLatin1Char('.');
            paragraph.tabs << tab;
        }
        // The type returns to left after every \tx, even one that was dropped.
        paragraph.nextTabType = QTextOption::LeftTab;
        break;
    case Word::InTable:
        paragraph.inTable = true;
        break;
    case Word::PageBreakBefore:
        // This uses the same on rule as the character words: bare or nonzero.
        paragraph.pageBreakBefore = !token.hasParameter || value != 0;
        break;
    case Word::RowDefaults:
        // \trowd also ends any cell-border description in progress.
        row.definition = {};
        row.cellBorder = false;
        break;
    case Word::CellRight:
        // At most 64 cell edges are kept per row; their values are stored unclamped.
        if (row.definition.cellRight.size() < 64)
            row.definition.cellRight.push_back(value);
        // A \cellx closes the border description, so border words after it are ignored until the
        // next cell-border word.
        row.cellBorder = false;
        break;
    case Word::RowLeft:
        row.definition.alignment = Qt::AlignLeft;
        break;
    case Word::RowCentre:
        row.definition.alignment = Qt::AlignHCenter;
        break;
    case Word::RowRight:
        row.definition.alignment = Qt::AlignRight;
        break;
    case Word::CellBorder:
        row.cellBorder = true;
        break;
    case Word::BorderLine:
        // Border line and width words count only inside a cell-border description.
        if (row.cellBorder)
            row.definition.borders = true;
        break;
    case Word::BorderWidth:
        // Width is held to 0..1440 twips.
        if (row.cellBorder)
            row.definition.borderWidth = std::clamp(value, 0, 1440);
        break;
    default:
        break;
    }
}

} // namespace rtf
