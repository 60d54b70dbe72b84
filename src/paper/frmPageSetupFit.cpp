// What the page setup holds must fit its paper: a sheet's labels, a page's margins, an envelope's
// addresses. A box that breaks the fit is refused as it is left; OK checks the whole.
#include "paper/frmPageSetup.h"

#include "paper/CDocument.h"
#include "paper/PageSetupRules.h"
#include "paper/PaperLengths.h"
#include "platform/DialogSeam.h"
#include "platform/PaperSize.h"
#include "platform/PrintedSizes.h"
#include "platform/SheetGeometry.h"
#include "platform/TextMeasure.h"
#include "platform/TextValues.h"

#include <QApplication>
#include <QFont>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <algorithm>
#include <limits>
#include <tuple>
#include <utility>
#include <vector>

using paper::PaperKind;

namespace {

platform::LabelSheet sheetOf(const CDocument& s)
{
    return {s.TopMargin, s.LeftMargin, s.LabelWidth, s.LabelHeight, s.HPitch, s.VPitch, s.NumberAcross, s.NumberDown};
}

// The sheet's lengths as the figures typed for them in `unit`.
platform::LabelSheet typedSheet(const CDocument& s, paper::Unit unit)
{
    const auto typed = [unit](Length length) { return paper::asTyped(length, unit); };
    return {typed(s.TopMargin), typed(s.LeftMargin), typed(s.LabelWidth), typed(s.LabelHeight),
            typed(s.HPitch),    typed(s.VPitch),     s.NumberAcross,      s.NumberDown};
}

// The paper of the sheet (its width, then its height) as the sheet's unit measures it.
std::pair<Length, Length> paperAsSheetMeasures(const CDocument& s)
{
    if (paper::unitOf(s.UnitsOfMeasure) != paper::Unit::Millimetres)
        return {s.Width, s.Height};
    using platform::PaperSize;
    return {PaperSize::measuredInMillimetres(s.PaperSize, s.Width), PaperSize::measuredInMillimetres(s.PaperSize, s.Height)};
}


// The paper the sheet's labels are judged against. A paper of no size (a new sheet whose printer
// gave none) is not judged against: only the sheet's own rules hold.
std::pair<Length, Length> judgedPaper(const CDocument& s)
{
    const auto [width, height] = paperAsSheetMeasures(s);
    if (width > Length() && height > Length())
        return {width, height};
    const Length unbounded = Length::twips(std::numeric_limits<double>::infinity());
    return {unbounded, unbounded};
}

platform::SheetFault faultOf(const CDocument& s)
{
    const auto [width, height] = judgedPaper(s);
    return sheetOf(s).faultOn(width, height);
}

} // namespace

CDocument frmPageSetup::pageAsNamed(const CDocument& page)
{
    CDocument shown = page;
    std::tie(shown.Width, shown.Height) = paperAsSheetMeasures(page);
    return shown;
}

platform::SheetWay frmPageSetup::wayOfLabelDim(std::size_t index)
{
    // Label Height, Label Width, Top Margin, Left Margin, Horizontal Pitch, Vertical Pitch.
    constexpr bool down[] = {true, false, true, false, false, true};
    return down[index] ? platform::SheetWay::Down : platform::SheetWay::Across;
}

platform::SheetWay frmPageSetup::wayOfCount(std::size_t index)
{
    return index == 0 ? platform::SheetWay::Across : platform::SheetWay::Down;
}

QString frmPageSetup::gridPastPaperText(const CDocument& sheet, platform::SheetWay way, const QString& what) const
{
    // Where the labels reach, summed from the lengths as typed in the unit shown, past the paper as
    // it is named. Where those figures would not read as past (lengths stored in whole twips that
    // were typed finer), the reach as printed, each length in whole twips, or as judged.
    const auto [paperWidth, paperHeight] = paperAsSheetMeasures(sheet);
    const Length width = platform::asJudged(paperWidth);
    const Length height = platform::asJudged(paperHeight);
    const Length paperEnd = way == platform::SheetWay::Down ? height : width;
    const Length typed = typedSheet(sheet, unit()).reach(way);
    const Length printed = sheetOf(sheet).inWholeTwips().reach(way);
    const Length reach = paper::asTyped(typed, unit()) > paper::asTyped(paperEnd, unit())
                             ? typed
                             : (printed > paperEnd ? printed : platform::asJudged(sheetOf(sheet).reach(way)));
    if (way == platform::SheetWay::Down) {
        const auto [past, edge] = paper::pastEdgeTexts(reach, height, unit());
        return tr("The rows of labels reach %1 down, past the bottom of their paper (%2).  Please enter a smaller \"%3\".")
            .arg(past, edge, what);
    }
    const auto [past, edge] = paper::pastEdgeTexts(reach, width, unit());
    return tr("The labels of a row reach %1 across, past the right edge of their paper (%2).  Please enter a smaller \"%3\".")
        .arg(past, edge, what);
}

Length CDocument::* frmPageSetup::labelDimOf(std::size_t index)
{
    Length CDocument::* const lengths[] = {&CDocument::LabelHeight, &CDocument::LabelWidth, &CDocument::TopMargin,
                                           &CDocument::LeftMargin,  &CDocument::HPitch,     &CDocument::VPitch};
    return lengths[index];
}

QLineEdit* frmPageSetup::mendingBox(const CDocument& sheet, platform::SheetWay way, QLineEdit& changed) const
{
    // The box at the least it takes where that keeps the labels apart: a twip of label, no margin,
    // a pitch of one label, one label.
    CDocument least = sheet;
    const bool down = way == platform::SheetWay::Down;
    const auto dim = std::find(sngLabelDim.begin(), sngLabelDim.end(), &changed);
    const auto count = std::find(lngLabelDim.begin(), lngLabelDim.end(), &changed);
    if (dim != sngLabelDim.end()) {
        const auto index = static_cast<std::size_t>(dim - sngLabelDim.begin());
        Length& length = least.*labelDimOf(index);
        if (index < 2)
            length = Length::twips(1);
        else if (index < 4)
            length = Length();
        else
            length = down ? least.LabelHeight : least.LabelWidth;
    } else if (count != lngLabelDim.end()) {
        (down ? least.NumberDown : least.NumberAcross) = 1;
    }
    const auto [width, height] = judgedPaper(least);
    const std::vector<platform::SheetFault> faults = sheetOf(least).faultsOn(width, height);
    const bool mends = (dim != sngLabelDim.end() || count != lngLabelDim.end()) &&
                       std::none_of(faults.begin(), faults.end(),
                                    [way](platform::SheetFault fault) { return platform::runsOffPaper(fault, way); });
    if (mends)
        return &changed;
    const platform::SheetFault fault = faultOf(sheet);
    const bool firstPast = fault == platform::SheetFault::FirstRowPastPaper || fault == platform::SheetFault::FirstColumnPastPaper;
    if (firstPast)
        return down ? sngLabelDim[2] : sngLabelDim[3];
    return down ? lngLabelDim[1] : lngLabelDim[0];
}

bool frmPageSetup::gridStaysOnPaper(const CDocument& changed, platform::SheetWay way, QLineEdit& box)
{
    // A sheet broken another way (a pitch below its label) is said by OK, which names that box.
    if (!platform::runsOffPaper(faultOf(changed), way))
        return true;
    const QLineEdit* named = mendingBox(changed, way, box);
    platform::msgBox(this, gridPastPaperText(changed, way, named->property("what").toString()), platform::MsgButtons::Ok,
                     platform::MsgIcon::Exclamation);
    return false;
}

bool frmPageSetup::sheetFits()
{
    const bool sheet = m_kind == PaperKind::LabelSheet || (m_kind == PaperKind::Stationery && m_settings->MultiplePerPage);
    if (!sheet)
        return true;
    const CDocument& s = *m_settings;
    const auto [width, height] = paperAsSheetMeasures(s);
    const QString paperWidth = paper::typedText(width, unit()) + QLatin1Char(' ') + paper::unitCaption(unit());
    const QString paperHeight = paper::typedText(height, unit()) + QLatin1Char(' ') + paper::unitCaption(unit());
    QString text;
    QLineEdit* box = nullptr;
    // A grid past its paper names the margin when not even the first row (column) fits, else the count.
    const auto pastPaper = [&](platform::SheetWay way, QLineEdit* named) {
        box = named;
        text = gridPastPaperText(s, way, named->property("what").toString());
    };
    switch (faultOf(s)) {
    case platform::SheetFault::None:
        return true;
    case platform::SheetFault::LengthOutOfRange:
        text = tr("A length of the label sheet is out of range.  Please enter each length again.");
        box = sngLabelDim[0];
        break;
    case platform::SheetFault::LabelWiderThanPaper:
        text = tr("The label is wider than its paper (%1).  Please enter a smaller \"Label Width\".").arg(paperWidth);
        box = sngLabelDim[1];
        break;
    case platform::SheetFault::LabelTallerThanPaper:
        text = tr("The label is taller than its paper (%1).  Please enter a smaller \"Label Height\".").arg(paperHeight);
        box = sngLabelDim[0];
        break;
    case platform::SheetFault::AcrossPitchBelowLabel:
        text = tr("With more than one label across, the \"Horizontal Pitch\" must be at least the \"Label Width\".");
        box = sngLabelDim[4];
        break;
    case platform::SheetFault::DownPitchBelowLabel:
        text = tr("With more than one label down, the \"Vertical Pitch\" must be at least the \"Label Height\".");
        box = sngLabelDim[5];
        break;
    case platform::SheetFault::FirstRowPastPaper:
        pastPaper(platform::SheetWay::Down, sngLabelDim[2]);
        break;
    case platform::SheetFault::RowsPastPaper:
        pastPaper(platform::SheetWay::Down, lngLabelDim[1]);
        break;
    case platform::SheetFault::FirstColumnPastPaper:
        pastPaper(platform::SheetWay::Across, sngLabelDim[3]);
        break;
    case platform::SheetFault::ColumnsPastPaper:
        pastPaper(platform::SheetWay::Across, lngLabelDim[0]);
        break;
    }
    platform::msgBox(this, text, platform::MsgButtons::Ok, platform::MsgIcon::Exclamation);
    tabSetup->setCurrentIndex(LabelTab);
    box->setFocus(Qt::OtherFocusReason);
    return false;
}

Length CDocument::* frmPageSetup::marginOf(int index)
{
    Length CDocument::* const margins[] = {&CDocument::TopMargin, &CDocument::BottomMargin, &CDocument::LeftMargin,
                                           &CDocument::RightMargin};
    return margins[index];
}

CDocument frmPageSetup::typedMargins(const CDocument& page) const
{
    CDocument typed = pageAsNamed(page);
    for (int i = 0; i < static_cast<int>(sngMargin.size()); ++i)
        if (const auto length = paper::lengthFromText(sngMargin[static_cast<std::size_t>(i)]->text(), unit(),
                                                      paper::Rounding::Exact))
            typed.*marginOf(i) = *length;
    return typed;
}

bool frmPageSetup::marginLeft(int index)
{
    QLineEdit& box = *sngMargin[static_cast<std::size_t>(index)];
    if (!typedLength(box, paper::Rounding::WholeTwips, paper::Least::Zero))
        return false;
    // Each change kept what leaves room; a margin that leaves none is still in the box.
    const CDocument typed = typedMargins(*m_settings);
    const auto which = static_cast<paper::MarginBox>(index);
    if (paper::marginWithoutRoom(typed, which) != which)
        return true;
    platform::msgBox(this, paper::marginRoomText(typed, which, unit(), box.property("what").toString()),
                     platform::MsgButtons::Ok, platform::MsgIcon::Exclamation);
    return false;
}

bool frmPageSetup::marginsFit()
{
    if (m_kind != PaperKind::Stationery || m_settings->MultiplePerPage)
        return true;
    const CDocument typed = typedMargins(*m_settings);
    const auto off = paper::marginWithoutRoom(typed);
    if (!off)
        return true;
    QLineEdit* box = sngMargin[static_cast<std::size_t>(*off)];
    platform::msgBox(this, paper::marginRoomText(typed, *off, unit(), box->property("what").toString()),
                     platform::MsgButtons::Ok, platform::MsgIcon::Exclamation);
    tabSetup->setCurrentIndex(MarginsTab);
    box->setFocus(Qt::OtherFocusReason);
    return false;
}

paper::AddressRoom frmPageSetup::addressRoomOf(const paper::AddressFont& font)
{
    // As the label report sets its font, measures a line and sizes the return address's box.
    QFont made;
    made.setFamily(font.name);
    made.setPointSizeF(font.points);
    made.setBold(font.bold);
    made.setItalic(font.italic);
    const auto& measure = platform::TextMeasure::standard();
    paper::AddressRoom room;
    room.line = Length::points(measure->lineHeight(made));
    const QString sender = text::printedLines(font.returnAddress.trimmed());
    if (!sender.isEmpty()) {
        room.returnLines = static_cast<int>(sender.count(QLatin1Char('\n'))) + 1;
        room.returnWidth = measure->textWidth(sender, made).inWholeTwips() + platform::AddressBoxSlack;
        room.returnDepth = measure->textHeight(sender, made, platform::LongestPaperLength, false);
    }
    // Each delivery address as the report measures it: its longest line and its count of lines.
    room.deliveries.reserve(static_cast<std::size_t>(font.deliveryAddresses.size()));
    for (const QString& address : font.deliveryAddresses) {
        room.deliveries.push_back({measure->textWidth(address, made), static_cast<int>(address.count(QLatin1Char('\n'))) + 1,
                                   measure->textHeight(address, made, platform::LongestPaperLength, false)});
        room.deliveryNames << address.section(QLatin1Char('\n'), 0, 0).trimmed();
        // Placed low, it may print as small as the smallest size: a smaller size needs less room.
        QFont smallest = made;
        smallest.setPointSizeF(std::min(font.points, platform::SmallestPrintedPoints));
        room.fittedRoom = std::max(room.fittedRoom, platform::placedDeliveryRoom(
                                                        Length::points(measure->lineHeight(smallest)),
                                                        measure->textHeight(address, smallest, platform::LongestPaperLength, false)));
    }
    return room;
}

const paper::AddressRoom& frmPageSetup::addressRoom() const { return *m_addressRoom; }

std::optional<Length> frmPageSetup::quietPosition(const QLineEdit& box, paper::EnvelopeBox which) const
{
    const auto typed = paper::lengthFromText(box.text(), unit(), paper::Rounding::WholeTwips);
    if (!typed || *typed < Length() || *typed > paper::shownPositionLimit(*m_settings, which, addressRoom(), unit()))
        return std::nullopt;
    return typed;
}

std::optional<Length> frmPageSetup::typedPosition(QLineEdit& box, paper::EnvelopeBox which)
{
    // Every value off the envelope, below its edge or past the longest paper too, is refused with
    // the one range the envelope leaves.
    const auto typed = typedLength(box, paper::Rounding::WholeTwips, std::nullopt);
    if (!typed)
        return std::nullopt;
    if (*typed < Length() || *typed > paper::shownPositionLimit(*m_settings, which, addressRoom(), unit())) {
        platform::msgBox(this,
                         paper::positionRangeText(*m_settings, pageAsNamed(*m_settings), which, addressRoom(), unit(),
                                                  box.property("what").toString()),
                         platform::MsgButtons::Ok, platform::MsgIcon::Exclamation);
        return std::nullopt;
    }
    return typed;
}

bool frmPageSetup::positionsFit()
{
    if (m_kind != PaperKind::Envelope)
        return true;
    // The envelope's size or text angle may have changed since the positions were typed.
    const auto off = paper::positionOffEnvelope(*m_settings, *m_positions, addressRoom(), unit());
    if (!off)
        return deliveryApart();
    QLineEdit* const boxes[] = {sngContentTopMargin, sngContentLeftMargin, sngReturnTopMargin, sngReturnLeftMargin};
    QLineEdit* box = boxes[static_cast<std::size_t>(*off)];
    platform::msgBox(this,
                     paper::positionRangeText(*m_settings, pageAsNamed(*m_settings), *off, addressRoom(), unit(),
                                              box->property("what").toString()),
                     platform::MsgButtons::Ok, platform::MsgIcon::Exclamation);
    tabSetup->setCurrentIndex(AddressTab);
    box->setFocus(Qt::OtherFocusReason);
    return false;
}

bool frmPageSetup::deliveryApart()
{
    const QStringList over = paper::deliveriesMeetingReturn(*m_settings, *m_positions, addressRoom());
    if (over.isEmpty())
        return true;
    platform::msgBox(this, paper::deliveriesMeetingReturnText(over), platform::MsgButtons::Ok, platform::MsgIcon::Exclamation);
    tabSetup->setCurrentIndex(AddressTab);
    // The place to change: one typed, the delivery address's first; else the choice of placing it by hand.
    QWidget* change = sngContentTopMargin;
    if (m_positions->contentPosition == 0)
        change = m_positions->returnAddressPosition != 0 ? static_cast<QWidget*>(sngReturnTopMargin) : optContentCustom;
    change->setFocus(Qt::OtherFocusReason);
    return false;
}
