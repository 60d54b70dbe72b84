// A picture taller than two lines of its text stands on a line of its own: what stands before it
// ends its line above it, what follows starts the line below, and the picture's line is as tall as
// the picture. Small pictures stand among the words; pictures that stand alone stay side by side.
#include "rtf/DocumentPictures.h"
#include "rtf/MergeFields.h"
#include "rtf/PictureLines.h"
#include "rtf/PointLayout.h"
#include "rtf/RtfDocument.h"
#include "rtf/RtfReader.h"
#include "rtf/RtfWriter.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QImage>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <gtest/gtest.h>

namespace {

QByteArray png()
{
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A paragraph written as letters: P a picture 100 points tall, s one 20 points tall, | a line break;
// every other letter is text of `points` in DejaVu Serif.
void write(QTextDocument& document, const QString& letters, double points)
{
    QTextCharFormat text;
    text.setFontFamilies({QStringLiteral("DejaVu Serif")});
    text.setFontPointSize(points);
    QTextCursor cursor(&document);
    cursor.setBlockCharFormat(text);
    for (const QChar letter : letters) {
        if (letter == QLatin1Char('P') || letter == QLatin1Char('s')) {
            const double height = letter == QLatin1Char('P') ? 100 : 20;
            cursor.insertImage(rtf::addPicture(document, png(), QSizeF(height * 4 / 3, height)));
        } else {
            cursor.insertText(letter == QLatin1Char('|') ? QString(QChar::LineSeparator) : QString(letter), text);
        }
    }
}

// The paragraph as letters again.
QString read(const QTextDocument& document)
{
    QString letters;
    for (auto it = document.firstBlock().begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        const bool picture = fragment.charFormat().isImageFormat();
        const double height = picture ? rtf::pictureSize(document, fragment.charFormat().toImageFormat()).height() : 0;
        for (const QChar letter : fragment.text())
            letters += picture ? QChar(height > 50 ? 'P' : 's') : letter == QChar::LineSeparator ? QChar('|') : letter;
    }
    return letters;
}

TEST(PictureLines, APictureTallerThanTwoLinesStandsOnALineOfItsOwn)
{
    const struct {
        const char* what;
        const char* before;
        double points; // of the text
        int caret;     // before the rule; -1: none
        const char* after;
        int caretAfter;
    } cases[] = {
        {"after a line", "Thank you!P", 12, -1, "Thank you!|P", -1},
        {"after a line and a space", "Thank you! P", 12, -1, "Thank you! |P", -1},
        {"before a caption", "P with love", 12, -1, "P |with love", -1},
        {"between two lines", "AbP cd", 12, -1, "Ab|P |cd", -1},
        {"with its lines already apart", "A|P|B", 12, -1, "A|P|B", -1},
        {"two side by side, text after", "P PB", 12, -1, "P P|B", -1},
        {"a small picture among the words", "AsB", 12, -1, "AsB", -1},
        {"a small picture after a tall one", "Ps", 12, -1, "P|s", -1},
        {"beside large text it is small", "APB", 60, -1, "APB", -1},
        {"a letter typed after it", "Pa", 12, 2, "P|a", 3},
        {"a letter typed before it", "aP", 12, 1, "a|P", 1},
        {"the caret at the line's start after it", "P a", 12, 2, "P |a", 3},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        QTextDocument document;
        write(document, QString::fromLatin1(test.before), test.points);
        int caret = test.caret;
        rtf::standTallPicturesAlone(document, 0, document.characterCount(), test.caret >= 0 ? &caret : nullptr);
        EXPECT_EQ(read(document), QString::fromLatin1(test.after));
        EXPECT_EQ(caret, test.caretAfter);
        // Read as stored, the document stands the same.
        rtf::Document stored;
        ASSERT_TRUE(rtf::read(rtf::write(document), stored).ok());
        EXPECT_EQ(read(*stored.body), QString::fromLatin1(test.after));
    }
}

// A picture standing alone makes its line as tall as itself, a break after it or not: the line below
// stands one picture's height lower than it would stand without the picture.
TEST(PictureLines, APicturesLineIsAsTallAsThePicture)
{
    for (const char* letters : {"A|P|B", "AP B", "A|P"}) {
        SCOPED_TRACE(letters);
        QTextDocument document;
        write(document, QString::fromLatin1(letters), 12);
        rtf::standTallPicturesAlone(document, 0, document.characterCount());
        rtf::layOutInPoints(document);
        document.setPageSize(QSizeF(612, 792));
        document.documentLayout()->documentSize();
        const QTextLayout& layout = *document.firstBlock().layout();
        ASSERT_GE(layout.lineCount(), 2);
        EXPECT_NEAR(layout.lineAt(1).height(), 100, 0.01);
        if (layout.lineCount() > 2) {
            EXPECT_NEAR(layout.lineAt(2).y() - layout.lineAt(1).y(), 100, 0.01);
        }
    }
}

// A merge field, or anything else, put in beside a picture through the one rule stands as typed
// text stands: on its own line at once, in the insertion's undo step, the caret after it, and read
// back from the stored text as it stood.
TEST(PictureLines, AFieldPutInBesideAPictureStandsAsTypedText)
{
    const QString name = QStringLiteral("<Guest's Name Here>");
    const struct {
        const char* what;
        const char* before;
        int caret;
        QString after;
        int caretAfter;
    } cases[] = {
        {"right after the picture", "Thank you!|P", 12, "Thank you!|P|" + name, 13 + int(name.size())},
        {"right before it", "P", 0, name + "|P", int(name.size())},
        {"after it and a space", "P ", 2, "P |" + name, 3 + int(name.size())},
        {"after a small picture", "As", 2, "As" + name, 2 + int(name.size())},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        QTextDocument document;
        write(document, QString::fromLatin1(test.before), 12);
        document.clearUndoRedoStacks();
        QTextCursor caret(&document);
        caret.setPosition(test.caret);
        caret.beginEditBlock();
        rtf::putInAsTyped(caret, [](QTextCursor& at) { rtf::insertPlaceholder(at, rtf::Placeholder::GuestName); });
        caret.endEditBlock();
        EXPECT_EQ(read(document), test.after);
        EXPECT_EQ(caret.position(), test.caretAfter);
        EXPECT_EQ(rtf::fields(document).size(), 1u);
        rtf::Document stored;
        ASSERT_TRUE(rtf::read(rtf::write(document), stored).ok());
        EXPECT_EQ(read(*stored.body), test.after);
        document.undo();
        EXPECT_EQ(read(document), QString::fromLatin1(test.before)) << "one undo step";
    }
}

} // namespace
