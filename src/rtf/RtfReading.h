#pragma once
// The reader's inside, shared by the files it is written in: RtfReader.cpp (the run over the
// tokens, groups, text and the counts), RtfReaderWords.cpp (control words) and
// RtfReaderDestinations.cpp (font and colour tables, pictures, shapes, fields, header and footer).
#include "rtf/FixedPictures.h"
#include "rtf/RtfBuilder.h"
#include "rtf/RtfCodePage.h"
#include "rtf/RtfFormatting.h"
#include "rtf/RtfPicture.h"
#include "rtf/RtfReader.h"
#include "rtf/RtfTokenizer.h"
#include "rtf/RtfWords.h"

#include <QByteArray>
#include <QColor>
#include <QString>
#include <QTextCharFormat>
#include <array>
#include <initializer_list>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace rtf::reading {

// Words and their handlers, looked up by the word at once.
template <typename Handler>
class WordTable {
public:
    WordTable(std::initializer_list<std::pair<Word, Handler>> entries)
    {
        for (const auto& [word, handler] : entries)
            m_handlers[size_t(word)] = handler;
    }
    Handler operator[](Word word) const { return m_handlers[size_t(word)]; }

private:
    std::array<Handler, WordCount> m_handlers{};
};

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
    Reader(QByteArrayView input, Document& document, const Limits& limits, bool cut = false);
    // The input is a file brought in from outside, not a stored document: bounded by what a door
    // reads, its pictures held as they came for the door to reduce and count (readBrought).
    void bringing() { m_brought = true; }

    QString run();

private:
    Token nextToken();
    GroupState& top() { return m_stack.back(); }
    void fail(const QString& message)
    {
        if (m_error.isEmpty())
            m_error = message;
    }

    // A handler of control words, and one of destination words, which act on the group they open.
    using WordHandler = void (Reader::*)(Word word, const Token& token);
    using DestinationHandler = void (Reader::*)(GroupState& state, Word word);
    static WordHandler handlerOf(Word word);
    static DestinationHandler destinationHandlerOf(Word word);

    void groupStart();
    void groupEnd();
    void word(const Token& token);
    void unicodeWord(const Token& token);
    // The words of the document and of the font and colour tables.
    void codePageWord(Word word, const Token& token);
    void defaultFontWord(Word word, const Token& token);
    void pageWord(Word word, const Token& token);
    void unicodeSkipWord(Word word, const Token& token);
    void fontWord(Word word, const Token& token);
    void fontCharsetWord(Word word, const Token& token);
    void colourWord(Word word, const Token& token);
    // Formats of characters, paragraphs and rows, and then what the word puts in the text.
    void formatWord(Word word, const Token& token);
    void destinationWord(Word word, const Token& token);
    void contentWord(Word word, const Token& token);
    // The destinations.
    void enterDestination(GroupState& state, Word word);
    void colourTableStart(GroupState& state, Word word);
    void pictureStart(GroupState& state, Word word);
    void fieldStart(GroupState& state, Word word);
    void fieldLock(GroupState& state, Word word);
    void fieldInstructionStart(GroupState& state, Word word);
    void fieldResultStart(GroupState& state, Word word);
    void partStart(GroupState& state, Word word);
    void shapeStart(GroupState& state, Word word);
    void shapeResultStart(GroupState& state, Word word);
    void shapePropertyStart(GroupState& state, Word word);
    void objectResultStart(GroupState& state, Word word);
    void symbol(char c);
    void bytes(std::string_view run);
    void flushBytes();
    void appendText(const QString& text);
    void flushText();
    void binary(int count);
    // The \pict or shape group `closing` ended: its picture goes into the document.
    void endPicture(const GroupState& closing);
    void endShape();
    // Counts what the document holds against the limits; false (and the read fails) beyond one.
    bool within(Limit limit, qsizetype count);
    bool countParagraph();
    // The tables of all parts and their cells, as the builders have made them: a table's cells are
    // its grid, each row as many as its widest, as the layout makes them.
    bool countTables();
    bool countCharacters(qsizetype count);
    // A run of one format begins in the paragraph `part` is in: text or a picture.
    bool countRun(Part part);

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
    bool m_brought = false;
    qsizetype m_pictureInput = 0; // of the input read so far, what was pictures' data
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
    Counts m_counts;
    // Of the paragraph each part is in: its letters and its runs of one format.
    std::array<qsizetype, PartCount> m_paragraphLength = {0, 0, 0};
    std::array<qsizetype, PartCount> m_paragraphRuns = {0, 0, 0};
};

} // namespace rtf::reading
