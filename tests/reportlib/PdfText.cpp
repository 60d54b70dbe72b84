#include "reportlib/PdfText.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>

namespace pdftext {

QString layoutText(const QString& pdfPath)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdfPath, QStringLiteral("-")});
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString lineWith(const QString& layoutText, const QString& text)
{
    for (const QString& line : layoutText.split(QLatin1Char('\n')))
        if (line.contains(text))
            return line;
    return {};
}

std::vector<Word> words(const QString& pdfPath)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdfPath, QStringLiteral("-")});
    process.waitForFinished(60000);
    std::vector<Word> out;
    QXmlStreamReader xml(process.readAllStandardOutput());
    int page = -1;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("page")) {
            ++page;
        } else if (xml.name() == QLatin1String("word")) {
            Word word;
            word.page = page;
            const auto attributes = xml.attributes();
            word.left = attributes.value(QLatin1String("xMin")).toDouble();
            word.top = attributes.value(QLatin1String("yMin")).toDouble();
            word.right = attributes.value(QLatin1String("xMax")).toDouble();
            word.bottom = attributes.value(QLatin1String("yMax")).toDouble();
            word.text = xml.readElementText();
            out.push_back(word);
        }
    }
    return out;
}

const Word* find(const std::vector<Word>& words, const QString& text, int page)
{
    for (const Word& word : words)
        if (word.text == text && (page < 0 || word.page == page))
            return &word;
    return nullptr;
}

} // namespace pdftext
