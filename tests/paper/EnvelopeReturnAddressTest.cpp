#include "PaperTestSupport.h"

#include "paper/PageSetupRules.h"
#include "paper/frmPageSetup.h"
#include "support/ModalMessageBoxes.h"

#include <QApplication>
#include <QRadioButton>
#include <QTabWidget>

namespace {

using namespace papertest;
using paper::EnvelopeBox;
using paper::Unit;

// Envelope piece 60, a #10 as it prints (9.5 x 4.125 in.), in Arial 8, with a return address of three
// lines placed by hand.
class EnvelopeReturnAddressTest : public PaperFixture {
protected:
    EnvelopeReturnAddressTest()
    {
        exec(QStringLiteral("INSERT INTO EnvelopeSetup (EnvelopeID, PartyID, EnvelopeTypeID, PrinterName, PaperSize, "
                            "Orientation, Height, Width, ContentPosition, ReturnAddressPosition, ReturnTopMargin, "
                            "ReturnLeftMargin, ReturnAddress, FontName, FontSize) VALUES (60, 7, 1, 'Office', 20, 2, 5940, "
                            "13680, 1, 1, 360, 360, :sender, 'Arial', 8)"),
             {{QStringLiteral(":sender"), Sender}});
        envelope.PaperSize = 20;
        envelope.Orientation = 2;
        envelope.Width = Length::twips(13680);
        envelope.Height = Length::twips(5940);
        paper::AddressFont font;
        font.returnAddress = Sender;
        room = frmPageSetup::addressRoomOf(font);
    }

    // Opens the page setup on the envelope at its "Address Position" tab and runs `steps`; true when confirmed.
    bool open(const std::function<void(QDialog&)>& steps) { return openAtTab(1, 60, 1, steps); }

    QString rangeOf(EnvelopeBox box) const
    {
        const bool top = box == EnvelopeBox::ContentTop || box == EnvelopeBox::ReturnTop;
        return paper::positionRangeText(envelope, envelope, box, room, Unit::Inches,
                                        top ? QStringLiteral("From top edge of envelope") : QStringLiteral("From left edge of envelope"));
    }
    QString endOf(EnvelopeBox box) const
    {
        return paper::lengthText(paper::shownWithin(paper::positionLimit(envelope, box, room), Unit::Inches), Unit::Inches);
    }

    static inline const QString Sender = QStringLiteral("Bo Ray\r\n1 Main St\r\nSpringfield, IL 62701");
    CDocument envelope;
    paper::AddressRoom room;
    testsupport::ModalMessageBoxes boxes;
};

// The return address's range leaves room for its three lines above the bottom edge and for its
// longest line (in the box it prints in) before the right edge: 3.869 in. down and 8.5 in. along,
// which printed it off every #10, are refused by Tab, Enter and the mouse, naming its lines; the
// last length of each range is taken, and OK stores it.
TEST_F(EnvelopeReturnAddressTest, TheReturnAddressRangeLeavesRoomForItsLines)
{
    EXPECT_TRUE(rangeOf(EnvelopeBox::ReturnTop).contains(QStringLiteral(", and the 3 lines of the return address need ")))
        << qPrintable(rangeOf(EnvelopeBox::ReturnTop));
    const struct {
        const char* box;
        EnvelopeBox which;
        const char* typed;
    } refused[] = {
        {"sngReturnTopMargin", EnvelopeBox::ReturnTop, "3.869"},
        {"sngReturnLeftMargin", EnvelopeBox::ReturnLeft, "8.5"},
    };
    for (const auto& r : refused) {
        for (const Leave leave : {Leave::Tab, Leave::Enter, Leave::Mouse}) {
            SCOPED_TRACE(std::string(r.box) + " " + nameOf(leave));
            std::pair<QString, bool> said;
            EXPECT_FALSE(open([&](QDialog& d) { said = leaveTyped(d, boxes, QLatin1String(r.box), QLatin1String(r.typed), leave); }));
            EXPECT_EQ(said.first, rangeOf(r.which));
            EXPECT_TRUE(said.second);
        }
    }
    const QString top = endOf(EnvelopeBox::ReturnTop);
    const QString left = endOf(EnvelopeBox::ReturnLeft);
    EXPECT_LT(top.toDouble(), 3.869);
    EXPECT_LT(left.toDouble(), 8.5);
    const bool confirmed = open([&](QDialog& d) {
        typeInTurn(d, {{QStringLiteral("sngReturnTopMargin"), top}, {QStringLiteral("sngReturnLeftMargin"), left}},
                   QStringLiteral("cboTextAngle"));
        QTest::mouseClick(okOf(d), Qt::LeftButton);
    });
    EXPECT_TRUE(confirmed) << qPrintable(boxes.messageTexts().join(QLatin1Char('/')));
    EXPECT_EQ(rows(QStringLiteral("SELECT ReturnTopMargin, ReturnLeftMargin FROM EnvelopeSetup WHERE EnvelopeID = 60")),
              QStringList{QStringLiteral("%1|%2")
                              .arg(Length::inches(top.toDouble()).wholeTwips())
                              .arg(Length::inches(left.toDouble()).wholeTwips())});
}

// A delivery address placed by hand over the return address is said at OK, by the mouse and by
// Enter, its top box given the focus; nothing is stored. The envelope holds no address yet, so a
// line an inch long stands for it. Placed clear of the return address's three lines, by hand or
// placed automatically, OK stores the positions.
TEST_F(EnvelopeReturnAddressTest, ADeliveryAddressOverTheReturnAddressIsSaid)
{
    const QString said =
        QStringLiteral("The delivery address is placed over or too close to the return address.  Please place the two "
                       "addresses at least a line apart.");
    const QStringList before = paperRows();
    for (const Leave leave : {Leave::Enter, Leave::Mouse}) {
        SCOPED_TRACE(nameOf(leave));
        std::pair<QString, bool> refusal;
        EXPECT_FALSE(open([&](QDialog& d) {
            typeInTurn(d, {{QStringLiteral("sngContentTopMargin"), QStringLiteral("0.5")}}, QStringLiteral("sngContentLeftMargin"));
            refusal = leaveTyped(d, boxes, QStringLiteral("sngContentLeftMargin"), QStringLiteral("0.5"), leave);
            if (refusal.first.isEmpty())
                return;
            refusal.second = QApplication::focusWidget() &&
                             QApplication::focusWidget()->objectName() == QLatin1String("sngContentTopMargin");
        }));
        EXPECT_EQ(refusal.first, said);
        EXPECT_TRUE(refusal.second);
    }
    EXPECT_EQ(paperRows(), before);
    const struct {
        const char* name;
        bool returnAutomatic;
        const char* top;
        bool taken;
    } placed[] = {{"below the return address's three lines", false, "1", true},
                  {"below the three lines of the return address placed automatically", true, "1", true},
                  {"over the return address placed automatically", true, "0.5", false}};
    for (const auto& c : placed) {
        SCOPED_TRACE(c.name);
        boxes.messages.clear();
        EXPECT_EQ(open([&](QDialog& d) {
            if (c.returnAutomatic)
                QTest::mouseClick(control<QRadioButton>(d, QStringLiteral("optReturnAddress(0)")), Qt::LeftButton);
            typeInTurn(d,
                       {{QStringLiteral("sngContentTopMargin"), QLatin1String(c.top)},
                        {QStringLiteral("sngContentLeftMargin"), QStringLiteral("0.5")}},
                       QStringLiteral("cboTextAngle"));
            QTest::mouseClick(okOf(d), Qt::LeftButton);
        }), c.taken) << qPrintable(boxes.messageTexts().join(QLatin1Char('/')));
        EXPECT_EQ(boxes.messageTexts(), c.taken ? QStringList() : QStringList{said});
    }
}

// Every value a position box refuses, below the edge, past any paper or past what the envelope
// holds, is refused with the one range the envelope leaves, by Tab, Enter and the mouse.
TEST_F(EnvelopeReturnAddressTest, EveryRefusedPositionNamesTheOneRange)
{
    const struct {
        const char* box;
        EnvelopeBox which;
    } positions[] = {
        {"sngContentTopMargin", EnvelopeBox::ContentTop},
        {"sngContentLeftMargin", EnvelopeBox::ContentLeft},
        {"sngReturnTopMargin", EnvelopeBox::ReturnTop},
        {"sngReturnLeftMargin", EnvelopeBox::ReturnLeft},
    };
    const QStringList before = paperRows();
    for (const auto& p : positions) {
        for (const char* typed : {"-1", "1e9", "12", "-0.001"}) {
            for (const Leave leave : {Leave::Tab, Leave::Enter, Leave::Mouse}) {
                SCOPED_TRACE(std::string(p.box) + " " + typed + " " + nameOf(leave));
                std::pair<QString, bool> said;
                EXPECT_FALSE(open([&](QDialog& d) { said = leaveTyped(d, boxes, QLatin1String(p.box), QLatin1String(typed), leave); }));
                EXPECT_EQ(said.first, rangeOf(p.which));
                EXPECT_TRUE(said.second);
            }
        }
    }
    EXPECT_EQ(paperRows(), before);
}

} // namespace
