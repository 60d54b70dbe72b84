// Another program reads our RTF to the same words: LibreOffice converts a written document to text.
#include "rtf/TestDocuments.h"
#include "rtf/RtfWriter.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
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

} // namespace
