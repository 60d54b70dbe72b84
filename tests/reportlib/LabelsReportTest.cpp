// The label and envelope report as the labels and envelopes windows run it: which rows print, where
// the address and return address sit on an envelope, and how composed addresses read on paper.
#include "names/COrvFunctions.h"
#include "platform/DialogSeam.h"
#include "platform/TextMeasure.h"
#include "reportlib/LabelPiecesFixture.h"
#include "reportlib/PdfText.h"
#include "reportlib/ReportMessages.h"
#include "reportlib/layouts/rptLabels.h"
#include "reports/ReportViewer.h"
#include "reports/frmPreview.h"

#include <gtest/gtest.h>

#include <QPointF>
#include <QRectF>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <iterator>
#include <optional>
#include <string_view>

using namespace reportlib;
using namespace labeltest;

namespace {

// pdfinfo's "Page size:" of `pdf`, in points.
QSizeF pdfPageSizeInPoints(const QString& pdf)
{
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("^([0-9.]+) x ([0-9.]+) pts")).match(pdftext::pageSize(pdf));
    return match.hasMatch() ? QSizeF(match.captured(1).toDouble(), match.captured(2).toDouble()) : QSizeF();
}

} // namespace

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
    int lines;       // the lines it prints
};

} // namespace

// Labels and envelopes composed from the party's families: a family without an address, or with
// only some of its city, state and postal code, holds and prints no lone comma, no blank after the
// name and no empty line (the bride's and the groom's families have no address), and none is named
// as too small for its address.
TEST_F(LabelPieces, aFamilyWithoutAnAddressPrintsNoCommaAndNoEmptyLine)
{
    const AddressCase cases[] = {
        {"no address", "Anders", "\u00c5ngstr\u00f6m", "", "", "", "", QStringLiteral("Mr. and Mrs. Anders \u00c5ngstr\u00f6m"), 1},
        {"city only", "Bo", "Berg", "", "Boston", "", "", QStringLiteral("Mr. and Mrs. Bo Berg Boston"), 2},
        {"state only", "Carl", "Carlsson", "", "", "MA", "", QStringLiteral("Mr. and Mrs. Carl Carlsson MA"), 2},
        {"postal code only", "Dag", "Dahl", "", "", "", "02134", QStringLiteral("Mr. and Mrs. Dag Dahl 02134"), 2},
        {"the whole address", "Eva", "Ek", "12 Elm St", "Boston", "MA", "02134",
         QStringLiteral("Mr. and Mrs. Eva Ek 12 Elm St Boston, MA 02134"), 3},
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
                  QStringLiteral("Mr. and Mrs. Dag Dahl\r\n02134"));
    }

    QTemporaryDir dir;
    // Each label's lines and the words printed inside its box.
    struct Printed {
        QString lines;
        QString onPaper;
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
                    inside << word.text;
                }
                label.onPaper = inside.join(QLatin1Char(' '));
                out.push_back(label);
            }
        }
        return out;
    };

    reportlib::ScriptedMessages asked;
    asked.answers.assign(4, platform::MsgAnswer::Yes);
    auto labels = report(sheet(12240, 15840, 720, 720, 1, 5760, 1440, 5760, 1800), false);
    ASSERT_EQ(labels->Run(), QString());
    auto envelopes = report(envelopeRow(), false);
    ASSERT_EQ(envelopes->Run(), QString());
    EXPECT_TRUE(asked.requests.empty()) << qPrintable(asked.requests.front().text);
    for (const auto& [run, file] : {std::pair(labels.get(), "labels.pdf"), std::pair(envelopes.get(), "envelopes.pdf")}) {
        SCOPED_TRACE(file);
        const std::vector<Printed> printed = read(*run, file);
        ASSERT_EQ(printed.size(), std::size(cases));
        for (size_t i = 0; i < printed.size(); ++i) {
            SCOPED_TRACE(cases[i].name);
            const Printed& label = printed[i];
            EXPECT_EQ(label.onPaper, cases[i].printed) << qPrintable(label.onPaper);
            // The name, then only the lines of the address the family has: none empty, none ending
            // in a blank or starting with the separator.
            EXPECT_EQ(label.lines.count(QLatin1Char('\n')), cases[i].lines - 1) << qPrintable(label.lines);
            for (const QString& line : label.lines.split(QLatin1Char('\n')))
                EXPECT_FALSE(line.trimmed().isEmpty() || line.endsWith(QLatin1Char(' ')) || line.startsWith(QLatin1Char(',')))
                    << qPrintable(label.lines);
        }
    }
}
