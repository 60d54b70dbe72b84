/*
 * Reads RTF into a Document by walking its tokens. run() checks the length and the header, then
 * hands each token to groupStart, groupEnd, word, symbol or bytes. Raw bytes wait in
 * m_pendingBytes until a token that is not text arrives; flushBytes then decodes them in the
 * current font's code page. Decoded text collects in m_pendingText, for one part and one format,
 * until flushText passes it to that part's DocumentBuilder. Every count goes through within(),
 * whose first refusal sets m_error and stops the loop. readWhole wraps a read: it clears the
 * document, bounds the pictures, and empties the document again on failure.
 */
#include "rtf/RtfReading.h"

#include "rtf/MergeFields.h"
#include "rtf/PictureLines.h"
#include "rtf/RtfText.h"

namespace rtf {

namespace reading {

// With `cut` the input may stop anywhere: open groups are left unclosed, and running out inside
// binary data ends the read without an error.
Reader::Reader(QByteArrayView input, Document& document, const Limits& limits, bool cut)
    : m_tokens(input), m_input(input), m_document(document), m_limits(limits), m_cut(cut)
{
    // The outermost group starts from these defaults (see groupStart).
    m_defaultChars.setFontPointSize(DefaultPointSize);
}

QString Reader::run()
{
    // The length is checked before any token is read; a brought file uses its own bound.
    if (const Limit length = m_brought ? Limit::ReadDocumentBytes : Limit::DocumentBytes; m_input.size() > m_limits[length])
        return refusal(length, m_input.size(), m_limits);
    // Only the first 64 bytes, trimmed, are checked. Empty or all-whitespace input reads as an
    // empty document with no error.
    const QByteArray start = m_input.first(std::min<qsizetype>(m_input.size(), 64)).toByteArray().trimmed();
    if (start.isEmpty())
        return {};
    if (!start.startsWith("{\\rtf"))
        return rtfText("The document is not in RTF, the form stationery is kept in.");

    for (Token token = nextToken(); token.kind != Token::Kind::End && !m_done && m_error.isEmpty();
         token = nextToken()) {
        // Hex escapes and text accumulate across tokens, so a two-byte character split over two
        // \'xx escapes still decodes as one.
        if (token.kind != Token::Kind::HexByte && token.kind != Token::Kind::Text)
            flushBytes();
        switch (token.kind) {
        case Token::Kind::GroupStart:
            groupStart();
            break;
        case Token::Kind::GroupEnd:
            groupEnd();
            break;
        case Token::Kind::Word:
            word(token);
            break;
        case Token::Kind::Symbol:
            symbol(token.symbol);
            break;
        case Token::Kind::HexByte: {
            const char byte = char(token.parameter);
            bytes(std::string_view(&byte, 1));
            break;
        }
        case Token::Kind::Text:
            bytes(token.word);
            break;
        case Token::Kind::End:
            break;
        }
        // This remembers whether the previous token was \*, for the next word. The picture path in
        // nextToken clears it.
        m_starred = token.kind == Token::Kind::Symbol && token.symbol == '*';
    }
    // An error or a cut read returns here, so its parts are never finished.
    if (!m_error.isEmpty() || m_cut)
        return m_error;
    // A document cut short: what was read stands, closed as the groups would have closed it.
    while (!m_done && !m_stack.empty() && m_error.isEmpty())
        groupEnd();
    return m_error;
}

Token Reader::nextToken()
{
    // A picture's hex text is taken in runs straight into its bytes, not a token a line: it is most
    // of a document that holds photographs. A run stops here so a reader that refuses it has
    // looked at little more than it took.
    constexpr qsizetype MostHex = qsizetype(1) << 22;
    if (!m_stack.empty() && top().destination == Destination::Picture && m_skipFallback == 0 && m_error.isEmpty()) {
        // The rest of the input is the most hex that could follow, so it bounds the reservation.
        m_picture.reserveFor(m_tokens.remaining(), m_limits);
        if (const size_t taken = m_picture.takeHex(m_tokens.ahead(MostHex), m_limits, true); taken > 0) {
            m_tokens.skip(qsizetype(taken));
            m_pictureInput += qsizetype(taken);
            m_starred = false;
            // takeHex lets the bytes run one byte past the limit, which is exactly what refuses
            // them here.
            if (m_picture.bytes.size() > m_limits[m_picture.bytesLimit()]) {
                fail(refusal(m_picture.bytesLimit(), m_limits));
                return {};
            }
        }
    }
    // A brought file's pictures are counted as they are stored, once the door has reduced them; the
    // rest of it is held to the length a stored document may have as it is read.
    if (m_brought && m_tokens.position() - m_pictureInput > m_limits[Limit::DocumentBytes]) {
        // Picture bytes are subtracted from the position, so only the non-picture part of a
        // brought file meets DocumentBytes.
        fail(refusal(Limit::DocumentBytes, m_limits));
        return {};
    }
    return m_tokens.next();
}

void Reader::groupStart()
{
    // The first group gets the default characters and no depth check.
    if (m_stack.empty()) {
        m_stack.emplace_back();
        top().characters.chars = m_defaultChars;
        return;
    }
    // The depth counts the new group, so with a limit of N, the group at depth N+1 fails the read.
    if (!within(Limit::GroupDepth, qsizetype(m_stack.size()) + 1))
        return;
    // The child inherits a copy of the parent's state. Only the group that opened a header or
    // footer keeps opensPart, so only it finishes that part.
    m_stack.push_back(top());
    top().opensPart = false;
    m_skipFallback = 0;
    // The next text recomposes its format from the new top.
    m_formatDirty = true;
}

void Reader::groupEnd()
{
    if (m_stack.empty())
        return;
    // This reference stays valid only until pop_back below; every use of it comes before that.
    const GroupState& closing = top();
    // Only the group recorded as the picture's own ends it, not a group nested inside \pict.
    if (closing.destination == Destination::Picture && m_pictureDepth == m_stack.size()) {
        endPicture(closing);
        if (!m_error.isEmpty())
            return;
    }
    if (closing.destination == Destination::ShapeValue)
        m_shape.propertyEnd();
    if (closing.destination == Destination::Shape && m_shapeDepth == m_stack.size()) {
        endShape();
        if (!m_error.isEmpty())
            return;
    }
    // The last font is committed even without a closing semicolon.
    if (closing.destination == Destination::FontTable)
        commitFont();
    if (closing.opensPart)
        finishPart(closing.part, closing.paragraph);
    // Closing the outermost group finishes the body and stops the loop, so anything after the
    // final brace is ignored.
    if (m_stack.size() == 1) {
        finishPart(Body, closing.paragraph);
        m_done = true;
        m_stack.pop_back();
        return;
    }
    m_stack.pop_back();
    // Fields opened inside the closed group are forgotten; the parent keeps only the fields it
    // had.
    if (m_fields.size() > top().openFields)
        m_fields.resize(top().openFields);
    m_skipFallback = 0;
    m_formatDirty = true;
}

void Reader::bytes(std::string_view run)
{
    if (m_stack.empty())
        return;
    if (m_skipFallback > 0) {
        const size_t skipped = std::min(run.size(), size_t(m_skipFallback));
        m_skipFallback -= int(skipped);
        run.remove_prefix(skipped);
    }
    if (run.empty())
        return;
    switch (top().destination) {
    case Destination::Skip:
    case Destination::Object:
    case Destination::Shape:
        return;
    case Destination::ShapeName:
    case Destination::ShapeValue:
        // A property longer than any this program reads is of no use; the bound keeps it small.
        if (QByteArray& property = top().destination == Destination::ShapeName ? m_shape.propertyName
                                                                               : m_shape.propertyValue;
            property.size() < 256)
            property.append(run.data(), qsizetype(std::min<size_t>(run.size(), 256)));
        return;
    case Destination::Picture:
        // Hex that reaches here inside a picture, as when fallback skipping kept nextToken's run
        // path off, is read with other characters skipped.
        if (!m_picture.addHex(run, m_limits))
            fail(refusal(m_picture.bytesLimit(), m_limits));
        return;
    case Destination::ColorTable:
        // Each semicolon ends a colour entry. An entry whose components were never set stores an
        // invalid colour, which applyCharacterWord reads as no colour.
        for (const char c : run) {
            if (c != ';')
                continue;
            m_colors.push_back(m_colorSet ? QColor(m_color[0], m_color[1], m_color[2]) : QColor());
            m_color = {0, 0, 0};
            m_colorSet = false;
        }
        return;
    case Destination::FontTable:
        // Name bytes stay raw until a semicolon commits the font; flushBytes decodes them in that
        // font's own charset.
        for (const char c : run) {
            if (c == ';')
                commitFont();
            else
                m_pendingBytes += c;
        }
        return;
    case Destination::Text:
    case Destination::FieldInstruction:
        // Text far beyond the limit is refused before it is decoded: no code page takes more than
        // four bytes a character.
        if (m_pendingBytes.size() + qsizetype(run.size()) > 4 * m_limits[Limit::Characters]) {
            countCharacters(m_limits[Limit::Characters] + 1);
            return;
        }
        // Pure ASCII with nothing pending skips the decoder, since Latin-1 and ASCII agree there.
        // Anything else waits, so multi-byte characters decode whole.
        if (isAscii(run) && m_pendingBytes.isEmpty())
            appendText(QString::fromLatin1(run.data(), qsizetype(run.size())));
        else
            m_pendingBytes.append(run.data(), qsizetype(run.size()));
        return;
    }
}

void Reader::flushBytes()
{
    if (m_pendingBytes.isEmpty())
        return;
    // The pending bytes are emptied even when no group is open, so they never carry into later
    // text.
    const QByteArray pending = std::exchange(m_pendingBytes, {});
    if (m_stack.empty())
        return;
    const QString text = m_decoder.decode(pending, codePage());
    if (top().destination == Destination::FontTable)
        m_pendingFont.name += text;
    else
        appendText(text);
}

int Reader::codePage()
{
    int charset = 0;
    // In the font table, the font being defined names the charset. Elsewhere it is the group's
    // font or the default font; an unknown font gives charset 0.
    if (top().destination == Destination::FontTable) {
        charset = m_pendingFont.charset;
    } else {
        const int font = top().characters.font < 0 ? m_defaultFont : top().characters.font;
        if (const auto found = m_fonts.find(font); found != m_fonts.end())
            charset = found->second.charset;
    }
    const int fromCharset = codePageOfCharset(charset);
    // Charset 0, or any charset without a code page of its own, falls back to the document's code
    // page.
    return fromCharset != 0 ? fromCharset : m_codePage;
}

void Reader::appendText(const QString& text)
{
    GroupState& state = top();
    if (state.destination == Destination::FieldInstruction) {
        // Instruction text is appended while it is under 4096 characters; text outside a known
        // field is dropped.
        if (state.inField >= 0 && m_fields[size_t(state.inField)].instruction.size() < 4096)
            m_fields[size_t(state.inField)].instruction += text;
        return;
    }
    if (state.destination == Destination::FontTable) {
        m_pendingFont.name += text;
        return;
    }
    // Hidden text is dropped before it is counted; visible text that fails a character count is
    // dropped as well.
    if (state.destination != Destination::Text || state.characters.hidden || !countCharacters(text.size()))
        return;
    // The format is composed only once after each group change, not once per piece of text.
    if (m_formatDirty) {
        m_format = composedFormat();
        m_formatDirty = false;
    }
    // A change of part or format closes the run collected so far.
    if (!m_pendingText.isEmpty() && (m_pendingPart != state.part || m_pendingFormat != m_format))
        flushText();
    if (m_pendingText.isEmpty()) {
        // Each new run is counted; a refused run drops its text.
        if (!countRun(state.part))
            return;
        m_pendingFormat = m_format;
        m_pendingPart = state.part;
    }
    // Text that is exactly one line separator skips cleaned(); any other text goes through it.
    m_pendingText += text.size() == 1 && text.front() == QChar::LineSeparator ? text : cleaned(text);
}

void Reader::flushText()
{
    if (m_pendingText.isEmpty())
        return;
    const GroupState& state = top();
    // The paragraph and row properties are those at flush time, not those in force when the text
    // arrived.
    builder(m_pendingPart).text(m_pendingText, m_pendingFormat, state.paragraph, m_row.definition);
    m_pendingText.clear();
    // A flush may open tables or cells, so the table bounds are checked after each one.
    countTables();
}

void Reader::binary(int count)
{
    std::string_view data;
    // The bytes are consumed whether or not a picture wants them.
    if (!m_tokens.takeBinary(count, &data)) {
        if (m_cut) {
            m_done = true;
            return;
        }
        fail(rtfText("The document ends inside binary data, so it is damaged and cannot be read."));
        return;
    }
    if (m_stack.empty() || top().destination != Destination::Picture)
        return;
    // Counting them as picture input keeps them out of the brought-file length check in nextToken.
    m_pictureInput += qsizetype(data.size());
    if (!m_picture.addBinary(data, m_limits))
        fail(refusal(m_picture.bytesLimit(), m_limits));
}

bool Reader::within(Limit limit, qsizetype count)
{
    if (count > m_limits[limit])
        fail(refusal(limit, m_limits));
    // This returns false whenever any refusal stands, even one from an earlier count.
    return m_error.isEmpty();
}

bool Reader::countParagraph()
{
    // A paragraph mark restarts the part's per-paragraph counts before counting the paragraph.
    m_paragraphLength[top().part] = 0;
    m_paragraphRuns[top().part] = 0;
    return within(Limit::Paragraphs, m_counts[Limit::Paragraphs] += 1);
}

bool Reader::countTables()
{
    qsizetype tables = 0;
    qsizetype cells = 0;
    qsizetype grid = 0;
    for (const std::unique_ptr<DocumentBuilder>& part : m_builders)
        if (part) {
            tables += part->tablesMade();
            cells += part->cellsMade();
            // Tables and cells are summed over all parts, while the grid is the largest single
            // table's.
            grid = std::max(grid, part->gridOfTable());
        }
    return within(Limit::TableCells, grid) && within(Limit::Tables, tables) && within(Limit::Cells, cells);
}

bool Reader::countCharacters(qsizetype count)
{
    // The paragraph length grows even when the total count fails.
    m_paragraphLength[top().part] += count;
    return within(Limit::Characters, m_counts[Limit::Characters] += count)
           && within(Limit::ParagraphCharacters, m_paragraphLength[top().part]);
}

bool Reader::countRun(Part part)
{
    m_paragraphRuns[part] += 1;
    return within(Limit::Runs, m_counts[Limit::Runs] += 1) && within(Limit::ParagraphRuns, m_paragraphRuns[part]);
}

DocumentBuilder& Reader::builder(Part part)
{
    // Builders are made on first use. The target is dereferenced, so a header or footer document
    // must exist before its first text or finish.
    std::unique_ptr<DocumentBuilder>& builder = m_builders[part];
    if (!builder) {
        QTextDocument* target = part == Body ? m_document.body.get()
                                : part == Header ? m_document.header.get() : m_document.footer.get();
        builder = std::make_unique<DocumentBuilder>(*target);
    }
    return *builder;
}

QTextCharFormat Reader::composedFormat()
{
    const GroupState& state = top();
    QTextCharFormat format = state.characters.chars;
    const QString family = familyOf(state.characters.font);
    if (!family.isEmpty())
        format.setFontFamilies(QStringList{family});
    if (state.resultOf >= 0 && size_t(state.resultOf) < m_fields.size()) {
        const OpenField& field = m_fields[size_t(state.resultOf)];
        // Field formatting is merged only for fields the reader marked as ours.
        if (field.ours)
            format.merge(fieldFormat(field.id, field.data, field.locked ? FieldLock::Locked : FieldLock::Editable));
    }
    return format;
}

QString Reader::familyOf(int font) const
{
    // A font of -1 means the default font; an unknown font gives an empty family, so the format
    // sets none.
    const auto found = m_fonts.find(font < 0 ? m_defaultFont : font);
    return found == m_fonts.end() ? QString() : found->second.name;
}

void Reader::finishPart(Part part, const ParagraphProps& paragraph)
{
    // Each part finishes once: a header finished at its own group is skipped when the body ends.
    if (m_finished[part])
        return;
    flushText();
    m_finished[part] = true;
    // The last paragraph has no mark of its own; it counts when it holds something.
    if (m_paragraphRuns[part] > 0 && !within(Limit::Paragraphs, m_counts[Limit::Paragraphs] += 1))
        return;
    builder(part).finish(paragraph);
}

} // namespace reading

using reading::Reader;

namespace {

ReadResult readWhole(QByteArrayView rtf, Document& document, const Limits& limits, bool brought)
{
    // Clearing first means both a failed and a successful read start from an empty document.
    document.clear();
    Reader reader(rtf, document, limits);
    if (brought)
        reader.bringing();
    QString error = reader.run();
    // A stored document's pictures are counted together as they stand; a brought one's once each
    // is reduced to what it stores.
    if (!brought)
        error = withPicturesBound(error, document, limits);
    const ReadResult result{error};
    if (!result.ok()) {
        // A failed read leaves the document empty, never partly filled.
        document.clear();
        return result;
    }
    for (QTextDocument* part : document.parts())
        markPlaceholders(*part);
    // Stored by a build that let a picture share its line with text: laid out as now. A header's
    // and a footer's pictures share their lines as the couple laid them out (a monogram beside the
    // names): read as they were made, not broken below the words.
    standTallPicturesAlone(*document.body, 0, document.body->characterCount());
    return result;
}

} // namespace

ReadResult read(QByteArrayView rtf, Document& document, const Limits& limits)
{
    return readWhole(rtf, document, limits, false);
}

ReadResult readBrought(QByteArrayView rtf, Document& document, const Limits& limits)
{
    return readWhole(rtf, document, limits, true);
}

ReadResult readStored(const QString& stored, Document& document, const Limits& limits)
{
    // toLatin1 gives one byte per character, so the character count equals the byte count the
    // reader checks.
    if (stored.size() <= limits[Limit::DocumentBytes])
        return read(stored.toLatin1(), document, limits);
    // One byte a character: the length alone refuses it, before it is converted.
    document.clear();
    return ReadResult{refusal(Limit::DocumentBytes, stored.size(), limits)};
}

QString storedStartRefusal(const QString& start, const Limits& limits)
{
    // What the first part passes, the whole passes too, and the reader stops at the same place.
    Document scratch;
    // A cut reader treats the end of the start as truncation rather than damage.
    return Reader(start.toLatin1(), scratch, limits, true).run();
}

QString storedRefusal(const QString& stored, const Limits& limits)
{
    Document scratch;
    // The document is read into a scratch copy, and only the error is returned.
    return readStored(stored, scratch, limits).error;
}

} // namespace rtf
