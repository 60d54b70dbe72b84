#include "rtf/RtfReader.h"

#include "rtf/FixedPictures.h"
#include "rtf/MergeFields.h"
#include "rtf/RtfBuilder.h"
#include "rtf/RtfCodePage.h"
#include "rtf/RtfFormatting.h"
#include "rtf/RtfPicture.h"
#include "rtf/RtfTokenizer.h"
#include "rtf/RtfWords.h"

#include <QColor>
#include <QCoreApplication>
#include <QRegularExpression>
#include <array>
#include <map>

namespace rtf {

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("rtf", text);
}

enum class Destination { Text, FontTable, ColorTable, Picture, FieldInstruction, Object, Shape, ShapeName, ShapeValue, Skip };
enum Part { Body, Header, Footer, PartCount };

struct GroupState {
    Destination destination = Destination::Text;
    CharacterState characters;
    ParagraphProps paragraph;
    int unicodeSkip = 1;
    Part part = Body;
    bool opensPart = false; // this group is the header or footer
    size_t openFields = 0;  // fields open in this group and around it
    int inField = -1;       // the innermost open field
    int resultOf = -1;      // the field whose result this group holds
};

struct FontEntry {
    QString name;
    int charset = 0;
};

struct OpenField {
    QString instruction;
    bool locked = false;
    bool ours = false;
    int id = 0;
    QString data;
};

class Reader {
public:
    // `cut`: the input is the first part of a document, which goes on beyond it.
    Reader(QByteArrayView input, Document& document, const Limits& limits, bool cut = false)
        : m_tokens(input), m_input(input), m_document(document), m_limits(limits), m_cut(cut)
    {
        m_defaultChars.setFontPointSize(DefaultPointSize);
    }

    QString run();

private:
    GroupState& top() { return m_stack.back(); }
    void fail(const QString& message)
    {
        if (m_error.isEmpty())
            m_error = message;
    }

    void groupStart();
    void groupEnd();
    void word(const Token& token);
    void destinationWord(Word word);
    void contentWord(Word word, const Token& token);
    void symbol(char c);
    void bytes(std::string_view run);
    void flushBytes();
    void appendText(const QString& text);
    void flushText();
    void binary(int count);
    // Counts what the document holds against the limits; false (and the read fails) beyond one.
    bool countParagraph();
    bool countCharacters(qsizetype count);
    void refuseRowCells();

    DocumentBuilder& builder(Part part);
    QTextCharFormat composedFormat();
    QString familyOf(int font) const;
    int codePage();
    void commitFont();
    void finishPart(Part part, const ParagraphProps& paragraph);
    void fieldResult();

    Tokenizer m_tokens;
    QByteArrayView m_input;
    Document& m_document;
    const Limits& m_limits;
    bool m_cut = false;
    QString m_error;
    std::vector<GroupState> m_stack;
    bool m_done = false;
    bool m_starred = false;
    int m_skipFallback = 0;

    int m_codePage = 1252;
    int m_defaultFont = 0;
    QTextCharFormat m_defaultChars;
    std::map<int, FontEntry> m_fonts;
    int m_fontNumber = -1;
    FontEntry m_pendingFont;
    std::vector<QColor> m_colors;
    std::array<int, 3> m_color = {0, 0, 0};
    bool m_colorSet = false;
    CodePageDecoder m_decoder;
    QByteArray m_pendingBytes;

    std::array<std::unique_ptr<DocumentBuilder>, PartCount> m_builders;
    std::array<bool, PartCount> m_finished = {false, false, false};
    QString m_pendingText;
    QTextCharFormat m_pendingFormat;
    Part m_pendingPart = Body;
    bool m_formatDirty = true;
    QTextCharFormat m_format;

    RowState m_row;
    std::vector<OpenField> m_fields;
    int m_lastFieldId = 0;
    PictureData m_picture;
    size_t m_pictureDepth = 0;
    bool m_pictureInShape = false;
    ShapeData m_shape;
    size_t m_shapeDepth = 0;
    bool m_shapeTaken = false; // the last shape was read, so its fallback result is not
    int m_paragraphs = 0;
    qsizetype m_characters = 0;
    std::array<qsizetype, PartCount> m_paragraphLength = {0, 0, 0}; // of the paragraph each part is in
};

QString Reader::run()
{
    if (m_input.size() > m_limits.documentBytes)
        return lengthRefusal(m_input.size(), m_limits);
    const QByteArray start = m_input.first(std::min<qsizetype>(m_input.size(), 64)).toByteArray().trimmed();
    if (start.isEmpty())
        return {};
    if (!start.startsWith("{\\rtf"))
        return tr("The document is not in RTF, the form stationery is kept in.");

    for (Token token = m_tokens.next(); token.kind != Token::Kind::End && !m_done && m_error.isEmpty();
         token = m_tokens.next()) {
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
        m_starred = token.kind == Token::Kind::Symbol && token.symbol == '*';
    }
    if (!m_error.isEmpty() || m_cut)
        return m_error;
    // A document cut short: what was read stands, closed as the groups would have closed it.
    while (!m_done && !m_stack.empty() && m_error.isEmpty())
        groupEnd();
    return m_error;
}

void Reader::groupStart()
{
    if (m_stack.empty()) {
        m_stack.emplace_back();
        top().characters.chars = m_defaultChars;
        return;
    }
    if (int(m_stack.size()) >= m_limits.groupDepth) {
        fail(tr("The document nests its groups more than %1 deep, so it cannot be read.").arg(m_limits.groupDepth));
        return;
    }
    m_stack.push_back(top());
    top().opensPart = false;
    m_skipFallback = 0;
    m_formatDirty = true;
}

void Reader::groupEnd()
{
    if (m_stack.empty())
        return;
    const GroupState& closing = top();
    if (closing.destination == Destination::Picture && m_pictureDepth == m_stack.size()) {
        m_pictureDepth = 0;
        PictureData picture = std::move(m_picture);
        m_picture = {};
        if (m_pictureInShape) {
            m_shape.picture = std::move(picture);
            picture = {};
        }
        QTextDocument& target = closing.part == Body ? *m_document.body
                                : closing.part == Header ? *m_document.header : *m_document.footer;
        QString error;
        const QTextImageFormat format = picture.finish(target, m_limits, &error);
        if (!error.isEmpty()) {
            fail(error);
            return;
        }
        if (!format.name().isEmpty()) {
            flushText();
            builder(closing.part).image(format, closing.paragraph, m_row.definition);
        }
    }
    if (closing.destination == Destination::ShapeValue)
        m_shape.propertyEnd();
    if (closing.destination == Destination::Shape && m_shapeDepth == m_stack.size()) {
        m_shapeDepth = 0;
        QString error;
        const size_t before = m_document.fixedPictures.size();
        if (!m_shape.finish(m_document, m_limits, &error)) {
            fail(error);
            return;
        }
        m_shapeTaken = m_document.fixedPictures.size() > before;
    }
    if (closing.destination == Destination::FontTable)
        commitFont();
    if (closing.opensPart)
        finishPart(closing.part, closing.paragraph);
    if (m_stack.size() == 1) {
        finishPart(Body, closing.paragraph);
        m_done = true;
        m_stack.pop_back();
        return;
    }
    m_stack.pop_back();
    if (m_fields.size() > top().openFields)
        m_fields.resize(top().openFields);
    m_skipFallback = 0;
    m_formatDirty = true;
}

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
    case Word::FontTable: case Word::ColorTable: case Word::SkippedDestination: case Word::Picture:
    case Word::Field: case Word::FieldInstruction: case Word::FieldResult: case Word::FieldLock:
    case Word::Header: case Word::Footer: case Word::Object: case Word::ObjectResult: case Word::ShapePicture:
    case Word::ShapeInstruction: case Word::ShapeResult: case Word::PropertyName: case Word::PropertyValue:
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
    case Word::PaperWidth: case Word::PaperHeight: case Word::MarginLeft: case Word::MarginRight:
    case Word::MarginTop: case Word::MarginBottom: {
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
    case Word::Red: case Word::Green: case Word::Blue:
        m_color[w == Word::Red ? 0 : w == Word::Green ? 1 : 2] = std::clamp(token.parameter, 0, 255);
        m_colorSet = true;
        return;
    default:
        break;
    }
    applyCharacterWord(w, token, m_colors, m_defaultChars, top().characters);
    applyParagraphWord(w, token, top().paragraph, m_row);
    if (m_row.definition.cellRight.size() > size_t(m_limits.cellsPerRow)) {
        refuseRowCells();
        return;
    }
    if (destination == Destination::Text)
        contentWord(w, token);
}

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
    case Word::Header: case Word::Footer: {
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
    case Word::PropertyName: case Word::PropertyValue:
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

void Reader::contentWord(Word w, const Token& token)
{
    const GroupState& state = top();
    switch (w) {
    case Word::Paragraph: case Word::Section: case Word::NestedCell: case Word::NestedRow:
        if (!countParagraph())
            return;
        flushText();
        builder(state.part).endParagraph(state.paragraph, withoutField(composedFormat()), m_row.definition);
        break;
    case Word::Page:
        if (!countParagraph())
            return;
        flushText();
        builder(state.part).pageBreak(state.paragraph, m_row.definition);
        break;
    case Word::Cell:
        if (!countParagraph())
            return;
        flushText();
        builder(state.part).endCell(state.paragraph, withoutField(composedFormat()), m_row.definition);
        if (builder(state.part).cellsInRow() > m_limits.cellsPerRow)
            refuseRowCells();
        else if (builder(state.part).cellsInTable() > m_limits.cellsPerTable)
            fail(limitRefusal(Limit::TableCells, m_limits));
        break;
    case Word::Row:
        flushText();
        if (builder(state.part).rowsInTable() > m_limits.rowsPerTable) {
            fail(limitRefusal(Limit::TableRows, m_limits));
            return;
        }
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
    case '\\': case '{': case '}':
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
    case Destination::Skip: case Destination::Object: case Destination::Shape:
        return;
    case Destination::ShapeName: case Destination::ShapeValue:
        // A property longer than any this program reads is of no use; the bound keeps it small.
        if (QByteArray& property = top().destination == Destination::ShapeName ? m_shape.propertyName
                                                                               : m_shape.propertyValue;
            property.size() < 256)
            property.append(run.data(), qsizetype(std::min<size_t>(run.size(), 256)));
        return;
    case Destination::Picture:
        if (!m_picture.addHex(run, m_limits))
            fail(tr("A picture in the document is larger than %1 MB, so the document cannot be read.")
                     .arg(m_limits.pictureBytes >> 20));
        return;
    case Destination::ColorTable:
        for (const char c : run) {
            if (c != ';')
                continue;
            m_colors.push_back(m_colorSet ? QColor(m_color[0], m_color[1], m_color[2]) : QColor());
            m_color = {0, 0, 0};
            m_colorSet = false;
        }
        return;
    case Destination::FontTable:
        for (const char c : run) {
            if (c == ';')
                commitFont();
            else
                m_pendingBytes += c;
        }
        return;
    case Destination::Text: case Destination::FieldInstruction:
        // Text far beyond the limit is refused before it is decoded: no code page takes more than
        // four bytes a character.
        if (m_pendingBytes.size() + qsizetype(run.size()) > 4 * m_limits.characters) {
            countCharacters(m_limits.characters + 1);
            return;
        }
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
    if (top().destination == Destination::FontTable) {
        charset = m_pendingFont.charset;
    } else {
        const int font = top().characters.font < 0 ? m_defaultFont : top().characters.font;
        if (const auto found = m_fonts.find(font); found != m_fonts.end())
            charset = found->second.charset;
    }
    const int fromCharset = codePageOfCharset(charset);
    return fromCharset != 0 ? fromCharset : m_codePage;
}

void Reader::appendText(const QString& text)
{
    GroupState& state = top();
    if (state.destination == Destination::FieldInstruction) {
        if (state.inField >= 0 && m_fields[size_t(state.inField)].instruction.size() < 4096)
            m_fields[size_t(state.inField)].instruction += text;
        return;
    }
    if (state.destination == Destination::FontTable) {
        m_pendingFont.name += text;
        return;
    }
    if (state.destination != Destination::Text || state.characters.hidden || !countCharacters(text.size()))
        return;
    if (m_formatDirty) {
        m_format = composedFormat();
        m_formatDirty = false;
    }
    if (!m_pendingText.isEmpty() && (m_pendingPart != state.part || m_pendingFormat != m_format))
        flushText();
    if (m_pendingText.isEmpty()) {
        m_pendingFormat = m_format;
        m_pendingPart = state.part;
    }
    m_pendingText += text.size() == 1 && text.front() == QChar::LineSeparator ? text : cleaned(text);
}

void Reader::flushText()
{
    if (m_pendingText.isEmpty())
        return;
    const GroupState& state = top();
    builder(m_pendingPart).text(m_pendingText, m_pendingFormat, state.paragraph, m_row.definition);
    m_pendingText.clear();
}

void Reader::binary(int count)
{
    std::string_view data;
    if (!m_tokens.takeBinary(count, &data)) {
        if (m_cut) {
            m_done = true;
            return;
        }
        fail(tr("The document ends inside binary data, so it is damaged and cannot be read."));
        return;
    }
    if (!m_stack.empty() && top().destination == Destination::Picture && !m_picture.addBinary(data, m_limits))
        fail(tr("A picture in the document is larger than %1 MB, so the document cannot be read.")
                 .arg(m_limits.pictureBytes >> 20));
}

bool Reader::countParagraph()
{
    m_paragraphLength[top().part] = 0;
    if (++m_paragraphs <= m_limits.paragraphs)
        return true;
    fail(limitRefusal(Limit::Paragraphs, m_limits));
    return false;
}

bool Reader::countCharacters(qsizetype count)
{
    m_characters += count;
    const qsizetype paragraph = m_paragraphLength[top().part] += count;
    if (m_characters > m_limits.characters)
        fail(limitRefusal(Limit::Characters, m_limits));
    else if (paragraph > m_limits.paragraphCharacters)
        fail(limitRefusal(Limit::ParagraphCharacters, m_limits));
    return m_error.isEmpty();
}

void Reader::refuseRowCells()
{
    fail(limitRefusal(Limit::RowCells, m_limits));
}

DocumentBuilder& Reader::builder(Part part)
{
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
        if (field.ours)
            format.merge(fieldFormat(field.id, field.data, field.locked ? FieldLock::Locked : FieldLock::Editable));
    }
    return format;
}

QString Reader::familyOf(int font) const
{
    const auto found = m_fonts.find(font < 0 ? m_defaultFont : font);
    return found == m_fonts.end() ? QString() : found->second.name;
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

void Reader::finishPart(Part part, const ParagraphProps& paragraph)
{
    if (m_finished[part])
        return;
    flushText();
    m_finished[part] = true;
    builder(part).finish(paragraph);
}

} // namespace

ReadResult read(QByteArrayView rtf, Document& document, const Limits& limits)
{
    document.clear();
    const ReadResult result{withPicturesBound(Reader(rtf, document, limits).run(), document, limits)};
    if (!result.ok()) {
        document.clear();
        return result;
    }
    for (QTextDocument* part : document.parts())
        markPlaceholders(*part);
    return result;
}

ReadResult readStored(const QString& stored, Document& document, const Limits& limits)
{
    if (stored.size() <= limits.documentBytes)
        return read(stored.toLatin1(), document, limits);
    // One byte a character: the length alone refuses it, before it is converted.
    document.clear();
    return ReadResult{lengthRefusal(stored.size(), limits)};
}

QString storedStartRefusal(const QString& start, const Limits& limits)
{
    // What the first part passes, the whole passes too, and the reader stops at the same place.
    Document scratch;
    return Reader(start.toLatin1(), scratch, limits, true).run();
}

QString storedRefusal(const QString& stored, const Limits& limits)
{
    Document scratch;
    return readStored(stored, scratch, limits).error;
}

} // namespace rtf
