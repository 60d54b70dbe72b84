// The reader's destinations: the font and colour tables, pictures in the text and fixed on the
// page, fields, and the header and footer.
#include "rtf/RtfReading.h"

#include <QRegularExpression>
#include <utility>

namespace rtf::reading {

void Reader::destinationWord(Word w)
{
    GroupState& state = top();
    switch (w) {
    case Word::FontTable:
        state.destination = Destination::FontTable;
        break;
    case Word::ColorTable:
        state.destination = Destination::ColorTable;
        m_colors.clear();
        break;
    case Word::SkippedDestination:
        state.destination = Destination::Skip;
        break;
    case Word::Picture:
        if (state.destination != Destination::Text && state.destination != Destination::Shape
            && state.destination != Destination::ShapeValue) {
            state.destination = Destination::Skip;
            break;
        }
        m_pictureInShape = state.destination != Destination::Text;
        state.destination = Destination::Picture;
        m_picture = {};
        m_pictureDepth = m_stack.size();
        break;
    case Word::Field:
        m_fields.emplace_back();
        state.openFields = m_fields.size();
        state.inField = int(m_fields.size()) - 1;
        break;
    case Word::FieldLock:
        if (state.inField >= 0)
            m_fields[size_t(state.inField)].locked = true;
        break;
    case Word::FieldInstruction:
        state.destination = state.inField >= 0 ? Destination::FieldInstruction : Destination::Skip;
        break;
    case Word::FieldResult:
        state.destination = Destination::Text;
        fieldResult();
        break;
    case Word::Header:
    case Word::Footer: {
        std::unique_ptr<QTextDocument>& part = w == Word::Header ? m_document.header : m_document.footer;
        if (part || state.part != Body) {
            state.destination = Destination::Skip;
            break;
        }
        part = std::make_unique<QTextDocument>();
        state.part = w == Word::Header ? Header : Footer;
        state.opensPart = true;
        state.destination = Destination::Text;
        state.paragraph = {};
        break;
    }
    case Word::Object:
        state.destination = Destination::Object;
        break;
    case Word::ShapeInstruction:
        // Shapes stand on the pages of the body; one inside another or in a header is passed over.
        if (state.destination != Destination::Text || state.part != Body || m_shapeDepth != 0) {
            state.destination = Destination::Skip;
            break;
        }
        state.destination = Destination::Shape;
        m_shape = {};
        m_shapeDepth = m_stack.size();
        m_shapeTaken = false;
        break;
    case Word::ShapeResult:
        // What a reader without shapes shows instead; read only when the shape itself was not.
        if (std::exchange(m_shapeTaken, false))
            state.destination = Destination::Skip;
        break;
    case Word::PropertyName:
    case Word::PropertyValue:
        if (state.destination != Destination::Shape)
            break;
        state.destination = w == Word::PropertyName ? Destination::ShapeName : Destination::ShapeValue;
        (w == Word::PropertyName ? m_shape.propertyName : m_shape.propertyValue).clear();
        break;
    case Word::ObjectResult:
        if (state.destination == Destination::Object)
            state.destination = Destination::Text;
        break;
    default:
        break;
    }
}

void Reader::fieldResult()
{
    GroupState& state = top();
    if (state.inField < 0)
        return;
    OpenField& field = m_fields[size_t(state.inField)];
    static const QRegularExpression ours(QStringLiteral("^\\s*ORVFIELD(?:\\s+\\\\d\\s+\"([0-9A-Fa-f]*)\")?"));
    const QRegularExpressionMatch match = ours.match(field.instruction);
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
    if (m_pictureInShape) {
        m_shape.picture = std::move(picture);
        picture = {};
    }
    QTextDocument& target = closing.part == Body ? *m_document.body
                            : closing.part == Header ? *m_document.header
                                                     : *m_document.footer;
    QString error;
    const QTextImageFormat format = picture.finish(target, m_limits, &error);
    if (!error.isEmpty()) {
        fail(error);
        return;
    }
    if (format.name().isEmpty())
        return;
    flushText();
    if (countRun(closing.part))
        builder(closing.part).image(format, closing.paragraph, m_row.definition);
}

void Reader::endShape()
{
    m_shapeDepth = 0;
    QString error;
    const size_t before = m_document.fixedPictures.size();
    if (!m_shape.finish(m_document, m_limits, &error)) {
        fail(error);
        return;
    }
    m_shapeTaken = m_document.fixedPictures.size() > before;
}

void Reader::commitFont()
{
    flushBytes();
    // A font's name is one line without the table's separator, as the writer writes it.
    m_pendingFont.name = cleaned(m_pendingFont.name).remove(QLatin1Char('\t')).replace(QLatin1Char(';'), QLatin1Char(' ')).trimmed();
    if (m_fontNumber >= 0 && !m_pendingFont.name.isEmpty() && m_fonts.size() < 4096)
        m_fonts[m_fontNumber] = m_pendingFont;
    m_pendingFont = {};
    m_fontNumber = -1;
}

} // namespace rtf::reading
