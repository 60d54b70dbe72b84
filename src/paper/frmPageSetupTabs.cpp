// The page setup dialog's controls: the unit switch, the four tabs and the buttons.
#include "paper/frmPageSetup.h"

#include "paper/CDocument.h"
#include "paper/PageSetupRules.h"
#include "paper/PaperLengths.h"
#include "platform/CDBConnection.h"
#include "platform/DialogSeam.h"

#include "platform/SaveOnLeave.h"
#include "platform/WindowKit.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

using platform::indexed;
using platform::named;

namespace {

// Fixed width shared by every length box built through lengthBox and by the two count boxes, so
// their columns line up.
constexpr int LengthBoxWidth = 80;

// setLayout hands the layout to the group box, which also becomes the parent of the layout's
// widgets.
QGroupBox* frame(QWidget* parent, const QString& caption, QLayout* content)
{
    auto* box = new QGroupBox(caption, parent);
    box->setLayout(content);
    return box;
}

} // namespace

// Builds the whole dialog at once: the units and multiple-labels row, then the four tabs, then the
// OK and Cancel row, and only then the dialog-wide connections. The flags ask for a fixed-size
// window with a title and a close button only.
frmPageSetup::frmPageSetup(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_own(std::make_unique<CDocument>()),
      m_backup(std::make_unique<CDocument>()),
      m_positions(std::make_unique<paper::EnvelopePositions>()),
      m_addressRoom(std::make_unique<paper::AddressRoom>())
{
    setObjectName(QStringLiteral("frmPageSetup"));
    setWindowTitle(tr("Page Setup"));

    // Both unit buttons end up in the same group box, where Qt makes sibling radio buttons
    // exclusive, so checking one unchecks the other.
    optInches = named<QRadioButton>(this, indexed("optUnitsOfMeasure", 0), tr("inches"));
    optMillimetres = named<QRadioButton>(this, indexed("optUnitsOfMeasure", 1), tr("millimeters"));
    auto* units = new QHBoxLayout;
    units->addWidget(optInches);
    units->addWidget(optMillimetres);
    chkMultiple = named<QCheckBox>(this, QStringLiteral("chkMultiple"), tr("Multiple Labels/Cards per page"));
    auto* top = new QHBoxLayout;
    top->addWidget(frame(this, tr("Units Of Measure"), units));
    top->addWidget(chkMultiple);
    top->addStretch();

    tabSetup = named<QTabWidget>(this, QStringLiteral("tabSetup"));
    // The order of this array is both the order in which the tabs are built and the order in which
    // they appear.
    const std::pair<QString, void (frmPageSetup::*)(QWidget&)> tabs[] = {
        {tr("PaperSetup"), &frmPageSetup::buildPaperTab},
        {tr("Address Position"), &frmPageSetup::buildAddressTab},
        {tr("Label Setup"), &frmPageSetup::buildLabelTab},
        {tr("Margins"), &frmPageSetup::buildMarginsTab},
    };
    for (const auto& [caption, build] : tabs) {
        auto* page = new QWidget(tabSetup);
        (this->*build)(*page);
        tabSetup->addTab(page, caption);
    }

    // The OK button is kept because the label tab enables and disables it from the part number.
    const platform::OkCancelRow buttons = platform::stackedDialogLayout(*this, {top, tabSetup});
    cmdOk = buttons.ok;
    cmdCancel = buttons.cancel;
    // Cancel writes nothing, so a box holding no number never keeps the dialog open.
    platform::leavesFieldsUnchecked(*cmdCancel);

    // clicked, not toggled: Qt emits clicked only for the user's own click, so checking a unit
    // button from code while filling the dialog does not call chooseUnit.
    connect(optInches, &QRadioButton::clicked, this, [this] { chooseUnit(paper::Unit::Inches); });
    connect(optMillimetres, &QRadioButton::clicked, this, [this] { chooseUnit(paper::Unit::Millimetres); });
    connect(chkMultiple, &QCheckBox::clicked, this, &frmPageSetup::switchMultiple);
}

// Hands the new box back through `box` and returns a holder that puts the box and its units label
// on one row. The label is stored at lblUnits[unitIndex], so each box needs an index of its own,
// because a second box with the same index would replace the first box's label. Indexes 0 to 13,
// 16 and 17 are taken in this file.
QWidget* frmPageSetup::lengthBox(QLineEdit*& box, const QString& name, int unitIndex, const QString& what)
{
    auto* holder = new QWidget(this);
    box = named<QLineEdit>(holder, name);
    box->setFixedWidth(LengthBoxWidth);
    // The caption without its colon, kept on the box so that a message about the box can name it,
    // as the count boxes' warning does.
    box->setProperty("what", what);
    lblUnits[static_cast<std::size_t>(unitIndex)] = named<QLabel>(holder, indexed("lblUnits", unitIndex));
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(box);
    row->addWidget(lblUnits[static_cast<std::size_t>(unitIndex)]);
    row->addStretch();
    return holder;
}

// The height and width boxes take units labels 0 and 1. The handlers are hooked only after every
// widget of the tab exists.
void frmPageSetup::buildPaperTab(QWidget& tab)
{
    cboPrinters = named<QComboBox>(&tab, QStringLiteral("cboPrinters"));
    cboPaperBins = named<QComboBox>(&tab, QStringLiteral("cboPaperBins"));
    cboEnvelopeSizes = named<QComboBox>(&tab, QStringLiteral("cboEnvelopeSizes"));
    auto* printer = platform::captionedForm();
    platform::addCaptioned(*printer, cboPrinters, tr("Printer:"));
    platform::addCaptioned(*printer, cboPaperBins, tr("Paper Bin:"));

    auto* dimensions = platform::captionedForm();
    platform::addCaptioned(*dimensions, cboEnvelopeSizes, tr("Paper Size:"));
    platform::addCaptioned(*dimensions, lengthBox(sngHeight, QStringLiteral("sngHeight"), 0, tr("Height")), tr("Height:"))
        ->setBuddy(sngHeight);
    platform::addCaptioned(*dimensions, lengthBox(sngWidth, QStringLiteral("sngWidth"), 1, tr("Width")), tr("Width:"))
        ->setBuddy(sngWidth);

    // Indexes 1 and 2 match the codes passed to chooseOrientation below, where 2 is landscape, as
    // sizeWithoutPrinter reads it.
    optPortrait = named<QRadioButton>(&tab, indexed("optOrientation", 1), tr("Portrait"));
    optLandscape = named<QRadioButton>(&tab, indexed("optOrientation", 2), tr("Landscape"));
    auto* orientation = new QVBoxLayout;
    orientation->addWidget(optPortrait);
    orientation->addWidget(optLandscape);
    orientation->addStretch();

    auto* lower = new QHBoxLayout;
    lower->addWidget(frame(&tab, tr("Paper Dimensions"), dimensions), 1);
    lower->addWidget(frame(&tab, tr("Orientation"), orientation));
    auto* layout = new QVBoxLayout(&tab);
    layout->addLayout(printer);
    layout->addLayout(lower);
    layout->addStretch();

    // Height and width reach the record on leaving the box, rounded to whole twips and required to
    // be above zero. A refused text returns false and leaves the stored length as it was. The
    // captured box pointer decides which of the two fields is written.
    for (QLineEdit* box : {sngHeight, sngWidth})
        platform::onLeave(*box, [this, box] {
            const auto typed = typedLength(*box, paper::Rounding::WholeTwips, paper::Least::AboveZero);
            if (typed)
                (box == sngHeight ? m_settings->Height : m_settings->Width) = *typed;
            return typed.has_value();
        });
    // Must run after the three combo boxes above exist, since it hooks a handler onto each of
    // them.
    buildPrinterLeaves();
    connect(optPortrait, &QRadioButton::clicked, this, [this] { chooseOrientation(1); });
    connect(optLandscape, &QRadioButton::clicked, this, [this] { chooseOrientation(2); });
}

// Names the two radio buttons from `choice` with 0 and 1, and names the boxes from `prefix`, with
// units labels at unitIndex and unitIndex + 1. It writes each new widget back through frameOf's
// pointers. For example, "Content" with index 2 gives sngContentTopMargin with label 2 and
// sngContentLeftMargin with label 3.
QGroupBox* frmPageSetup::addressFrame(QWidget& tab, const AddressFrame& frameOf)
{
    *frameOf.automatic = named<QRadioButton>(&tab, indexed(frameOf.choice, 0), frameOf.autoCaption);
    *frameOf.custom = named<QRadioButton>(&tab, indexed(frameOf.choice, 1), frameOf.customCaption);
    auto* form = platform::captionedForm();
    form->addRow(*frameOf.automatic);
    form->addRow(*frameOf.custom);
    const QString prefix = QLatin1String(frameOf.prefix);
    platform::addCaptioned(*form, lengthBox(*frameOf.topBox, QStringLiteral("sng%1TopMargin").arg(prefix), frameOf.unitIndex,
                                            tr("From top edge of envelope")),
                           tr("From top edge of envelope:"))
        ->setBuddy(*frameOf.topBox);
    platform::addCaptioned(*form, lengthBox(*frameOf.leftBox, QStringLiteral("sng%1LeftMargin").arg(prefix), frameOf.unitIndex + 1,
                                            tr("From left edge of envelope")),
                           tr("From left edge of envelope:"))
        ->setBuddy(*frameOf.leftBox);
    // Each frame holds its own pair of choices, so the two pairs choose apart.
    return frame(&tab, frameOf.caption, form);
}

void frmPageSetup::buildAddressTab(QWidget& tab)
{
    cboTextAngle = named<QComboBox>(&tab, QStringLiteral("cboTextAngle"));
    // The entries must stay numbers, since the handler below stores the current text converted to
    // int.
    cboTextAngle->addItems({QStringLiteral("0"), QStringLiteral("90")});
    auto* angle = platform::captionedForm();
    platform::addCaptioned(*angle, cboTextAngle, tr("Text Angle (Degrees):"));

    auto* frames = new QHBoxLayout;
    frames->addWidget(addressFrame(tab, {tr("Delivery Address"), &optContentAuto, &optContentCustom, "optContentPosition",
                                         tr("Auto Position (Centered)"), tr("Custom"), &sngContentTopMargin,
                                         &sngContentLeftMargin, "Content", 2}));
    frames->addWidget(addressFrame(tab, {tr("Return Address"), &optReturnAuto, &optReturnCustom, "optReturnAddress",
                                         tr("Auto Position (Top Left)"), tr("Custom Position"), &sngReturnTopMargin,
                                         &sngReturnLeftMargin, "Return", 4}));
    auto* layout = new QVBoxLayout(&tab);
    layout->addLayout(angle);
    layout->addLayout(frames);
    layout->addStretch();

    connectPositionBoxes();
    // toggled fires for the button being unchecked as well as for the one being checked, and also
    // for changes made from code, so positionsChosen can run twice for one choice.
    for (QRadioButton* choice : {optContentAuto, optContentCustom, optReturnAuto, optReturnCustom})
        connect(choice, &QRadioButton::toggled, this, &frmPageSetup::positionsChosen);
    // currentIndexChanged also fires when the dialog sets the index itself. The m_filling test
    // keeps that from writing back.
    connect(cboTextAngle, &QComboBox::currentIndexChanged, this, [this] {
        if (m_settings && !m_filling)
            m_settings->TextAngle = cboTextAngle->currentText().toInt();
    });
}

// Writes the four envelope positions into m_positions, not into the record. Each row ties a box to
// its EnvelopeBox kind, to the member it fills and to the pair of choices of its own frame, so one
// handler serves all four boxes.
void frmPageSetup::connectPositionBoxes()
{
    using paper::EnvelopeBox;
    struct Position {
        QLineEdit* box;
        EnvelopeBox which;
        Length paper::EnvelopePositions::* member;
        const QRadioButton* automatic;
        const QRadioButton* custom;
    };
    const Position positions[] = {
        {sngContentTopMargin, EnvelopeBox::ContentTop, &paper::EnvelopePositions::contentTopMargin, optContentAuto, optContentCustom},
        {sngContentLeftMargin, EnvelopeBox::ContentLeft, &paper::EnvelopePositions::contentLeftMargin, optContentAuto, optContentCustom},
        {sngReturnTopMargin, EnvelopeBox::ReturnTop, &paper::EnvelopePositions::returnTopMargin, optReturnAuto, optReturnCustom},
        {sngReturnLeftMargin, EnvelopeBox::ReturnLeft, &paper::EnvelopePositions::returnLeftMargin, optReturnAuto, optReturnCustom},
    };
    // A position takes what lies on the envelope as it now stands, with room for the address.
    for (const Position& p : positions)
        platform::onLeave(*p.box, [this, p] {
            // Choosing how the address is placed lets a position not yet right go: an automatic
            // place needs none, and OK checks a custom one again.
            const QWidget* now = QApplication::focusWidget();
            // When the box loses focus, the application's focus widget is the one taking it, so
            // this asks whether the user is moving to one of this frame's two choices.
            if (now == p.automatic || now == p.custom) {
                // Only a position that quietPosition accepts is stored; otherwise the old one
                // stays. Leaving is allowed in both cases.
                if (const auto quiet = quietPosition(*p.box, p.which))
                    (*m_positions).*p.member = *quiet;
                return true;
            }
            // Any other move checks the text in full; a refused text returns false and stores
            // nothing.
            const auto typed = typedPosition(*p.box, p.which);
            if (typed)
                (*m_positions).*p.member = *typed;
            return typed.has_value();
        });
}

QLayout* frmPageSetup::buildLabelNames(QWidget& tab)
{
    cboManufacturer = named<QComboBox>(&tab, QStringLiteral("cboManufacturer"));
    txtManufacturer = named<QLineEdit>(&tab, QStringLiteral("txtManufacturer"));
    txtManufacturer->setEnabled(false);
    cboPartNumbers = named<QComboBox>(&tab, QStringLiteral("cboPartNumbers"));
    txtPartNumber = named<QLineEdit>(&tab, QStringLiteral("txtPartNumber"));
    txtDescription = named<QLineEdit>(&tab, QStringLiteral("txtDescription"));
    // The combo box and the text box of a pair take the same place; one of them is shown.
    const auto pair = [&](QWidget* first, QWidget* second) {
        auto* holder = new QWidget(&tab);
        auto* row = new QHBoxLayout(holder);
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(first);
        row->addWidget(second);
        return holder;
    };
    auto* names = platform::captionedForm();
    platform::addCaptioned(*names, pair(cboManufacturer, txtManufacturer), tr("Manufacturer:"));
    platform::addCaptioned(*names, pair(cboPartNumbers, txtPartNumber), tr("Part Number:"));
    platform::addCaptioned(*names, txtDescription, tr("Description:"));
    return names;
}

// The first four length boxes go to the left column and the last two to the right, which then
// takes the two count boxes. The length boxes take units labels 6 to 11, and the count boxes have
// none. connectLabelDimensions hooks every slot of sngLabelDim and lngLabelDim.
QLayout* frmPageSetup::buildLabelDimensions(QWidget& tab)
{
    const QString lengthCaptions[] = {tr("Label Height:"), tr("Label Width:"), tr("Top Margin:"),
                                      tr("Left Margin:"), tr("Horizontal Pitch:"), tr("Vertical Pitch:")};
    const QString countCaptions[] = {tr("Number Across:"), tr("Number Down:")};
    auto* left = platform::captionedForm();
    auto* right = platform::captionedForm();
    for (int i = 0; i < 6; ++i) {
        // chopped(1) drops the caption's last character, its colon: "Label Height:" gives "Label
        // Height".
        const QString what = lengthCaptions[i].chopped(1);
        platform::addCaptioned(i < 4 ? *left : *right,
                               lengthBox(sngLabelDim[static_cast<std::size_t>(i)], indexed("sngLabelDim", i), 6 + i, what),
                               lengthCaptions[i])
            ->setBuddy(sngLabelDim[static_cast<std::size_t>(i)]);
    }
    for (int i = 0; i < 2; ++i) {
        QLineEdit*& box = lngLabelDim[static_cast<std::size_t>(i)];
        box = named<QLineEdit>(&tab, indexed("lngLabelDim", i));
        box->setFixedWidth(LengthBoxWidth);
        box->setProperty("what", countCaptions[i].chopped(1));
        platform::addCaptioned(*right, box, countCaptions[i]);
    }
    auto* grid = new QHBoxLayout;
    grid->addLayout(left);
    grid->addLayout(right);
    return grid;
}

// The fields are built first, since connectLabelDimensions and the connections below hook onto
// them.
void frmPageSetup::buildLabelTab(QWidget& tab)
{
    QLayout* names = buildLabelNames(tab);
    QLayout* grid = buildLabelDimensions(tab);
    cmdLabelDimensions = named<QPushButton>(&tab, QStringLiteral("cmdLabelDimensions"),
                                            tr("Show me what these dimensions mean"));
    auto* layout = new QVBoxLayout(&tab);
    layout->addLayout(names);
    layout->addLayout(grid);
    layout->addWidget(cmdLabelDimensions, 0, Qt::AlignLeft);
    layout->addStretch();

    connectLabelDimensions();
    buildLabelChoices();
    connect(txtPartNumber, &QLineEdit::textChanged, this, &frmPageSetup::partNumberEdited);
    // OK is enabled only while the part number holds something besides spaces: "  " trims to empty
    // and disables it. Changes made while filling leave the button alone.
    connect(cboPartNumbers, &QComboBox::editTextChanged, this, [this](const QString& text) {
        if (!m_filling)
            cmdOk->setEnabled(!text.trimmed().isEmpty());
    });
    // The description reaches the record on each change of text, not on leaving the box.
    connect(txtDescription, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (m_settings && !m_filling)
            m_settings->Description = text;
    });
}

// Each handler tries the new value on a copy of the record and stores it only if gridStaysOnPaper
// accepts that copy, with the way given for that box.
void frmPageSetup::connectLabelDimensions()
{
    // The sheet's lengths keep what was typed to the fraction of a twip; a box left as it was shown
    // keeps the stored length, which its figure may only approach in millimetres.
    for (std::size_t i = 0; i < sngLabelDim.size(); ++i)
        platform::onLeave(*sngLabelDim[i], [this, i, member = labelDimOf(i)] {
            // A box whose text still matches what was shown keeps the stored length exactly. Any
            // other text is read without rounding, against the box's own least value.
            const auto typed = showsStored(*sngLabelDim[i])
                                   ? std::optional<Length>(m_settings->*member)
                                   : typedLength(*sngLabelDim[i], paper::Rounding::Exact, leastOfLabelDim(i));
            if (!typed)
                return false;
            CDocument changed = *m_settings;
            changed.*member = *typed;
            // Only a value that differs from the stored one is tried against the paper, so leaving
            // a box as it was shown never fails here, even when the grid already overruns the
            // paper.
            if (*typed != m_settings->*member && !gridStaysOnPaper(changed, wayOfLabelDim(i), *sngLabelDim[i]))
                return false;
            m_settings->*member = *typed;
            // What the box holds now is what is stored.
            sngLabelDim[i]->setProperty("shown", sngLabelDim[i]->text());
            return true;
        });
    qint32 CDocument::* const counts[] = {&CDocument::NumberAcross, &CDocument::NumberDown};
    for (std::size_t i = 0; i < lngLabelDim.size(); ++i)
        platform::onLeave(*lngLabelDim[i], [this, i, member = counts[i]] {
            QLineEdit& box = *lngLabelDim[i];
            const auto count = paper::countFromText(box.text());
            // A count must parse as a number from 1 to 100. For example, 0 or 101 brings the
            // warning naming the box by its caption, and nothing is stored.
            if (!count || *count < 1 || *count > 100) {
                platform::msgBox(this,
                                 tr("Please enter a whole number from 1 to 100 in the box \"%1\".").arg(box.property("what").toString()),
                                 platform::MsgButtons::Ok, platform::MsgIcon::Exclamation);
                return false;
            }
            CDocument changed = *m_settings;
            changed.*member = *count;
            if (*count != m_settings->*member && !gridStaysOnPaper(changed, wayOfCount(i), box))
                return false;
            m_settings->*member = *count;
            return true;
        });
}

// Margins take units labels 12, 13, 16 and 17. marginEdited hears every text change, including
// changes made from code, and marginLeft decides on leaving.
void frmPageSetup::buildMarginsTab(QWidget& tab)
{
    const QString captions[] = {tr("Top Margin:"), tr("Bottom Margin:"), tr("Left Margin:"), tr("Right Margin:")};
    const int unitIndexes[] = {12, 13, 16, 17};
    auto* form = platform::captionedForm();
    for (int i = 0; i < 4; ++i) {
        QLineEdit*& box = sngMargin[static_cast<std::size_t>(i)];
        platform::addCaptioned(*form, lengthBox(box, indexed("sngMargin", i), unitIndexes[i], captions[i].chopped(1)),
                               captions[i])
            ->setBuddy(box);
        connect(box, &QLineEdit::textChanged, this, [this, i] { marginEdited(i); });
        platform::onLeave(*box, [this, i] { return marginLeft(i); });
    }
    auto* layout = new QVBoxLayout(&tab);
    layout->addLayout(form);
    layout->addStretch();
}
