// The reader's control words: those of the document (code page, default font, page), the
// character and paragraph formats, and those that end paragraphs, cells and rows.
#include "rtf/RtfReading.h"

#include "platform/Length.h"
#include "rtf/MergeFields.h"

#include <algorithm>

namespace rtf::reading {

void Reader::word(const Token& token)
{
    if (m_stack.empty())
        return;
    const Word w = wordOf(token.word);
    if (w == Word::Binary) {
        binary(token.hasParameter ? token.parameter : 0);
        return;
    }
    if (m_starred && w != Word::FieldInstruction && w != Word::ShapePicture && w != Word::ShapeInstruction) {
        top().destination = Destination::Skip;
        return;
    }
    const Destination destination = top().destination;
    if (destination == Destination::Skip)
        return;
    if (w == Word::Unicode) {
        if (token.hasParameter) {
            const int code = token.parameter < 0 ? token.parameter + 0x10000 : token.parameter;
            if (code >= 0 && code <= 0xffff)
                appendText(QString(QChar(char16_t(code))));
        }
        m_skipFallback = top().unicodeSkip;
        return;
    }
    m_skipFallback = 0;
    m_formatDirty = true;
    if (destination == Destination::Picture) {
        m_picture.word(w, token.parameter);
        return;
    }
    if (destination == Destination::Shape && m_shape.word(w, token.parameter))
        return;
    switch (w) {
    case Word::FontTable:
    case Word::ColorTable:
    case Word::SkippedDestination:
    case Word::Picture:
    case Word::Field:
    case Word::FieldInstruction:
    case Word::FieldResult:
    case Word::FieldLock:
    case Word::Header:
    case Word::Footer:
    case Word::Object:
    case Word::ObjectResult:
    case Word::ShapePicture:
    case Word::ShapeInstruction:
    case Word::ShapeResult:
    case Word::PropertyName:
    case Word::PropertyValue:
        destinationWord(w);
        return;
    case Word::Ansi:
        m_codePage = 1252;
        return;
    case Word::Mac:
        m_codePage = 10000;
        return;
    case Word::Pc:
        m_codePage = 437;
        return;
    case Word::Pca:
        m_codePage = 850;
        return;
    case Word::AnsiCodePage:
        m_codePage = token.parameter;
        return;
    case Word::DefaultFont:
        m_defaultFont = token.parameter;
        return;
    case Word::PaperWidth:
    case Word::PaperHeight:
    case Word::MarginLeft:
    case Word::MarginRight:
    case Word::MarginTop:
    case Word::MarginBottom: {
        if (top().part != Body || token.parameter < 0)
            return;
        PageLayout& page = m_document.page ? *m_document.page : m_document.page.emplace();
        const Length length = std::min(Length::twips(token.parameter), LargestPage);
        if (w == Word::PaperWidth)
            page.width = length;
        else if (w == Word::PaperHeight)
            page.height = length;
        else if (w == Word::MarginLeft)
            page.left = length;
        else if (w == Word::MarginRight)
            page.right = length;
        else if (w == Word::MarginTop)
            page.top = length;
        else
            page.bottom = length;
        return;
    }
    case Word::UnicodeSkip:
        top().unicodeSkip = std::clamp(token.parameter, 0, 10);
        return;
    case Word::Font:
        if (destination == Destination::FontTable) {
            commitFont();
            m_fontNumber = token.parameter;
        } else {
            top().characters.font = token.parameter;
        }
        return;
    case Word::FontCharset:
        m_pendingFont.charset = token.parameter;
        return;
    case Word::Red:
    case Word::Green:
    case Word::Blue:
        m_color[w == Word::Red ? 0 : w == Word::Green ? 1 : 2] = std::clamp(token.parameter, 0, 255);
        m_colorSet = true;
        return;
    default:
        break;
    }
    applyCharacterWord(w, token, m_colors, m_defaultChars, top().characters);
    applyParagraphWord(w, token, top().paragraph, m_row);
    if (!within(Limit::RowCells, qsizetype(m_row.definition.cellRight.size())))
        return;
    if (destination == Destination::Text)
        contentWord(w, token);
}

void Reader::contentWord(Word w, const Token& token)
{
    const GroupState& state = top();
    switch (w) {
    case Word::Paragraph:
    case Word::Section:
    case Word::NestedCell:
    case Word::NestedRow:
        if (!countParagraph())
            return;
        flushText();
        builder(state.part).endParagraph(state.paragraph, withoutField(composedFormat()), m_row.definition);
        break;
    case Word::Page:
        if (!countParagraph() || !within(Limit::PageBreaks, m_counts[Limit::PageBreaks] += 1))
            return;
        flushText();
        builder(state.part).pageBreak(state.paragraph, m_row.definition);
        break;
    case Word::Cell:
        if (!countParagraph())
            return;
        flushText();
        builder(state.part).endCell(state.paragraph, withoutField(composedFormat()), m_row.definition);
        if (within(Limit::RowCells, builder(state.part).cellsInRow()))
            within(Limit::TableCells, builder(state.part).cellsInTable());
        break;
    case Word::Row:
        flushText();
        if (!within(Limit::TableRows, builder(state.part).rowsInTable()))
            return;
        builder(state.part).endRow();
        break;
    case Word::Line:
        appendText(QString(QChar::LineSeparator));
        break;
    case Word::Tab:
        appendText(QStringLiteral("\t"));
        break;
    case Word::Special:
        appendText(QString(QChar(specialCharacter(token.word))));
        break;
    default:
        break;
    }
}

void Reader::symbol(char c)
{
    if (m_stack.empty() || top().destination == Destination::Skip)
        return;
    switch (c) {
    case '\\':
    case '{':
    case '}':
        bytes(std::string_view(&c, 1));
        return;
    case '~':
        appendText(QString(QChar(0x00a0)));
        break;
    case '-':
        appendText(QString(QChar(0x00ad)));
        break;
    case '_':
        appendText(QString(QChar(0x2011)));
        break;
    default:
        break;
    }
    m_skipFallback = 0;
}

} // namespace rtf::reading
