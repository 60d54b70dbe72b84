#include "reportlib/layouts/rptLabels.h"

#include "platform/Collation.h"
#include "platform/EnvelopePlaces.h"
#include "platform/PageFit.h"
#include "platform/PaperSize.h"
#include "platform/TextValues.h"
#include "reportlib/LayoutKit.h"
#include "reportlib/PagePainter.h"
#include "reportlib/ReportMessages.h"
#include "reportlib/TextFit.h"
#include "reportlib/layouts/LabelSheetLayout.h"
#include "reportlib/layouts/PiecesCut.h"

#include <QColor>
#include <QRectF>
#include <algorithm>
#include <tuple>

namespace reportlib {

using sheet::atLeastZero;
using sheet::whole;

namespace {

HAlign alignmentOf(int alignment)
{
    switch (alignment) {
    case 1:
        return HAlign::Right;
    case 2:
        return HAlign::Center;
    default:
        return HAlign::Left;
    }
}

// Turned text is centred along its lines for left and centred justification; right justification
// puts it at the page's bottom, where an upward line begins.
HAlign alongTurnedLines(int alignment) { return alignment == 1 ? HAlign::Left : HAlign::Center; }

// A name row or return address as it prints: the stored text's lines, without their trailing
// blanks and without a lone separator line of an empty address.
QString linesOf(const QVariant& value) { return text::printedLines(value.toString()); }

} // namespace

rptLabels::rptLabels(QObject* parent) : ReportBase(parent)
{
    setObjectName(QStringLiteral("rptLabels"));
    PageSettings& p = page();
    p.leftMargin = p.topMargin = p.rightMargin = p.bottomMargin = Length();
    p.printWidth = p.paperWidth;
    std::tie(m_ghSpace, m_gfSpace) = addGroup(QStringLiteral("ghSpace"), Length(), QStringLiteral("gfSpace"), Length());
    m_detail = &addSection(SectionKind::Detail, QStringLiteral("Detail"), Length::twips(1020));
    m_txtLabel = &m_detail->addLabel(QStringLiteral("txtLabel"), kit::twips(2430, 90, 3240, 270), QStringLiteral("Address"));
    m_txtReturn = &m_detail->addLabel(QStringLiteral("txtReturn"), kit::twips(360, 90, 2160, 270), QStringLiteral("Return"));
    // An address set large on a small label prints whole at a smaller size where it can, its lines
    // wrapped at that size.
    m_txtLabel->setWrapsWhenSmaller(true);
    m_txtReturn->setWrapsWhenSmaller(true);
    m_detail->onFormat([this] {
        if (m_envelopes)
            placeEnvelope();
        else
            m_txtLabel->setCaption(linesOf(value(QStringLiteral("Label"))));
    });
}

QFont rptLabels::textFont() const
{
    QFont font;
    if (!m_fontName.isEmpty())
        font.setFamily(m_fontName);
    if (m_fontSize > 0)
        font.setPointSizeF(m_fontSize);
    font.setBold(m_fontBold);
    font.setItalic(m_fontItalic);
    return font;
}

Length rptLabels::measuredWidth(const QString& text) const { return m_measure->textWidth(text, m_txtLabel->font()); }

void rptLabels::reportStart()
{
    m_measure = textMeasure() ? textMeasure() : platform::TextMeasure::standard();
    const QFont font = textFont();
    const QColor color(m_fontColor & 0xFF, (m_fontColor >> 8) & 0xFF, (m_fontColor >> 16) & 0xFF);
    m_setFont = font;
    m_lineHeight = Length::points(m_measure->lineHeight(font));
    m_runningOff.clear();
    m_overReturn.clear();
    m_returnOff.clear();
    m_txtLabel->setFont(font);
    m_txtLabel->setColor(color);
    if (m_returnAddress.isEmpty()) {
        m_txtReturn->setCaption(QString());
        m_txtReturn->setVisible(false);
    } else {
        m_txtReturn->setFont(font);
        m_txtReturn->setColor(color);
    }
    if (m_envelopes)
        startEnvelopes();
    else
        startLabels();
}

void rptLabels::startLabels()
{
    setSource(QStringLiteral("SELECT Label FROM LabelText WHERE LabelSetupID = :setup AND Print = -1") + platform::nameRowOrder(QStringLiteral("LabelText")),
              {{QStringLiteral(":setup"), m_paperSetupId}});
    m_txtLabel->setVerticalAlignment(VAlign::Middle);
    // Label sheets print in the piece's justification, as its grid shows them.
    m_txtLabel->setAlignment(alignmentOf(m_alignment));

    PageSettings& p = page();
    p.paperWidth = whole(m_paperWidth);
    p.paperHeight = whole(m_paperHeight);
    p.rightMargin = p.bottomMargin = Length();
    if (p.paperWidth <= Length() || p.paperHeight <= Length())
        throw ReportError(tr("The label sheet has no page size. Give the sheet its width and height in Page Setup."));

    // The sheet's unit measures its paper; the labels window hands over its lengths only.
    const sheet::SheetPaperUnit unit = sheet::sheetPaperUnit(
        *this,
        QStringLiteral("SELECT d.UnitsOfMeasure, d.PaperSize FROM LabelSetup s INNER JOIN LabelDefinitions d "
                       "ON d.LabelID = s.LabelID WHERE s.LabelSetupID = :setup"),
        {{QStringLiteral(":setup"), m_paperSetupId}});
    // The rows the sheet stores must fit its paper, also where a caller hands over no count of
    // rows: a vertical pitch past the paper would print one row a sheet, a count past it fewer rows
    // a sheet than the user counts on.
    const platform::SheetFault storedRows = sheet::storedRowsPastPaper(
        *this,
        QStringLiteral("SELECT d.UnitsOfMeasure, d.PaperSize, d.Width, d.Height, d.TopMargin, d.LabelHeight, d.VPitch, "
                       "d.NumberDown FROM LabelSetup s INNER JOIN LabelDefinitions d ON d.LabelID = s.LabelID "
                       "WHERE s.LabelSetupID = :setup"),
        {{QStringLiteral(":setup"), m_paperSetupId}});
    const platform::LabelSheet labels = sheet::placeLabels(
        p, *m_detail, *m_gfSpace,
        sheet::asGiven(m_topMargin, m_leftMargin, m_labelWidth, m_labelHeight, m_hPitch, m_vPitch, m_numberAcross, m_numberDown), unit,
        storedRows);
    p.printWidth = atLeastZero(p.paperWidth - p.leftMargin);
    m_ghSpace->setVisible(false);
    m_gfSpace->setVisible(false);
    const Length inset = Length::twips(180);
    m_txtLabel->setRect({inset, Length(), atLeastZero(labels.labelWidth - inset), labels.labelHeight});
}

void rptLabels::startEnvelopes()
{
    setSource(QStringLiteral("SELECT Label FROM EnvelopeText WHERE EnvelopeID = :envelope AND Print = -1") + platform::nameRowOrder(QStringLiteral("EnvelopeText")),
              {{QStringLiteral(":envelope"), m_paperSetupId}});

    // The paper is the code's upright sheet (from 256 on the envelope's own size), turned by the
    // orientation; everything below is placed on the page as it then prints. A code no driver
    // knows keeps the layout's letter paper, as the printer would keep its own.
    PageSettings& p = page();
    if (const auto size = platform::PaperSize::fromCode(m_paperSize, Length::twips(m_paperWidth), Length::twips(m_paperHeight))) {
        p.paperWidth = whole(size->width());
        p.paperHeight = whole(size->height());
    }
    p.leftMargin = p.topMargin = p.rightMargin = p.bottomMargin = Length();
    m_pageWidth = p.pageWidth();
    m_pageHeight = p.pageHeight();
    if (m_pageWidth <= Length() || m_pageHeight <= Length())
        throw ReportError(tr("The envelope has no paper size. Give it its width and height in Page Setup."));
    p.printWidth = atLeastZero(m_pageWidth - Length::twips(100));
    refuseAddressesOffTheEnvelope();

    // One envelope a page.
    m_detail->setHeight(m_pageHeight - Length::twips(10));
    m_ghSpace->setVisible(false);
    m_gfSpace->setVisible(false);
    if (m_autoContent && m_textAngle == 0) {
        m_contentTopAtStart = m_pageHeight / 2 - m_lineHeight;
        m_txtLabel->setTop(m_contentTopAtStart);
    } else if (!m_autoContent && m_textAngle == 0) {
        m_txtLabel->setTop(Length::twips(m_contentTop));
        m_txtLabel->setLeft(Length::twips(m_contentLeft));
        m_txtLabel->setHeight(platform::placedDeliveryBox(m_pageHeight, Length::twips(m_contentTop), m_lineHeight));
    } else if (!m_autoContent) {
        m_txtLabel->setLeft(Length::twips(m_contentTop));
    }
}

void rptLabels::refuseAddressesOffTheEnvelope() const
{
    // An address placed beyond an edge would leave every envelope blank.
    const auto off = [this](double top, double left) {
        using platform::EnvelopeEdge;
        const bool turned = m_textAngle != 0;
        return !platform::onEnvelope(Length::twips(top), EnvelopeEdge::Top, m_pageWidth, m_pageHeight, turned) ||
               !platform::onEnvelope(Length::twips(left), EnvelopeEdge::Left, m_pageWidth, m_pageHeight, turned);
    };
    if (!m_autoContent && off(m_contentTop, m_contentLeft))
        throw ReportError(tr("The delivery address is placed off the envelope. Place it on the envelope in Page Setup."));
    if (!m_autoReturn && !m_returnAddress.isEmpty() && off(m_returnTop, m_returnLeft))
        throw ReportError(tr("The return address is placed off the envelope. Place it on the envelope in Page Setup."));
}

void rptLabels::placeEnvelope()
{
    if (!m_returnAddress.isEmpty())
        placeReturnAddress(linesOf(m_returnAddress));
    const QString text = linesOf(value(QStringLiteral("Label")));
    // A copy before may have printed smaller; each is measured at the size set.
    m_txtLabel->setFont(m_setFont);
    const Length width = whole(measuredWidth(text));
    placeDeliveryAddress(width);
    if (!m_autoContent && m_textAngle == 0)
        fitPlacedDelivery(text);
    m_txtLabel->setCaption(text);
}

void rptLabels::placeReturnAddress(const QString& address)
{
    const Length w = whole(measuredWidth(address) + platform::AddressBoxSlack);
    if (m_textAngle == 0) {
        m_txtReturn->setWidth(w);
        m_txtReturn->setVerticalAlignment(VAlign::Top);
        m_txtReturn->setAlignment(alignmentOf(m_alignment));
        if (m_autoReturn) {
            m_txtReturn->setTop(Length::twips(360));
            m_txtReturn->setLeft(Length::twips(360));
            m_txtReturn->setHeight(m_detail->height() / 2);
        } else {
            m_txtReturn->setTop(Length::twips(m_returnTop));
            m_txtReturn->setLeft(Length::twips(m_returnLeft));
            m_txtReturn->setHeight(atLeastZero(m_pageHeight - Length::twips(m_returnTop) - platform::ReturnAddressFoot));
        }
    } else {
        // Turned: its lines run up the page from the left edge of its box.
        m_txtReturn->setHeight(w);
        m_txtReturn->setAngle(m_textAngle);
        m_txtReturn->setAlignment(alongTurnedLines(m_alignment));
        m_txtReturn->setVerticalAlignment(VAlign::Top);
        if (m_autoReturn) {
            m_txtReturn->setLeft(Length::twips(300));
            m_txtReturn->setTop(m_pageHeight - w - Length::twips(360));
        } else {
            m_txtReturn->setLeft(Length::twips(m_returnTop));
            m_txtReturn->setTop(whole(m_pageHeight - Length::twips(m_returnLeft) - w));
        }
    }
    m_txtReturn->setCaption(address);
}

void rptLabels::placeDeliveryAddress(Length a)
{
    const Length detailHeight = m_detail->height();
    const Length middle = m_pageWidth / 2;
    m_txtLabel->setWidth(a + platform::AddressBoxSlack);
    if (m_autoContent && m_textAngle == 0) {
        m_txtLabel->setLeft(middle - a / 2);
        m_txtLabel->setTop(m_contentTopAtStart);
        m_txtLabel->setAlignment(alignmentOf(m_alignment));
        m_txtLabel->setVerticalAlignment(VAlign::Top);
        m_txtLabel->setHeight(atLeastZero(detailHeight - m_contentTopAtStart - Length::twips(300)));
    } else if (m_autoContent) {
        // Centred on the page both ways.
        const Length top = m_pageHeight / 2 + page().topMargin - a / 2;
        m_txtLabel->setHeight(a + Length::twips(300));
        m_txtLabel->setTop(top);
        m_txtLabel->setLeft(middle - a / 2);
        m_txtLabel->setAngle(m_textAngle);
        m_txtLabel->setAlignment(alongTurnedLines(m_alignment));
        m_txtLabel->setVerticalAlignment(VAlign::Middle);
    } else if (m_textAngle == 0) {
        m_txtLabel->setAlignment(alignmentOf(m_alignment));
        m_txtLabel->setVerticalAlignment(VAlign::Top);
    } else {
        // The given top is measured from the left edge, the given left from the bottom edge.
        m_txtLabel->setHeight(a + Length::twips(200));
        m_txtLabel->setTop(m_pageHeight - Length::twips(m_contentLeft) - a);
        m_txtLabel->setAngle(m_textAngle);
        m_txtLabel->setAlignment(alongTurnedLines(m_alignment));
        m_txtLabel->setVerticalAlignment(VAlign::Top);
    }
}

void rptLabels::fitPlacedDelivery(const QString& text)
{
    // Placed by hand, the box ends a line of the address's size above the envelope's foot: set
    // large and placed low, the address prints at the largest size whose lines stand in the box
    // that size leaves them, as the page setup judges the place.
    const Length top = Length::twips(m_contentTop);
    // A copy before may have shrunk into a taller box; this one starts from the set size's.
    m_txtLabel->setHeight(platform::placedDeliveryBox(m_pageHeight, top, m_lineHeight));
    const auto atSize = [&](double points) {
        QFont font = m_setFont;
        font.setPointSizeF(points);
        return font;
    };
    const auto size = platform::placedDeliverySize(m_setFont.pointSizeF(), m_pageHeight, top, [&](double points) {
        const QFont font = atSize(points);
        return platform::AddressDepth{Length::points(m_measure->lineHeight(font)),
                                      m_measure->textHeight(text, font, platform::LongestPaperLength, false)};
    });
    if (!size || *size == m_setFont.pointSizeF())
        return;
    const QFont font = atSize(*size);
    m_txtLabel->setFont(font);
    m_txtLabel->setHeight(platform::placedDeliveryBox(m_pageHeight, top, Length::points(m_measure->lineHeight(font))));
}

void rptLabels::judgeEnvelopesAsPrinted()
{
    // Each envelope as the painter prints it, its addresses shrunk where they do not fit their
    // boxes: one that prints whole on the envelope is never named. An address keeps inside its box,
    // which ends above the envelope's foot, so the lines it loses there are lost at the edge.
    painting::TextFits& fits = painting::fitsOf(pageModel());
    const double line = m_lineHeight.toPoints();
    for (const Page& envelope : pageModel().pages) {
        const auto deliveries = envelope.itemsOf(m_txtLabel->name());
        if (deliveries.empty())
            continue;
        const QRectF paper = platform::withinAllowance(QRectF(0, 0, envelope.width.toPoints(), envelope.height.toPoints()));
        const auto cut = [&paper](const painting::PrintedText& printed) {
            return !printed.whole || (!printed.covered.isNull() && !paper.contains(printed.covered));
        };
        const painting::PrintedText delivery = painting::printedText(*deliveries.front(), fits);
        const QString name = deliveries.front()->text.section(QLatin1Char('\n'), 0, 0).trimmed();
        if (cut(delivery))
            m_runningOff << name;
        const auto returns = envelope.itemsOf(m_txtReturn->name());
        if (m_returnAddress.isEmpty() || returns.empty())
            continue;
        const painting::PrintedText sender = painting::printedText(*returns.front(), fits);
        if (cut(sender))
            m_returnOff << name;
        if (platform::addressBoxesMeet(delivery.covered, sender.covered, line))
            m_overReturn << name;
    }
}

QStringList rptLabels::envelopesCut() const
{
    QStringList said;
    const auto say = [&](const QStringList& copies, const QString& one, const QString& many) {
        if (copies.size() == 1)
            said << one.arg(platform::firstTenAndMore(copies));
        else if (!copies.isEmpty())
            said << many.arg(QString::number(copies.size()), platform::firstTenAndMore(copies));
    };
    say(m_runningOff,
        tr("The delivery address of %1 runs off the envelope and would be cut at its edge.  Place it further from the "
           "edge in Page Setup."),
        tr("The delivery addresses of %1 envelopes run off the envelope and would be cut at its edge: %2.  Place them "
           "further from the edge in Page Setup."));
    say(m_returnOff,
        tr("The return address on the envelope of %1 runs off the envelope and would be cut at its edge.  Place it "
           "further from the edge in Page Setup."),
        tr("The return address runs off %1 envelopes and would be cut at its edge: %2.  Place it further from the edge "
           "in Page Setup."));
    say(m_overReturn,
        tr("The delivery address of %1 prints over or too close to the return address.  Place the two addresses at "
           "least a line apart in Page Setup."),
        tr("The delivery addresses of %1 envelopes print over or too close to the return address: %2.  Place the two "
           "addresses at least a line apart in Page Setup."));
    return said;
}

QString rptLabels::addressesCutQuestion() const
{
    // An envelope whose address runs off its edge is said so below; it is not asked about twice.
    const pieces::PiecesCut cut = m_envelopes ? pieces::envelopesCut(pageModel(), m_txtLabel->name(), m_txtReturn->name(),
                                                                     m_runningOff + m_returnOff)
                                              : pieces::labelsCut(pageModel(), m_txtLabel->name());
    if (cut.count == 0)
        return {};
    const bool one = cut.count == 1;
    QString question;
    if (m_envelopes)
        question = one ? tr("The address on the envelope of %1 does not fit its place: a line or a word of it would be "
                            "cut off.  Do you want to print anyway?")
                       : tr("The addresses on %1 envelopes do not fit their places: those of %2 would lose a line or a "
                            "word.  Do you want to print anyway?");
    else
        question = one ? tr("The label of %1 is too small for its address: a line or a word of it would be cut off.  "
                            "Do you want to print anyway?")
                       : tr("%1 labels are too small for their addresses: those of %2 would lose a line or a word.  "
                            "Do you want to print anyway?");
    // One pass fills both places, so a "%2" within a name stays as typed.
    const QString named = cut.names.joined(platform::onPages);
    return one ? question.arg(named) : question.arg(QString::number(cut.count), named);
}

void rptLabels::reportEnd()
{
    if (m_envelopes)
        judgeEnvelopesAsPrinted();
    // A label or envelope that loses a line of its address is a returned invitation: the user
    // hears which before any preview or job, and No prints nothing.
    askPrintAnyway(addressesCutQuestion(), Loss::Other);
    // The envelopes print cut at the edge or one address over the other; the user hears which
    // before printing them.
    const QStringList said = envelopesCut();
    if (said.isEmpty())
        return;
    const bool edge = !m_runningOff.isEmpty() || !m_returnOff.isEmpty();
    askPrintAnyway(tr("%1  Do you want to print anyway?").arg(said.join(QStringLiteral("\n\n"))), edge ? Loss::PageEdge : Loss::Other);
}

void rptLabels::noData()
{
    showMessage({tr("You have not selected any guests."), QStringLiteral("Orvelle"), platform::MsgIcon::Information,
                 platform::MsgButtons::Ok});
    cancel();
}

} // namespace reportlib

#include "moc_rptLabels.cpp"
