// Format > Font in the real font dialog: it opens on the text's own font, its style named as the
// family names it, and the one property the couple changes there is the one that changes, in the
// editor and in the saved document. The formatting bar shows the size text is drawn at, however
// the text came in.
#include "DesignerFixture.h"
#include "rtf/RtfReader.h"

#include <QClipboard>
#include <QComboBox>
#include <QFontDialog>
#include <QIntValidator>
#include <QLineEdit>
#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>
#include <QListView>
#include <QMimeData>
#include <QTextBlock>
#include <functional>

namespace {

using namespace designertest;

// The real font dialog, answered as the couple answers it: `answer` picks in its lists before OK.
// The style it showed when it opened is kept.
class RealFontDialog : public platform::ScriptedDialogs {
public:
    std::function<void(QFontDialog&)> answer;
    QString styleShown;

    std::optional<QFont> font(QWidget* parent, const QFont& initial) override
    {
        QTimer watch;
        watch.setInterval(2);
        QObject::connect(&watch, &QTimer::timeout, [this, &watch] {
            auto* dialog = qobject_cast<QFontDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            watch.stop();
            styleShown = dialog->currentFont().styleName();
            if (answer)
                answer(*dialog);
            if (dialog->isVisible())
                dialog->accept();
        });
        watch.start();
        return platform::realDialogSeam().font(parent, initial);
    }
};

// Picks `entry` in the dialog's list of families (0), styles (1) or sizes (2), as a click does.
void pick(QFontDialog& dialog, int list, const QString& entry)
{
    const QList<QListView*> lists = dialog.findChildren<QListView*>();
    ASSERT_EQ(lists.size(), 3);
    QAbstractItemModel* model = lists[list]->model();
    const QModelIndexList found = model->match(model->index(0, 0), Qt::DisplayRole, entry, 1, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << qPrintable(entry);
    lists[list]->setCurrentIndex(found.front());
}

// The first paragraph of `document` holding text.
QTextBlock firstLine(const QTextDocument& document)
{
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        if (!block.text().trimmed().isEmpty())
            return block;
    return {};
}

// The formats of the letters of the paragraph of `document` reading `text`.
std::vector<QTextCharFormat> lettersOf(const QTextDocument& document, const QString& text)
{
    std::vector<QTextCharFormat> formats;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block.text() != text)
            continue;
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (!it.fragment().text().trimmed().isEmpty())
                formats.push_back(it.fragment().charFormat());
        return formats;
    }
    ADD_FAILURE() << "no paragraph " << qPrintable(text);
    return formats;
}

class FontTest : public DesignerTest {
protected:
    // The piece's saved document, read back.
    rtf::Document saved()
    {
        rtf::Document read;
        const rtf::ReadResult result = rtf::readStored(piece(50).value(1), read);
        EXPECT_EQ(result.error, QString());
        return read;
    }

    RealFontDialog fontDialog;
};

// Every shipped card: its first line made plain, bold or italic, Format > Font with only the size
// changed keeps the line's family, weight and slant, read back from the saved document. The dialog
// opened on the family's own name of that style; before, it showed the first of the family's
// styles, "Condensed Italic" for plain text, and OK made the line italic.
TEST_F(FontTest, OnlyTheSizeChangedKeepsTheStyleOnEveryShippedCard)
{
    const struct {
        const char* what;
        QFont::Weight weight;
        bool italic;
        const char* serifStyle; // as DejaVu Serif names it
        const char* sansStyle;  // as DejaVu Sans names it
    } looks[] = {
        {"plain", QFont::Normal, false, "Book", "Book"},
        {"bold", QFont::Bold, false, "Bold", "Bold"},
        {"italic", QFont::Normal, true, "Italic", "Oblique"},
    };
    std::vector<std::pair<qint64, QString>> cards;
    db->forEachRow(QStringLiteral("SELECT TemplateID, Style FROM StationeryTemplates ORDER BY TemplateID"), {},
                   [&](const QSqlQuery& row) { cards.emplace_back(row.value(0).toLongLong(), row.value(1).toString()); });
    ASSERT_GE(cards.size(), 10u);
    for (const auto& [templateId, style] : cards) {
        for (const auto& look : looks) {
            SCOPED_TRACE(qPrintable(QStringLiteral("card %1 (%2), %3").arg(templateId).arg(style, QLatin1String(look.what))));
            ASSERT_TRUE(db->exec(QStringLiteral("UPDATE StationerySetup SET Document = (SELECT Document FROM "
                                                "StationeryTemplates WHERE TemplateID = :id) WHERE StationeryID = 50"),
                                 {{QStringLiteral(":id"), templateId}}));
            auto window = open(50, 1, 0);
            PagedTextEdit& editor = window->editor();
            const QTextBlock line = firstLine(*editor.document());
            ASSERT_TRUE(line.isValid());
            QTextCursor whole(editor.document());
            whole.setPosition(line.position());
            whole.setPosition(line.position() + line.length() - 1, QTextCursor::KeepAnchor);
            editor.setTextCursor(whole);
            QTextCharFormat made;
            made.setFontWeight(look.weight);
            made.setFontItalic(look.italic);
            editor.applyCharFormat(made);
            const std::vector<QTextCharFormat> before = lettersOf(*editor.document(), line.text());
            ASSERT_FALSE(before.empty());
            const QString family = before.front().fontFamilies().toStringList().value(0);
            const int size = before.front().fontPointSize() == 14 ? 16 : 14;
            fontDialog.answer = [size](QFontDialog& dialog) { pick(dialog, 2, QString::number(size)); };
            window->runCommand(QStringLiteral("btnFont"));
            EXPECT_EQ(fontDialog.styleShown,
                      QLatin1String(family == QLatin1String("DejaVu Sans") ? look.sansStyle : look.serifStyle));
            window->runCommand(QStringLiteral("btnSave"));
            window->close();
            const rtf::Document read = saved();
            const std::vector<QTextCharFormat> after = lettersOf(*read.body, line.text());
            ASSERT_EQ(after.size(), before.size());
            for (std::size_t i = 0; i < after.size(); ++i) {
                EXPECT_EQ(after[i].fontPointSize(), size);
                EXPECT_EQ(after[i].fontWeight() > QFont::Medium, look.weight == QFont::Bold) << "letters " << i;
                EXPECT_EQ(after[i].fontItalic(), look.italic) << "letters " << i;
                EXPECT_EQ(after[i].fontFamilies().toStringList().value(0), family);
            }
        }
    }
}

// One property changed in the dialog changes that one: a family picked keeps the size, weight and
// slant (the dialog showed its first style, "Italic", on a new family before); a style picked keeps
// the family and size; Cancel changes nothing.
TEST_F(FontTest, OnePropertyChangedInTheDialogChangesThatOne)
{
    const struct {
        const char* what;
        bool bold, italic;                       // the text before
        std::function<void(QFontDialog&)> answer; // nothing when cancelled
        const char* family;
        double points;
        bool boldAfter, italicAfter;
    } cases[] = {
        {"family of plain text", false, false, [](QFontDialog& d) { pick(d, 0, QStringLiteral("Liberation Serif")); },
         "Liberation Serif", 13, false, false},
        {"family of bold italic text", true, true, [](QFontDialog& d) { pick(d, 0, QStringLiteral("Liberation Serif")); },
         "Liberation Serif", 13, true, true},
        {"family of italic text", false, true, [](QFontDialog& d) { pick(d, 0, QStringLiteral("DejaVu Sans")); },
         "DejaVu Sans", 13, false, true},
        {"style of plain text", false, false, [](QFontDialog& d) { pick(d, 1, QStringLiteral("Bold")); }, "DejaVu Serif",
         13, true, false},
        {"cancelled", true, false, nullptr, "DejaVu Serif", 13, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        exec(QStringLiteral("UPDATE StationerySetup SET Document = '{\\rtf1\\ansi{\\fonttbl{\\f0 DejaVu Serif;}}\\f0\\fs26 "
                            "Number of guests: ____\\par}' WHERE StationeryID = 50"));
        auto window = open(50, 1, 0);
        PagedTextEdit& editor = window->editor();
        editor.selectAll();
        QTextCharFormat made;
        made.setFontWeight(c.bold ? QFont::Bold : QFont::Normal);
        made.setFontItalic(c.italic);
        editor.applyCharFormat(made);
        editor.moveCursor(QTextCursor::Start);
        editor.moveCursor(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        fontDialog.answer = c.answer ? c.answer : [](QFontDialog& d) { d.reject(); };
        window->runCommand(QStringLiteral("btnFont"));
        window->runCommand(QStringLiteral("btnSave"));
        window->close();
        for (const QTextCharFormat& format : lettersOf(*saved().body, QStringLiteral("Number of guests: ____"))) {
            EXPECT_EQ(format.fontFamilies().toStringList().value(0), QLatin1String(c.family));
            EXPECT_EQ(format.fontPointSize(), c.points);
            EXPECT_EQ(format.fontWeight() > QFont::Medium, c.boldAfter);
            EXPECT_EQ(format.fontItalic(), c.italicAfter);
        }
    }
}

// Text pasted from a web page, its size in pixels, points or not given: the formatting bar's size
// box shows the size it is drawn at, and the saved document keeps that size. Before, a pixel size
// showed the document's default ("9" for a 16-pixel caption drawn at 12 points) and read back as
// another size.
TEST_F(FontTest, TheSizeBoxShowsThePointsPastedTextIsDrawnAt)
{
    const struct {
        const char* what;
        const char* html;
        const char* shown;
    } cases[] = {
        {"16 pixels", "<span style=\"font-size:16px; font-family:Arial\">Caption</span>", "12"},
        {"20 pixels", "<p style=\"font-size:20px\">Caption</p>", "15"},
        {"12 points", "<span style=\"font-size:12pt\">Caption</span>", "12"},
        {"larger", "<span style=\"font-size:x-large\">Caption</span>", nullptr},
        {"no size", "<b>Caption</b>", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        exec(QStringLiteral("UPDATE StationerySetup SET Document = '' WHERE StationeryID = 50"));
        auto window = open(50, 1, 0);
        PagedTextEdit& editor = window->editor();
        auto* data = new QMimeData;
        data->setHtml(QStringLiteral("<html><body><!--StartFragment-->%1<!--EndFragment--></body></html>")
                          .arg(QLatin1String(c.html)));
        QApplication::clipboard()->setMimeData(data);
        window->runCommand(QStringLiteral("btnPaste"));
        ASSERT_TRUE(editor.toPlainText().contains(QStringLiteral("Caption")));
        // The caret inside the caption.
        QTextCursor inside = editor.document()->find(QStringLiteral("Capt"));
        inside.clearSelection();
        editor.setTextCursor(inside);
        const QString shown = control<QComboBox>(*window, QStringLiteral("cboFontSize"))->currentText();
        if (c.shown) {
            EXPECT_EQ(shown, QLatin1String(c.shown));
        }
        // What the caption is drawn at: its glyphs' size on the editor's surface of one unit a point.
        const QTextBlock block = inside.block();
        const QList<QGlyphRun> runs =
            block.layout()->glyphRuns(inside.position() - block.position() - 4, int(QStringLiteral("Caption").size()));
        ASSERT_FALSE(runs.isEmpty());
        for (const QGlyphRun& run : runs) {
            EXPECT_NEAR(shown.toDouble(), run.rawFont().pixelSize(), 0.01) << "the box shows " << qPrintable(shown);
            EXPECT_EQ(control<QComboBox>(*window, QStringLiteral("cboFontName"))->currentText(), run.rawFont().familyName());
        }
        window->runCommand(QStringLiteral("btnSave"));
        window->close();
        for (const QTextCharFormat& format : lettersOf(*saved().body, QStringLiteral("Caption")))
            EXPECT_EQ(format.fontPointSize(), shown.toDouble()) << "saved";
    }
}

// Text from a mail program at sizes of no whole point: the size box shows what Format > Font shows
// for the same text, whole. Before, 15px (11.25 pt) showed ".25" in the box and 11 in the dialog.
TEST_F(FontTest, TheSizeBoxAndTheFontDialogShowTheSameSize)
{
    const struct {
        const char* what;
        const char* style;
    } cases[] = {
        {"15 pixels", "font-size:15px"},
        {"14 pixels", "font-size:14px"},
        {"13.33 pixels", "font-size:13.33px"},
        {"small", "font-size:small"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        exec(QStringLiteral("UPDATE StationerySetup SET Document = '' WHERE StationeryID = 50"));
        auto window = open(50, 1, 0);
        PagedTextEdit& editor = window->editor();
        auto* data = new QMimeData;
        data->setHtml(QStringLiteral("<html><body><!--StartFragment--><div style=\"%1\">Dear Ann</div><!--EndFragment--></body></html>")
                          .arg(QLatin1String(c.style)));
        QApplication::clipboard()->setMimeData(data);
        window->runCommand(QStringLiteral("btnPaste"));
        QTextCursor inside = editor.document()->find(QStringLiteral("Dea"));
        ASSERT_FALSE(inside.isNull());
        inside.clearSelection();
        editor.setTextCursor(inside);
        auto* box = control<QComboBox>(*window, QStringLiteral("cboFontSize"));
        const QString shown = box->currentText();
        // Whole in the box: its field has room for every letter of it.
        EXPECT_LE(box->fontMetrics().horizontalAdvance(shown), box->lineEdit()->width()) << qPrintable(shown);
        QString dialogShows;
        fontDialog.answer = [&dialogShows](QFontDialog& dialog) {
            for (QLineEdit* field : dialog.findChildren<QLineEdit*>())
                if (qobject_cast<const QIntValidator*>(field->validator()))
                    dialogShows = field->text();
            dialog.reject();
        };
        window->runCommand(QStringLiteral("btnFont"));
        EXPECT_EQ(shown, dialogShows);
        EXPECT_FALSE(shown.startsWith(QLatin1Char('.')));
        // Within half a point of what the text is drawn at.
        const QTextBlock block = inside.block();
        const QList<QGlyphRun> runs = block.layout()->glyphRuns(0, 4);
        ASSERT_FALSE(runs.isEmpty());
        EXPECT_LE(std::abs(shown.toDouble() - runs.front().rawFont().pixelSize()), 0.5) << qPrintable(shown);
        fontDialog.answers = {MsgAnswer::No};
        window->close();
    }
}

} // namespace
