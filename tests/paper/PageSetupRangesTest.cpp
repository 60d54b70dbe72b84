#include "PaperTestSupport.h"

#include "paper/PageSetupRules.h"
#include "paper/PaperLengths.h"
#include "paper/frmPageSetup.h"
#include "platform/TextMeasure.h"
#include "support/ModalMessageBoxes.h"

#include <QComboBox>
#include <QFont>
#include <QPointer>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabWidget>

namespace {

using namespace papertest;

// An envelope of its own size with both addresses placed by hand, a stored sheet of 3 x 10
// address labels, and a stationery page printed one per sheet: every length box is typed in.
class PageSetupRangesTest : public PaperFixture {
protected:
    PageSetupRangesTest()
    {
        exec(QStringLiteral("INSERT INTO EnvelopeSetup (EnvelopeID, PartyID, EnvelopeTypeID, PrinterName, PaperSize, "
                            "Height, Width, ContentPosition, ContentLeftMargin, ReturnAddressPosition) VALUES (60, 7, 1, 'Office', 256, "
                            "5940, 13680, 1, 1440, 1)"));
        exec(QStringLiteral("INSERT INTO LabelManufacturers (ManufacturerID, Manufacturer) VALUES (900, 'Acme')"));
        exec(QStringLiteral(
            "INSERT INTO LabelDefinitions (LabelID, ManufacturerID, PartNumber, Description, LabelHeight, LabelWidth, "
            "TopMargin, LeftMargin, HPitch, VPitch, NumberAcross, NumberDown, Height, Width, PrinterName, PaperSize) "
            "VALUES (900, 900, 'A-100', 'Address', 1440, 3780, 720, 270, 3960, 1440, 3, 10, 15840, 12240, 'Office', 1)"));
    }

    // Opens the page setup on the piece of `paperType`, runs `steps` and cancels.
    void cancelAfter(qint32 paperType, CDocument* record, const std::function<void(QDialog&)>& steps)
    {
        whenShown([steps](QDialog& d) {
            steps(d);
            cancelOf(d)->click();
        });
        frmPageSetup dialog;
        qint64 id = paperType == 1 ? 60 : paperType == 2 ? 900 : 33;
        QString description;
        EXPECT_FALSE(dialog.Setup_Paper(id, PartyId, description, paperType, record));
    }
};

// Every length box of a paper, a sheet or a page's margins takes from 0 (a size: above 0) up to 22
// inches, as shown in its unit, and says which box and which range otherwise; the refused box keeps
// the focus and nothing is stored. A margin or pitch of 22 inches is in range but runs past the
// letter paper: it is refused naming its box (the sentences are tried in PageSetupFitTest). An
// envelope's positions take what lies on it (below).
TEST_F(PageSetupRangesTest, EveryLengthBoxRefusesWhatNoPaperHolds)
{
    struct Box {
        const char* name;
        const char* what;
        bool size;     // takes no zero
        bool pastPaper; // 22 inches runs past the paper
    };
    const std::vector<Box> envelope = {
        {"sngHeight", "Height", true, false},
        {"sngWidth", "Width", true, false},
    };
    const std::vector<Box> sheet = {
        {"sngLabelDim(0)", "Label Height", true, false},      {"sngLabelDim(1)", "Label Width", true, false},
        {"sngLabelDim(2)", "Top Margin", false, true},        {"sngLabelDim(3)", "Left Margin", false, true},
        {"sngLabelDim(4)", "Horizontal Pitch", false, true}, {"sngLabelDim(5)", "Vertical Pitch", false, true},
    };
    const std::vector<Box> margins = {
        {"sngMargin(0)", "Top Margin", false, true},
        {"sngMargin(1)", "Bottom Margin", false, true},
        {"sngMargin(2)", "Left Margin", false, true},
        {"sngMargin(3)", "Right Margin", false, true},
    };
    struct Typed {
        const char* text;
        bool takenByMargin;
        bool takenBySize;
    };
    const Typed typed[] = {
        {"-1", false, false},  {"-0.001", false, false}, {"0", true, false},      {"0.001", true, true},
        {"22", true, true},    {"22.001", false, false}, {"1e9", false, false},   {"1e20", false, false},
        {"1e308", false, false},
    };
    // In millimetres the range ends where 22 inches shows: 559.
    const Typed typedInMillimetres[] = {{"559", true, true}, {"560", false, false}};

    const QStringList before = paperRows();
    const auto tryEvery = [&](QDialog& d, const std::vector<Box>& boxes, bool millimetres) {
        if (millimetres)
            control<QRadioButton>(d, QStringLiteral("optUnitsOfMeasure(1)"))->click();
        const QString unit = millimetres ? QStringLiteral("559 mm.") : QStringLiteral("22 in.");
        for (const Box& b : boxes) {
            SCOPED_TRACE(b.name);
            auto* box = control<QLineEdit>(d, QLatin1String(b.name));
            ASSERT_TRUE(box->isVisibleTo(&d) && box->isEnabled());
            const QString shown = box->text();
            const QString range = b.size ? QStringLiteral("greater than 0 and at most %1").arg(unit)
                                         : QStringLiteral("from 0 to %1").arg(unit);
            const QString refusal = QStringLiteral("Please enter a length %1 in the box \"%2\".").arg(range, QLatin1String(b.what));
            for (const Typed& t : millimetres ? std::vector<Typed>(std::begin(typedInMillimetres), std::end(typedInMillimetres))
                                              : std::vector<Typed>(std::begin(typed), std::end(typed))) {
                SCOPED_TRACE(t.text);
                const std::size_t said = dialogs.messages.size();
                typeAndLeave(d, QLatin1String(b.name), QLatin1String(t.text), QStringLiteral("cmdButton(0)"));
                const bool inRange = b.size ? t.takenBySize : t.takenByMargin;
                const bool longest = QLatin1String(t.text) == QLatin1String(millimetres ? "559" : "22");
                const bool taken = inRange && !(b.pastPaper && longest);
                EXPECT_EQ(box->hasFocus(), !taken);
                if (taken) {
                    EXPECT_EQ(dialogs.messages.size(), said);
                } else {
                    ASSERT_EQ(dialogs.messages.size(), said + 1);
                    if (inRange)
                        EXPECT_TRUE(dialogs.lastText().endsWith(QStringLiteral("Please enter a smaller \"%1\".").arg(QLatin1String(b.what))))
                            << qPrintable(dialogs.lastText());
                    else
                        EXPECT_EQ(dialogs.lastText(), refusal);
                    EXPECT_EQ(dialogs.messages.back().icon, platform::MsgIcon::Exclamation);
                }
            }
            typeAndLeave(d, QLatin1String(b.name), shown, QStringLiteral("cmdButton(0)"));
        }
    };
    for (const bool millimetres : {false, true}) {
        SCOPED_TRACE(millimetres ? "millimetres" : "inches");
        cancelAfter(1, nullptr, [&](QDialog& d) { tryEvery(d, envelope, millimetres); });
        cancelAfter(2, nullptr, [&](QDialog& d) {
            control<QTabWidget>(d, QStringLiteral("tabSetup"))->setCurrentIndex(2);
            tryEvery(d, sheet, millimetres);
        });
        CDocument record = letterPage();
        const CDocument given = record;
        cancelAfter(8, &record, [&](QDialog& d) {
            control<QTabWidget>(d, QStringLiteral("tabSetup"))->setCurrentIndex(3);
            tryEvery(d, margins, millimetres);
        });
        EXPECT_TRUE(record == given);
    }
    EXPECT_EQ(paperRows(), before);
}

// A sheet whose labels cannot lie apart on its paper is refused at OK, the box to change named and
// given the focus; nothing is written.
TEST_F(PageSetupRangesTest, OkRefusesASheetWhoseLabelsOverlapOrLeaveThePaper)
{
    struct Case {
        const char* name;
        const char* box;
        const char* text;
        const char* said;
    };
    const Case cases[] = {
        {"a label wider than the paper", "sngLabelDim(1)", "9",
         "The label is wider than its paper (8.5 in.).  Please enter a smaller \"Label Width\"."},
        {"a label taller than the paper", "sngLabelDim(0)", "12",
         "The label is taller than its paper (11 in.).  Please enter a smaller \"Label Height\"."},
        {"a horizontal pitch of 0, three across", "sngLabelDim(4)", "0",
         "With more than one label across, the \"Horizontal Pitch\" must be at least the \"Label Width\"."},
        {"a vertical pitch below the label, ten down", "sngLabelDim(5)", "0.5",
         "With more than one label down, the \"Vertical Pitch\" must be at least the \"Label Height\"."},
    };
    const QStringList before = paperRows();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool stayedOpen = false;
        bool focused = false;
        cancelAfter(2, nullptr, [&](QDialog& d) {
            control<QTabWidget>(d, QStringLiteral("tabSetup"))->setCurrentIndex(2);
            typeAndLeave(d, QLatin1String(c.box), QLatin1String(c.text), QStringLiteral("txtDescription"));
            control<QTabWidget>(d, QStringLiteral("tabSetup"))->setCurrentIndex(0);
            okOf(d)->click();
            stayedOpen = d.isVisible();
            focused = control<QLineEdit>(d, QLatin1String(c.box))->hasFocus();
        });
        EXPECT_TRUE(stayedOpen);
        EXPECT_TRUE(focused);
        EXPECT_EQ(dialogs.lastText(), QLatin1String(c.said));
    }
    EXPECT_EQ(paperRows(), before);
}

// As in the program: a box holding no number keeps the focus through the real message box the user
// answers; OK refuses while any box, focused or not, holds no number; Cancel always closes and
// writes nothing.
TEST_F(PageSetupRangesTest, ARefusedBoxKeepsTheFocusThroughARealMessageBoxAndCancelStillCloses)
{
    testsupport::ModalMessageBoxes boxes;
    const QStringList before = paperRows();
    // Where the focus is after each refusal, and whether the dialog is still open.
    QStringList seen;
    const auto see = [&seen](const QDialog& d) {
        const QWidget* focus = QApplication::focusWidget();
        seen << QStringLiteral("%1 %2").arg(focus ? focus->objectName() : QStringLiteral("none"),
                                            d.isVisible() ? QStringLiteral("open") : QStringLiteral("closed"));
    };
    whenShown([&](QDialog& d) {
        control<QTabWidget>(d, QStringLiteral("tabSetup"))->setCurrentIndex(1);
        auto* top = control<QLineEdit>(d, QStringLiteral("sngContentTopMargin"));
        // Waits until the n-th refusal has been answered and the focus has settled back in the box
        // (the focus comes back through events once the box is gone); what it finds is seen either way.
        const auto refusedAgain = [&boxes, top](qsizetype n) {
            (void)QTest::qWaitFor([&] { return boxes.messageTexts().size() >= n && top->hasFocus(); });
        };
        auto* left = control<QLineEdit>(d, QStringLiteral("sngContentLeftMargin"));
        top->setFocus();
        top->selectAll();
        QTest::keyClicks(top, QStringLiteral("abc"));
        QTest::keyClick(top, Qt::Key_Tab);
        refusedAgain(1);
        see(d);

        QTest::mouseClick(okOf(d), Qt::LeftButton);
        refusedAgain(2);
        see(d);

        // A box left holding no number, the focus elsewhere, is still refused at OK.
        top->setText(QStringLiteral("1"));
        left->setFocus();
        top->setText(QStringLiteral("xyz"));
        QTest::mouseClick(okOf(d), Qt::LeftButton);
        refusedAgain(3);
        see(d);

        QTest::mouseClick(cancelOf(d), Qt::LeftButton);
    });
    frmPageSetup dialog;
    qint64 id = 60;
    QString description;
    EXPECT_FALSE(dialog.Setup_Paper(id, PartyId, description, 1, nullptr));
    EXPECT_EQ(seen, QStringList(3, QStringLiteral("sngContentTopMargin open")));
    const QString noLength = QStringLiteral("Please enter a number in the box \"From top edge of envelope\": \"%1\" is no length.");
    EXPECT_EQ(boxes.messageTexts(), (QStringList{noLength.arg(QStringLiteral("abc")), noLength.arg(QStringLiteral("abc")),
                                                 noLength.arg(QStringLiteral("xyz"))}));
    EXPECT_EQ(paperRows(), before);
}

// A position box takes what lies on the #10 envelope as it prints (landscape: 9.5 in. wide, 4.125
// in. tall; with turned text the top runs across, the left up) with room left for the address in
// the envelope's font (Arial 8 as stored: no name, no size) and an inch along its lines, through the
// real message box the user answers, the box keeping the focus. The last length each range names
// is taken. OK refuses a position the envelope no longer holds once the text angle changed, on the
// tab and in the box to change; nothing is stored.
TEST_F(PageSetupRangesTest, APositionTakesOnlyWhatLiesOnTheEnvelope)
{
    exec(QStringLiteral("UPDATE EnvelopeSetup SET PaperSize = 20 WHERE EnvelopeID = 60"));
    testsupport::ModalMessageBoxes boxes;
    const QStringList before = paperRows();
    const QString top = QStringLiteral("From top edge of envelope");
    const QString left = QStringLiteral("From left edge of envelope");
    QFont arial;
    arial.setFamily(QStringLiteral("Arial"));
    arial.setPointSizeF(8);
    paper::AddressRoom room;
    room.line = Length::points(platform::TextMeasure::standard()->lineHeight(arial));
    CDocument upright;
    upright.PaperSize = 20;
    upright.Orientation = 2;
    upright.Width = Length::twips(13680);
    upright.Height = Length::twips(5940);
    CDocument turned = upright;
    turned.TextAngle = 90;
    using paper::EnvelopeBox;
    using paper::Unit;
    const auto said = [&](const CDocument& envelope, EnvelopeBox box, Unit unit) {
        const bool isTop = box == EnvelopeBox::ContentTop || box == EnvelopeBox::ReturnTop;
        return paper::positionRangeText(envelope, envelopeAsNamed(envelope, unit == Unit::Millimetres), box, room, unit,
                                        isTop ? top : left);
    };
    const auto end = [&](const CDocument& envelope, EnvelopeBox box, Unit unit) {
        return paper::typedText(paper::shownWithin(paper::positionLimit(envelope, box, room), unit), unit, QLocale());
    };
    struct Typed {
        const char* box;
        QString text;
        QString said; // empty when taken
    };
    const std::vector<Typed> typedUpright = {
        {"sngContentTopMargin", end(upright, EnvelopeBox::ContentTop, Unit::Inches), {}},
        {"sngContentTopMargin", QStringLiteral("4.1"), said(upright, EnvelopeBox::ContentTop, Unit::Inches)},
        {"sngContentTopMargin", QStringLiteral("4.125"), said(upright, EnvelopeBox::ContentTop, Unit::Inches)},
        {"sngContentTopMargin", QStringLiteral("5"), said(upright, EnvelopeBox::ContentTop, Unit::Inches)},
        {"sngContentTopMargin", QStringLiteral("21.99"), said(upright, EnvelopeBox::ContentTop, Unit::Inches)},
        {"sngContentLeftMargin", QStringLiteral("8.5"), {}},
        {"sngContentLeftMargin", QStringLiteral("9.03"), said(upright, EnvelopeBox::ContentLeft, Unit::Inches)},
        {"sngReturnTopMargin", QStringLiteral("4.2"), said(upright, EnvelopeBox::ReturnTop, Unit::Inches)},
        {"sngReturnLeftMargin", QStringLiteral("0"), {}},
    };
    const std::vector<Typed> inMillimetres = {
        {"sngContentTopMargin", end(upright, EnvelopeBox::ContentTop, Unit::Millimetres), {}},
        // A tenth of a millimetre past the end it names is refused: what it names is what it takes.
        {"sngContentTopMargin",
         paper::typedText(paper::shownWithin(paper::positionLimit(upright, EnvelopeBox::ContentTop, room), Unit::Millimetres) +
                              Length::millimetres(0.1),
                          Unit::Millimetres, QLocale()),
         said(upright, EnvelopeBox::ContentTop, Unit::Millimetres)},
        {"sngContentTopMargin", QStringLiteral("104"), said(upright, EnvelopeBox::ContentTop, Unit::Millimetres)},
        {"sngContentLeftMargin", QStringLiteral("215"), {}},
        {"sngContentLeftMargin", QStringLiteral("216"), said(upright, EnvelopeBox::ContentLeft, Unit::Millimetres)},
        {"sngContentLeftMargin", QStringLiteral("25"), {}},
    };
    const std::vector<Typed> typedTurned = {
        {"sngContentTopMargin", QStringLiteral("9"), {}},
        {"sngContentLeftMargin", QStringLiteral("3.2"), said(turned, EnvelopeBox::ContentLeft, Unit::Inches)},
    };
    QStringList refused;
    bool stayedOpen = false;
    QString focusAfterOk;
    int tabAfterOk = -1;
    whenShown([&](QDialog& d) {
        auto* tabs = control<QTabWidget>(d, QStringLiteral("tabSetup"));
        tabs->setCurrentIndex(1);
        control<QRadioButton>(d, QStringLiteral("optContentPosition(1)"))->click();
        control<QRadioButton>(d, QStringLiteral("optReturnAddress(1)"))->click();
        const auto typeEach = [&](const std::vector<Typed>& typed) {
            for (const Typed& t : typed) {
                SCOPED_TRACE(std::string(t.box) + " " + t.text.toStdString());
                auto* box = control<QLineEdit>(d, QLatin1String(t.box));
                const qsizetype said = boxes.messageTexts().size();
                box->setFocus();
                box->selectAll();
                QTest::keyClicks(box, t.text);
                QTest::keyClick(box, Qt::Key_Tab);
                const bool refusedHere = !t.said.isEmpty();
                EXPECT_TRUE(QTest::qWaitFor([&] {
                    return refusedHere ? boxes.messageTexts().size() > said && box->hasFocus() : !box->hasFocus();
                }));
                // As before the user's next action, the refused leave is done with.
                QCoreApplication::processEvents();
                EXPECT_EQ(boxes.messageTexts().size(), said + (refusedHere ? 1 : 0))
                    << qPrintable(boxes.messageTexts().mid(said).join(QLatin1Char('\n')));
                if (refusedHere) {
                    EXPECT_EQ(boxes.messageTexts().value(said), t.said);
                    box->setText(QStringLiteral("0"));
                }
            }
        };
        typeEach(typedUpright);
        control<QRadioButton>(d, QStringLiteral("optUnitsOfMeasure(1)"))->click();
        typeEach(inMillimetres);
        control<QRadioButton>(d, QStringLiteral("optUnitsOfMeasure(0)"))->click();
        control<QComboBox>(d, QStringLiteral("cboTextAngle"))->setCurrentIndex(1);
        typeEach(typedTurned);

        // Upright again, the 9 in. typed for turned text lies below the envelope.
        control<QComboBox>(d, QStringLiteral("cboTextAngle"))->setCurrentIndex(0);
        tabs->setCurrentIndex(0);
        const qsizetype said = boxes.messageTexts().size();
        QTest::mouseClick(okOf(d), Qt::LeftButton);
        (void)QTest::qWaitFor([&] { return boxes.messageTexts().size() > said; });
        refused = boxes.messageTexts().mid(said);
        stayedOpen = d.isVisible();
        tabAfterOk = tabs->currentIndex();
        (void)QTest::qWaitFor([&] { return QApplication::focusWidget() != nullptr; });
        focusAfterOk = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
        QTest::mouseClick(cancelOf(d), Qt::LeftButton);
    });
    frmPageSetup dialog;
    qint64 id = 60;
    QString description;
    EXPECT_FALSE(dialog.Setup_Paper(id, PartyId, description, 1, nullptr));
    EXPECT_EQ(refused, QStringList{said(upright, EnvelopeBox::ContentTop, Unit::Inches)});
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(tabAfterOk, 1);
    EXPECT_EQ(focusAfterOk, QStringLiteral("sngContentTopMargin"));
    EXPECT_EQ(paperRows(), before);
}

// In German and millimetres the delivery address's top takes exactly the range it names, in the
// locale's numbers: the end named ("9x,y") is taken and stored, a tenth of a millimetre more is
// refused with that same end.
TEST_F(PageSetupRangesTest, InGermanMillimetresTheEndNamedIsTheEndTaken)
{
    exec(QStringLiteral("UPDATE EnvelopeSetup SET PaperSize = 20 WHERE EnvelopeID = 60"));
    const QLocale before;
    const QLocale german(QLocale::German, QLocale::Germany);
    QLocale::setDefault(german);
    testsupport::ModalMessageBoxes boxes;
    QString ending;
    QString past;
    QStringList refused;
    bool taken = false;
    whenShown([&](QDialog& d) {
        control<QTabWidget>(d, QStringLiteral("tabSetup"))->setCurrentIndex(1);
        control<QRadioButton>(d, QStringLiteral("optContentPosition(1)"))->click();
        control<QRadioButton>(d, QStringLiteral("optUnitsOfMeasure(1)"))->click();
        auto* box = control<QLineEdit>(d, QStringLiteral("sngContentTopMargin"));
        const auto type = [&](const QString& text) {
            box->setFocus();
            box->selectAll();
            QTest::keyClicks(box, text);
            QTest::keyClick(box, Qt::Key_Tab);
            QCoreApplication::processEvents();
        };
        // What the refusal of a length far past the envelope names as the range's end.
        type(QStringLiteral("200"));
        (void)QTest::qWaitFor([&] { return !boxes.messageTexts().isEmpty(); });
        const QRegularExpression end(QStringLiteral("from 0 to ([0-9.,]+) mm\\."));
        const QRegularExpressionMatch found = end.match(boxes.messageTexts().value(0));
        ASSERT_TRUE(found.hasMatch()) << qPrintable(boxes.messageTexts().join(QLatin1Char('|')));
        ending = found.captured(1);
        const auto named = paper::lengthFromText(ending, paper::Unit::Millimetres, paper::Rounding::Exact, german);
        ASSERT_TRUE(named.has_value());
        past = german.toString(named->toMillimetres() + 0.1, 'f', 1);
        type(past);
        (void)QTest::qWaitFor([&] { return boxes.messageTexts().size() > 1; });
        refused = boxes.messageTexts();
        type(ending);
        QTest::mouseClick(okOf(d), Qt::LeftButton);
        taken = !d.isVisible();
        if (!taken)
            QTest::mouseClick(cancelOf(d), Qt::LeftButton);
    });
    frmPageSetup dialog;
    qint64 id = 60;
    QString description;
    dialog.Setup_Paper(id, PartyId, description, 1, nullptr);
    QLocale::setDefault(before);
    EXPECT_TRUE(ending.contains(QLatin1Char(','))) << ending.toStdString();
    ASSERT_EQ(refused.size(), 2);
    EXPECT_EQ(refused[1], refused[0]) << past.toStdString();
    EXPECT_TRUE(taken);
    const double stored = rows(QStringLiteral("SELECT ContentTopMargin FROM EnvelopeSetup WHERE EnvelopeID = 60")).value(0).toDouble();
    EXPECT_NEAR(Length::twips(stored).toMillimetres(), german.toDouble(ending), 0.03);
}

namespace {

// Real message boxes answered with Enter, the mouse button of the click that brought each one up
// let go first over the window it blocks, as a user lets go of it while the box comes up.
class ReleasedUnderTheBox : public testsupport::ModalMessageBoxes {
public:
    ReleasedUnderTheBox() { by = Answer::Enter; }
    QPointer<QWidget> pressed; // the window and the place the mouse went down
    QPoint at;

    platform::MsgAnswer message(QWidget* parent, const platform::MessageRequest& request) override
    {
        QTimer::singleShot(0, [this] {
            if (pressed)
                QTest::mouseRelease(pressed->windowHandle(), Qt::LeftButton, {}, at);
        });
        return ModalMessageBoxes::message(parent, request);
    }
};

} // namespace

// OK with a box holding no number: the refusal's message, closed with Enter, and the first click on
// Cancel then closes the dialog (the click was lost: the release of the refused click never came
// and the next release was swallowed in its place).
TEST_F(PageSetupRangesTest, TheFirstClickAfterARefusalClosedWithEnterActs)
{
    const struct {
        const char* box;
        qint32 paperType;
        int tab;
        const char* what;
    } cases[] = {{"sngContentTopMargin", 1, 1, "From top edge of envelope"}, {"sngLabelDim(0)", 2, 2, "Label Height"}};
    const QStringList before = paperRows();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        ReleasedUnderTheBox boxes;
        bool closedByTheFirstClick = false;
        whenShown([&](QDialog& d) {
            control<QTabWidget>(d, QStringLiteral("tabSetup"))->setCurrentIndex(c.tab);
            auto* box = control<QLineEdit>(d, QLatin1String(c.box));
            box->setFocus();
            box->selectAll();
            QTest::keyClicks(box, QStringLiteral("abc"));
            const auto centre = [&d](QWidget* button) { return button->mapTo(&d, button->rect().center()); };
            boxes.pressed = &d;
            boxes.at = centre(okOf(d));
            QTest::mousePress(d.windowHandle(), Qt::LeftButton, {}, boxes.at);
            EXPECT_TRUE(QTest::qWaitFor([&] { return !boxes.messages.empty() && box->hasFocus(); }));
            QTest::mouseClick(d.windowHandle(), Qt::LeftButton, {}, centre(cancelOf(d)));
            closedByTheFirstClick = QTest::qWaitFor([&d] { return !d.isVisible(); });
            if (!closedByTheFirstClick)
                cancelOf(d)->click();
        });
        frmPageSetup dialog;
        qint64 id = c.paperType == 1 ? 60 : 900;
        QString description;
        EXPECT_FALSE(dialog.Setup_Paper(id, PartyId, description, c.paperType, nullptr));
        EXPECT_TRUE(closedByTheFirstClick);
        ASSERT_EQ(boxes.messages.size(), 1u) << qPrintable(boxes.messageTexts().join(QLatin1Char('/')));
        EXPECT_TRUE(boxes.lastText().contains(QLatin1String(c.what))) << qPrintable(boxes.lastText());
    }
    EXPECT_EQ(paperRows(), before);
}

// The names of a sheet take what their columns hold and no more: a 300-character part number or
// description is cut to 255 as it is typed, and OK stores it without a word from the database.
TEST_F(PageSetupRangesTest, NamesOfASheetTakeWhatTheirColumnsHold)
{
    const QString tooLong(300, QLatin1Char('x'));
    whenShown([&](QDialog& d) {
        for (const char* name : {"txtPartNumber", "txtDescription"}) {
            auto* box = control<QLineEdit>(d, QLatin1String(name));
            box->setFocus();
            box->selectAll();
            QTest::keyClicks(box, tooLong);
        }
        okOf(d)->click();
    });
    frmPageSetup dialog;
    qint64 id = 900;
    QString description;
    EXPECT_TRUE(dialog.Setup_Paper(id, PartyId, description, 2, nullptr));
    EXPECT_TRUE(dialogs.messages.empty()) << qPrintable(dialogs.lastText());
    EXPECT_EQ(rows(QStringLiteral("SELECT length(PartNumber), length(Description) FROM LabelDefinitions WHERE LabelID = 900")),
              QStringList{QStringLiteral("255|255")});
}

} // namespace
