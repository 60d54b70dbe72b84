// A paragraph's space before and after and its line spacing, as a word processor stores them, show
// in the designer at 100 % and print at their length on every paragraph, not only the first; the
// shipped templates still fit their cards.
#include "DesignerFixture.h"
#include "reportlib/PdfText.h"
#include "rtf/FirstPageFit.h"
#include "rtf/ParagraphSpacing.h"
#include "stationery/frmDesignerDialogs.h"

#include <QDoubleSpinBox>
#include <QLocale>

#include <QAbstractTextDocumentLayout>
#include <QTextLayout>

namespace {

using namespace designertest;

// A view at 100 % draws a point as 96 / 72 pixels.
constexpr double PixelsPerPoint = 96.0 / 72.0;

// A letter of single lines, "Alpha" and "Beta", the paragraph spaced as `spacing` holds of
// "Gamma" and, after a line break, "Delta", then "Omega"; `words` in place of those five.
QString spacedLetter(const char* spacing, const QStringList& words = {QStringLiteral("Alpha"), QStringLiteral("Beta"),
                                                                      QStringLiteral("Gamma"), QStringLiteral("Delta"),
                                                                      QStringLiteral("Omega")})
{
    return QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil DejaVu Serif;}}\\f0\\fs24\n"
                          "\\pard %1\\par\n\\pard %2\\par\n\\pard%3 %4\\line %5\\par\n\\pard %6\\par}")
        .arg(words[0], words[1], QLatin1String(spacing), words[2], words[3], words[4]);
}

// Where the line that `word` begins has its baseline in the designer's layout, in points from the
// document's top, and where the view at its zoom draws it, in pixels.
struct Shown {
    double laidOut = -1;
    double drawn = -1;
};
Shown shownAt(const PagedTextEdit& editor, const QString& word)
{
    const QTextDocument& document = *editor.document();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QTextLayout* text = block.layout();
        for (int i = 0; text && i < text->lineCount(); ++i) {
            const QTextLine line = text->lineAt(i);
            const QString words = block.text().mid(line.textStart(), line.textLength()).trimmed();
            if (words != word && !words.startsWith(word + QLatin1Char(' ')))
                continue;
            const double baseline = document.documentLayout()->blockBoundingRect(block).top() + line.y() + line.ascent();
            return {baseline, editor.documentToView(QPointF(0, baseline)).y()};
        }
    }
    ADD_FAILURE() << "no line " << qPrintable(word);
    return {};
}

// How far below `upper` the line of `lower` stands, to the points of the designer's layout, of the
// view at 100 % and of the PDF `words`, each in points.
struct Gap {
    double laidOut = 0;
    double drawn = 0;
    double printed = 0;
};
Gap gapOf(const PagedTextEdit& editor, const std::vector<pdftext::Word>& words, const QString& upper, const QString& lower)
{
    const Shown above = shownAt(editor, upper);
    const Shown below = shownAt(editor, lower);
    const pdftext::Word* printedAbove = pdftext::find(words, upper);
    const pdftext::Word* printedBelow = pdftext::find(words, lower);
    EXPECT_TRUE(printedAbove && printedBelow) << qPrintable(upper) << " " << qPrintable(lower);
    return {below.laidOut - above.laidOut, (below.drawn - above.drawn) / PixelsPerPoint,
            printedAbove && printedBelow ? printedBelow->top - printedAbove->top : 0};
}

void expectGap(const Gap& gap, double expected, const char* what)
{
    SCOPED_TRACE(what);
    EXPECT_NEAR(gap.laidOut, expected, 0.5) << "in the designer's layout";
    EXPECT_NEAR(gap.drawn, expected, 0.5) << "on screen at 100 %";
    EXPECT_NEAR(gap.printed, expected, 0.5) << "on paper";
}

class SpacingTest : public DesignerTest {
protected:
    // Piece 50, a letter page, holding `document`, opened in the designer at 100 %.
    std::unique_ptr<frmStationeryDesign> openWith(const QString& document)
    {
        exec(QStringLiteral("UPDATE StationerySetup SET Document = '%1' WHERE StationeryID = 50")
                 .arg(QString(document).replace(QLatin1Char('\''), QStringLiteral("''"))));
        auto window = open(50, 1, 0);
        EXPECT_EQ(window->editor().zoom(), 100);
        return window;
    }

    std::vector<pdftext::Word> printed(frmStationeryDesign& window) { return pdftext::words(printToPdf(window)); }

    // Saves the piece, closes the designer and opens it again on what was stored.
    std::unique_ptr<frmStationeryDesign> savedAndReopened(std::unique_ptr<frmStationeryDesign> window)
    {
        window->runCommand(QStringLiteral("btnSave"));
        EXPECT_FALSE(window->documentChanged());
        EXPECT_TRUE(window->close());
        window.reset();
        return open(50, 1, 0);
    }

    // Types `text` as a German keyboard does, its letters beyond ASCII by their own keys.
    static void typeGerman(frmStationeryDesign& window, const QString& text)
    {
        window.editor().setFocus();
        for (const QChar letter : text) {
            if (letter.unicode() < 0x80)
                QTest::keyClicks(&window.editor(), QString(letter));
            else
                QTest::sendKeyEvent(QTest::Click, &window.editor(), Qt::Key(letter.toUpper().unicode()), QString(letter),
                                    Qt::NoModifier);
        }
    }

    // Enter after `word`'s line and `typed` typed, as the user goes on writing.
    static void typeLineAfter(frmStationeryDesign& window, const QString& word, const QString& typed)
    {
        QTextCursor caret = window.editor().document()->find(word);
        ASSERT_FALSE(caret.isNull());
        caret.movePosition(QTextCursor::EndOfBlock);
        window.editor().setTextCursor(caret);
        window.editor().setFocus();
        QTest::keyClick(&window.editor(), Qt::Key_Return);
        type(window, typed);
    }
};

// A paragraph after the first spaced 12 pt before and after, or its lines 18 pt exactly, at least
// 24 pt or double: each at that length in the designer's layout, on screen at 100 % and on paper
// through the designer's Print, stored as read, and so again once saved and opened again; a line
// typed after it with Enter takes its spacing.
TEST_F(SpacingTest, ALaterParagraphsSpacesAndLinesShowAndPrintAtTheirStoredLength)
{
    const struct {
        const char* what;
        const char* spacing;
        double before; // points
        double after;
        double lines; // from one line of the paragraph to the next; 0: single, as Alpha to Beta
        double multiple; // of a single line, where the spacing is a multiple
    } cases[] = {
        {"12 pt before and after", "\\sb240\\sa240", 12, 12, 0, 0},
        {"lines exactly 18 pt", "\\sl-360\\slmult0", 0, 0, 18, 0},
        {"lines at least 24 pt", "\\sl480\\slmult0", 0, 0, 24, 0},
        {"double lines", "\\sl480\\slmult1", 0, 0, 0, 2},
        {"6 pt before, 30 pt after, lines exactly 16 pt", "\\sb120\\sa600\\sl-320\\slmult0", 6, 30, 16, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto window = openWith(spacedLetter(c.spacing));
        const auto check = [&](frmStationeryDesign& shown, const char* when) {
            SCOPED_TRACE(when);
            const PagedTextEdit& editor = shown.editor();
            const std::vector<pdftext::Word> words = printed(shown);
            const Gap single = gapOf(editor, words, QStringLiteral("Alpha"), QStringLiteral("Beta"));
            const double line = single.laidOut;
            expectGap(single, line, "single lines");
            const double pitch = c.lines > 0 ? c.lines : c.multiple > 0 ? c.multiple * line : line;
            expectGap(gapOf(editor, words, QStringLiteral("Gamma"), QStringLiteral("Delta")), pitch, "within the paragraph");
            if (c.lines == 0 && c.multiple == 0) {
                expectGap(gapOf(editor, words, QStringLiteral("Beta"), QStringLiteral("Gamma")), line + c.before, "space before");
                expectGap(gapOf(editor, words, QStringLiteral("Delta"), QStringLiteral("Omega")), line + c.after, "space after");
            }
        };
        check(*window, "as opened");

        // Stored as it was read.
        auto again = savedAndReopened(std::move(window));
        const QString stored = row(QStringLiteral("SELECT Document FROM StationerySetup WHERE StationeryID = 50")).value(0);
        EXPECT_TRUE(stored.contains(QLatin1String(c.spacing))) << qPrintable(stored);
        check(*again, "saved and opened again");

        // A line typed after the spaced one with Enter is a paragraph of its spacing.
        typeLineAfter(*again, QStringLiteral("Delta"), QStringLiteral("Epsilon"));
        const std::vector<pdftext::Word> words = printed(*again);
        const double line = gapOf(again->editor(), words, QStringLiteral("Alpha"), QStringLiteral("Beta")).laidOut;
        const double pitch = c.lines > 0 ? c.lines : c.multiple > 0 ? c.multiple * line : line;
        expectGap(gapOf(again->editor(), words, QStringLiteral("Delta"), QStringLiteral("Epsilon")),
                  pitch + std::max(c.before, c.after), "the typed line");
        if (c.lines == 0 && c.multiple == 0)
            expectGap(gapOf(again->editor(), words, QStringLiteral("Epsilon"), QStringLiteral("Omega")), line + c.after,
                      "below the typed line");
        dialogs.answers = {MsgAnswer::No};
        EXPECT_TRUE(again->close());
    }
}

// A German letter from a word processor brought by Insert Text onto an A4 page, in a German
// locale: its third paragraph 12 pt apart from its neighbours, its greeting's lines 18 pt apart,
// as written, on screen and on paper; the paragraph dialog shows and keeps those lengths; a line
// typed after the last takes the greeting's spacing; saved and opened again, all the same.
TEST_F(SpacingTest, AGermanLetterBroughtByInsertTextStandsAsWrittenOnA4)
{
    const QLocale was;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    exec(QStringLiteral("UPDATE StationerySetup SET Document = '', Width = 11906, Height = 16838 WHERE StationeryID = 50"));
    auto window = open(50, 1, 0);
    dialogs.files = {userFile(QStringLiteral("brief.rtf"),
                              "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil DejaVu Serif;}}\\f0\\fs24\n"
                              "\\pard Liebe Familie M\\'fcller,\\par\n"
                              "\\pard vielen Dank f\\'fcr das sch\\'f6ne Geschenk.\\par\n"
                              "\\pard\\sb240\\sa240 Wir haben uns sehr dar\\'fcber gefreut.\\par\n"
                              "\\pard\\sb240\\sl-360\\slmult0 Herzliche Gr\\'fc\\'dfe\\line Anna und J\\'f6rg}")};
    window->runCommand(QStringLiteral("btnText"));
    ASSERT_TRUE(refusals().isEmpty()) << qPrintable(refusals().join(QLatin1Char('\n')));
    ASSERT_TRUE(window->editor().toPlainText().contains(QStringLiteral("Herzliche Grüße")));

    const auto expectAsWritten = [this](frmStationeryDesign& shown, bool typed) {
        const PagedTextEdit& editor = shown.editor();
        const std::vector<pdftext::Word> words = printed(shown);
        EXPECT_TRUE(pdftext::pageSize(QDir(userFiles.path()).filePath(QStringLiteral("printed.pdf"))).contains(QLatin1String("(A4)")));
        const double line = gapOf(editor, words, QStringLiteral("Liebe"), QStringLiteral("vielen")).laidOut;
        expectGap(gapOf(editor, words, QStringLiteral("Liebe"), QStringLiteral("vielen")), line, "single lines");
        expectGap(gapOf(editor, words, QStringLiteral("vielen"), QStringLiteral("Wir")), line + 12, "12 pt before");
        expectGap(gapOf(editor, words, QStringLiteral("Herzliche"), QStringLiteral("Anna")), 18, "lines exactly 18 pt");
        if (typed)
            expectGap(gapOf(editor, words, QStringLiteral("Anna"), QStringLiteral("Bis")), 18 + 12, "the typed line");
    };
    expectAsWritten(*window, false);

    // The dialog shows the spaces in points and leaves the greeting's exact lines as they are.
    QTextCursor greeting = window->editor().document()->find(QStringLiteral("Herzliche"));
    window->editor().setTextCursor(greeting);
    {
        frmParagraphFormat dialog(window->editor());
        EXPECT_DOUBLE_EQ(control<QDoubleSpinBox>(dialog, QStringLiteral("spnBefore"))->value(), 12);
        EXPECT_DOUBLE_EQ(control<QDoubleSpinBox>(dialog, QStringLiteral("spnAfter"))->value(), 0);
        dialog.apply();
    }
    expectAsWritten(*window, false);
    // A space of a fraction of a point, as the Menu card has, is shown whole and kept on OK.
    {
        QTextCursor wir = window->editor().document()->find(QStringLiteral("Wir"));
        QTextBlockFormat quarter;
        rtf::setSpaceAfter(quarter, Length::points(6.75));
        wir.mergeBlockFormat(quarter);
        window->editor().setTextCursor(wir);
        frmParagraphFormat dialog(window->editor());
        EXPECT_EQ(control<QDoubleSpinBox>(dialog, QStringLiteral("spnAfter"))->text(), QStringLiteral("6,75 pt"));
        dialog.apply();
        EXPECT_NEAR(rtf::spaceAfter(window->editor().textCursor().blockFormat()).toPoints(), 6.75, 1e-9);
        rtf::setSpaceAfter(quarter, Length::points(12));
        wir.mergeBlockFormat(quarter);
    }

    // Enter after the last line, and the couple's next line typed.
    QTextCursor end = window->editor().textCursor();
    end.movePosition(QTextCursor::End);
    window->editor().setTextCursor(end);
    window->editor().setFocus();
    QTest::keyClick(&window->editor(), Qt::Key_Return);
    typeGerman(*window, QStringLiteral("Bis bald, eure Gäste"));
    ASSERT_TRUE(window->editor().toPlainText().endsWith(QStringLiteral("Bis bald, eure Gäste")));
    expectAsWritten(*window, true);

    auto again = savedAndReopened(std::move(window));
    expectAsWritten(*again, true);
    dialogs.answers = {MsgAnswer::No};
    EXPECT_TRUE(again->close());
    QLocale::setDefault(was);
}

// Every shipped template, its later paragraphs' spaces now at their stored length, on its own card
// or page in the designer: every line on its first page, clear of the space it keeps below its words.
TEST_F(SpacingTest, EveryShippedTemplateStillFitsItsCard)
{
    int templates = 0;
    db->forEachRow(QStringLiteral("SELECT TemplateID, StationeryTypeID FROM StationeryTemplates ORDER BY TemplateID"), {},
                   [&](const QSqlQuery& read) {
        const int id = read.value(0).toInt();
        SCOPED_TRACE(id);
        ++templates;
        exec(QStringLiteral("UPDATE StationerySetup SET (Document, Height, Width, TopMargin, BottomMargin, LeftMargin, "
                            "RightMargin, MultiplePerPage, LabelID) = (SELECT Document, Height, Width, TopMargin, "
                            "BottomMargin, LeftMargin, RightMargin, MultiplePerPage, LabelID FROM StationeryTemplates "
                            "WHERE TemplateID = %1) WHERE StationeryID = 51").arg(id));
        auto window = open(51, read.value(1).toInt(), 0);
        const QTextDocument& card = *window->editor().document();
        EXPECT_EQ(window->editor().pageCount(), 1);
        const rtf::PastFirstPage past = rtf::pastFirstPage(card);
        EXPECT_TRUE(past.none()) << qPrintable(past.lines.join(QLatin1Char('|')));
        EXPECT_GE(rtf::roomBelowLastLine(card) - window->editor().textMargins().bottom() + 0.5, rtf::spaceBelow(card));
    });
    EXPECT_EQ(templates, 14);
}

} // namespace
