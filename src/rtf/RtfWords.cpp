/*
 * Maps the names of RTF control words to the Word values the reader acts on. Several names share
 * one value: the four header and four footer forms, the underline styles, and every destination
 * whose text is dropped. Any name not listed maps to Unknown. A second lookup gives the character
 * that each Special word stands for.
 */
#include "rtf/RtfWords.h"

#include <unordered_map>

namespace rtf {

namespace {

using enum Word;

// The table is built on the first call and then reused. Its keys are views of string literals, so
// they stay valid for the life of the program.
const std::unordered_map<std::string_view, Word>& words()
{
    static const std::unordered_map<std::string_view, Word> table = {
        {"fonttbl", FontTable}, {"colortbl", ColorTable}, {"pict", Picture}, {"field", Field},
        {"fldinst", FieldInstruction}, {"fldrslt", FieldResult}, {"fldlock", FieldLock},
        {"header", Header}, {"headerl", Header}, {"headerr", Header}, {"headerf", Header},
        {"footer", Footer}, {"footerl", Footer}, {"footerr", Footer}, {"footerf", Footer},
        {"object", Object}, {"result", ObjectResult}, {"shppict", ShapePicture},
        {"shpinst", ShapeInstruction}, {"shprslt", ShapeResult}, {"sn", PropertyName}, {"sv", PropertyValue},
        {"shpleft", ShapeLeft}, {"shptop", ShapeTop}, {"shpright", ShapeRight}, {"shpbottom", ShapeBottom},
        // Destinations whose text is not part of the document.
        {"stylesheet", SkippedDestination}, {"info", SkippedDestination}, {"listtable", SkippedDestination},
        {"listoverridetable", SkippedDestination}, {"revtbl", SkippedDestination}, {"rsidtbl", SkippedDestination},
        {"generator", SkippedDestination}, {"xmlnstbl", SkippedDestination}, {"filetbl", SkippedDestination},
        {"pgdsctbl", SkippedDestination}, {"themedata", SkippedDestination},
        {"colorschememapping", SkippedDestination}, {"latentstyles", SkippedDestination},
        {"datastore", SkippedDestination}, {"nonshppict", SkippedDestination}, {"footnote", SkippedDestination},
        {"annotation", SkippedDestination}, {"atnid", SkippedDestination}, {"atnauthor", SkippedDestination},
        {"private", SkippedDestination}, {"userprops", SkippedDestination}, {"docvar", SkippedDestination},
        {"objdata", SkippedDestination}, {"objclass", SkippedDestination}, {"objname", SkippedDestination},
        {"bkmkstart", SkippedDestination}, {"bkmkend", SkippedDestination}, {"xe", SkippedDestination},
        {"tc", SkippedDestination}, {"template", SkippedDestination}, {"nonesttables", SkippedDestination},
        {"pn", SkippedDestination}, {"pntxta", SkippedDestination}, {"pntxtb", SkippedDestination},
        {"formfield", SkippedDestination}, {"upr", SkippedDestination}, {"fldtype", SkippedDestination},
        {"comment", SkippedDestination}, {"title", SkippedDestination}, {"subject", SkippedDestination},
        {"author", SkippedDestination}, {"operator", SkippedDestination}, {"keywords", SkippedDestination},
        {"doccomm", SkippedDestination}, {"company", SkippedDestination},
        {"ansi", Ansi}, {"mac", Mac}, {"pc", Pc}, {"pca", Pca}, {"ansicpg", AnsiCodePage}, {"deff", DefaultFont},
        {"paperw", PaperWidth}, {"paperh", PaperHeight}, {"margl", MarginLeft}, {"margr", MarginRight},
        {"margt", MarginTop}, {"margb", MarginBottom}, {"uc", UnicodeSkip}, {"u", Unicode}, {"bin", Binary},
        {"f", Font}, {"fcharset", FontCharset}, {"red", Red}, {"green", Green}, {"blue", Blue},
        {"plain", Plain}, {"b", Bold}, {"i", Italic}, {"ul", Underline}, {"uld", Underline}, {"uldb", Underline},
        {"ulw", Underline}, {"uldash", Underline}, {"ulth", Underline}, {"ulwave", Underline},
        {"ulnone", UnderlineNone}, {"strike", Strike}, {"striked", Strike}, {"fs", FontSize}, {"cf", Foreground},
        {"cb", Background}, {"chcbpat", Background}, {"highlight", Highlight}, {"super", Superscript}, {"sub", Subscript},
        {"nosupersub", NoSuperSub}, {"v", Hidden},
        {"pard", ParagraphDefault}, {"ql", AlignLeft}, {"qc", AlignCenter}, {"qr", AlignRight},
        {"qj", AlignJustify}, {"li", LeftIndent}, {"ri", RightIndent}, {"fi", FirstIndent},
        {"sb", SpaceBefore}, {"sa", SpaceAfter}, {"sl", LineSpacing}, {"slmult", LineMultiple},
        {"tx", TabStop}, {"tqr", TabRight}, {"tqc", TabCenter}, {"tqdec", TabDecimal}, {"intbl", InTable},
        {"pagebb", PageBreakBefore},
        {"par", Paragraph}, {"sect", Section}, {"column", Section}, {"line", Line}, {"tab", Tab},
        {"page", Page}, {"cell", Cell}, {"row", Row}, {"nestcell", NestedCell}, {"nestrow", NestedRow},
        {"emdash", Special}, {"endash", Special}, {"emspace", Special}, {"enspace", Special},
        {"qmspace", Special}, {"bullet", Special}, {"lquote", Special}, {"rquote", Special},
        {"ldblquote", Special}, {"rdblquote", Special},
        {"trowd", RowDefaults}, {"cellx", CellRight}, {"clbrdrt", CellBorder}, {"clbrdrb", CellBorder},
        {"clbrdrl", CellBorder}, {"clbrdrr", CellBorder}, {"brdrs", BorderLine}, {"brdrdb", BorderLine},
        {"brdrth", BorderLine}, {"brdrdot", BorderLine}, {"brdrdash", BorderLine}, {"brdrsh", BorderLine},
        {"brdrw", BorderWidth}, {"trql", RowLeft}, {"trqc", RowCentre}, {"trqr", RowRight},
        {"pngblip", PngBlip}, {"jpegblip", JpegBlip}, {"dibitmap", DibBitmap}, {"wbitmap", OtherPicture},
        {"wmetafile", OtherPicture}, {"emfblip", OtherPicture}, {"macpict", OtherPicture},
        {"pmmetafile", OtherPicture}, {"picw", PictureWidth}, {"pich", PictureHeight},
        {"picwgoal", PictureGoalWidth}, {"pichgoal", PictureGoalHeight}, {"picscalex", PictureScaleX},
        {"picscaley", PictureScaleY},
    };
    return table;
}

} // namespace

Word wordOf(std::string_view name)
{
    // Names must match exactly and case matters, so "Par" is Unknown. The tokenizer cuts an
    // over-long name to 33 letters, and that also finds nothing here.
    const auto found = words().find(name);
    // Unknown is the first enumerator, so an unmatched name gives the value that any range check
    // on Word starts from.
    return found == words().end() ? Unknown : found->second;
}

// Every name that words() maps to Special has an entry in this map, so '?' comes back only for a
// name outside that set of ten.
char16_t specialCharacter(std::string_view name)
{
    // Built once on first use, like the word table. The values are UTF-16 code units, and each one
    // fits in a single char16_t.
    static const std::unordered_map<std::string_view, char16_t> characters = {
        {"emdash", 0x2014}, {"endash", 0x2013}, {"emspace", 0x2003}, {"enspace", 0x2002}, {"qmspace", 0x2005},
        {"bullet", 0x2022}, {"lquote", 0x2018}, {"rquote", 0x2019}, {"ldblquote", 0x201c}, {"rdblquote", 0x201d},
    };
    const auto found = characters.find(name);
    return found == characters.end() ? u'?' : found->second;
}

} // namespace rtf
