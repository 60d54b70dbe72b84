// Another program reads our RTF to the same words: LibreOffice converts a written document to text.
#include "rtf/CopiedPictures.h"
#include "rtf/DocumentPictures.h"
#include "rtf/PointLayout.h"
#include "rtf/RtfReader.h"
#include "rtf/TestDocuments.h"
#include "rtf/RtfWriter.h"
#include "support/PdfPictures.h"
#include "support/PhotoFiles.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextLayout>
#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>
#include <map>

using namespace rtf;

namespace {

QStringList wordsOf(QString text)
{
    text.remove(QChar(0xfeff));
    static const QRegularExpression space(QStringLiteral("[\\s\\x{2028}\\x{2029}\\x{fffc}]+"));
    return text.split(space, Qt::SkipEmptyParts);
}

TEST(OfficeConversion, LibreOfficeReadsTheSameWords)
{
    const Document document = stationerytest::richDocument();
    QTemporaryDir dir;
    const QString rtfPath = dir.filePath(QStringLiteral("card.rtf"));
    QFile rtf(rtfPath);
    ASSERT_TRUE(rtf.open(QIODevice::WriteOnly));
    rtf.write(write(document));
    rtf.close();

    QProcess office;
    office.start(QStringLiteral("soffice"),
                 {QStringLiteral("-env:UserInstallation=file://%1/profile").arg(dir.path()), QStringLiteral("--headless"),
                  QStringLiteral("--convert-to"), QStringLiteral("txt:Text (encoded):UTF8"), QStringLiteral("--outdir"),
                  dir.path(), rtfPath});
    ASSERT_TRUE(office.waitForFinished(180000));
    QFile text(QDir(dir.path()).filePath(QStringLiteral("card.txt")));
    ASSERT_TRUE(text.open(QIODevice::ReadOnly)) << "LibreOffice wrote nothing: "
                                                << office.readAllStandardError().toStdString();
    const QStringList theirs = wordsOf(QString::fromUtf8(text.readAll()));
    const QStringList ours = wordsOf(document.body->toPlainText());
    EXPECT_EQ(theirs.join(QLatin1Char(' ')).toStdString(), ours.join(QLatin1Char(' ')).toStdString());
    EXPECT_TRUE(theirs.contains(QStringLiteral("<Guest's")));
}

// A card's photo and caption copied in the designer and pasted into an office document: the
// OpenDocument form the copy offers holds the photo, and LibreOffice prints it.
TEST(OfficeConversion, APiecesCopyBringsItsPhotoToAnOfficeDocument)
{
    QTextDocument card;
    const QByteArray photo = testsupport::photoJpeg(800, 600, 4);
    QTextCursor caret(&card);
    caret.insertImage(addPicture(card, photo, QSizeF(240, 180)));
    caret.insertText(QStringLiteral("Our first dance"));
    caret.select(QTextCursor::Document);
    const CopiedText copy(caret);

    QTemporaryDir dir;
    const QString odtPath = dir.filePath(QStringLiteral("pasted.odt"));
    QFile odt(odtPath);
    ASSERT_TRUE(odt.open(QIODevice::WriteOnly));
    odt.write(copy.data(QStringLiteral("application/vnd.oasis.opendocument.text")));
    odt.close();
    QProcess office;
    office.start(QStringLiteral("soffice"),
                 {QStringLiteral("-env:UserInstallation=file://%1/profile").arg(dir.path()), QStringLiteral("--headless"),
                  QStringLiteral("--convert-to"), QStringLiteral("pdf"), QStringLiteral("--outdir"), dir.path(), odtPath});
    ASSERT_TRUE(office.waitForFinished(180000));
    const QString pdf = dir.filePath(QStringLiteral("pasted.pdf"));
    ASSERT_TRUE(QFile::exists(pdf)) << "LibreOffice wrote nothing: " << office.readAllStandardError().toStdString();
    const std::vector<testsupport::PdfImage> images = testsupport::pdfImages(pdf);
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0].width, 800);
    EXPECT_EQ(images[0].height, 600);
    // Placed 240 points wide: 800 pixels at 240 to the inch.
    EXPECT_NEAR(images[0].xPpi, 240, 2);
}

// Where each line that `word` begins stands: the top of its words in a PDF (pdftotext -bbox).
std::map<QString, double> wordTops(const QString& pdf)
{
    QProcess read;
    read.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    EXPECT_TRUE(read.waitForFinished(60000));
    static const QRegularExpression word(QStringLiteral("yMin=\"([0-9.]+)\"[^>]*>([^<]+)</word>"));
    std::map<QString, double> tops;
    for (auto it = word.globalMatch(QString::fromUtf8(read.readAllStandardOutput())); it.hasNext();) {
        const QRegularExpressionMatch found = it.next();
        tops.emplace(found.captured(2), found.captured(1).toDouble());
    }
    return tops;
}

// The same, of the lines of `document` laid out in points: each line's top less its ascent, as a
// PDF's word box stands, for lines of one font.
std::map<QString, double> lineTops(const QTextDocument& document)
{
    std::map<QString, double> tops;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (int i = 0; i < block.layout()->lineCount(); ++i) {
            const QTextLine line = block.layout()->lineAt(i);
            const QString words = block.text().mid(line.textStart(), line.textLength()).trimmed();
            tops.emplace(words.section(QLatin1Char(' '), 0, 0),
                         document.documentLayout()->blockBoundingRect(block).top() + line.y() + line.ascent());
        }
    return tops;
}

// A letter spaced in a word processor's way, 12 pt before and after a later paragraph, lines
// exactly 18 pt and double: laid out here as LibreOffice prints it, gap for gap to half a point.
TEST(OfficeConversion, ALettersSpacesStandAsLibreOfficePrintsThem)
{
    const QByteArray letter = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil DejaVu Serif;}}\\f0\\fs24\n"
                              "\\pard Alpha\\par\n\\pard Beta\\par\n\\pard\\sb240\\sa240 Gamma\\par\n\\pard Delta\\par\n"
                              "\\pard\\sl-360\\slmult0 Kappa\\line Lambda\\par\n\\pard\\sl480\\slmult1 Mu\\line Nu\\par\n"
                              "\\pard Omega\\par}";
    QTemporaryDir dir;
    const QString rtfPath = dir.filePath(QStringLiteral("letter.rtf"));
    QFile file(rtfPath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(letter);
    file.close();
    QProcess office;
    office.start(QStringLiteral("soffice"),
                 {QStringLiteral("-env:UserInstallation=file://%1/profile").arg(dir.path()), QStringLiteral("--headless"),
                  QStringLiteral("--convert-to"), QStringLiteral("pdf"), QStringLiteral("--outdir"), dir.path(), rtfPath});
    ASSERT_TRUE(office.waitForFinished(180000));
    const QString pdf = dir.filePath(QStringLiteral("letter.pdf"));
    ASSERT_TRUE(QFile::exists(pdf)) << "LibreOffice wrote nothing: " << office.readAllStandardError().toStdString();
    const std::map<QString, double> theirs = wordTops(pdf);

    Document ours;
    ASSERT_TRUE(read(letter, ours).ok());
    ours.body->setDocumentMargin(0);
    layOutInPoints(*ours.body);
    ours.body->setPageSize(QSizeF(612, 792)); // laid out again, in points
    const std::map<QString, double> laidOut = lineTops(*ours.body);
    const std::pair<const char*, const char*> gaps[] = {
        {"Alpha", "Beta"}, {"Beta", "Gamma"}, {"Gamma", "Delta"}, {"Kappa", "Lambda"}, {"Mu", "Nu"},
    };
    for (const auto& [upper, lower] : gaps) {
        SCOPED_TRACE(testing::Message() << upper << " to " << lower);
        const QString above = QLatin1String(upper);
        const QString below = QLatin1String(lower);
        ASSERT_TRUE(theirs.count(above) && theirs.count(below) && laidOut.count(above) && laidOut.count(below));
        EXPECT_NEAR(laidOut.at(below) - laidOut.at(above), theirs.at(below) - theirs.at(above), 0.5);
    }
}

} // namespace
