// Documents written and read back: the model must come back as it went out, and writing what was
// read must give the same RTF again.
#include "rtf/DocumentModel.h"
#include "rtf/TestDocuments.h"
#include "rtf/MergeFields.h"
#include "rtf/RtfReader.h"
#include "rtf/RtfWriter.h"

#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QTextBlock>
#include <QTextCursor>
#include <gtest/gtest.h>

using namespace rtf;
using stationerytest::model;
using stationerytest::readBack;

namespace {

void expectSameModel(const QTextDocument& expected, const QTextDocument& actual)
{
    const QString family = expected.defaultFont().family();
    EXPECT_EQ(model(actual, family).join(QLatin1Char('\n')).toStdString(),
              model(expected, family).join(QLatin1Char('\n')).toStdString());
}

TEST(RtfRoundTrip, ARichDocumentReadsBackAsItWasBuilt)
{
    const Document built = stationerytest::richDocument();
    const QByteArray rtf = write(built);
    const Document read = readBack(rtf);
    expectSameModel(*built.body, *read.body);
    EXPECT_EQ(write(read), rtf) << "writing what was read changes the RTF";
}

TEST(RtfRoundTrip, TheWrittenRtfIsSevenBit)
{
    const QByteArray rtf = write(stationerytest::richDocument());
    for (const char c : rtf)
        ASSERT_LT(static_cast<unsigned char>(c), 0x80u);
    EXPECT_TRUE(rtf.contains("Zo\\u235?"));
    EXPECT_TRUE(rtf.contains("\\u8364?"));
}

TEST(RtfRoundTrip, PlaceholdersComeBackAsFieldsWithTheGuestNameData)
{
    const Document read = readBack(write(stationerytest::richDocument()));
    const std::vector<FieldRange> all = fields(*read.body);
    ASSERT_EQ(all.size(), AllPlaceholders.size());
    for (size_t i = 0; i < all.size(); ++i) {
        SCOPED_TRACE(i);
        const Placeholder placeholder = AllPlaceholders[i];
        QTextCursor text(read.body.get());
        text.setPosition(all[i].start);
        text.setPosition(all[i].end, QTextCursor::KeepAnchor);
        EXPECT_EQ(text.selectedText(), placeholderText(placeholder));
        EXPECT_EQ(all[i].data, placeholderData(placeholder));
        EXPECT_TRUE(all[i].locked);
    }
}

TEST(RtfRoundTrip, HeaderFooterAndPageTravelWithTheBody)
{
    Document built;
    QTextCursor(built.body.get()).insertText(QStringLiteral("Body"));
    built.header = std::make_unique<QTextDocument>();
    QTextCursor header(built.header.get());
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    header.setBlockFormat(centred);
    stationerytest::insertRun(header, QStringLiteral("The Smith wedding"), QStringLiteral("DejaVu Serif"), 10);
    built.footer = std::make_unique<QTextDocument>();
    QTextCursor(built.footer.get()).insertText(QStringLiteral("Page foot"));
    built.page = PageLayout{Length::inches(5.5), Length::inches(8.5), Length::inches(0.5), Length::inches(0.5),
                            Length::inches(0.75), Length::inches(0.75)};

    const Document read = readBack(write(built));
    EXPECT_EQ(read.body->toPlainText(), QStringLiteral("Body"));
    ASSERT_TRUE(read.header && read.footer);
    expectSameModel(*built.header, *read.header);
    EXPECT_EQ(read.footer->toPlainText(), QStringLiteral("Page foot"));
    ASSERT_TRUE(read.page.has_value());
    EXPECT_EQ(read.page->width, Length::inches(5.5));
    EXPECT_EQ(read.page->height, Length::inches(8.5));
    EXPECT_EQ(read.page->top, Length::inches(0.75));
    EXPECT_EQ(read.page->left, Length::inches(0.5));
}

// A kind of font that fontconfig names by an alias (Qt's default "Sans Serif") is written as the
// installed family the text is drawn in, which another reader can find; a family named for itself
// is written as it is, installed here or not.
TEST(RtfRoundTrip, FontsAreWrittenAsTheFamilyTheTextIsDrawnIn)
{
    const QStringList installed = QFontDatabase::families();
    struct Case {
        const char* given;
        bool alias;
    };
    const Case cases[] = {{"Sans Serif", true}, {"serif", true}, {"monospace", true}, {"DejaVu Serif", false}, {"Wingdings 9", false}};
    for (const Case& test : cases) {
        const QString given = QString::fromLatin1(test.given);
        for (const bool asDefault : {true, false}) {
            SCOPED_TRACE(std::string(test.given) + (asDefault ? " as the default font" : " in the text"));
            Document document;
            QTextCharFormat format;
            if (asDefault)
                document.body->setDefaultFont(QFont(given));
            else
                format.setFontFamilies({given});
            QTextCursor(document.body.get()).insertText(QStringLiteral("Dear"), format);
            const QByteArray rtf = write(document);
            const QString drawn = QFontInfo(QFont(given)).family();
            const QString written = test.alias ? drawn : given;
            EXPECT_TRUE(rtf.contains("\\fcharset0 " + written.toLatin1() + ";}")) << rtf.left(200).toStdString();
            if (test.alias) {
                EXPECT_TRUE(installed.contains(written)) << written.toStdString();
                EXPECT_FALSE(rtf.contains(" " + given.toLatin1() + ";}")) << rtf.left(200).toStdString();
            }
            // Read back, the text names the family written.
            const Document again = readBack(rtf);
            EXPECT_EQ(QTextCursor(again.body->firstBlock()).charFormat().font().family(), written);
        }
    }
}

TEST(RtfRoundTrip, EmptyAndNullStoredTextAreAnEmptyDocument)
{
    for (const QString& stored : {QString(), QString(QLatin1String("")), QStringLiteral("  \r\n")}) {
        Document document;
        ASSERT_TRUE(readStored(stored, document));
        EXPECT_TRUE(document.body->isEmpty());
    }
    Document empty;
    const Document read = readBack(write(empty));
    EXPECT_TRUE(read.body->isEmpty());
    EXPECT_EQ(read.body->blockCount(), 1);
}

TEST(RtfRoundTrip, StoredTextIsReadOneByteToACharacter)
{
    // What a row stores is the written RTF as Latin-1 text; a byte beyond ASCII in it (an \'xx
    // written raw by another program) is the code page's character.
    Document document;
    ASSERT_TRUE(readStored(QString::fromLatin1("{\\rtf1\\ansi\\ansicpg1252 caf\xe9 \x80 5}"), document));
    EXPECT_EQ(document.body->toPlainText(), QString::fromUtf8("café € 5"));
    const QString stored = writeStored(stationerytest::richDocument());
    Document again;
    ASSERT_TRUE(readStored(stored, again));
    EXPECT_TRUE(again.body->toPlainText().contains(QString::fromUtf8("Zoë – 12 €")));
}

// Whatever the reader accepts, the writer writes so that reading and writing it again gives the
// same bytes: merge fields with ids this program never writes, split results, a field beside a table.
TEST(RtfRoundTrip, WritingWhatWasReadAgainGivesTheSameRtf)
{
    const QByteArray table = "\\trowd\\cellx2000\\cellx4000\\pard\\intbl a\\cell b\\cell\\row\n";
    const struct {
        const char* what;
        QByteArray rtf;
    } cases[] = {
        {"a negative id", "{\\rtf1 {\\field{\\*\\fldinst ORVFIELD \\\\d \"-5\"}{\\fldrslt <Seat#>}}\\par}"},
        {"an id past 32 bits", "{\\rtf1 {\\field{\\*\\fldinst ORVFIELD \\\\d \"99999999999999\"}{\\fldrslt x}}\\par}"},
        {"an odd number of hex digits", "{\\rtf1 {\\field{\\*\\fldinst ORVFIELD \\\\d \"abc\"}{\\fldrslt x}}\\par}"},
        {"no id", "{\\rtf1 {\\field\\fldlock{\\*\\fldinst ORVFIELD}{\\fldrslt x}}\\par}"},
        {"a split result", "{\\rtf1 {\\field{\\*\\fldinst ORVFIELD}{\\fldrslt{\\b y}{x}}}\\par}"},
        {"two fields side by side",
         "{\\rtf1 {\\field{\\*\\fldinst ORVFIELD}{\\fldrslt a}}{\\field{\\*\\fldinst ORVFIELD}{\\fldrslt b}}\\par}"},
        {"a field just before a table",
         "{\\rtf1 {\\field\\fldlock{\\*\\fldinst ORVFIELD}{\\fldrslt x}}" + table + "\\pard after\\par}"},
        {"a field that ends a cell", "{\\rtf1 \\trowd\\cellx2000\\pard\\intbl {\\field{\\*\\fldinst ORVFIELD}{\\fldrslt x}}\\cell\\row}"},
        {"a field holding a paragraph mark", "{\\rtf1 {\\field{\\*\\fldinst ORVFIELD}{\\fldrslt x\\par y}}\\par}"},
        {"a field holding a picture", "{\\rtf1 {\\field{\\*\\fldinst ORVFIELD}{\\fldrslt x{\\pict\\pngblip "
                                          + stationerytest::pngBytes(2, 2).toHex() + "}y}}\\par}"},
        // Sides that come out under half a twip once scaled: written as no size at all, they would
        // read back at the picture's own size.
        {"a picture made thin by fitting its width to the page",
         "{\\rtf1 {\\pict\\pngblip\\picwgoal477777777\\pichgoal480 " + stationerytest::pngBytes(2, 2).toHex() + "}\\par}"},
        {"a picture scaled to a hundredth of a small goal",
         "{\\rtf1 {\\pict\\pngblip\\picwgoal10\\pichgoal10\\picscalex1\\picscaley1 "
             + stationerytest::pngBytes(2, 2).toHex() + "}\\par}"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        const QByteArray first = write(readBack(test.rtf));
        EXPECT_EQ(write(readBack(first)).toStdString(), first.toStdString());
    }
}

// A document made in the designer may hold neighbouring runs whose formats differ only in what RTF
// does not say; written, they read back as one run, and the next write must be the first.
TEST(RtfRoundTrip, RunsThatDifferOnlyInWhatRtfDoesNotSayWriteTheSameTwice)
{
    QTextCharFormat plain;
    QTextCharFormat named = plain;
    named.setFontFamilies({QStringLiteral("DejaVu Sans")});
    QTextCharFormat sized = plain;
    sized.setFontPointSize(12);
    QTextCharFormat spaced = plain;
    spaced.setFontLetterSpacing(110);
    const struct {
        const char* what;
        QTextCharFormat second;
    } cases[] = {{"the default family named", named}, {"the default size given", sized}, {"letter spacing", spaced}};
    for (const auto& test : cases) {
        for (const bool inField : {false, true}) {
            SCOPED_TRACE(std::string(test.what) + (inField ? " in a field's result" : ""));
            Document document;
            document.body->setDefaultFont(QFont(QStringLiteral("DejaVu Sans"), 12));
            QTextCursor cursor(document.body.get());
            const QTextCharFormat field = fieldFormat(7, QString(), FieldLock::Locked);
            QTextCharFormat first = plain, second = test.second;
            if (inField) {
                first.merge(field);
                second.merge(field);
            }
            cursor.insertText(QStringLiteral("y"), first);
            cursor.insertText(QStringLiteral("x"), second);
            const QByteArray written = write(document);
            EXPECT_EQ(write(readBack(written)).toStdString(), written.toStdString());
        }
    }
}

// The fuzz run's seeds: the fixtures (the hostile ones are refused) and what word processors write,
// every one of which is read.
TEST(RtfRoundTrip, EveryCorpusFileWritesTheSameRtfTwice)
{
    int read = 0;
    for (const char* folder : {ORV_RTF_FIXTURES, ORV_RTF_WORDPROCESSOR}) {
        const QDir dir(QString::fromUtf8(folder));
        const QStringList names = dir.entryList({QStringLiteral("*.rtf")}, QDir::Files);
        EXPECT_FALSE(names.isEmpty()) << folder;
        for (const QString& name : names) {
            SCOPED_TRACE(name.toStdString());
            QFile file(dir.filePath(name));
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            Document document;
            const ReadResult result = rtf::read(file.readAll(), document);
            const bool fromWordProcessor = folder == std::string_view(ORV_RTF_WORDPROCESSOR);
            EXPECT_TRUE(result.ok() || !fromWordProcessor) << result.error.toStdString();
            if (!result.ok())
                continue;
            ++read;
            const QByteArray first = write(document);
            EXPECT_EQ(write(readBack(first)).toStdString(), first.toStdString());
        }
    }
    EXPECT_GT(read, 10);
}

} // namespace
