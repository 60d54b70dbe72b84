#pragma once
#include "rtf/RtfBuilder.h"
#include "rtf/RtfDocument.h"
#include "rtf/RtfTokenizer.h"
#include "rtf/RtfWords.h"

#include <QColor>
#include <QTextFormat>
#include <vector>

// How the reader's words of character and paragraph formatting change its state.
namespace rtf {

struct CharacterState {
    QTextCharFormat chars;
    int font = -1; // -1: the document's default font
    bool hidden = false;
};

// The table row being defined, and whether a cell's border is being described.
struct RowState {
    RowDefinition definition;
    bool cellBorder = false;
};

// `defaults` is what \plain returns to; colours index the colour table.
void applyCharacterWord(Word word, const Token& token, const std::vector<QColor>& colours,
                        const QTextCharFormat& defaults, CharacterState& state);
void applyParagraphWord(Word word, const Token& token, ParagraphProps& paragraph, RowState& row);

} // namespace rtf
