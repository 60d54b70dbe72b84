// The reader's destinations: the font and colour tables, pictures in the text and fixed on the
// page, fields, and the header and footer.
#include "rtf/RtfReading.h"

#include <QRegularExpression>
#include <utility>

namespace rtf::reading {

// A static table built on the first call; a word missing from it gets a null handler, and the
// caller then does nothing. \shppict is one of these.
Reader::DestinationHandler Reader::destinationHandlerOf(Word w)
{
    using enum Word;
    // \shppict has none: the picture inside it opens its own destination.
    static const WordTable<DestinationHandler> handlers = {
        {FontTable, &Reader::enterDestination},
        {ColorTable, &Reader::colourTableStart},
        {SkippedDestination, &Reader::enterDestination},
        {Picture, &Reader::pictureStart},
        {Field, &Reader::fieldStart},
        {FieldLock, &Reader::fieldLock},
        {FieldInstruction, &Reader::fieldInstructionStart},
        {FieldResult, &Reader::fieldResultStart},
        {Header, &Reader::partStart},
        {Footer, &Reader::partStart},
        {Object, &Reader::enterDestination},
        {ShapeInstruction, &Reader::shapeStart},
        {ShapeResult, &Reader::shapeResultStart},
        {PropertyName, &Reader::shapePropertyStart},
        {PropertyValue, &Reader::shapePropertyStart},
        {ObjectResult, &Reader::objectResultStart},
    };
    return handlers[w];
}

void Reader::destinationWord(Word w, const Token&)
{
    // The handler acts on the innermost group, the one the destination word opened.
    if (const DestinationHandler handler = destinationHandlerOf(w))
        (this->*handler)(top(), w);
}

void Reader::enterDestination(GroupState& state, Word w)
{
    // Font tables and objects get their own destinations, and every other word routed here skips
    // its group.
    state.destination = w == Word::FontTable ? Destination::FontTable
                        : w == Word::Object  ? Destination::Object
                                             : Destination::Skip;
}

void Reader::colourTableStart(GroupState& state, Word)
{
    state.destination = Destination::ColorTable;
    // A second colour table replaces the colours of the first rather than adding to them.
    m_colors.clear();
}

void Reader::pictureStart(GroupState& state, Word)
{
    // Pictures are read only in text, in a shape's instruction or in a shape property's value; a
    // \pict inside a font table or a field instruction, for example, is skipped.
    if (state.destination != Destination::Text && state.destination != Destination::Shape
        && state.destination != Destination::ShapeValue) {
        state.destination = Destination::Skip;
        return;
    }
    // Remembered so that endPicture gives the picture to the shape rather than to the text.
    m_pictureInShape = state.destination != Destination::Text;
    state.destination = Destination::Picture;
    m_picture = {};
    m_picture.brought = m_brought;
    // The stack depth at which the picture opened; endPicture sets it back to zero.
    m_pictureDepth = m_stack.size();
}

void Reader::fieldStart(GroupState& state, Word)
{
    // Each \field adds an entry. A field nested in a first field gets inField 1 and openFields 2.
    m_fields.emplace_back();
    state.openFields = m_fields.size();
    state.inField = int(m_fields.size()) - 1;
}

void Reader::fieldLock(GroupState& state, Word)
{
    // A \fldlock outside any field is ignored.
    if (state.inField >= 0)
        m_fields[size_t(state.inField)].locked = true;
}

void Reader::fieldInstructionStart(GroupState& state, Word)
{
    // An instruction outside any field is skipped.
    state.destination = state.inField >= 0 ? Destination::FieldInstruction : Destination::Skip;
}

void Reader::fieldResultStart(GroupState& state, Word)
{
    // The result is read as ordinary text, and fieldResult decides whether it belongs to one of
    // this program's merge fields.
    state.destination = Destination::Text;
    fieldResult();
}

void Reader::partStart(GroupState& state, Word w)
{
    std::unique_ptr<QTextDocument>& part = w == Word::Header ? m_document.header : m_document.footer;
    // Only the first header and the first footer are kept, and a header or footer inside another
    // part is skipped.
    if (part || state.part != Body) {
        state.destination = Destination::Skip;
        return;
    }
    part = std::make_unique<QTextDocument>();
    state.part = w == Word::Header ? Header : Footer;
    state.opensPart = true;
    state.destination = Destination::Text;
    // Starts the part with a fresh paragraph so the body's paragraph format does not carry into
    // it.
    state.paragraph = {};
}

void Reader::shapeStart(GroupState& state, Word)
{
    // Shapes stand on the pages of the body; one inside another or in a header is passed over.
    if (state.destination != Destination::Text || state.part != Body || m_shapeDepth != 0) {
        state.destination = Destination::Skip;
        return;
    }
    state.destination = Destination::Shape;
    m_shape = {};
    // Nonzero while a shape is open, which is what turns a nested shape away above.
    m_shapeDepth = m_stack.size();
    // Cleared so this shape's fallback result is read unless endShape takes the shape.
    m_shapeTaken = false;
}

void Reader::shapeResultStart(GroupState& state, Word)
{
    // What a reader without shapes shows instead; read only when the shape itself was not.
    if (std::exchange(m_shapeTaken, false))
        state.destination = Destination::Skip;
}

void Reader::shapePropertyStart(GroupState& state, Word w)
{
    if (state.destination != Destination::Shape)
        return;
    // Each property starts with empty text, so a previous property's name or value cannot run into
    // it.
    state.destination = w == Word::PropertyName ? Destination::ShapeName : Destination::ShapeValue;
    (w == Word::PropertyName ? m_shape.propertyName : m_shape.propertyValue).clear();
}

void Reader::objectResultStart(GroupState& state, Word)
{
    // An object's result is read as text only when the object group itself was not skipped.
    if (state.destination == Destination::Object)
        state.destination = Destination::Text;
}

void Reader::fieldResult()
{
    GroupState& state = top();
    if (state.inField < 0)
        return;
    OpenField& field = m_fields[size_t(state.inField)];
    // Matches an instruction that begins with ORVFIELD, optionally followed by \d and quoted hex
    // digits. The digits become bytes that are read as UTF-8; without the \d part the data is
    // empty.
    static const QRegularExpression ours(QStringLiteral("^\\s*ORVFIELD(?:\\s+\\\\d\\s+\"([0-9A-Fa-f]*)\")?"));
    const QRegularExpressionMatch match = ours.match(field.instruction);
    // The id check gives a field an id only once, even if its result is started more than once.
    if (match.hasMatch() && field.id == 0) {
        field.ours = true;
        field.id = ++m_lastFieldId;
        field.data = QString::fromUtf8(QByteArray::fromHex(match.captured(1).toLatin1()));
    }
    state.resultOf = state.inField;
}

void Reader::endPicture(const GroupState& closing)
{
    m_pictureDepth = 0;
    PictureData picture = std::move(m_picture);
    m_picture = {};
    picture.bytes.squeeze(); // the room kept for it given back
    // A picture inside a shape goes to the shape, and the moved-from picture is reset, so finish
    // below gets an empty PictureData.
    if (m_pictureInShape) {
        m_shape.picture = std::move(picture);
        picture = {};
    }
    // The picture goes into the part that the closing group belongs to.
    QTextDocument& target = closing.part == Body ? *m_document.body
                            : closing.part == Header ? *m_document.header
                                                     : *m_document.footer;
    QString error;
    const QTextImageFormat format = picture.finish(target, m_limits, &error);
    if (!error.isEmpty()) {
        fail(error);
        return;
    }
    // A format without a name puts nothing in the text.
    if (format.name().isEmpty())
        return;
    // Pending text is flushed first, so the image follows the text in order.
    flushText();
    // A picture counts as a run of its paragraph; past the limit, the read has already failed.
    if (!countRun(closing.part))
        return;
    builder(closing.part).image(format, closing.paragraph, m_row.definition);
    // Tables are recounted because the image may sit in a cell.
    countTables();
}

void Reader::endShape()
{
    m_shapeDepth = 0;
    QString error;
    // The count from before tells whether finish added a fixed picture; if it did, the shape's
    // fallback result is skipped.
    const size_t before = m_document.fixedPictures.size();
    if (!m_shape.finish(m_document, m_limits, &error)) {
        fail(error);
        return;
    }
    m_shapeTaken = m_document.fixedPictures.size() > before;
}

void Reader::commitFont()
{
    // Pending bytes are decoded into the name before it is cleaned.
    flushBytes();
    // A font's name is one line without the table's separator, as the writer writes it.
    m_pendingFont.name = cleaned(m_pendingFont.name).remove(QLatin1Char('\t')).replace(QLatin1Char(';'), QLatin1Char(' ')).trimmed();
    // A font is kept only with a number and a non-empty name, and only while fewer than 4096 are
    // held. {\f1 Arial;} keeps font 1 as "Arial", and a repeated number replaces the earlier
    // entry.
    if (m_fontNumber >= 0 && !m_pendingFont.name.isEmpty() && m_fonts.size() < 4096)
        m_fonts[m_fontNumber] = m_pendingFont;
    m_pendingFont = {};
    // -1 means no font entry is open, so a later commit stores nothing.
    m_fontNumber = -1;
}

} // namespace rtf::reading
