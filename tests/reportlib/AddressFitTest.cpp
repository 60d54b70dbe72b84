// Labels and envelopes whose address does not fit: the question before the preview names exactly
// the pieces whose words the printed PDF misses or prints outside the piece, on the machine's fonts.
#include "platform/DbValues.h"
#include "platform/TextMeasure.h"
#include "reportlib/PdfText.h"
#include "reportlib/ReportBase.h"
#include "reportlib/ReportContract.h"
#include "reportlib/ReportMessages.h"
#include "reportlib/layouts/LayoutTable.h"
#include "support/DbCheck.h"
#include "support/TestDatabase.h"
#include "support/TextPrinting.h"

#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

using namespace reportlib;

namespace {

using testsupport::check;

struct FitSheet {
    const char* name;
    double top, left, labelWidth, labelHeight, hPitch, vPitch; // twips
    int across;
};

// The label report's properties for the piece `setup` on `sheet`, letter paper, Arial at `size`.
std::vector<std::pair<const char*, QVariant>> labelProperties(qint64 setup, const FitSheet& sheet, double size)
{
    return {{"Envelopes", false}, {"PaperSetupID", setup}, {"PaperWidth", 12240.0}, {"PaperHeight", 15840.0},
            {"TMargin", sheet.top}, {"LMargin", sheet.left}, {"NumberAcross", sheet.across},
            {"LabelWidth", sheet.labelWidth}, {"LabelHeight", sheet.labelHeight}, {"HPitch", sheet.hPitch},
            {"VPitch", sheet.vPitch}, {"LAlignment", 0}, {"FontName", QStringLiteral("Arial")}, {"FontSize", size},
            {"FontBold", false}, {"FontItalic", false}, {"FontColor", 0}};
}

// The addresses of one run, a label each in this order; their first lines name them.
const char* const FitAddresses[] = {
    "Ann Abbott\n12 Oak Lane\nSpringfield, IL 62701",
    "Ben and Bea Baker\nApartment 4B\n220 Birch Way\nRiverside Gardens\nPortland, OR 97201",
    "Ms. Rahel Adler-Whitmore and Guest\n1 Elm Street\nSpringfield, IL 62701",
    "Carl Clark\n5 Rue de la Paix\n75002 Paris\nFRANCE",
};

class AddressFit : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_db = m_folder.connect();
        check(m_db->exec(QStringLiteral("INSERT INTO Parties (EventID, PartyName) VALUES (1, 'Reception')")));
        const qint64 party = m_db->lastInsertId();
        check(m_db->exec(QStringLiteral("INSERT INTO LabelSetup (PartyID, LabelTypeID) VALUES (:p, 1)"), {{QStringLiteral(":p"), party}}));
        labelSetup = m_db->lastInsertId();
        check(m_db->exec(QStringLiteral("INSERT INTO EnvelopeSetup (PartyID, EnvelopeTypeID) VALUES (:p, 1)"), {{QStringLiteral(":p"), party}}));
        envelope = m_db->lastInsertId();
    }

    void addRows(const QString& table, const QString& key, qint64 id, const std::vector<QString>& texts)
    {
        for (size_t i = 0; i < texts.size(); ++i)
            check(m_db->exec(QStringLiteral("INSERT INTO %1 (%2, Lookup, Label, Print) VALUES (:id, :lookup, :label, -1)").arg(table, key),
                             {{QStringLiteral(":id"), id}, {QStringLiteral(":lookup"), QString::number(i + 10)},
                              {QStringLiteral(":label"), QString(texts[i]).replace(QLatin1Char('\n'), QStringLiteral("\r\n"))}}));
    }

    // The label report as the windows make it, its properties set by name.
    std::unique_ptr<QObject> made(const std::vector<std::pair<const char*, QVariant>>& properties)
    {
        Report factory;
        std::unique_ptr<QObject> report(factory.GetNewReport(QStringLiteral("rptLabels")));
        EXPECT_NE(report, nullptr);
        if (!report)
            return nullptr;
        EXPECT_EQ(contract::setPropertyByName(report.get(), QStringLiteral("ConnectionString"), m_folder.databasePath()), QString());
        for (const auto& [name, value] : properties)
            EXPECT_EQ(contract::setPropertyByName(report.get(), QString::fromLatin1(name), value), QString()) << name;
        return report;
    }

    // That report run with every question answered Yes and printed to a PDF; the questions asked,
    // the words the PDF holds. `shown`, when given, records every message instead.
    std::vector<pdftext::Word> printed(const std::vector<std::pair<const char*, QVariant>>& properties, QStringList& asked,
                                       ScriptedMessages* shown = nullptr)
    {
        std::unique_ptr<QObject> report = made(properties);
        if (!report)
            return {};
        std::optional<ScriptedMessages> own;
        if (!shown) {
            own.emplace();
            own->answers.assign(4, platform::MsgAnswer::Yes);
        }
        ScriptedMessages& messages = shown ? *shown : *own;
        auto& run = static_cast<ReportBase&>(*report);
        EXPECT_EQ(run.Run(), QString());
        for (const platform::MessageRequest& request : messages.requests)
            if (request.buttons == platform::MsgButtons::YesNo)
                asked << request.text;
        const QString pdf = m_out.filePath(QStringLiteral("pieces.pdf"));
        EXPECT_EQ(run.writePdf(pdf), QString());
        return pdftext::words(pdf);
    }

    TestProgramFolder m_folder;
    std::unique_ptr<CDBConnection> m_db;
    QTemporaryDir m_out;
    qint64 labelSetup = 0;
    qint64 envelope = 0;
};

// The words on `page` of the PDF inside `box` (points), to half a point, sorted; a word broken
// after its hyphen at a line's end reads on the next line, and the ellipsis that marks a cut is
// not part of the word it follows.
QStringList wordsWithin(const std::vector<pdftext::Word>& words, int page, const QRectF& box)
{
    QStringList inside;
    const QRectF within = box.adjusted(-0.5, -0.5, 0.5, 0.5);
    for (const pdftext::Word& word : words)
        if (word.page == page && within.contains(QRectF(QPointF(word.left, word.top), QPointF(word.right, word.bottom)))) {
            const QString letters = word.text.endsWith(QChar(0x2026)) ? word.text.chopped(1) : word.text;
            if (!letters.isEmpty())
                inside << letters;
        }
    for (qsizetype i = 0; i + 1 < inside.size(); ++i)
        if (inside[i].endsWith(QLatin1Char('-')))
            inside[i] += inside.takeAt(i + 1);
    inside.sort();
    return inside;
}

// The words of `text` that are not on `page` of the PDF inside `box` (points).
QStringList wordsMissing(const std::vector<pdftext::Word>& words, int page, const QString& text, const QRectF& box)
{
    QStringList inside = wordsWithin(words, page, box);
    QStringList missing;
    for (const QString& word : text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
        if (!inside.removeOne(word))
            missing << word;
    if (!missing.isEmpty())
        missing << QStringLiteral("(inside: %1)").arg(inside.join(QLatin1Char(' ')));
    return missing;
}

bool printedWhole(const std::vector<pdftext::Word>& words, int page, const QString& text, const QRectF& box)
{
    return wordsMissing(words, page, text, box).isEmpty();
}

QString quotedFirstLine(const QString& text) { return QLatin1Char('"') + text.section(QLatin1Char('\n'), 0, 0) + QLatin1Char('"'); }

// The label of the `i`th address of a run on `sheet`, in points: across, then down.
QRectF labelOn(const FitSheet& sheet, size_t i)
{
    const double column = double(i % size_t(sheet.across));
    const double row = double(i / size_t(sheet.across));
    return {(sheet.left + column * sheet.hPitch) / 20, (sheet.top + row * sheet.vPitch) / 20, sheet.labelWidth / 20,
            sheet.labelHeight / 20};
}

// Checks that `question` names exactly the labels of `texts` on `sheet` whose address lacks a word
// on page 1 of the PDF inside its label, counts them when more than one and asks; returns how many.
int expectNamedExactlyTheLabelsCut(const std::vector<pdftext::Word>& words, const QString& question,
                                   const std::vector<QString>& texts, const FitSheet& sheet)
{
    int lost = 0;
    for (size_t i = 0; i < texts.size(); ++i) {
        const QRectF label = labelOn(sheet, i);
        const bool onPaper = printedWhole(words, 0, texts[i], label);
        lost += onPaper ? 0 : 1;
        EXPECT_EQ(question.contains(quotedFirstLine(texts[i]) + QStringLiteral(" on page 1")), !onPaper)
            << quotedFirstLine(texts[i]).toStdString() << " in: " << question.toStdString() << "; missing on paper: "
            << wordsMissing(words, 0, texts[i], label).join(QLatin1Char(' ')).toStdString();
    }
    EXPECT_EQ(question.isEmpty(), lost == 0) << question.toStdString();
    if (lost > 1) {
        EXPECT_TRUE(question.startsWith(QStringLiteral("%1 labels are too small for their addresses: ").arg(lost)))
            << question.toStdString();
    }
    if (!question.isEmpty()) {
        EXPECT_TRUE(question.endsWith(QStringLiteral("  Do you want to print anyway?"))) << question.toStdString();
    }
    return lost;
}

// ADDR-30 as shipped, with its Label Height at 0.28 in., and a sheet of labels 2 in. wide and 0.4 in.
// high, each with the four addresses at 10, 12 and 16 points: the question names a label exactly
// where the PDF lacks a word of its address inside the label, and asks nothing where every label
// is whole (a text too big for its label prints smaller before it loses anything).
TEST_F(AddressFit, theQuestionNamesExactlyTheLabelsThatLoseWordsOnPaper)
{
    std::vector<QString> texts;
    for (const char* address : FitAddresses)
        texts.push_back(QString::fromUtf8(address));
    addRows(QStringLiteral("LabelText"), QStringLiteral("LabelSetupID"), labelSetup, texts);
    const FitSheet sheets[] = {
        {"ADDR-30", 720, 270, 3780, 1440, 3960, 1440, 3},
        {"ADDR-30 at 0.28 in.", 720, 270, 3780, 403.2, 3960, 1440, 3},
        {"2-in. labels", 720, 360, 2880, 576, 2880, 720, 4},
    };
    int named = 0;
    int whole = 0;
    for (const FitSheet& sheet : sheets)
        for (const double size : {10.0, 12.0, 16.0}) {
            SCOPED_TRACE(testing::Message() << sheet.name << " at " << size << " pt");
            QStringList asked;
            const auto words = printed(labelProperties(labelSetup, sheet, size), asked);
            ASSERT_LE(asked.size(), 1) << asked.join(QLatin1Char('|')).toStdString();
            const int lost = expectNamedExactlyTheLabelsCut(words, asked.value(0), texts, sheet);
            named += lost;
            whole += int(texts.size()) - lost;
        }
    // The table holds both outcomes: ADDR-30 as shipped holds every address at 10 points, 0.28 in.
    // none of them.
    EXPECT_GT(named, 0);
    EXPECT_GT(whole, 0);
}

// Label height (0.28 in., HALF-60's 0.5 in., 1 in.) by font size (10, 12, 16 points) by address
// length (two, four, five and six lines: "Amy Davis" has a name, three street lines, a city and a
// country), in the program as run in English and, a step aside, in German. A label that no size
// holds whole prints what the smallest size keeps, never less: the words inside each label on
// paper are those it shows when set at 6 points. The question names exactly the labels that still
// lose a word on paper.
TEST_F(AddressFit, aLabelThatCannotBeWholePrintsWhatTheSmallestSizeKeeps)
{
    const std::vector<QString> texts = {
        QStringLiteral("Al Short\nSpringfield, IL 62701"),
        QStringLiteral("Bea Middle\n4 Oak Lane\nApartment 2\nPortland, OR 97201"),
        QStringLiteral("Amy Davis\n13 Elm Street\nApartment 4\nBuilding C\nSpringfield, IL 62701\nCANADA"),
        QStringLiteral("J\u00fcrgen und K\u00e4the M\u00fcller\nHauptstra\u00dfe 5\nHinterhaus\n80331 M\u00fcnchen\nDEUTSCHLAND"),
    };
    addRows(QStringLiteral("LabelText"), QStringLiteral("LabelSetupID"), labelSetup, texts);
    const FitSheet sheets[] = {
        {"0.28 in.", 720, 270, 3780, 403.2, 3960, 720, 3},
        {"HALF-60, 0.5 in.", 720, 270, 3780, 720, 3960, 720, 3},
        {"1 in.", 720, 270, 3780, 1440, 3960, 1440, 3},
    };
    const QLocale before;
    int lostInAll = 0;
    for (const QLocale& locale : {QLocale(QLocale::English, QLocale::UnitedStates), QLocale(QLocale::German, QLocale::Germany)})
        for (const FitSheet& sheet : sheets) {
            QLocale::setDefault(locale);
            QStringList askedAtSmallest;
            const auto smallest = printed(labelProperties(labelSetup, sheet, 6), askedAtSmallest);
            for (const double size : {10.0, 12.0, 16.0}) {
                SCOPED_TRACE(testing::Message() << locale.name().toStdString() << ", " << sheet.name << " at " << size << " pt");
                QStringList asked;
                const auto words = printed(labelProperties(labelSetup, sheet, size), asked);
                ASSERT_LE(asked.size(), 1) << asked.join(QLatin1Char('|')).toStdString();
                for (size_t i = 0; i < texts.size(); ++i)
                    EXPECT_EQ(wordsWithin(words, 0, labelOn(sheet, i)), wordsWithin(smallest, 0, labelOn(sheet, i)))
                        << quotedFirstLine(texts[i]).toStdString();
                const int lost = expectNamedExactlyTheLabelsCut(words, asked.value(0), texts, sheet);
                lostInAll += lost;
            }
        }
    QLocale::setDefault(before);
    EXPECT_GT(lostInAll, 0);
}

// HALF-60 at 10, 12 and 16 points: "Amy Davis" prints five of its six lines, as at 6 points, and
// loses only its country; the question names it alone.
TEST_F(AddressFit, amyDavisOnHalfInchLabelsLosesOnlyHerCountry)
{
    const QString amy = QStringLiteral("Amy Davis\n13 Elm Street\nApartment 4\nBuilding C\nSpringfield, IL 62701\nCANADA");
    addRows(QStringLiteral("LabelText"), QStringLiteral("LabelSetupID"), labelSetup,
            {amy, QStringLiteral("Ann Abbott\n12 Oak Lane\nSpringfield, IL 62701")});
    for (const double size : {10.0, 12.0, 16.0}) {
        SCOPED_TRACE(testing::Message() << size << " pt");
        QStringList asked;
        const auto words = printed(labelProperties(labelSetup, {"HALF-60", 720, 270, 3780, 720, 3960, 720, 3}, size), asked);
        const QStringList missing = wordsMissing(words, 0, amy, QRectF(13.5, 36, 189, 36));
        EXPECT_EQ(missing.value(0), QStringLiteral("CANADA"));
        EXPECT_EQ(missing.size(), 2) << missing.join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(asked, QStringList{QStringLiteral("The label of \"Amy Davis\" on page 1 is too small for its address: a "
                                                    "line or a word of it would be cut off.  Do you want to print anyway?")});
    }
}

// One step aside: envelopes. A six-line delivery address placed low on a #10 envelope loses lines
// even at the smallest size, and is named before the job once, with the envelopes whose address
// runs off, in one question; a three-line one placed there prints whole, smaller; both print whole
// when placed automatically, and nothing is asked.
TEST_F(AddressFit, anEnvelopeLosingLinesIsNamedOnceBeforeTheJob)
{
    const std::vector<QString> texts = {QStringLiteral("Dora Dixon\n4 Elm Street\nSpringfield, IL 62701"),
                                        QStringLiteral("Evan and Eve Evans\nThe Old Mill\nApartment 12\n77 River Road\n"
                                                       "Lower Riverside\nPortland, OR 97201")};
    addRows(QStringLiteral("EnvelopeText"), QStringLiteral("EnvelopeID"), envelope, texts);
    struct Case {
        const char* name;
        bool automatic;
        double top;
        bool sixLinesLost;
    };
    const Case cases[] = {{"placed automatically", true, 0, false}, {"placed low", false, 5000, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList asked;
        ScriptedMessages said;
        said.answers.assign(4, platform::MsgAnswer::Yes);
        const auto words = printed({{"Envelopes", true}, {"PaperSetupID", envelope}, {"PaperWidth", 13680.0},
                                    {"PaperHeight", 5940.0}, {"NumberAcross", 1}, {"LAlignment", 0}, {"Orientation", 2},
                                    {"PaperSize", 20}, {"TextAngle", 0}, {"AutoPositionContent", c.automatic},
                                    {"ContentTopPosition", c.top}, {"ContentLeftPosition", 5000.0},
                                    {"AutoPositionReturn", true}, {"ReturnAddress", QString()},
                                    {"FontName", QStringLiteral("Arial")}, {"FontSize", 12.0}, {"FontBold", false},
                                    {"FontItalic", false}, {"FontColor", 0}},
                                   asked, &said);
        const QRectF envelopeBox(0, 0, 684, 297);
        EXPECT_TRUE(printedWhole(words, 0, texts[0], envelopeBox));
        EXPECT_EQ(printedWhole(words, 1, texts[1], envelopeBox), !c.sixLinesLost);
        QStringList sentences;
        for (const platform::MessageRequest& request : said.requests)
            sentences << request.text;
        const QString all = sentences.join(QLatin1Char('|'));
        EXPECT_EQ(all.count(QStringLiteral("\"Evan and Eve Evans\"")), c.sixLinesLost ? 1 : 0) << all.toStdString();
        // The one question is the envelope sentence's own: the fit check does not ask again.
        EXPECT_EQ(asked.size(), c.sixLinesLost ? 1 : 0) << all.toStdString();
    }
}

// Envelope properties as the envelopes window hands them over: a #10 envelope turned on its
// paper, 12-point Arial, the delivery address placed as `more` says.
std::vector<std::pair<const char*, QVariant>> envelopeProperties(qint64 envelope, std::vector<std::pair<const char*, QVariant>> more)
{
    std::vector<std::pair<const char*, QVariant>> properties = {
        {"Envelopes", true}, {"PaperSetupID", envelope}, {"PaperWidth", 13680.0}, {"PaperHeight", 5940.0},
        {"NumberAcross", 1}, {"LAlignment", 0}, {"Orientation", 2}, {"PaperSize", 20}, {"TextAngle", 0},
        {"AutoPositionReturn", true}, {"ReturnAddress", QString()}, {"FontName", QStringLiteral("Arial")},
        {"FontSize", 12.0}, {"FontBold", false}, {"FontItalic", false}, {"FontColor", 0}};
    properties.insert(properties.end(), more.begin(), more.end());
    return properties;
}

// Delivery addresses of two to six lines placed by hand 3.47 in. from the top of a #10 envelope:
// those that print whole once shrunk are never named; the sentence counts and names exactly the
// envelopes that lose words on paper, once, and asks once. Placed automatically (a step aside),
// every one prints whole and nothing is said.
TEST_F(AddressFit, theEnvelopeSentenceNamesOnlyTheAddressesThatLoseWordsOnPaper)
{
    const std::vector<QString> texts = {
        QStringLiteral("Anna and Al Abbott\n12 Oak Lane\nSpringfield, IL 62701"),
        QStringLiteral("Amy Adams\nSpringfield, IL 62701"),
        QStringLiteral("Bo and Bea Baker\nApartment 4B\n220 Birch Way\nPortland, OR 97201"),
        QStringLiteral("Cy Clark\n5 Rue de la Paix\nBatiment C\n75002 Paris\nFRANCE"),
        QStringLiteral("Dee Dixon\n9 Pine Road\nDallas, TX 75201"),
        QStringLiteral("Evan and Eve Evans\nThe Old Mill\nApartment 12\n77 River Road\nLower Riverside\nPortland, OR 97201"),
        QStringLiteral("Fay Ford\n3 Elm Court\nAustin, TX 73301"),
    };
    addRows(QStringLiteral("EnvelopeText"), QStringLiteral("EnvelopeID"), envelope, texts);
    const struct {
        const char* name;
        bool automatic;
    } cases[] = {{"placed by hand at 3.47 in.", false}, {"placed automatically", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList asked;
        ScriptedMessages said;
        said.answers.assign(4, platform::MsgAnswer::Yes);
        const auto words = printed(envelopeProperties(envelope, {{"AutoPositionContent", c.automatic},
                                                                 {"ContentTopPosition", 3.47 * 1440},
                                                                 {"ContentLeftPosition", 5000.0}}),
                                   asked, &said);
        QStringList cut;
        for (size_t i = 0; i < texts.size(); ++i)
            if (!printedWhole(words, int(i), texts[i], QRectF(0, 0, 684, 297)))
                cut << quotedFirstLine(texts[i]);
        const QString all = asked.join(QLatin1Char('|'));
        if (cut.isEmpty()) {
            EXPECT_TRUE(asked.isEmpty()) << all.toStdString();
            EXPECT_FALSE(c.automatic == false) << "the table holds envelopes that lose words";
            continue;
        }
        ASSERT_EQ(asked.size(), 1) << all.toStdString();
        const QString expected = cut.size() == 1
            ? QStringLiteral("The delivery address of %1 runs off the envelope").arg(cut.front())
            : QStringLiteral("The delivery addresses of %1 envelopes run off the envelope and would be cut at its edge: %2.  ")
                  .arg(cut.size())
                  .arg(cut.join(QStringLiteral(", ")));
        EXPECT_TRUE(all.startsWith(expected)) << all.toStdString() << "\nexpected: " << expected.toStdString();
        EXPECT_LT(cut.size(), int(texts.size()) - 2) << "most print whole, shrunk";
    }
}

// A delivery address placed by hand beside the return address, its longest line at 12 points
// ending 5 points short of it: high on the envelope it prints at 12 points and the two stand less
// than a line apart, so the sentence names the envelope; low, where it prints smaller to fit its
// box, the two stand apart on paper and nothing is said.
TEST_F(AddressFit, tooCloseToTheReturnAddressIsJudgedAsTheAddressPrints)
{
    const QString address = QStringLiteral("Evan and Eve Evans\nThe Old Mill\nApartment 12\n77 River Road\nPortland, OR 97201");
    addRows(QStringLiteral("EnvelopeText"), QStringLiteral("EnvelopeID"), envelope, {address});
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(12);
    const double longest = platform::textWidth(address, font).toPoints();
    const double returnLeft = 18 + longest + 5;
    const double line = platform::TextMeasure::standard()->lineHeight(font);
    for (const double top : {72.0, 230.0}) {
        SCOPED_TRACE(testing::Message() << "placed " << top << " pt from the top");
        QStringList asked;
        ScriptedMessages said;
        said.answers.assign(4, platform::MsgAnswer::Yes);
        const auto words = printed(envelopeProperties(envelope, {{"AutoPositionContent", false}, {"ContentTopPosition", top * 20},
                                                                 {"ContentLeftPosition", 360.0},
                                                                 {"ReturnAddress", QStringLiteral("Bo Ray\n1 Main St")},
                                                                 {"AutoPositionReturn", false}, {"ReturnTopPosition", top * 20},
                                                                 {"ReturnLeftPosition", returnLeft * 20}}),
                                   asked, &said);
        QRectF delivery;
        QRectF sender;
        for (const pdftext::Word& word : words) {
            const QRectF box(QPointF(word.left, word.top), QPointF(word.right, word.bottom));
            (word.left >= returnLeft - 0.5 ? sender : delivery) |= box;
        }
        EXPECT_TRUE(printedWhole(words, 0, address, QRectF(0, 0, returnLeft - 0.5, 297)));
        const bool tooClose = delivery.intersects(sender.adjusted(-line, -line, line, line));
        EXPECT_EQ(tooClose, top < 100) << "the table holds both outcomes";
        const QString all = asked.join(QLatin1Char('|'));
        EXPECT_EQ(all.contains(QStringLiteral("\"Evan and Eve Evans\" prints over or too close to the return address")), tooClose)
            << all.toStdString();
        EXPECT_EQ(asked.size(), tooClose ? 1 : 0) << all.toStdString();
    }
}

// Sheet (RTN-80, A4-65 on A4, a 1 x 2 in. label) by set size (8 to 32 points) by address (short,
// long street, long name, a line a little too wide for five lines at 6 points, seven lines), in
// English and, a step aside, in German: an address that prints whole on its label at one set size
// prints whole at every set size, however large (its lines wrapped at the smaller size it prints
// at, even where two lines of the set size would not stand in the label, or, where wrapping would
// take a line too many, its own lines condensed); the question names exactly the labels that lose
// a word on paper.
TEST_F(AddressFit, aLabelSetLargePrintsWholeWhereASmallerSizeHoldsIt)
{
    const std::vector<QString> texts = {
        QStringLiteral("Al Short\n1 Oak St\nRye, NY 10580"),
        QStringLiteral("Amy Hughes\n1200 Long Boulevard Northwest, Building 7, Suite 1418, Floor 3\nSpringfield, IL 62701"),
        QStringLiteral("Mr. and Mrs. Bartholomew Alexander Montgomery-Whitfield-Kensington\n12 Oak Lane\nSpringfield, IL 62701"),
        QStringLiteral("Dee Dunn\nThe Old Mill House, Riverside Farm Estate North\n77 River Road\nLower Riverside\nPortland, OR 97201"),
        QStringLiteral("Gia Grant\nc/o Hill\nThe Old Mill\nApartment 12\n77 River Road\nLower Riverside\nPortland, OR 97201"),
    };
    addRows(QStringLiteral("LabelText"), QStringLiteral("LabelSetupID"), labelSetup, texts);
    // Seven lines stand one under another on no RTN-80 label, at no size: that one is cut and
    // named at every set size, every other address prints whole.
    const struct {
        FitSheet sheet;
        double paperWidth, paperHeight;
        size_t wholeAtNoSize;
    } sheets[] = {
        {{"RTN-80", 720, 405, 2520, 720, 2970, 720, 4}, 12240, 15840, 4},
        {{"A4-65", 607, 264, 2160, 1202, 2302, 1202, 5}, 11907, 16840, texts.size()},
        {{"1 x 2 in.", 720, 360, 2880, 1440, 2880, 1440, 4}, 12240, 15840, texts.size()},
    };
    const QLocale before;
    for (const QLocale& locale : {QLocale(QLocale::English, QLocale::UnitedStates), QLocale(QLocale::German, QLocale::Germany)}) {
        QLocale::setDefault(locale);
        for (const auto& [sheet, paperWidth, paperHeight, wholeAtNoSize] : sheets)
            for (const double size : {8.0, 12.0, 16.0, 20.0, 28.0, 32.0}) {
                SCOPED_TRACE(testing::Message() << locale.name().toStdString() << ", " << sheet.name << " at " << size << " pt");
                auto properties = labelProperties(labelSetup, sheet, size);
                properties.insert(properties.end(), {{"PaperWidth", paperWidth}, {"PaperHeight", paperHeight}});
                QStringList asked;
                const auto words = printed(properties, asked);
                ASSERT_LE(asked.size(), 1) << asked.join(QLatin1Char('|')).toStdString();
                expectNamedExactlyTheLabelsCut(words, asked.value(0), texts, sheet);
                for (size_t i = 0; i < texts.size(); ++i)
                    EXPECT_EQ(printedWhole(words, 0, texts[i], labelOn(sheet, i)), i != wholeAtNoSize)
                        << quotedFirstLine(texts[i]).toStdString() << " misses on paper: "
                        << wordsMissing(words, 0, texts[i], labelOn(sheet, i)).join(QLatin1Char(' ')).toStdString();
            }
    }
    QLocale::setDefault(before);
}

// A step aside, envelopes: a delivery address placed by hand so low on a #10 envelope that its
// place holds less than two lines of the set size prints whole, smaller, at every set size, and
// nothing is asked.
TEST_F(AddressFit, anEnvelopeAddressPlacedLowPrintsWholeAtEverySetSize)
{
    const QString address = QStringLiteral("Amy Hughes\n1200 Long Boulevard Northwest, Building 7\nSpringfield, IL 62701");
    addRows(QStringLiteral("EnvelopeText"), QStringLiteral("EnvelopeID"), envelope, {address});
    for (const double size : {12.0, 20.0, 28.0}) {
        SCOPED_TRACE(testing::Message() << size << " pt");
        QFont font(QStringLiteral("Arial"));
        font.setPointSizeF(size);
        const double line = platform::TextMeasure::standard()->lineHeight(font);
        // The place ends a line and a little above the envelope's foot: 1.9 lines of the set size.
        const double top = 297 - 2.9 * line;
        QStringList asked;
        ScriptedMessages said;
        said.answers.assign(4, platform::MsgAnswer::Yes);
        auto properties = envelopeProperties(envelope, {{"AutoPositionContent", false}, {"ContentTopPosition", top * 20},
                                                        {"ContentLeftPosition", 2880.0}});
        properties.insert(properties.end(), {{"FontSize", size}});
        const auto words = printed(properties, asked, &said);
        EXPECT_TRUE(printedWhole(words, 0, address, QRectF(0, top, 684, 297 - top)))
            << wordsMissing(words, 0, address, QRectF(0, top, 684, 297 - top)).join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(said.requests.empty()) << said.requests.front().text.toStdString();
    }
}

// A delivery address set at 24 points placed low, where it prints smaller, then moved up step by
// step, as a couple moves it in Page Setup after the question: at each place it takes the size that
// fits there, larger as it rises and never past the size set, and prints whole; a long address
// before it on the run, shrunk further, leaves it nothing of its size.
TEST_F(AddressFit, anEnvelopeAddressMovedUpTakesTheSizeThatFitsThereNeverLarger)
{
    const QString longer = QStringLiteral("Evan and Eve Evans\nThe Old Mill\nApartment 12\n77 River Road\nPortland, OR 97201");
    const QString address = QStringLiteral("Amy Jones\n4 Elm Street\nSpringfield, IL 62701");
    addRows(QStringLiteral("EnvelopeText"), QStringLiteral("EnvelopeID"), envelope, {longer, address});
    // The height of Amy's first word on her envelope, and whether she printed whole there.
    const auto amyAt = [&](const std::vector<std::pair<const char*, QVariant>>& place) {
        auto properties = envelopeProperties(envelope, place);
        properties.push_back({"FontSize", 24.0});
        QStringList asked;
        const std::vector<pdftext::Word> words = printed(properties, asked);
        EXPECT_TRUE(printedWhole(words, 1, address, QRectF(0, 0, 684, 297)))
            << wordsMissing(words, 1, address, QRectF(0, 0, 684, 297)).join(QLatin1Char(' ')).toStdString();
        const auto amy = std::find_if(words.begin(), words.end(), [](const pdftext::Word& word) {
            return word.page == 1 && word.text == QStringLiteral("Amy");
        });
        return amy == words.end() ? 0.0 : amy->bottom - amy->top;
    };
    const double setSize = amyAt({{"AutoPositionContent", true}});
    ASSERT_GT(setSize, 0);
    double before = 0;
    for (const double inches : {3.7, 3.47, 3.19, 2.8, 1.5}) {
        SCOPED_TRACE(testing::Message() << "placed " << inches << " in. down");
        const double height = amyAt({{"AutoPositionContent", false}, {"ContentTopPosition", inches * 1440},
                                     {"ContentLeftPosition", 2880.0}});
        EXPECT_GE(height, before - 0.01) << "smaller than placed lower";
        EXPECT_LE(height, setSize + 0.01) << "larger than the size set";
        if (inches > 3.6) {
            EXPECT_LT(height, setSize * 0.9) << "placed low, it prints smaller";
        }
        if (inches < 2) {
            EXPECT_NEAR(height, setSize, 0.01) << "placed high, it prints at the size set";
        }
        before = height;
    }
}

// Addresses of one to six lines placed by hand low on a #10 envelope (3.19, 3.47 and 3.7 in. down),
// set at 12 to 24 points, in English and, a step aside, in German: an address that prints whole
// there set at 6 points prints whole at every set size, smaller, in the box that size leaves it;
// one that no size holds is named, and only those are.
TEST_F(AddressFit, anEnvelopeAddressPlacedLowPrintsWholeWhereASmallerSizeHoldsIt)
{
    const std::vector<QString> texts = {
        QStringLiteral("Amy Jones\n4 Elm Street\nSpringfield, IL 62701"),
        QStringLiteral("Bo Brown"),
        QStringLiteral("J\u00fcrgen M\u00fcller\nHauptstra\u00dfe 5\n80331 M\u00fcnchen\nDEUTSCHLAND"),
        QStringLiteral("Evan and Eve Evans\nThe Old Mill\nApartment 12\n77 River Road\nLower Riverside\nPortland, OR 97201"),
    };
    addRows(QStringLiteral("EnvelopeText"), QStringLiteral("EnvelopeID"), envelope, texts);
    const auto placedAt = [&](double inches, double size) {
        auto properties = envelopeProperties(envelope, {{"AutoPositionContent", false}, {"ContentTopPosition", inches * 1440},
                                                        {"ContentLeftPosition", 2880.0}});
        properties.push_back({"FontSize", size});
        return properties;
    };
    const QRectF onEnvelope(0, 0, 684, 297);
    const QLocale before;
    int wholeInAll = 0;
    int cutInAll = 0;
    for (const QLocale& locale : {QLocale(QLocale::English, QLocale::UnitedStates), QLocale(QLocale::German, QLocale::Germany)})
        for (const double inches : {3.19, 3.47, 3.7}) {
            QLocale::setDefault(locale);
            QStringList askedAtSmallest;
            const auto smallest = printed(placedAt(inches, 6), askedAtSmallest);
            for (const double size : {12.0, 16.0, 20.0, 24.0}) {
                SCOPED_TRACE(testing::Message() << locale.name().toStdString() << ", " << inches << " in. at " << size << " pt");
                QStringList asked;
                const auto words = printed(placedAt(inches, size), asked);
                ASSERT_LE(asked.size(), 1) << asked.join(QLatin1Char('|')).toStdString();
                QStringList cut;
                for (size_t i = 0; i < texts.size(); ++i) {
                    const bool whole = printedWhole(smallest, int(i), texts[i], onEnvelope);
                    EXPECT_EQ(printedWhole(words, int(i), texts[i], onEnvelope), whole)
                        << quotedFirstLine(texts[i]).toStdString() << " misses on paper: "
                        << wordsMissing(words, int(i), texts[i], onEnvelope).join(QLatin1Char(' ')).toStdString();
                    if (!whole)
                        cut << quotedFirstLine(texts[i]);
                    (whole ? wholeInAll : cutInAll) += 1;
                }
                const QString all = asked.join(QLatin1Char('|'));
                EXPECT_EQ(asked.isEmpty(), cut.isEmpty()) << all.toStdString();
                for (const QString& name : cut)
                    EXPECT_TRUE(all.contains(name)) << name.toStdString() << " in: " << all.toStdString();
                for (const QString& text : texts)
                    EXPECT_EQ(all.contains(quotedFirstLine(text)), cut.contains(quotedFirstLine(text))) << all.toStdString();
            }
        }
    QLocale::setDefault(before);
    // The table holds both outcomes.
    EXPECT_GT(wholeInAll, 0);
    EXPECT_GT(cutInAll, 0);
}

// The machine's fonts, counting every text laid out or measured a line at a time.
class CountingMeasure : public platform::TextMeasure {
public:
    std::vector<platform::TextLine> lines(const QString& text, const QFont& font, double width, bool wordWrap) const override
    {
        ++laidOut;
        return m_fonts->lines(text, font, width, wordWrap);
    }
    platform::PaintedLines linesToPaint(const QString& text, const QFont& font, double width, bool wordWrap) const override
    {
        ++laidOut;
        return m_fonts->linesToPaint(text, font, width, wordWrap);
    }
    double width(const QString& text, const QFont& font) const override { return m_fonts->width(text, font); }
    double lineHeight(const QFont& font) const override { return m_fonts->lineHeight(font); }
    double leading(const QFont& font) const override { return m_fonts->leading(font); }

    mutable int laidOut = 0;

private:
    std::shared_ptr<const platform::TextMeasure> m_fonts = platform::TextMeasure::standard();
};

// The labels of ADDR-30 at 0.28 in., some whole at a smaller size and some cut: the question fits
// each label once, and the PDF and the preview draw them from that fit, laying out no text again.
TEST_F(AddressFit, aLabelIsFittedOnceForTheQuestionThePrintAndThePreview)
{
    std::vector<QString> texts;
    for (const char* address : FitAddresses)
        texts.push_back(QString::fromUtf8(address));
    addRows(QStringLiteral("LabelText"), QStringLiteral("LabelSetupID"), labelSetup, texts);
    std::unique_ptr<QObject> report = made(labelProperties(labelSetup, {"ADDR-30 at 0.28 in.", 720, 270, 3780, 403.2, 3960, 1440, 3}, 12));
    ASSERT_NE(report, nullptr);
    auto& run = static_cast<ReportBase&>(*report);
    const auto measure = std::make_shared<CountingMeasure>();
    run.setTextMeasure(measure);
    ScriptedMessages messages;
    messages.answers = {platform::MsgAnswer::Yes};
    ASSERT_EQ(run.Run(), QString());
    ASSERT_EQ(messages.requests.size(), 1u) << "the labels lose lines: the question is asked";
    const int byTheQuestion = measure->laidOut;
    EXPECT_GT(byTheQuestion, 0);
    EXPECT_EQ(run.writePdf(m_out.filePath(QStringLiteral("once.pdf"))), QString());
    QImage page(612, 792, QImage::Format_RGB32);
    QPainter painter(&page);
    run.paintPage(&painter, 0);
    painter.end();
    EXPECT_EQ(measure->laidOut, byTheQuestion) << "a text fitted again to be drawn";
}

} // namespace
