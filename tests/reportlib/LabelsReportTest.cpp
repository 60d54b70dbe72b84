// The label and envelope report as the labels and envelopes windows run it: made by the factory,
// given its properties by name, on a fresh database holding one party with a label piece and an
// envelope piece (the party's default envelope row).
#include "names/COrvFunctions.h"
#include "platform/DbValues.h"
#include "platform/DialogSeam.h"
#include "platform/TextMeasure.h"
#include "reportlib/EngineFixture.h"
#include "reportlib/PdfText.h"
#include "reportlib/layouts/LayoutTable.h"
#include "reportlib/layouts/rptLabels.h"
#include "reportlib/ReportContract.h"
#include "reportlib/ReportMessages.h"
#include "reports/ReportViewer.h"
#include "reports/frmPreview.h"
#include "support/DbCheck.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <QPointF>
#include <QRectF>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <iterator>
#include <limits>
#include <optional>
#include <string_view>

using namespace reportlib;

namespace {

using Properties = std::vector<std::pair<const char*, QVariant>>;

using testsupport::check;

// One party with a label piece and an envelope piece (the stored defaults of a new piece). Both
// pieces carry the same five name rows, the fourth not ticked, stored out of Lookup order.
class LabelPieces : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_db = m_folder.connect();
        check(db().exec(QStringLiteral("INSERT INTO Parties (EventID, PartyName) VALUES (1, 'Reception')")));
        party = db().lastInsertId();
        check(db().exec(QStringLiteral("INSERT INTO LabelSetup (PartyID, LabelTypeID) VALUES (:p, 1)"), {{QStringLiteral(":p"), party}}));
        labelSetup = db().lastInsertId();
        check(db().exec(QStringLiteral("INSERT INTO EnvelopeSetup (PartyID, EnvelopeTypeID) VALUES (:p, 1)"), {{QStringLiteral(":p"), party}}));
        envelope = db().lastInsertId();
        const struct { const char* lookup; const char* label; bool print; } names[] = {
            {"Dixon, Dan", "Dan Dixon\r\n4 Elm Street\r\nSpringfield", true},
            {"Abbott, Anna", "Anna Abbott\r\n1 Oak Lane\r\nSpringfield", true},
            {"Clark, Carl", "Carl Clark\r\n3 Pine Road\r\nSpringfield", true},
            {"Evans, Eve", "Eve Evans\r\n5 Ash Court\r\nSpringfield", false},
            {"Baker, Ben", "Ben Baker\r\n2 Birch Way\r\nSpringfield", true},
        };
        for (const auto& name : names) {
            addRow(QStringLiteral("LabelText"), QStringLiteral("LabelSetupID"), labelSetup, name.lookup, name.label, name.print);
            addRow(QStringLiteral("EnvelopeText"), QStringLiteral("EnvelopeID"), envelope, name.lookup, name.label, name.print);
        }
    }

    CDBConnection& db() { return *m_db; }

    void addRow(const QString& table, const QString& key, qint64 id, const char* lookup, const char* label, bool print)
    {
        check(db().exec(QStringLiteral("INSERT INTO %1 (%2, Lookup, Label, Print) VALUES (:id, :lookup, :label, :print)").arg(table, key),
                        {{QStringLiteral(":id"), id}, {QStringLiteral(":lookup"), QString::fromLatin1(lookup)},
                         {QStringLiteral(":label"), QString::fromLatin1(label)}, {QStringLiteral(":print"), db::yesNo(print)}}));
    }

    // The label piece's rows become `count` ticked labels "L001", "L002", ...
    void fillLabels(int count)
    {
        check(db().exec(QStringLiteral("DELETE FROM LabelText")));
        for (int i = 1; i <= count; ++i) {
            const QByteArray text = QStringLiteral("L%1").arg(i, 3, 10, QLatin1Char('0')).toLatin1();
            addRow(QStringLiteral("LabelText"), QStringLiteral("LabelSetupID"), labelSetup, text.constData(), text.constData(), true);
        }
    }

    // rptLabels from the factory with `properties` set by name, as the windows set them.
    std::unique_ptr<ReportBase> report(const Properties& properties, bool fixedMeasure = true)
    {
        Report factory;
        std::unique_ptr<ReportBase> made(static_cast<ReportBase*>(factory.GetNewReport(QStringLiteral("rptLabels"))));
        EXPECT_NE(made, nullptr);
        if (!made)
            return nullptr;
        EXPECT_EQ(contract::setPropertyByName(made.get(), QStringLiteral("ConnectionString"), m_folder.databasePath()), QString());
        for (const auto& [name, value] : properties)
            EXPECT_EQ(contract::setPropertyByName(made.get(), QString::fromLatin1(name), value), QString()) << name;
        if (fixedMeasure)
            made->setTextMeasure(std::make_shared<enginetest::FixedMeasure>());
        return made;
    }

    // What the labels window sets for a sheet.
    Properties sheet(double paperWidth, double paperHeight, double top, double left, int across, double labelWidth,
                     double labelHeight, double hPitch, double vPitch, int alignment = 0) const
    {
        return {{"Envelopes", false}, {"PaperSetupID", labelSetup}, {"PaperWidth", paperWidth}, {"PaperHeight", paperHeight},
                {"TMargin", top}, {"LMargin", left}, {"NumberAcross", across}, {"LabelWidth", labelWidth},
                {"LabelHeight", labelHeight}, {"HPitch", hPitch}, {"VPitch", vPitch}, {"LAlignment", alignment},
                {"FontName", QStringLiteral("Arial")}, {"FontSize", 10.0}, {"FontBold", false}, {"FontItalic", false},
                {"FontColor", 0}};
    }

    // What the envelopes window sets for the envelope row as stored (a new party's default row:
    // #10 envelope, 13680 x 5940 twips, landscape), with `more` set after it.
    Properties envelopeRow(const Properties& more = {}) const
    {
        const DbTable table = db().readTable(QStringLiteral("SELECT Width, Height, Orientation, PaperSize, TextAngle, ContentPosition, "
                                                            "ContentTopMargin, ContentLeftMargin, ReturnAddressPosition, ReturnTopMargin, "
                                                            "ReturnLeftMargin FROM EnvelopeSetup WHERE EnvelopeID = :id"),
                                             {{QStringLiteral(":id"), envelope}});
        EXPECT_TRUE(table.result && table.rows.size() == 1);
        const QVariantList row = table.rows.empty() ? QVariantList(11) : table.rows.front();
        Properties out = {{"Envelopes", true}, {"PaperSetupID", envelope}, {"PaperWidth", row.value(0)}, {"PaperHeight", row.value(1)},
                          {"Width", row.value(0)}, {"Height", row.value(1)}, {"NumberAcross", 1}, {"LAlignment", 0},
                          {"Orientation", row.value(2)}, {"PaperSize", row.value(3)}, {"TextAngle", row.value(4)},
                          {"AutoPositionContent", row.value(5).toInt() == 0}, {"ContentTopPosition", row.value(6)},
                          {"ContentLeftPosition", row.value(7)}, {"AutoPositionReturn", row.value(8).toInt() == 0},
                          {"ReturnTopPosition", row.value(9)}, {"ReturnLeftPosition", row.value(10)},
                          {"PrinterName", QString()}, {"ReturnAddress", QString()}, {"FontName", QStringLiteral("Arial")},
                          {"FontSize", 10.0}, {"FontBold", false}, {"FontItalic", false}, {"FontColor", 0}};
        out.insert(out.end(), more.begin(), more.end());
        return out;
    }

    const CDBConnection& db() const { return *m_db; }

    TestProgramFolder m_folder;
    std::unique_ptr<CDBConnection> m_db;
    qint64 party = 0;
    qint64 labelSetup = 0;
    qint64 envelope = 0;
};

double twips(Length length) { return length.toTwips(); }

// pdfinfo's "Page size:" of `pdf`, in points.
QSizeF pdfPageSizeInPoints(const QString& pdf)
{
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("^([0-9.]+) x ([0-9.]+) pts")).match(pdftext::pageSize(pdf));
    return match.hasMatch() ? QSizeF(match.captured(1).toDouble(), match.captured(2).toDouble()) : QSizeF();
}

QString writtenPdf(const ReportBase& report, const QTemporaryDir& dir, const char* name)
{
    const QString pdf = dir.filePath(QString::fromLatin1(name));
    EXPECT_EQ(report.writePdf(pdf), QString());
    return pdf;
}

} // namespace

// Sheets as the label maker prints them: each label at the left margin plus the column times the
// pitch (the label's width where the pitch is narrower) plus the 180-twip inset, and at the top
// margin plus the row times the vertical pitch; rows that do not fit go on the next page. Lengths
// are placed in whole twips, halves to even. Checked in the page model and in the PDF, where each
// word lies where its label's box puts it.
TEST_F(LabelPieces, labelsSitOnTheSheetsPitchesInThePageModelAndOnPaper)
{
    struct Sheet {
        const char* name;
        double paperWidth, paperHeight, top, left;
        int across;
        double labelWidth, labelHeight, hPitch, vPitch;
        int alignment;
        int labels;
        std::vector<int> perPage;
    };
    const Sheet sheets[] = {
        {"Letter 3 x 10, 2.625 x 1 in.", 12240, 15840, 720, 270, 3, 3780, 1440, 3960, 1440, 0, 33, {30, 3}},
        {"A4 3 x 7 in fractional twips, centred", 11906.9, 16839.9, 858.5, 408.5, 3, 3600.45, 2160.27, 3744.5, 2160.27, 2, 21, {21}},
        {"a gap between rows, the last row on the sheet's edge", 12240, 15840, 720, 360, 2, 5760, 2880, 6120, 3060, 0, 12, {10, 2}},
        {"one across with a gap", 5760, 15840, 360, 360, 1, 5000, 1440, 5000, 1620, 0, 10, {9, 1}},
    };
    for (const Sheet& s : sheets) {
        SCOPED_TRACE(s.name);
        fillLabels(s.labels);
        auto run = report(sheet(s.paperWidth, s.paperHeight, s.top, s.left, s.across, s.labelWidth, s.labelHeight, s.hPitch, s.vPitch,
                                s.alignment),
                          false);
        ASSERT_EQ(run->Run(), QString());
        const auto& pages = run->pageModel().pages;
        ASSERT_EQ(pages.size(), s.perPage.size());
        const auto whole = [](double twips) { return double(Length::twips(twips).wholeTwips()); };
        const double width = whole(s.labelWidth), height = whole(s.labelHeight);
        const double pitch = std::max(whole(s.hPitch), width);
        const double rowPitch = std::max(whole(s.vPitch), height);

        QTemporaryDir dir;
        const auto words = pdftext::words(writtenPdf(*run, dir, "sheet.pdf"));
        double wordOffset = -1;
        int label = 0;
        for (size_t p = 0; p < pages.size(); ++p) {
            EXPECT_EQ(twips(pages[p].width), whole(s.paperWidth));
            EXPECT_EQ(twips(pages[p].height), whole(s.paperHeight));
            const auto items = pages[p].itemsOf(QStringLiteral("txtLabel"));
            ASSERT_EQ(int(items.size()), s.perPage[p]);
            EXPECT_TRUE(pages[p].itemsOf(QStringLiteral("txtReturn")).empty());
            for (size_t i = 0; i < items.size(); ++i, ++label) {
                SCOPED_TRACE(label);
                const QString text = QStringLiteral("L%1").arg(label + 1, 3, 10, QLatin1Char('0'));
                const PageItem& item = *items[i];
                const double left = whole(s.left) + double(i % size_t(s.across)) * pitch + 180;
                const double top = whole(s.top) + double(i / size_t(s.across)) * rowPitch;
                EXPECT_EQ(item.text, text);
                EXPECT_DOUBLE_EQ(twips(item.rect.left), left);
                EXPECT_DOUBLE_EQ(twips(item.rect.top), top);
                EXPECT_DOUBLE_EQ(twips(item.rect.width), width - 180);
                EXPECT_DOUBLE_EQ(twips(item.rect.height), height);
                EXPECT_EQ(item.valign, VAlign::Middle);
                EXPECT_EQ(item.align, s.alignment == 2 ? HAlign::Center : HAlign::Left);

                // On paper: left-justified words start at the box's left edge, centred ones are
                // centred in the box; every word stands the same distance below its label's top.
                const pdftext::Word* word = pdftext::find(words, text, int(p));
                ASSERT_NE(word, nullptr);
                if (s.alignment == 2)
                    EXPECT_NEAR((word->left + word->right) / 2, (left + (width - 180) / 2) / 20, 0.5);
                else
                    EXPECT_NEAR(word->left, left / 20, 0.5);
                if (wordOffset < 0)
                    wordOffset = word->top - top / 20;
                EXPECT_NEAR(word->top - top / 20, wordOffset, 0.5);
                EXPECT_GT(word->top, top / 20);
                EXPECT_LT(word->bottom, (top + height) / 20);
            }
        }
    }
}

// A sheet prints the rows it has, whatever room its paper leaves below them: RTN-80 (4 x 20, its
// last row ending a pitch above Letter's foot) and a sheet of 3 x 8 whose bottom margin is two
// pitches, 123 families each. No label of a sheet lies below its last row, on paper no word either;
// the labels go on in order on the next sheet. Naming no count (0), a sheet prints the rows that
// fit: RTN-80 then takes a 21st row on its margin.
TEST_F(LabelPieces, aSheetPrintsTheRowsItHasNotTheRowsItsPaperHolds)
{
    const struct {
        const char* name;
        double top, left;
        int across;
        double labelWidth, labelHeight, hPitch, vPitch;
        int down;
        std::vector<int> perPage;
    } cases[] = {
        {"RTN-80", 720, 405, 4, 2520, 720, 2970, 720, 20, {80, 43}},
        {"RTN-80 naming no count", 720, 405, 4, 2520, 720, 2970, 720, 0, {84, 39}},
        {"a bottom margin of two pitches", 1440, 270, 3, 3780, 1440, 3960, 1440, 8, {24, 24, 24, 24, 24, 3}},
        {"the same naming no count", 1440, 270, 3, 3780, 1440, 3960, 1440, 0, {30, 30, 30, 30, 3}},
    };
    fillLabels(123);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Properties properties = sheet(12240, 15840, c.top, c.left, c.across, c.labelWidth, c.labelHeight, c.hPitch, c.vPitch);
        properties.push_back({"NumberDown", c.down});
        auto run = report(properties, false);
        ASSERT_EQ(run->Run(), QString());
        const auto& pages = run->pageModel().pages;
        ASSERT_EQ(pages.size(), c.perPage.size());
        const int rows = (c.perPage.front() + c.across - 1) / c.across;
        const double lastRowBottom = c.top + (rows - 1) * c.vPitch + c.labelHeight;
        QTemporaryDir dir;
        const auto words = pdftext::words(writtenPdf(*run, dir, "rows.pdf"));
        int label = 0;
        for (size_t p = 0; p < pages.size(); ++p) {
            SCOPED_TRACE(testing::Message() << "sheet " << p + 1);
            const auto items = pages[p].itemsOf(QStringLiteral("txtLabel"));
            ASSERT_EQ(int(items.size()), c.perPage[p]);
            for (size_t i = 0; i < items.size(); ++i, ++label) {
                EXPECT_EQ(items[i]->text, QStringLiteral("L%1").arg(label + 1, 3, 10, QLatin1Char('0')));
                EXPECT_DOUBLE_EQ(twips(items[i]->rect.top), c.top + double(i / size_t(c.across)) * c.vPitch);
                EXPECT_LE(twips(items[i]->rect.bottom()), lastRowBottom);
            }
            for (const pdftext::Word& word : words)
                if (word.page == int(p)) {
                    EXPECT_LE(word.bottom, lastRowBottom / 20 + 0.5) << word.text.toStdString();
                }
        }
        EXPECT_EQ(label, 123);
        EXPECT_EQ(std::count_if(words.begin(), words.end(), [](const pdftext::Word& w) { return w.text.startsWith(QLatin1Char('L')); }),
                  123);
    }
}

// Ten rows typed in millimetres to end on Letter's foot as millimetres measure it (279.4 mm., a
// little past its 15840 twips) print ten a sheet, the tenth ending two twips past the twips; named
// no count of rows, the same ten. The same sheet in inches runs past its paper and is refused.
TEST_F(LabelPieces, aSheetTypedToEndOnItsPapersEdgeKeepsItsLastRow)
{
    const QString past = QStringLiteral("The rows of labels of the sheet run past the bottom of its paper. Correct the sheet in Page Setup.");
    const struct {
        const char* name;
        int unit;
        int down;
        QString said;
        std::vector<int> perPage;
    } cases[] = {
        {"in millimetres", 1, 10, {}, {20, 20}},
        {"in millimetres naming no count", 1, 0, {}, {20, 20}},
        {"in inches", 0, 10, past, {}},
    };
    fillLabels(40);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        check(db().exec(QStringLiteral("DELETE FROM LabelDefinitions")));
        check(db().exec(QStringLiteral("INSERT INTO LabelDefinitions (LabelID, PaperSize, UnitsOfMeasure, Width, Height, TopMargin, "
                                       "LeftMargin, LabelWidth, LabelHeight, HPitch, VPitch, NumberAcross, NumberDown) "
                                       "VALUES (79, 1, :unit, 12240, 15840, 2, 0, 5040, 1584, 5040, 1584, 2, :down)"),
                        {{QStringLiteral(":unit"), c.unit}, {QStringLiteral(":down"), c.down}}));
        check(db().exec(QStringLiteral("UPDATE LabelSetup SET LabelID = 79 WHERE LabelSetupID = :id"), {{QStringLiteral(":id"), labelSetup}}));
        Properties properties = sheet(12240, 15840, 2, 0, 2, 5040, 1584, 5040, 1584);
        properties.push_back({"NumberDown", c.down});
        auto run = report(properties);
        EXPECT_EQ(run->Run(), c.said);
        std::vector<int> perPage;
        for (const Page& page : run->pageModel().pages)
            perPage.push_back(int(page.itemsOf(QStringLiteral("txtLabel")).size()));
        EXPECT_EQ(perPage, c.perPage);
        if (!perPage.empty()) {
            EXPECT_DOUBLE_EQ(twips(run->pageModel().pages[0].itemsOf(QStringLiteral("txtLabel")).back()->rect.bottom()), 15842);
        }
    }
}

// The question before the job names a label by the sheet it prints on: on RTN-80 the 81st of 123
// labels, too small for its ten lines, opens sheet 2.
TEST_F(LabelPieces, theQuestionNamesALabelOnTheSheetItPrintsOn)
{
    fillLabels(123);
    check(db().exec(QStringLiteral("UPDATE LabelText SET Label = 'L081' || replace(hex(zeroblob(9)), '00', char(13, 10) || "
                                   "'Line') WHERE Lookup = 'L081'")));
    Properties properties = sheet(12240, 15840, 720, 405, 4, 2520, 720, 2970, 720);
    properties.push_back({"NumberDown", 20});
    auto run = report(properties, false);
    ScriptedMessages messages;
    messages.answers = {platform::MsgAnswer::Yes};
    ASSERT_EQ(run->Run(), QString());
    ASSERT_EQ(messages.requests.size(), 1u);
    EXPECT_TRUE(messages.requests.front().text.startsWith(QStringLiteral("The label of \"L081\" on page 2 ")))
        << messages.requests.front().text.toStdString();
    ASSERT_EQ(run->pageModel().pages.size(), 2u);
    EXPECT_EQ(run->pageModel().pages[1].itemsOf(QStringLiteral("txtLabel")).front()->text.section(QLatin1Char('\n'), 0, 0),
              QStringLiteral("L081"));
}

// A stored sheet whose labels cannot lie apart on its paper prints nothing and says why.
TEST_F(LabelPieces, aSheetWhoseLabelsCannotLieApartIsRefusedWithASentence)
{
    struct Sheet {
        const char* name;
        double paperWidth, paperHeight;
        int across;
        double labelWidth, labelHeight, hPitch, vPitch;
        const char* said;
    };
    const QString correct = QStringLiteral(" Correct the sheet in Page Setup.");
    const char* outOfRange = "The label sheet holds a length below zero, a label of no size, or a length past 22 inches.";
    const char* acrossOver =
        "The labels of the sheet would print over each other: its horizontal pitch is less than the label's width.";
    const char* downOver =
        "The labels of the sheet would print over each other: its vertical pitch is less than the label's height.";
    const Sheet sheets[] = {
        {"pitch below the label's width", 12240, 15840, 2, 6000, 2880, 5800, 2880, acrossOver},
        {"a horizontal pitch of 0", 12240, 15840, 3, 3780, 1440, 0, 1440, acrossOver},
        {"a vertical pitch below the label", 12240, 15840, 3, 3780, 1440, 3960, 1000, downOver},
        {"a label of no height", 12240, 15840, 3, 3780, 0, 3960, 1440, outOfRange},
        {"a negative pitch", 12240, 15840, 1, 3780, 1440, -1440, 1440, outOfRange},
        {"a label past 22 inches", 40000, 40000, 1, 32000, 1440, 32000, 1440, outOfRange},
        {"an infinite label", 12240, 15840, 1, std::numeric_limits<double>::infinity(), 1440, 3960, 1440, outOfRange},
        {"a label wider than its paper", 12240, 15840, 1, 13000, 1440, 13000, 1440,
         "The labels of the sheet are wider than its paper."},
        {"a label taller than its paper", 12240, 15840, 1, 3780, 16000, 3960, 16000,
         "The labels of the sheet are taller than its paper."},
    };
    for (const Sheet& s : sheets) {
        SCOPED_TRACE(s.name);
        auto run = report(sheet(s.paperWidth, s.paperHeight, 0, 0, s.across, s.labelWidth, s.labelHeight, s.hPitch, s.vPitch));
        EXPECT_EQ(run->Run(), QString::fromLatin1(s.said) + correct);
        EXPECT_TRUE(run->pageModel().pages.empty());
    }
}

// ADDR-30 (3 x 10 on letter) stored with a top margin typed in millimetres while the unit was
// inches, or twelve across: its labels would fall past the paper and be lost without a word. The
// grid that ends on the paper's edge prints.
TEST_F(LabelPieces, aSheetRunningPastItsPaperIsRefusedWithASentence)
{
    const QString correct = QStringLiteral(" Correct the sheet in Page Setup.");
    const struct {
        const char* name;
        double top, left;
        int across;
        const char* said; // empty when it prints
    } cases[] = {
        {"a top margin of 12 in.", 17280, 270, 3, "The top margin of the label sheet leaves no room on its paper for the first row of labels."},
        {"the first row on the bottom edge", 15840 - 1440, 270, 3, ""},
        {"the first row a twip past it", 15840 - 1440 + 1, 270, 3,
         "The top margin of the label sheet leaves no room on its paper for the first row of labels."},
        {"a left margin past the paper", 270, 12240, 1,
         "The left margin of the label sheet leaves no room on its paper for the first label of a row."},
        {"twelve across", 720, 270, 12, "The labels of a row of the sheet run past the right edge of its paper."},
        {"three across ending on the right edge", 720, 12240 - 2 * 3960 - 3780, 3, ""},
        {"three across a twip past it", 720, 12240 - 2 * 3960 - 3780 + 1, 3,
         "The labels of a row of the sheet run past the right edge of its paper."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto run = report(sheet(12240, 15840, c.top, c.left, c.across, 3780, 1440, 3960, 1440));
        const QString said = QString::fromLatin1(c.said);
        EXPECT_EQ(run->Run(), said.isEmpty() ? QString() : said + correct);
        EXPECT_EQ(run->pageModel().pages.empty(), !said.isEmpty());
    }
}

// Sheets typed to fill their paper exactly print: A4 of 2 x 105 mm (5953.5 twips each, 11907 in all),
// and Letter of 2 x 107.95 mm, measured in millimetres as the sheet is (215.9 mm., a little more
// than Letter's 12240 twips). The same lengths on a sheet in inches run a twip and a half past
// Letter's edge, and a twip more on the A4 sheet runs past A4's.
TEST_F(LabelPieces, aSheetFillingItsPaperExactlyInItsUnitPrints)
{
    const QString past = QStringLiteral("The labels of a row of the sheet run past the right edge of its paper. Correct the sheet in Page Setup.");
    const struct {
        const char* name;
        int paperSize, unit;
        double paperWidth, paperHeight, label;
        QString said;
    } cases[] = {
        {"A4, 2 x 105 mm", 9, 1, 11907, 16840, Length::millimetres(105).toTwips(), {}},
        {"A4, 2 x 105 mm and a twip", 9, 1, 11907, 16840, Length::millimetres(105).toTwips() + 0.5, past},
        {"Letter, 2 x 107.95 mm", 1, 1, 12240, 15840, Length::millimetres(107.95).toTwips(), {}},
        {"Letter, the same lengths in inches", 1, 0, 12240, 15840, Length::millimetres(107.95).toTwips(), past},
        {"Letter, 2 x 4.25 in.", 1, 0, 12240, 15840, Length::inches(4.25).toTwips(), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        check(db().exec(QStringLiteral("DELETE FROM LabelDefinitions")));
        check(db().exec(QStringLiteral("INSERT INTO LabelDefinitions (LabelID, PaperSize, UnitsOfMeasure) VALUES (77, :size, :unit)"),
                        {{QStringLiteral(":size"), c.paperSize}, {QStringLiteral(":unit"), c.unit}}));
        check(db().exec(QStringLiteral("UPDATE LabelSetup SET LabelID = 77 WHERE LabelSetupID = :id"), {{QStringLiteral(":id"), labelSetup}}));
        fillLabels(4);
        auto run = report(sheet(c.paperWidth, c.paperHeight, 0, 0, 2, c.label, 1440, c.label, 1440));
        EXPECT_EQ(run->Run(), c.said);
        EXPECT_EQ(run->pageModel().pages.empty(), !c.said.isEmpty());
    }
}

// The rows the sheet stores must fit its paper, though the labels window hands over no count of
// rows: ADDR-30 (3 x 10 on Letter) stored with a vertical pitch of 12 in. would print one row a
// sheet, and with 12 rows down only the 10 the paper holds a sheet; both are said before any page
// is made. Ten rows ending on the bottom edge print, and a sheet storing no count is judged on its
// first row.
TEST_F(LabelPieces, storedRowsPastTheBottomOfThePaperAreRefusedWithASentence)
{
    const QString past = QStringLiteral("The rows of labels of the sheet run past the bottom of its paper. Correct the sheet in Page Setup.");
    const struct {
        const char* name;
        double top, vPitch;
        QVariant down;
        QString said;
    } cases[] = {
        {"a vertical pitch of 12 in.", 720, 17280, 10, past},
        {"twelve rows of ten", 720, 1440, 12, past},
        {"ten rows ending on the bottom edge", 15840 - 10 * 1440, 1440, 10, {}},
        {"ten rows a twip past it", 15840 - 10 * 1440 + 1, 1440, 10, past},
        {"no count stored, a vertical pitch of 12 in.", 720, 17280, QVariant(), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        check(db().exec(QStringLiteral("DELETE FROM LabelDefinitions")));
        check(db().exec(QStringLiteral("INSERT INTO LabelDefinitions (LabelID, PaperSize, UnitsOfMeasure, Width, Height, TopMargin, "
                                       "LeftMargin, LabelWidth, LabelHeight, HPitch, VPitch, NumberAcross, NumberDown) "
                                       "VALUES (78, 1, 0, 12240, 15840, :top, 270, 3780, 1440, 3960, :pitch, 3, :down)"),
                        {{QStringLiteral(":top"), c.top}, {QStringLiteral(":pitch"), c.vPitch}, {QStringLiteral(":down"), c.down}}));
        check(db().exec(QStringLiteral("UPDATE LabelSetup SET LabelID = 78 WHERE LabelSetupID = :id"), {{QStringLiteral(":id"), labelSetup}}));
        fillLabels(40);
        auto run = report(sheet(12240, 15840, c.top, 270, 3, 3780, 1440, 3960, c.vPitch));
        EXPECT_EQ(run->Run(), c.said);
        EXPECT_EQ(run->pageModel().pages.empty(), !c.said.isEmpty());
    }
}

// Four ticked names of five, two across: in Lookup order, 1 and 2 side by side, 3 and 4 one
// vertical pitch lower; the name's lines stay lines; the font reaches the page as given, a
// fractional size included, in the colour given as red, green, blue bytes.
TEST_F(LabelPieces, ticksNamesInLookupOrderTwoAcrossInTheGivenFont)
{
    Properties properties = sheet(12240, 15840, 720, 270, 2, 5760, 1440, 6120, 1800);
    properties.push_back({"FontSize", 10.5});
    properties.push_back({"FontBold", true});
    properties.push_back({"FontColor", 0x804020});
    auto run = report(properties);
    ASSERT_EQ(run->Run(), QString());
    ASSERT_EQ(run->pageCount(), 1);
    const auto items = run->pageModel().pages[0].itemsOf(QStringLiteral("txtLabel"));
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0]->text, QStringLiteral("Anna Abbott\n1 Oak Lane\nSpringfield"));
    QStringList firstLines;
    for (const PageItem* item : items)
        firstLines << item->text.section(QLatin1Char('\n'), 0, 0);
    EXPECT_EQ(firstLines, QStringList({"Anna Abbott", "Ben Baker", "Carl Clark", "Dan Dixon"}));
    EXPECT_EQ(items[0]->rect.top, items[1]->rect.top);
    EXPECT_DOUBLE_EQ(twips(items[1]->rect.left - items[0]->rect.left), 6120);
    EXPECT_EQ(items[2]->rect.left, items[0]->rect.left);
    EXPECT_EQ(items[3]->rect.left, items[1]->rect.left);
    EXPECT_DOUBLE_EQ(twips(items[2]->rect.top - items[0]->rect.top), 1800);
    EXPECT_DOUBLE_EQ(twips(items[3]->rect.top - items[1]->rect.top), 1800);
    for (const PageItem* item : items) {
        EXPECT_DOUBLE_EQ(item->font.pointSizeF(), 10.5);
        EXPECT_TRUE(item->font.bold());
        EXPECT_EQ(item->font.family(), QStringLiteral("Arial"));
        EXPECT_EQ(item->color, QColor(0x20, 0x40, 0x80));
    }
}

// No ticked row: the report says so once, through the report's message host, makes no pages, and
// the preview opens on an empty report.
TEST_F(LabelPieces, noTickedRowSaysSoAndThePreviewOpensEmpty)
{
    check(db().exec(QStringLiteral("UPDATE LabelText SET Print = 0")));
    check(db().exec(QStringLiteral("UPDATE EnvelopeText SET Print = 0")));
    for (bool envelopes : {false, true}) {
        SCOPED_TRACE(envelopes);
        ScriptedMessages messages;
        auto run = report(envelopes ? envelopeRow() : sheet(12240, 15840, 720, 270, 3, 3780, 1440, 3960, 1440));
        platform::ScriptedDialogs dialogs;
        frmPreview preview;
        ASSERT_TRUE(preview.RunReport(std::move(run), 0));
        EXPECT_EQ(preview.viewer().pageCount(), 0);
        ASSERT_EQ(messages.requests.size(), 1u);
        EXPECT_EQ(messages.requests[0].text, QStringLiteral("You have not selected any guests."));
        EXPECT_EQ(messages.requests[0].title, QStringLiteral("Orvelle"));
        EXPECT_EQ(messages.requests[0].icon, platform::MsgIcon::Information);
        EXPECT_EQ(messages.requests[0].buttons, platform::MsgButtons::Ok);
    }
}

namespace {

struct Box {
    double left, top, width, height;
};

void expectBox(const PageItem& item, const Box& box)
{
    EXPECT_DOUBLE_EQ(twips(item.rect.left), box.left);
    EXPECT_DOUBLE_EQ(twips(item.rect.top), box.top);
    EXPECT_DOUBLE_EQ(twips(item.rect.width), box.width);
    EXPECT_DOUBLE_EQ(twips(item.rect.height), box.height);
}

} // namespace

// The four placements of address and return address on the default envelope (13680 x 5940 twips
// as it prints). With the fixed measure at 10 points a letter is 100 twips wide and a line 240
// high: Anna's address measures 1100, the return address "Bo Ray / 1 Main St" 900.
TEST_F(LabelPieces, envelopePlacementsAutomaticOrGivenUprightOrTurned)
{
    const QString returnAddress = QStringLiteral("  Bo Ray\r\n1 Main St  ");
    struct Case {
        const char* name;
        Properties more;
        Box address;
        int angle;
        HAlign align;
        VAlign valign;
        std::optional<Box> returned;
    };
    const Properties givenReturn = {{"AutoPositionReturn", false}, {"ReturnTopPosition", 500}, {"ReturnLeftPosition", 700}};
    const Properties givenContent = {{"AutoPositionContent", false}, {"ContentTopPosition", 1000}, {"ContentLeftPosition", 1500}};
    auto with = [](Properties a, const Properties& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    const Case cases[] = {
        {"automatic, upright, return address", {{"ReturnAddress", returnAddress}},
         {6290, 2730, 1600, 2900}, 0, HAlign::Left, VAlign::Top, Box{360, 360, 1400, 2965}},
        {"automatic, upright, centred, no return address", {{"LAlignment", 2}},
         {6290, 2730, 1600, 2900}, 0, HAlign::Center, VAlign::Top, std::nullopt},
        {"given, upright, return address given", with({{"ReturnAddress", returnAddress}, {"AutoPositionContent", false}}, givenReturn),
         {5760, 2880, 1600, 2810}, 0, HAlign::Left, VAlign::Top, Box{700, 500, 1400, 5330}},
        {"given, upright, no return address", {{"AutoPositionContent", false}},
         {5760, 2880, 1600, 2810}, 0, HAlign::Left, VAlign::Top, std::nullopt},
        {"automatic, turned, return address", {{"ReturnAddress", returnAddress}, {"TextAngle", 90}},
         {6290, 2420, 1600, 1400}, 900, HAlign::Center, VAlign::Middle, Box{300, 4180, 2160, 1400}},
        {"automatic, turned, no return address", {{"TextAngle", 90}},
         {6290, 2420, 1600, 1400}, 900, HAlign::Center, VAlign::Middle, std::nullopt},
        // The delivery address a line (240) clear of the return address's two lines (500 to 980).
        {"given, turned, return address given",
         with({{"ReturnAddress", returnAddress}, {"TextAngle", 90}, {"AutoPositionContent", false},
               {"ContentTopPosition", 1220}, {"ContentLeftPosition", 1500}}, givenReturn),
         {1220, 3340, 1600, 1300}, 900, HAlign::Center, VAlign::Top, Box{500, 3840, 2160, 1400}},
        {"given, turned, no return address", with({{"TextAngle", 90}}, givenContent),
         {1000, 3340, 1600, 1300}, 900, HAlign::Center, VAlign::Top, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto run = report(envelopeRow(c.more));
        ASSERT_EQ(run->Run(), QString());
        // One envelope a page, the four ticked names in Lookup order.
        ASSERT_EQ(run->pageCount(), 4);
        EXPECT_EQ(run->pageSizePoints(3), QSizeF(684, 297));
        const Page& first = run->pageModel().pages[0];
        const auto address = first.itemsOf(QStringLiteral("txtLabel"));
        ASSERT_EQ(address.size(), 1u);
        EXPECT_EQ(address[0]->text, QStringLiteral("Anna Abbott\n1 Oak Lane\nSpringfield"));
        expectBox(*address[0], c.address);
        EXPECT_EQ(address[0]->angle, c.angle);
        EXPECT_EQ(address[0]->align, c.align);
        EXPECT_EQ(address[0]->valign, c.valign);
        EXPECT_EQ(run->pageModel().pages[3].textsOf(QStringLiteral("txtLabel")).value(0).section(QLatin1Char('\n'), 0, 0),
                  QStringLiteral("Dan Dixon"));
        const auto returned = first.itemsOf(QStringLiteral("txtReturn"));
        if (!c.returned) {
            EXPECT_TRUE(returned.empty());
            continue;
        }
        ASSERT_EQ(returned.size(), 1u);
        EXPECT_EQ(returned[0]->text, QStringLiteral("Bo Ray\n1 Main St")) << "held trimmed";
        expectBox(*returned[0], *c.returned);
        EXPECT_EQ(returned[0]->angle, c.angle);
        EXPECT_EQ(returned[0]->valign, VAlign::Top);
    }
}

// The return address is the same on every envelope: placed by hand so that its lines run past the
// bottom edge (3.869 in. down a #10, three lines) or its longest line past the right edge (8.5 in.
// along), it is named on every copy; a delivery address placed over it names the copies it covers.
// Every copy still prints after Yes; the question comes before the pages are shown. Placed as it fits, or
// automatically, nothing is said.
TEST_F(LabelPieces, aReturnAddressRunningOffOrUnderTheDeliveryAddressNamesTheCopies)
{
    const QString sender = QStringLiteral("Bo Ray\r\n1 Main St\r\nSpringfield, IL 62701");
    const QStringList all = {QStringLiteral("Anna Abbott"), QStringLiteral("Ben Baker"), QStringLiteral("Carl Clark"),
                             QStringLiteral("Dan Dixon")};
    const auto placed = [&](int top, int left, Properties more = {}) {
        more.insert(more.begin(), {{"ReturnAddress", sender}, {"AutoPositionReturn", false}, {"ReturnTopPosition", top},
                                   {"ReturnLeftPosition", left}});
        return more;
    };
    const Properties delivery = {{"AutoPositionContent", false}, {"ContentTopPosition", 500}, {"ContentLeftPosition", 700}};
    const struct {
        const char* name;
        Properties more;
        QStringList returnOff;
        QStringList over;
        const char* said;
    } cases[] = {
        {"automatic", {{"ReturnAddress", sender}}, {}, {}, ""},
        {"placed where its three lines fit", placed(5940 - 110 - 3 * 240, 13680 - 2600), {}, {}, ""},
        {"3.869 in. down: two lines below the edge", placed(5571, 360), all, {},
         "The return address runs off 4 envelopes and would be cut at its edge: \"Anna Abbott\", \"Ben Baker\", "
         "\"Carl Clark\", \"Dan Dixon\".  Place it further from the edge in Page Setup."},
        {"8.5 in. along: its longest line past the right edge", placed(360, 12240), all, {}, nullptr},
        {"turned, 9.167 in. from the left edge: its lines past the right", placed(13200, 360, {{"TextAngle", 90}}), all, {},
         nullptr},
        {"the delivery address over it", placed(500, 700, delivery), {}, all,
         "The delivery addresses of 4 envelopes print over or too close to the return address: \"Anna Abbott\", "
         "\"Ben Baker\", \"Carl Clark\", \"Dan Dixon\".  Place the two addresses at least a line apart in Page Setup."},
        {"the delivery address clear of it",
         placed(500, 700, {{"AutoPositionContent", false}, {"ContentTopPosition", 2880}, {"ContentLeftPosition", 700}}), {}, {},
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedMessages messages;
        messages.answers = {platform::MsgAnswer::Yes};
        auto run = report(envelopeRow(c.more));
        ASSERT_EQ(run->Run(), QString());
        EXPECT_EQ(run->pageCount(), 4);
        const auto& labels = dynamic_cast<const rptLabels&>(*run);
        EXPECT_EQ(labels.returnRunningOff(), c.returnOff);
        EXPECT_EQ(labels.deliveryOverReturn(), c.over);
        EXPECT_TRUE(labels.deliveryRunningOff().isEmpty());
        EXPECT_EQ(run->edgeLossAccepted(), !c.returnOff.isEmpty()) << "the sheet check asks no more of an edge accepted";
        if (c.said) {
            EXPECT_EQ(labels.envelopesCut().join(QLatin1Char('|')), QString::fromLatin1(c.said));
            // Asked once, before the pages are shown.
            ASSERT_EQ(messages.requests.size(), QString::fromLatin1(c.said).isEmpty() ? 0u : 1u);
            if (!messages.requests.empty()) {
                EXPECT_EQ(messages.requests[0].text, QString::fromLatin1(c.said) + QStringLiteral("  Do you want to print anyway?"));
            }
        }
        if (messages.requests.empty())
            continue;
        // No, the default, leaves no page.
        messages.answers.clear();
        ASSERT_EQ(run->Run(), QString());
        EXPECT_TRUE(run->declined());
        EXPECT_EQ(run->pageCount(), 0);
        EXPECT_EQ(platform::defaultAnswer(messages.requests.back().buttons, messages.requests.back().defaultButton),
                  platform::MsgAnswer::No);
    }
}

// The page comes from the paper code's upright sheet (from 256 on the row's own width and height),
// turned by the orientation, and the address is placed on that page. The default envelope row of
// a new party (#10, 13680 x 5940 twips, orientation 2), its size taken as given and turned once
// more, made a page 297 points wide on which the address never printed.
TEST_F(LabelPieces, theEnvelopeRowsPaperAndOrientationMakeThePageTheAddressPrintsOn)
{
    struct Case {
        const char* name;
        Properties more;
        QSizeF page;
    };
    const Case cases[] = {
        {"the default row: #10, landscape", {}, {684, 297}},
        {"#10 portrait", {{"Orientation", 1}}, {297, 684}},
        {"#10 landscape, turned text", {{"TextAngle", 90}}, {684, 297}},
        {"code 255, which no driver gives: the layout's letter paper", {{"PaperSize", 255}}, {792, 612}},
        {"code 256, portrait: the row's width x height", {{"PaperSize", 256}, {"Orientation", 1}}, {684, 297}},
        {"code 256, landscape: turned", {{"PaperSize", 256}}, {297, 684}},
    };
    const QFont arial(QStringLiteral("Arial"), 10);
    const QString anna = QStringLiteral("Anna Abbott\n1 Oak Lane\nSpringfield");
    const double a = double(platform::textWidth(anna, arial).wholeTwips());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto run = report(envelopeRow(c.more), false);
        ASSERT_EQ(run->Run(), QString());
        ASSERT_EQ(run->pageCount(), 4);
        QTemporaryDir dir;
        const QString pdf = writtenPdf(*run, dir, "envelope.pdf");
        EXPECT_EQ(pdfPageSizeInPoints(pdf), c.page);
        const auto words = pdftext::words(pdf);
        for (const char* name : {"Anna", "Abbott", "Springfield"}) {
            SCOPED_TRACE(name);
            const pdftext::Word* word = pdftext::find(words, QString::fromLatin1(name), 0);
            ASSERT_NE(word, nullptr);
            EXPECT_GE(word->left, 0);
            EXPECT_GE(word->top, 0);
            EXPECT_LE(word->right, c.page.width());
            EXPECT_LE(word->bottom, c.page.height());
        }
        const pdftext::Word* first = pdftext::find(words, QStringLiteral("Anna"), 0);
        ASSERT_NE(first, nullptr);
        const double middle = c.page.width() * 10; // half the page's width in twips
        if (c.more.empty() || c.more.front().first != std::string_view("TextAngle"))
            EXPECT_NEAR(first->left, (middle - a / 2) / 20, 1.5) << "P/2 - a/2";
        else
            EXPECT_GT(first->bottom - first->top, first->right - first->left) << "turned, it reads upwards";
    }
}

// A stored position placed by hand off the envelope as it prints (#10, landscape: 13680 twips
// wide, 5940 tall; turned text measures its top across and its left up) is refused with a sentence
// rather than printed blank; an automatic position, or a return position without a return address,
// prints whatever it holds. An address at the far edge prints after Yes, each copy named as running off it.
TEST_F(LabelPieces, anAddressPlacedOffTheEnvelopeIsRefusedWithASentence)
{
    const QString delivery = QStringLiteral("The delivery address is placed off the envelope. Place it on the envelope in Page Setup.");
    const QString sender = QStringLiteral("The return address is placed off the envelope. Place it on the envelope in Page Setup.");
    const auto content = [](double top, double left, int angle = 0) {
        return Properties{{"AutoPositionContent", false}, {"ContentTopPosition", top}, {"ContentLeftPosition", left}, {"TextAngle", angle}};
    };
    const auto given = [](double top, double left, const char* address) {
        return Properties{{"AutoPositionReturn", false}, {"ReturnTopPosition", top}, {"ReturnLeftPosition", left},
                          {"ReturnAddress", QString::fromLatin1(address)}};
    };
    struct Case {
        const char* name;
        Properties more;
        QString said;
        bool runsOff = false; // printed, the copies named
    };
    const Case cases[] = {
        {"the far corner", content(5940, 13680), {}, true},
        {"a twip below the bottom edge", content(5941, 1440), delivery},
        {"21.99 in. down", content(31666, 1440), delivery},
        {"above the top edge", content(-1, 1440), delivery},
        {"a twip past the right edge", content(0, 13681), delivery},
        {"turned: the top across the width", content(13680, 5940, 90), {}, true},
        {"turned: the left up past the height", content(0, 5941, 90), delivery},
        {"automatic, off the envelope", {{"ContentTopPosition", 31666}, {"ContentLeftPosition", 31666}}, {}},
        {"the return address 5 in. down", given(7200, 360, "Bo Ray"), sender},
        {"no return address to place", given(7200, 360, ""), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reportlib::ScriptedMessages messages;
        messages.answers = {platform::MsgAnswer::Yes};
        auto run = report(envelopeRow(c.more));
        EXPECT_EQ(run->Run(), c.said);
        EXPECT_EQ(run->pageModel().pages.empty(), !c.said.isEmpty());
        ASSERT_EQ(messages.requests.size(), c.runsOff ? 1u : 0u);
        if (c.runsOff) {
            EXPECT_TRUE(messages.requests.front().text.startsWith(QStringLiteral("The delivery addresses of ")))
                << qPrintable(messages.requests.front().text);
        }
    }
}

namespace {

// A couple sharing a last name (the composer appends their empty suffix as a blank) and the parts
// of the address their family holds.
struct AddressCase {
    const char* name;
    const char* first;
    const char* last;
    const char* address;
    const char* city;
    const char* state;
    const char* postalCode;
    QString printed; // the label's words as a reader takes them in
};

} // namespace

// Labels and envelopes composed from the party's families: a family without an address, or with
// only some of its city, state and postal code, prints no lone comma and no blank after the name,
// while the stored rows keep the composed text; the name stands where it does on a label with the
// whole address, so a sheet's names line up.
TEST_F(LabelPieces, aFamilyWithoutAnAddressPrintsNoLoneCommaAndItsNameStaysInPlace)
{
    const AddressCase cases[] = {
        {"no address", "Anders", "\u00c5ngstr\u00f6m", "", "", "", "", QStringLiteral("Mr. and Mrs. Anders \u00c5ngstr\u00f6m")},
        {"city only", "Bo", "Berg", "", "Boston", "", "", QStringLiteral("Mr. and Mrs. Bo Berg Boston")},
        {"state only", "Carl", "Carlsson", "", "", "MA", "", QStringLiteral("Mr. and Mrs. Carl Carlsson MA")},
        {"postal code only", "Dag", "Dahl", "", "", "", "02134", QStringLiteral("Mr. and Mrs. Dag Dahl 02134")},
        {"the whole address", "Eva", "Ek", "12 Elm St", "Boston", "MA", "02134",
         QStringLiteral("Mr. and Mrs. Eva Ek 12 Elm St Boston, MA 02134")},
    };
    for (const AddressCase& c : cases) {
        check(db().exec(QStringLiteral("INSERT INTO GroupIDs (Address, City, State, PostalCode) VALUES (:a, :c, :s, :z)"),
                        {{QStringLiteral(":a"), QString::fromUtf8(c.address)}, {QStringLiteral(":c"), QString::fromUtf8(c.city)},
                         {QStringLiteral(":s"), QString::fromUtf8(c.state)}, {QStringLiteral(":z"), QString::fromUtf8(c.postalCode)}}));
        const qint64 family = db().lastInsertId();
        check(db().exec(QStringLiteral("INSERT INTO PartyDetails (PartyID, GroupID) VALUES (:p, :f)"),
                        {{QStringLiteral(":p"), party}, {QStringLiteral(":f"), family}}));
        for (int type : {0, 1}) {
            check(db().exec(QStringLiteral("INSERT INTO GuestNames (GroupID, \"Type\", GTitle, GFName, GLName) VALUES (:f, :t, :title, :first, :last)"),
                            {{QStringLiteral(":f"), family}, {QStringLiteral(":t"), type},
                             {QStringLiteral(":title"), type == 0 ? QStringLiteral("Mr.") : QStringLiteral("Mrs.")},
                             {QStringLiteral(":first"), type == 0 ? QString::fromUtf8(c.first) : QStringLiteral("Kim")},
                             {QStringLiteral(":last"), QString::fromUtf8(c.last)}}));
            check(db().exec(QStringLiteral("INSERT INTO Invitees (PartyID, GuestID, \"Primary\") VALUES (:p, :g, :primary)"),
                            {{QStringLiteral(":p"), party}, {QStringLiteral(":g"), db().lastInsertId()}, {QStringLiteral(":primary"), db::yesNo(type == 0)}}));
        }
    }
    // The pieces' names as the labels and envelopes windows make them, each family's with its address.
    const names::COrvFunctions functions;
    check(functions.GetMergeNames(party, labelSetup, 2, db()));
    check(functions.GetMergeNames(party, envelope, 1, db()));
    for (const char* table : {"LabelText", "EnvelopeText"}) {
        SCOPED_TRACE(table);
        EXPECT_EQ(db().value(QStringLiteral("SELECT Label FROM %1 WHERE Lookup LIKE 'Dahl%'").arg(QLatin1String(table))).toString(),
                  QStringLiteral("Mr. and Mrs. Dag Dahl\r\n\r\n,    02134"))
            << "the stored text is kept as composed";
    }

    QTemporaryDir dir;
    // Each label's lines, the words printed inside its box, and how far below the box's top its
    // first word stands (points).
    struct Printed {
        QString lines;
        QString onPaper;
        double firstWordBelowTop = -1;
    };
    const auto read = [&](const ReportBase& run, const char* file) {
        const auto words = pdftext::words(writtenPdf(run, dir, file));
        std::vector<Printed> out;
        const auto& pages = run.pageModel().pages;
        for (size_t p = 0; p < pages.size(); ++p) {
            for (const PageItem* item : pages[p].itemsOf(QStringLiteral("txtLabel"))) {
                const QRectF box(twips(item->rect.left) / 20, twips(item->rect.top) / 20, twips(item->rect.width) / 20,
                                 twips(item->rect.height) / 20);
                Printed label{item->text, QString()};
                QStringList inside;
                for (const pdftext::Word& word : words) {
                    if (word.page != int(p) || !box.contains(QPointF((word.left + word.right) / 2, (word.top + word.bottom) / 2)))
                        continue;
                    if (inside.isEmpty())
                        label.firstWordBelowTop = word.top - box.top();
                    inside << word.text;
                }
                label.onPaper = inside.join(QLatin1Char(' '));
                out.push_back(label);
            }
        }
        return out;
    };

    auto labels = report(sheet(12240, 15840, 720, 720, 1, 5760, 1440, 5760, 1800), false);
    ASSERT_EQ(labels->Run(), QString());
    auto envelopes = report(envelopeRow(), false);
    ASSERT_EQ(envelopes->Run(), QString());
    for (const auto& [run, file] : {std::pair(labels.get(), "labels.pdf"), std::pair(envelopes.get(), "envelopes.pdf")}) {
        SCOPED_TRACE(file);
        const std::vector<Printed> printed = read(*run, file);
        ASSERT_EQ(printed.size(), std::size(cases));
        for (size_t i = 0; i < printed.size(); ++i) {
            SCOPED_TRACE(cases[i].name);
            const Printed& label = printed[i];
            EXPECT_EQ(label.onPaper, cases[i].printed) << qPrintable(label.onPaper);
            // Three lines on every label, none ending in a blank or starting with the separator.
            EXPECT_EQ(label.lines.count(QLatin1Char('\n')), 2) << qPrintable(label.lines);
            for (const QString& line : label.lines.split(QLatin1Char('\n')))
                EXPECT_FALSE(line.endsWith(QLatin1Char(' ')) || line.startsWith(QLatin1Char(','))) << qPrintable(label.lines);
            EXPECT_NEAR(label.firstWordBelowTop, printed.back().firstWordBelowTop, 0.5)
                << "the name stands where it does above a whole address";
        }
    }
}
