#include "PaperTestSupport.h"

#include "paper/PageSetupRules.h"
#include "paper/frmPageSetup.h"
#include "platform/PaperSize.h"
#include "platform/SheetGeometry.h"
#include "support/ModalMessageBoxes.h"

#include <QFont>
#include <QRadioButton>
#include <QTabWidget>

namespace {

using namespace papertest;

// A sheet of 3 x 10 labels whose grid ends on both edges of its letter paper (the last label's
// right edge at 8.5 in., the last row's bottom at 11 in.), so that a little more in any of its
// eight boxes runs the labels past the paper; a stationery page with 1 in. margins; an envelope
// whose delivery address was stored by an earlier version 21.99 in. down a 4.125 in. #10.
class PageSetupFitTest : public PaperFixture {
protected:
    PageSetupFitTest()
    {
        exec(QStringLiteral("INSERT INTO LabelManufacturers (ManufacturerID, Manufacturer) VALUES (900, 'Acme')"));
        exec(QStringLiteral(
            "INSERT INTO LabelDefinitions (LabelID, ManufacturerID, PartNumber, Description, LabelHeight, LabelWidth, "
            "TopMargin, LeftMargin, HPitch, VPitch, NumberAcross, NumberDown, Height, Width, PrinterName, PaperSize) "
            "VALUES (901, 900, 'EDGE-30', 'Edge to edge', 1440, 3780, 468, 252, 4104, 1548, 3, 10, 15840, 12240, 'Office', 1)"));
        exec(QStringLiteral("INSERT INTO EnvelopeSetup (EnvelopeID, PartyID, EnvelopeTypeID, PrinterName, PaperSize, "
                            "Orientation, Height, Width, ContentPosition, ContentTopMargin, ContentLeftMargin, "
                            "FontName, FontSize) VALUES (60, 7, 1, 'Office', 20, 2, 5940, 13680, 1, 31666, 1440, 'Arial', 12)"));
    }

    // Opens the page setup on piece `id` of `paperType` and runs `steps` in it; true when it was confirmed.
    bool open(qint32 paperType, qint64 id, CDocument* record, const std::function<void(QDialog&)>& steps)
    {
        whenShown(steps);
        frmPageSetup dialog;
        QString description;
        return dialog.Setup_Paper(id, PartyId, description, paperType, record);
    }

    // Types `text` into `box`, leaves it with Tab (or presses OK), and waits for the refusal's real
    // message box to be answered and the focus to settle: the refusal said, or none.
    QString refusalOf(QDialog& d, const QString& name, const QString& text, bool byOk, bool refused = true)
    {
        auto* box = control<QLineEdit>(d, name);
        const qsizetype said = boxes.messageTexts().size();
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, text);
        if (byOk)
            QTest::mouseClick(okOf(d), Qt::LeftButton);
        else
            QTest::keyClick(box, Qt::Key_Tab);
        if (refused)
            (void)QTest::qWaitFor([&] { return boxes.messageTexts().size() > said && box->hasFocus(); }, 2000);
        else
            QTest::qWait(50);
        QCoreApplication::processEvents();
        return boxes.messageTexts().size() > said ? boxes.messageTexts().value(said) : QString();
    }

    testsupport::ModalMessageBoxes boxes;
};

// Each of the eight boxes of a sheet, given a little more than the paper holds, is refused as it is
// left with Tab and at OK: the sentence says how far the labels reach and names the box, which
// keeps the focus with the dialog open. What the grid holds on the edge is taken; nothing is written.
TEST_F(PageSetupFitTest, ABoxThatRunsTheLabelsPastTheirPaperIsNamedAndKeepsTheFocus)
{
    const QString down = QStringLiteral("The rows of labels reach %1 in. down, past the bottom of their paper (11 in.).  "
                                        "Please enter a smaller \"%2\".");
    const QString across = QStringLiteral("The labels of a row reach %1 in. across, past the right edge of their paper "
                                          "(8.5 in.).  Please enter a smaller \"%2\".");
    const struct {
        const char* box;
        const char* over; // a little more than the paper holds
        QString said;
    } cases[] = {
        {"sngLabelDim(0)", "1.001", down.arg(QStringLiteral("11.001"), QStringLiteral("Label Height"))},
        {"sngLabelDim(1)", "2.626", across.arg(QStringLiteral("8.501"), QStringLiteral("Label Width"))},
        {"sngLabelDim(2)", "0.326", down.arg(QStringLiteral("11.001"), QStringLiteral("Top Margin"))},
        {"sngLabelDim(3)", "0.176", across.arg(QStringLiteral("8.501"), QStringLiteral("Left Margin"))},
        {"sngLabelDim(4)", "2.851", across.arg(QStringLiteral("8.502"), QStringLiteral("Horizontal Pitch"))},
        // As typed: 0.325 + 9 x 1.076 + 1 in., not 9 pitches rounded to whole twips each.
        {"sngLabelDim(5)", "1.076", down.arg(QStringLiteral("11.009"), QStringLiteral("Vertical Pitch"))},
        {"lngLabelDim(0)", "4", across.arg(QStringLiteral("11.35"), QStringLiteral("Number Across"))},
        {"lngLabelDim(1)", "11", down.arg(QStringLiteral("12.075"), QStringLiteral("Number Down"))},
        // 12 typed for millimetres while the unit is inches.
        {"sngLabelDim(2)", "12", down.arg(QStringLiteral("22.675"), QStringLiteral("Top Margin"))},
    };
    const QStringList before = paperRows();
    for (const bool byOk : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.box) + " " + c.over + (byOk ? " by OK" : " by Tab"));
            QString said;
            QString focus;
            bool stayedOpen = false;
            QString taken;
            EXPECT_FALSE(open(2, 901, nullptr, [&](QDialog& d) {
                control<QTabWidget>(d, QStringLiteral("tabSetup"))->setCurrentIndex(2);
                const QString shown = control<QLineEdit>(d, QLatin1String(c.box))->text();
                said = refusalOf(d, QLatin1String(c.box), QLatin1String(c.over), byOk);
                focus = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
                stayedOpen = d.isVisible();
                // What it held is on the edge, and taken.
                taken = refusalOf(d, QLatin1String(c.box), shown, false, false);
                cancelOf(d)->click();
            }));
            EXPECT_EQ(said, c.said);
            EXPECT_EQ(focus, QLatin1String(c.box));
            EXPECT_TRUE(stayedOpen);
            EXPECT_EQ(taken, QString());
        }
    }
    EXPECT_EQ(paperRows(), before);
}

// A sheet stored before such sheets were refused: OK names the box that puts it right, the margin
// when not even the first row (label) fits, else the count, on the sheet's tab.
TEST_F(PageSetupFitTest, OkNamesTheBoxOfAStoredSheetThatRunsPastItsPaper)
{
    const struct {
        const char* set;
        const char* box;
        const char* said;
    } cases[] = {
        {"TopMargin = 17280", "sngLabelDim(2)",
         "The rows of labels reach 22.675 in. down, past the bottom of their paper (11 in.).  Please enter a smaller \"Top Margin\"."},
        {"NumberDown = 12", "lngLabelDim(1)",
         "The rows of labels reach 13.15 in. down, past the bottom of their paper (11 in.).  Please enter a smaller \"Number Down\"."},
        {"NumberAcross = 12", "lngLabelDim(0)",
         "The labels of a row reach 34.15 in. across, past the right edge of their paper (8.5 in.).  Please enter a smaller "
         "\"Number Across\"."},
        {"LeftMargin = 12240", "sngLabelDim(3)",
         "The labels of a row reach 16.825 in. across, past the right edge of their paper (8.5 in.).  Please enter a smaller "
         "\"Left Margin\"."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.set);
        exec(QStringLiteral("UPDATE LabelDefinitions SET TopMargin = 468, LeftMargin = 252, NumberAcross = 3, NumberDown = 10, %1 "
                            "WHERE LabelID = 901")
                 .arg(QLatin1String(c.set)));
        const QStringList before = paperRows();
        QString focus;
        int tab = -1;
        EXPECT_FALSE(open(2, 901, nullptr, [&](QDialog& d) {
            const qsizetype said = boxes.messageTexts().size();
            QTest::mouseClick(okOf(d), Qt::LeftButton);
            (void)QTest::qWaitFor([&] { return boxes.messageTexts().size() > said && QApplication::focusWidget(); }, 2000);
            QCoreApplication::processEvents();
            focus = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
            tab = control<QTabWidget>(d, QStringLiteral("tabSetup"))->currentIndex();
            cancelOf(d)->click();
        }));
        EXPECT_EQ(boxes.lastText(), QLatin1String(c.said));
        EXPECT_EQ(focus, QLatin1String(c.box));
        EXPECT_EQ(tab, 2);
        EXPECT_EQ(paperRows(), before);
    }
}

// A page's margins leave room between them: the box that takes it all is named as it is left and
// at OK, keeps the focus, and the caller's page stays as it was; margins that just leave room are
// taken. A page given with no room is named at OK by its larger margin.
TEST_F(PageSetupFitTest, MarginsThatLeaveNoRoomOnThePageAreNamed)
{
    const QString tall = QStringLiteral("The top and bottom margins together (%1) leave no room on the page, which is 11 in. "
                                        "tall.  Please enter a smaller \"%2\".");
    const QString wide = QStringLiteral("The left and right margins together (%1) leave no room on the page, which is 8.5 in. "
                                        "wide.  Please enter a smaller \"%2\".");
    const struct {
        const char* box;
        const char* text;
        QString said; // empty when taken
    } cases[] = {
        {"sngMargin(0)", "12", tall.arg(QStringLiteral("13 in."), QStringLiteral("Top Margin"))},
        {"sngMargin(0)", "10", tall.arg(QStringLiteral("11 in."), QStringLiteral("Top Margin"))},
        {"sngMargin(0)", "9.999", {}},
        {"sngMargin(1)", "10", tall.arg(QStringLiteral("11 in."), QStringLiteral("Bottom Margin"))},
        {"sngMargin(2)", "7.5", wide.arg(QStringLiteral("8.5 in."), QStringLiteral("Left Margin"))},
        {"sngMargin(3)", "7.499", {}},
    };
    for (const bool byOk : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.box) + " " + c.text + (byOk ? " by OK" : " by Tab"));
            CDocument record = letterPage();
            const CDocument given = record;
            QString said;
            QString focus;
            const bool confirmed = open(8, 33, &record, [&](QDialog& d) {
                control<QTabWidget>(d, QStringLiteral("tabSetup"))->setCurrentIndex(3);
                said = refusalOf(d, QLatin1String(c.box), QLatin1String(c.text), byOk, !c.said.isEmpty());
                focus = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
                if (d.isVisible())
                    cancelOf(d)->click();
            });
            EXPECT_EQ(said, c.said);
            if (!c.said.isEmpty()) {
                EXPECT_EQ(focus, QLatin1String(c.box));
                EXPECT_FALSE(confirmed);
                EXPECT_TRUE(record == given);
            } else {
                EXPECT_EQ(confirmed, byOk);
            }
        }
    }

    CDocument stored = letterPage();
    stored.BottomMargin = Length::inches(12);
    QString focus;
    EXPECT_FALSE(open(8, 33, &stored, [&](QDialog& d) {
        QTest::mouseClick(okOf(d), Qt::LeftButton);
        (void)QTest::qWaitFor([&] { return !boxes.messages.empty() && QApplication::focusWidget(); }, 2000);
        QCoreApplication::processEvents();
        focus = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
        cancelOf(d)->click();
    }));
    EXPECT_EQ(boxes.lastText(), tall.arg(QStringLiteral("13 in."), QStringLiteral("Bottom Margin")));
    EXPECT_EQ(focus, QStringLiteral("sngMargin(1)"));
}

// A page stored with no room down (a top margin of 0, a bottom one of 12 in.): a margin of 0 gives
// no room, so the sentence never asks for a smaller one. Leaving the top box at 0, or at 5 in., is
// taken; OK, by the mouse or Enter, names the bottom margin, which can give room, and gives it the focus.
TEST_F(PageSetupFitTest, TheMarginSentenceNamesABoxThatCanGiveRoom)
{
    const QString said = QStringLiteral("The top and bottom margins together (%1) leave no room on the page, which is 11 in. "
                                        "tall.  Please enter a smaller \"Bottom Margin\".");
    for (const char* top : {"0", "5"}) {
        for (const bool byEnter : {false, true}) {
            SCOPED_TRACE(std::string(top) + (byEnter ? " by Enter" : " by the mouse"));
            CDocument page = letterPage();
            page.TopMargin = Length();
            page.BottomMargin = Length::inches(12);
            boxes.messages.clear();
            QString atLeave;
            QString focus;
            EXPECT_FALSE(open(8, 33, &page, [&](QDialog& d) {
                control<QTabWidget>(d, QStringLiteral("tabSetup"))->setCurrentIndex(3);
                atLeave = refusalOf(d, QStringLiteral("sngMargin(0)"), QLatin1String(top), false, false);
                auto* box = control<QLineEdit>(d, QStringLiteral("sngMargin(0)"));
                box->setFocus();
                if (byEnter)
                    QTest::keyClick(box, Qt::Key_Return);
                else
                    QTest::mouseClick(okOf(d), Qt::LeftButton);
                (void)QTest::qWaitFor([&] { return !boxes.messages.empty() && QApplication::focusWidget(); }, 2000);
                QCoreApplication::processEvents();
                focus = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
                cancelOf(d)->click();
            }));
            EXPECT_EQ(atLeave, QString());
            EXPECT_EQ(boxes.lastText(), said.arg(QLatin1String(*top == '0' ? "12 in." : "17 in.")));
            EXPECT_EQ(focus, QStringLiteral("sngMargin(1)"));
        }
    }
}

// A delivery address stored off the envelope is named at OK and its box given the focus; choosing
// "Auto Position (Centered)" then is taken at once, with the mouse, without a valid custom number
// first, and OK stores it. The custom box may hold a typed text that is no length as well.
TEST_F(PageSetupFitTest, AutoPositionIsTakenOverAPositionOffTheEnvelope)
{
    for (const char* typed : {"", "abc"}) {
        SCOPED_TRACE(typed);
        exec(QStringLiteral("UPDATE EnvelopeSetup SET ContentPosition = 1, ContentTopMargin = 31666 WHERE EnvelopeID = 60"));
        boxes.messages.clear();
        QString refusedAtOk;
        bool autoChosen = false;
        bool boxesOff = false;
        qsizetype saidAfterAuto = -1;
        const bool confirmed = open(1, 60, nullptr, [&](QDialog& d) {
            auto* top = control<QLineEdit>(d, QStringLiteral("sngContentTopMargin"));
            QTest::mouseClick(okOf(d), Qt::LeftButton);
            (void)QTest::qWaitFor([&] { return !boxes.messages.empty() && top->hasFocus(); }, 2000);
            QCoreApplication::processEvents();
            refusedAtOk = boxes.lastText();
            if (*typed) {
                top->selectAll();
                QTest::keyClicks(top, QLatin1String(typed));
            }
            auto* automatic = control<QRadioButton>(d, QStringLiteral("optContentPosition(0)"));
            QTest::mouseClick(automatic, Qt::LeftButton);
            QCoreApplication::processEvents();
            autoChosen = automatic->isChecked();
            boxesOff = !top->isEnabled() && !control<QLineEdit>(d, QStringLiteral("sngContentLeftMargin"))->isEnabled();
            saidAfterAuto = boxes.messages.size();
            QTest::mouseClick(okOf(d), Qt::LeftButton);
            if (d.isVisible())
                cancelOf(d)->click();
        });
        EXPECT_TRUE(refusedAtOk.startsWith(QStringLiteral("Please enter a length from 0 to ")) &&
                    refusedAtOk.contains(QStringLiteral("in the box \"From top edge of envelope\": the envelope is 4.125 in. tall")))
            << qPrintable(refusedAtOk);
        EXPECT_TRUE(autoChosen);
        EXPECT_TRUE(boxesOff);
        EXPECT_EQ(saidAfterAuto, 1);
        EXPECT_TRUE(confirmed) << qPrintable(boxes.lastText());
        EXPECT_EQ(rows(QStringLiteral("SELECT ContentPosition FROM EnvelopeSetup WHERE EnvelopeID = 60")), QStringList{QStringLiteral("0")});
    }
}

} // namespace

namespace {

using namespace papertest;

// A page typed a hundredth past its paper, or a hundredth short of it, in millimetres and inches on
// A4, A5 and Letter: the sentence says the margins' sum as typed, never the sum of the margins
// rounded each to whole twips, which read 210.26 mm. for 105 + 105.25 mm. or the page's own 215.9
// mm. for 107.95 + 107.96 mm. A sum a hundredth short of the page is taken.
TEST_F(PageSetupFitTest, MarginsPastThePageAreSaidAsTyped)
{
    using paper::Unit;
    const struct {
        const char* printer;
        int code;
        Unit unit;
        bool across;
        const char* first;
        const char* second;
        const char* sum; // empty when taken
        const char* page;
    } cases[] = {
        {"Office", 9, Unit::Millimetres, true, "105", "105.01", "210.01 mm.", "210 mm."},
        {"Office", 9, Unit::Millimetres, true, "105", "105.25", "210.25 mm.", "210 mm."},
        {"Office", 9, Unit::Millimetres, false, "100.13", "197", "297.13 mm.", "297 mm."},
        {"Office", 9, Unit::Millimetres, false, "148.5", "148.49", "", ""},
        {"Office", 9, Unit::Millimetres, true, "104.99", "105", "", ""},
        {"Studio", 11, Unit::Millimetres, true, "74", "74.01", "148.01 mm.", "148 mm."},
        {"Studio", 11, Unit::Millimetres, false, "105.5", "104.51", "210.01 mm.", "210 mm."},
        {"Office", 1, Unit::Millimetres, true, "107.95", "107.96", "215.91 mm.", "215.9 mm."},
        {"Office", 1, Unit::Millimetres, false, "139.7", "139.71", "279.41 mm.", "279.4 mm."},
        {"Office", 1, Unit::Millimetres, true, "107.94", "107.95", "", ""},
        {"Office", 1, Unit::Inches, true, "4.25", "4.26", "8.51 in.", "8.5 in."},
        {"Office", 1, Unit::Inches, false, "5.51", "5.5", "11.01 in.", "11 in."},
        {"Office", 1, Unit::Inches, true, "4.25", "4.24", "", ""},
        {"Office", 9, Unit::Inches, true, "4.13", "4.15", "8.28 in.", "8.269 in."},
        {"Studio", 11, Unit::Inches, true, "2.92", "2.92", "5.84 in.", "5.828 in."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.printer) + " " + std::to_string(c.code) + " " + c.first + " + " + c.second);
        const auto paper = platform::PaperSize::fromCode(c.code);
        ASSERT_TRUE(paper.has_value());
        CDocument page = letterPage();
        page.PrinterName = QLatin1String(c.printer);
        page.PaperSize = c.code;
        page.Width = paper->width();
        page.Height = paper->height();
        page.UnitsOfMeasure = static_cast<qint32>(c.unit);
        page.TopMargin = page.BottomMargin = page.LeftMargin = page.RightMargin = Length();
        const QString firstBox = c.across ? QStringLiteral("sngMargin(2)") : QStringLiteral("sngMargin(0)");
        const QString secondBox = c.across ? QStringLiteral("sngMargin(3)") : QStringLiteral("sngMargin(1)");
        QString said;
        QString again;
        bool confirmed = open(8, 33, &page, [&](QDialog& d) {
            control<QTabWidget>(d, QStringLiteral("tabSetup"))->setCurrentIndex(3);
            EXPECT_EQ(refusalOf(d, firstBox, QLatin1String(c.first), false, false), QString());
            said = refusalOf(d, secondBox, QLatin1String(c.second), false, *c.sum != '\0');
            if (*c.sum == '\0') {
                QTest::mouseClick(okOf(d), Qt::LeftButton);
                if (d.isVisible())
                    cancelOf(d)->click();
                return;
            }
            // OK says the same.
            const qsizetype before = boxes.messageTexts().size();
            QTest::mouseClick(okOf(d), Qt::LeftButton);
            (void)QTest::qWaitFor([&] { return boxes.messageTexts().size() > before; }, 2000);
            again = boxes.messageTexts().value(before);
            cancelOf(d)->click();
        });
        if (*c.sum == '\0') {
            EXPECT_EQ(said, QString());
            EXPECT_TRUE(confirmed);
            continue;
        }
        const QString expected =
            c.across ? QStringLiteral("The left and right margins together (%1) leave no room on the page, which is %2 wide.  "
                                      "Please enter a smaller \"Right Margin\".")
                     : QStringLiteral("The top and bottom margins together (%1) leave no room on the page, which is %2 tall.  "
                                      "Please enter a smaller \"Bottom Margin\".");
        EXPECT_EQ(said.toStdString(), expected.arg(QLatin1String(c.sum), QLatin1String(c.page)).toStdString());
        EXPECT_EQ(again.toStdString(), said.toStdString());
        EXPECT_FALSE(confirmed);
    }
}

// A sheet stored with its columns past the paper and a left margin of 1/16 in. (shown as 0.062 and
// taken back as that when left): OK pressed twice said the reach two ways and then asked for a
// smaller "Left Margin", though no left margin brings the columns back. Each OK says the same, a
// left margin changed but still past names the count, and nothing is stored.
TEST_F(PageSetupFitTest, AStoredSheetPastItsPaperIsSaidAlikeAtEachOk)
{
    exec(QStringLiteral("UPDATE LabelDefinitions SET LeftMargin = 90, NumberAcross = 12 WHERE LabelID = 901"));
    const QString said = QStringLiteral("The labels of a row reach 34.0375 in. across, past the right edge of their paper "
                                        "(8.5 in.).  Please enter a smaller \"Number Across\".");
    const QStringList before = paperRows();
    QStringList texts;
    QString shown;
    QString leftChanged;
    EXPECT_FALSE(open(2, 901, nullptr, [&](QDialog& d) {
        shown = control<QLineEdit>(d, QStringLiteral("sngLabelDim(3)"))->text();
        for (int press = 0; press < 2; ++press) {
            const qsizetype count = boxes.messageTexts().size();
            QTest::mouseClick(okOf(d), Qt::LeftButton);
            (void)QTest::qWaitFor([&] { return boxes.messageTexts().size() > count; }, 2000);
            QCoreApplication::processEvents();
            texts << boxes.messageTexts().mid(count);
        }
        control<QTabWidget>(d, QStringLiteral("tabSetup"))->setCurrentIndex(2);
        leftChanged = refusalOf(d, QStringLiteral("sngLabelDim(3)"), QStringLiteral("0.05"), false);
        cancelOf(d)->click();
    }));
    EXPECT_EQ(shown, QStringLiteral("0.0625"));
    EXPECT_EQ(texts, QStringList(2, said));
    EXPECT_EQ(leftChanged, QStringLiteral("The labels of a row reach 34.025 in. across, past the right edge of their paper "
                                          "(8.5 in.).  Please enter a smaller \"Number Across\"."));
    EXPECT_EQ(paperRows(), before);
}

// Page Setup takes a sheet exactly when every row it has prints on its paper: RTN-80's twenty rows,
// a sheet with two pitches of margin below its eight, RTN-80 given the 21st row its margin holds,
// ten rows typed in millimetres to end on Letter's foot as millimetres measure it; one row more
// than the paper holds, or those ten rows in inches, names "Number Down" and is not stored. What it
// takes, the sheet prints row for row (platform::LabelSheet::rowsOn, as the label reports place
// them on the paper as the sheet's unit measures it).
TEST_F(PageSetupFitTest, PageSetupTakesASheetWhoseRowsAllPrint)
{
    const struct {
        const char* name;
        double top, labelHeight, vPitch;
        int down;
        bool taken;
        int unit = 0;
    } cases[] = {
        {"RTN-80", 720, 720, 720, 20, true},
        {"a bottom margin of two pitches", 1440, 1440, 1440, 8, true},
        {"RTN-80 with the row its margin holds", 720, 720, 720, 21, true},
        {"RTN-80 a row past its paper", 720, 720, 720, 22, false},
        {"ten rows ending on Letter's foot in millimetres", 2, 1584, 1584, 10, true, 1},
        {"the same in inches", 2, 1584, 1584, 10, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        exec(QStringLiteral("UPDATE LabelDefinitions SET TopMargin = %1, LabelHeight = %2, VPitch = %3, NumberDown = %4, "
                            "NumberAcross = 1, LeftMargin = 252, UnitsOfMeasure = %5 WHERE LabelID = 901")
                 .arg(c.top)
                 .arg(c.labelHeight)
                 .arg(c.vPitch)
                 .arg(c.down)
                 .arg(c.unit));
        const qsizetype said = boxes.messageTexts().size();
        const bool taken = open(2, 901, nullptr, [&](QDialog& d) {
            QTest::mouseClick(okOf(d), Qt::LeftButton);
            if (!d.isVisible())
                return;
            (void)QTest::qWaitFor([&] { return boxes.messageTexts().size() > said; }, 2000);
            QCoreApplication::processEvents();
            cancelOf(d)->click();
        });
        EXPECT_EQ(taken, c.taken);
        if (!c.taken) {
            EXPECT_TRUE(boxes.lastText().endsWith(QStringLiteral("Please enter a smaller \"Number Down\"."))) << boxes.lastText().toStdString();
        }
        const platform::LabelSheet sheet{Length::twips(c.top),     Length::twips(252),      Length::twips(3780),
                                         Length::twips(c.labelHeight), Length::twips(4104), Length::twips(c.vPitch),
                                         1,                        c.down};
        const Length paper = c.unit == 1 ? platform::PaperSize::measuredInMillimetres(1, Length::twips(15840)) : Length::twips(15840);
        EXPECT_EQ(sheet.rowsOn(paper) == c.down, c.taken);
    }
}

} // namespace
