#include "PaperTestSupport.h"

#include "paper/PaperLengths.h"
#include "paper/frmPageSetup.h"
#include "platform/PaperSize.h"
#include "support/ModalMessageBoxes.h"

#include <QRegularExpression>
#include <QTabWidget>

namespace {

using namespace papertest;
using paper::Unit;

// Sheets whose labels fill their paper exactly, typed into the page setup of a sheet of Acme's.
class PageSetupExactFitTest : public PaperFixture {
protected:
    PageSetupExactFitTest()
    {
        exec(QStringLiteral("INSERT INTO LabelManufacturers (ManufacturerID, Manufacturer) VALUES (900, 'Acme')"));
    }

    // Sheet 910 on the paper of driver code `code` of "Office", in `unit`: one small label to start from.
    void addSheet(int code, Unit unit)
    {
        const auto paper = platform::PaperSize::fromCode(code);
        ASSERT_TRUE(paper.has_value());
        exec(QStringLiteral("DELETE FROM LabelDefinitions"));
        exec(QStringLiteral("INSERT INTO LabelDefinitions (LabelID, ManufacturerID, PartNumber, LabelHeight, LabelWidth, "
                            "TopMargin, LeftMargin, HPitch, VPitch, NumberAcross, NumberDown, Height, Width, PrinterName, "
                            "PaperSize, UnitsOfMeasure) VALUES (910, 900, 'FIT', 567, 567, 0, 0, 567, 567, 1, 1, :height, "
                            ":width, 'Office', :code, :unit)"),
             {{QStringLiteral(":height"), paper->height().toTwips()},
              {QStringLiteral(":width"), paper->width().toTwips()},
              {QStringLiteral(":code"), code},
              {QStringLiteral(":unit"), static_cast<int>(unit)}});
    }

    // Opens the page setup on sheet 910 at its "Label Setup" tab and runs `steps`; true when confirmed.
    bool open(const std::function<void(QDialog&)>& steps) { return openAtTab(2, 910, 2, steps); }

    testsupport::ModalMessageBoxes boxes;
};

// One twip in `unit`, and a little more, as the box takes it: 0.0176368 mm., 0.0006945 in.
QString twipMore(double value, Unit unit)
{
    const double twip = unit == Unit::Inches ? 1.0 / 1440 : 10.0 / 567;
    return QString::number(value + twip + 1e-7, 'f', 7);
}

// A4 (given in millimetres) and Letter (given in inches) filled exactly by labels typed in
// millimetres, in whole and half centimetres (typed as millimetres), and in inches: each sheet is
// taken box by box with Tab and stored by OK as typed, to the fraction of a twip. One twip more in
// a box that moves the last label (a margin, a pitch) is refused by Tab, Enter and the mouse with
// the sentence naming that box, which keeps the focus.
TEST_F(PageSetupExactFitTest, SheetsThatFillTheirPaperExactlyAreTakenAndATwipMoreIsRefused)
{
    const struct {
        const char* name;
        int code;
        Unit unit;
        double width, height; // one label, in the unit
        int across, down;
        const char* paperAcross; // the paper as the sentences show it
        const char* paperDown;
    } sheets[] = {
        {"A4, 2 x 105 mm by 2 x 148.5 mm", 9, Unit::Millimetres, 105, 148.5, 2, 2, "210 mm.", "297 mm."},
        {"A4, 4 x 52.5 mm by 3 x 99 mm", 9, Unit::Millimetres, 52.5, 99, 4, 3, "210 mm.", "297 mm."},
        // Letter measured in millimetres, as it is named (215.9 x 279.4 mm.).
        {"Letter, 2 x 107.95 mm by 2 x 139.7 mm", 1, Unit::Millimetres, 107.95, 139.7, 2, 2, "215.9 mm.", "279.4 mm."},
        {"A4, 3 x 7 cm by 10 x 2.97 cm", 9, Unit::Millimetres, 70, 29.7, 3, 10, "210 mm.", "297 mm."},
        {"A4, 2 x 10.5 cm by 6 x 4.95 cm", 9, Unit::Millimetres, 105, 49.5, 2, 6, "210 mm.", "297 mm."},
        {"Letter, 2 x 4.25 in. by 2 x 5.5 in.", 1, Unit::Inches, 4.25, 5.5, 2, 2, "8.5 in.", "11 in."},
        {"Letter, 4 x 2.125 in. by 10 x 1.1 in.", 1, Unit::Inches, 2.125, 1.1, 4, 10, "8.5 in.", "11 in."},
        {"Legal, 2 x 4.25 in. by 4 x 3.5 in.", 5, Unit::Inches, 4.25, 3.5, 2, 4, "8.5 in.", "14 in."},
    };
    const auto number = [](double value) { return QString::number(value, 'g', 10); };
    for (const auto& s : sheets) {
        SCOPED_TRACE(s.name);
        addSheet(s.code, s.unit);
        boxes.messages.clear();
        const bool confirmed = open([&](QDialog& d) {
            typeInTurn(d,
                       {{QStringLiteral("sngLabelDim(1)"), number(s.width)},
                        {QStringLiteral("sngLabelDim(0)"), number(s.height)},
                        {QStringLiteral("sngLabelDim(4)"), number(s.width)},
                        {QStringLiteral("sngLabelDim(5)"), number(s.height)},
                        {QStringLiteral("lngLabelDim(0)"), QString::number(s.across)},
                        {QStringLiteral("lngLabelDim(1)"), QString::number(s.down)}},
                       QStringLiteral("sngLabelDim(2)"));
            QTest::mouseClick(okOf(d), Qt::LeftButton);
        });
        EXPECT_TRUE(confirmed) << qPrintable(boxes.messageTexts().join(QLatin1Char('/')));
        EXPECT_TRUE(boxes.messages.empty()) << qPrintable(boxes.messageTexts().join(QLatin1Char('/')));
        const auto twips = [&](double value) {
            return (s.unit == Unit::Inches ? Length::inches(value) : Length::millimetres(value)).toTwips();
        };
        const QStringList stored = rows(QStringLiteral("SELECT LabelWidth, LabelHeight, HPitch, VPitch, NumberAcross, "
                                                       "NumberDown FROM LabelDefinitions WHERE LabelID = 910"))
                                       .value(0)
                                       .split(QLatin1Char('|'));
        ASSERT_EQ(stored.size(), 6);
        EXPECT_NEAR(stored[0].toDouble(), twips(s.width), 1e-6);
        EXPECT_NEAR(stored[1].toDouble(), twips(s.height), 1e-6);
        EXPECT_EQ(stored[4].toInt(), s.across);
        EXPECT_EQ(stored[5].toInt(), s.down);

        const struct {
            const char* box;
            const char* what;
            double value;
            bool across;
        } overs[] = {
            {"sngLabelDim(3)", "Left Margin", 0, true},
            {"sngLabelDim(4)", "Horizontal Pitch", s.width, true},
            {"sngLabelDim(2)", "Top Margin", 0, false},
            {"sngLabelDim(5)", "Vertical Pitch", s.height, false},
        };
        const QStringList before = paperRows();
        for (const auto& over : overs) {
            for (const Leave leave : {Leave::Tab, Leave::Enter, Leave::Mouse}) {
                SCOPED_TRACE(std::string(over.box) + " by " + nameOf(leave));
                QString said;
                bool keptFocus = false;
                EXPECT_FALSE(open([&](QDialog& d) {
                    std::tie(said, keptFocus) = leaveTyped(d, boxes, QLatin1String(over.box), twipMore(over.value, s.unit), leave);
                }));
                const QString tail =
                    over.across ? QStringLiteral("past the right edge of their paper (%1).  Please enter a smaller \"%2\".")
                                : QStringLiteral("past the bottom of their paper (%1).  Please enter a smaller \"%2\".");
                EXPECT_TRUE(said.startsWith(over.across ? QStringLiteral("The labels of a row reach ")
                                                        : QStringLiteral("The rows of labels reach ")))
                    << qPrintable(said);
                EXPECT_TRUE(said.endsWith(tail.arg(QLatin1String(over.across ? s.paperAcross : s.paperDown),
                                                   QLatin1String(over.what))))
                    << qPrintable(said);
                // The reach and the paper never read alike.
                const QRegularExpression figures(QStringLiteral("reach (\\S+ \\S+) .*their paper \\((\\S+ \\S+)\\)"));
                const QRegularExpressionMatch read = figures.match(said);
                EXPECT_TRUE(read.hasMatch() && read.captured(1) != read.captured(2)) << qPrintable(said);
                EXPECT_TRUE(keptFocus);
            }
        }
        EXPECT_EQ(paperRows(), before);
    }
}

// A grid typed a little past its paper is refused with its reach as typed in the unit shown and the
// paper as it is named, never rounded up through twips: two labels of 105 mm. at 105 mm. pitch on
// A4 with a left margin of 0.01, 0.05 or 0.5 mm. reach 210.01, 210.05 or 210.5 mm. (not 211 mm.)
// past 210 mm.; on Letter past 215.9 mm. (not 215.91); down the paper and in inches alike.
TEST_F(PageSetupExactFitTest, AGridPastItsPaperIsSaidAsTyped)
{
    const struct {
        int code;
        Unit unit;
        bool across;
        const char* size; // each label's width (across) or height (down), and its pitch
        const char* margin;
        const char* reach;
        const char* paper;
    } cases[] = {
        {9, Unit::Millimetres, true, "105", "0.01", "210.01 mm.", "210 mm."},
        {9, Unit::Millimetres, true, "105", "0.05", "210.05 mm.", "210 mm."},
        {9, Unit::Millimetres, true, "105", "0.5", "210.5 mm.", "210 mm."},
        // 0.01 mm. past Letter ends within the twip it is judged to.
        {1, Unit::Millimetres, true, "107.95", "0.02", "215.92 mm.", "215.9 mm."},
        {1, Unit::Millimetres, true, "107.95", "0.05", "215.95 mm.", "215.9 mm."},
        {1, Unit::Millimetres, true, "107.95", "0.5", "216.4 mm.", "215.9 mm."},
        {9, Unit::Millimetres, false, "148.5", "0.5", "297.5 mm.", "297 mm."},
        {1, Unit::Millimetres, false, "139.7", "0.05", "279.45 mm.", "279.4 mm."},
        {1, Unit::Inches, true, "4.25", "0.01", "8.51 in.", "8.5 in."},
        {1, Unit::Inches, true, "4.25", "0.5", "9 in.", "8.5 in."},
        {9, Unit::Inches, true, "4.1345", "0.01", "8.279 in.", "8.269 in."},
        {1, Unit::Inches, false, "5.5", "0.05", "11.05 in.", "11 in."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.code == 9 ? "A4 " : "Letter ") + c.size + " " + c.margin);
        addSheet(c.code, c.unit);
        const QString size = QLatin1String(c.size);
        const QString margin = c.across ? QStringLiteral("sngLabelDim(3)") : QStringLiteral("sngLabelDim(2)");
        std::pair<QString, bool> said;
        EXPECT_FALSE(open([&](QDialog& d) {
            if (c.across)
                typeInTurn(d, {{QStringLiteral("sngLabelDim(1)"), size}, {QStringLiteral("sngLabelDim(4)"), size},
                               {QStringLiteral("lngLabelDim(0)"), QStringLiteral("2")}}, margin);
            else
                typeInTurn(d, {{QStringLiteral("sngLabelDim(0)"), size}, {QStringLiteral("sngLabelDim(5)"), size},
                               {QStringLiteral("lngLabelDim(1)"), QStringLiteral("2")}}, margin);
            said = leaveTyped(d, boxes, margin, QLatin1String(c.margin), Leave::Tab);
        }));
        const QString expected =
            c.across ? QStringLiteral("The labels of a row reach %1 across, past the right edge of their paper (%2).  "
                                      "Please enter a smaller \"Left Margin\".")
                     : QStringLiteral("The rows of labels reach %1 down, past the bottom of their paper (%2).  Please "
                                      "enter a smaller \"Top Margin\".");
        EXPECT_EQ(said.first.toStdString(), expected.arg(QLatin1String(c.reach), QLatin1String(c.paper)).toStdString());
        EXPECT_TRUE(said.second);
    }
}

} // namespace
