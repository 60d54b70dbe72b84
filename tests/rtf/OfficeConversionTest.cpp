// Another program reads our RTF to the same words: LibreOffice converts a written document to text.
#include "rtf/CopiedPictures.h"
#include "rtf/DocumentPictures.h"
#include "rtf/TestDocuments.h"
#include "rtf/RtfWriter.h"
#include "support/PdfPictures.h"
#include "support/PhotoFiles.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>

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

} // namespace
