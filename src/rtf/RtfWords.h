#pragma once
#include <string_view>

// The control words the reader acts on; every other word is read and passed over.
namespace rtf {

enum class Word {
    Unknown,
    // destinations
    FontTable, ColorTable, SkippedDestination, Picture, Field, FieldInstruction, FieldResult, FieldLock,
    Header, Footer, Object, ObjectResult, ShapePicture, ShapeInstruction, ShapeResult, PropertyName,
    PropertyValue,
    // document
    Ansi, Mac, Pc, Pca, AnsiCodePage, DefaultFont, PaperWidth, PaperHeight, MarginLeft, MarginRight,
    MarginTop, MarginBottom, UnicodeSkip, Unicode, Binary,
    // font and colour tables
    Font, FontCharset, Red, Green, Blue,
    // characters
    Plain, Bold, Italic, Underline, UnderlineNone, Strike, FontSize, Foreground, Background, Highlight,
    Superscript, Subscript, NoSuperSub, Hidden,
    // paragraphs
    ParagraphDefault, AlignLeft, AlignCenter, AlignRight, AlignJustify, LeftIndent, RightIndent,
    FirstIndent, SpaceBefore, SpaceAfter, LineSpacing, LineMultiple, TabStop, TabRight, TabCenter,
    TabDecimal, InTable, PageBreakBefore,
    // content
    Paragraph, Section, Line, Tab, Page, Cell, Row, NestedCell, NestedRow, Special,
    // table rows
    RowDefaults, CellRight, CellBorder, BorderLine, BorderWidth, RowLeft, RowCentre, RowRight,
    // pictures
    PngBlip, JpegBlip, DibBitmap, OtherPicture, PictureWidth, PictureHeight, PictureGoalWidth,
    PictureGoalHeight, PictureScaleX, PictureScaleY,
    // shapes
    ShapeLeft, ShapeTop, ShapeRight, ShapeBottom,
};
// As many as there are words above: the last is ShapeBottom.
inline constexpr int WordCount = int(Word::ShapeBottom) + 1;

Word wordOf(std::string_view name);
// The character a special-character word stands for (\emdash, \lquote ...).
char16_t specialCharacter(std::string_view name);

} // namespace rtf
