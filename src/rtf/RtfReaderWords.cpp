// The reader's control words: those of the document (code page, default font, page), the
// character and paragraph formats, and those that end paragraphs, cells and rows.
#include "rtf/RtfReading.h"

#include "platform/Length.h"
#include "rtf/MergeFields.h"

#include <algorithm>
#include <utility>

namespace rtf::reading {

// All the destination words go to destinationWord. Any word missing from the table gets a null
// handler and falls to formatWord.
Reader::WordHandler Reader::handlerOf(Word w)
{
    using enum Word;
    // Every other word formats characters, paragraphs or rows, or puts something in the text.
    static const WordTable<WordHandler> handlers = {
        {FontTable, &Reader::destinationWord}, {ColorTable, &Reader::destinationWord},
        {SkippedDestination, &Reader::destinationWord}, {Picture, &Reader::destinationWord},
        {Field, &Reader::destinationWord}, {FieldInstruction, &Reader::destinationWord},
        {FieldResult, &Reader::destinationWord}, {FieldLock, &Reader::destinationWord},
        {Header, &Reader::destinationWord}, {Footer, &Reader::destinationWord},
        {Object, &Reader::destinationWord}, {ObjectResult, &Reader::destinationWord},
        {ShapePicture, &Reader::destinationWord}, {ShapeInstruction, &Reader::destinationWord},
        {ShapeResult, &Reader::destinationWord}, {PropertyName, &Reader::destinationWord},
        {PropertyValue, &Reader::destinationWord},
        {Ansi, &Reader::codePageWord}, {Mac, &Reader::codePageWord}, {Pc, &Reader::codePageWord},
        {Pca, &Reader::codePageWord}, {AnsiCodePage, &Reader::codePageWord},
        {DefaultFont, &Reader::defaultFontWord},
        {PaperWidth, &Reader::pageWord}, {PaperHeight, &Reader::pageWord}, {MarginLeft, &Reader::pageWord},
        {MarginRight, &Reader::pageWord}, {MarginTop, &Reader::pageWord}, {MarginBottom, &Reader::pageWord},
        {UnicodeSkip, &Reader::unicodeSkipWord},
        {Font, &Reader::fontWord}, {FontCharset, &Reader::fontCharsetWord},
        {Red, &Reader::colourWord}, {Green, &Reader::colourWord}, {Blue, &Reader::colourWord},
    };
    return handlers[w];
}

void Reader::word(const Token& token)
{
    // Words before the first group are ignored.
    if (m_stack.empty())
        return;
    const Word w = wordOf(token.word);
    // \bin is taken before the starred and skipped checks, so it reaches binary in every
    // destination; without a parameter the count is zero.
    if (w == Word::Binary) {
        binary(token.hasParameter ? token.parameter : 0);
        return;
    }
    // After \*, only the field instruction, shape picture and shape instruction words are read;
    // any other starred word skips its group.
    if (m_starred && w != Word::FieldInstruction && w != Word::ShapePicture && w != Word::ShapeInstruction) {
        top().destination = Destination::Skip;
        return;
    }
    const Destination destination = top().destination;
    if (destination == Destination::Skip)
        return;
    if (w == Word::Unicode) {
        unicodeWord(token);
        return;
    }
    m_skipFallback = 0;
    m_formatDirty = true;
    // Inside a picture, every word goes to the picture.
    if (destination == Destination::Picture) {
        m_picture.word(w, token.parameter);
        return;
    }
    // Words the shape does not take fall through to the ordinary handlers.
    if (destination == Destination::Shape && m_shape.word(w, token.parameter))
        return;
    if (const WordHandler handler = handlerOf(w))
        (this->*handler)(w, token);
    else
        formatWord(w, token);
}

void Reader::unicodeWord(const Token& token)
{
    if (token.hasParameter) {
        const int code = token.parameter < 0 ? token.parameter + 0x10000 : token.parameter;
        if (code >= 0 && code <= 0xffff)
            appendText(QString(QChar(char16_t(code))));
    }
    m_skipFallback = top().unicodeSkip;
}

void Reader::codePageWord(Word w, const Token& token)
{
    // Words are taken in order: \ansi\ansicpg1251 ends at code page 1251, but \ansicpg1251\ansi
    // ends at 1252.
    switch (w) {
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
    default:
        m_codePage = 1252;
        return;
    }
}

void Reader::defaultFontWord(Word, const Token& token)
{
    m_defaultFont = token.parameter;
}

void Reader::pageWord(Word w, const Token& token)
{
    // Page words inside a header or footer, or with negative values, are ignored.
    if (top().part != Body || token.parameter < 0)
        return;
    static constexpr std::pair<Word, Length PageLayout::*> sides[] = {
        {Word::PaperWidth, &PageLayout::width}, {Word::PaperHeight, &PageLayout::height},
        {Word::MarginLeft, &PageLayout::left},  {Word::MarginRight, &PageLayout::right},
        {Word::MarginTop, &PageLayout::top},    {Word::MarginBottom, &PageLayout::bottom},
    };
    // The page layout is created by the first page word that is kept.
    PageLayout& page = m_document.page ? *m_document.page : m_document.page.emplace();
    for (const auto& [word, side] : sides)
        if (word == w)
            page.*side = std::min(Length::twips(token.parameter), LargestPage);
}

void Reader::unicodeSkipWord(Word, const Token& token)
{
    top().unicodeSkip = std::clamp(token.parameter, 0, 10);
}

void Reader::fontWord(Word, const Token& token)
{
    // Inside the font table, \f starts a new entry, so the entry being collected is committed
    // first; elsewhere it chooses the group's font.
    if (top().destination == Destination::FontTable) {
        commitFont();
        m_fontNumber = token.parameter;
    } else {
        top().characters.font = token.parameter;
    }
}

void Reader::fontCharsetWord(Word, const Token& token)
{
    m_pendingFont.charset = token.parameter;
}

void Reader::colourWord(Word w, const Token& token)
{
    // Each component is held to 0 through 255, and m_colorSet records that one was given.
    m_color[w == Word::Red ? 0 : w == Word::Green ? 1 : 2] = std::clamp(token.parameter, 0, 255);
    m_colorSet = true;
}

void Reader::formatWord(Word w, const Token& token)
{
    // Every format word is offered to both the character state and the paragraph and row state.
    applyCharacterWord(w, token, m_colors, m_defaultChars, top().characters);
    applyParagraphWord(w, token, top().paragraph, m_row);
    // Past the row's cell limit, the word puts nothing in the text, and within fails the read.
    if (!within(Limit::RowCells, qsizetype(m_row.definition.cellRight.size())))
        return;
    // Content goes in only in text, so a \par inside the font table, for example, makes no
    // paragraph.
    if (top().destination == Destination::Text)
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
        // False means a limit was passed and the read has failed.
        if (!countParagraph())
            return;
        flushText();
        builder(state.part).endParagraph(state.paragraph, withoutField(composedFormat()), m_row.definition);
        countTables();
        break;
    case Word::Page:
        // Each \page is counted before it takes effect.
        if (!within(Limit::PageBreaks, m_counts[Limit::PageBreaks] += 1))
            return;
        flushText();
        // A page break ends a paragraph only where one holds something.
        if (builder(state.part).pageBreak(state.paragraph, m_row.definition))
            countParagraph();
        countTables();
        break;
    case Word::Cell:
        if (!countParagraph())
            return;
        flushText();
        builder(state.part).endCell(state.paragraph, withoutField(composedFormat()), m_row.definition);
        // The table's cell count is checked only when the row's count is within its limit.
        if (within(Limit::RowCells, builder(state.part).cellsInRow()))
            within(Limit::TableCells, builder(state.part).cellsInTable());
        countTables();
        break;
    case Word::Row:
        flushText();
        // The row limit is checked before the row is ended.
        if (!within(Limit::TableRows, builder(state.part).rowsInTable()))
            return;
        builder(state.part).endRow();
        break;
    case Word::Line:
        // \line becomes a line separator, which keeps the text inside its paragraph.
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
    // Symbols before the first group or in a skipped group are ignored.
    if (m_stack.empty() || top().destination == Destination::Skip)
        return;
    switch (c) {
    case '\\':
    case '{':
    case '}':
        // Escaped braces and backslashes go through bytes like the rest of the text, and they
        // return before the fallback reset below.
        bytes(std::string_view(&c, 1));
        return;
    case '~':
        // \~ gives a no-break space, \- a soft hyphen and \_ a non-breaking hyphen.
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
