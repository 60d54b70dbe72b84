#include "reportlib/layouts/rptStationery.h"

#include "platform/Collation.h"
#include "platform/TextMeasure.h"
#include "reportlib/LayoutKit.h"
#include "reportlib/ReportMessages.h"
#include "reportlib/layouts/LabelSheetLayout.h"
#include "rtf/CarriedCardSpace.h"
#include "rtf/FoldedCard.h"
#include "rtf/FirstPageFit.h"
#include "rtf/FirstSpaceBefore.h"
#include "rtf/FixedPictures.h"
#include "rtf/GuestMerge.h"
#include "rtf/HeaderFooterPlaces.h"
#include "rtf/MergeSubstitution.h"
#include "rtf/PointLayout.h"
#include "rtf/RtfReader.h"

#include <QImage>
#include <QMarginsF>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextFrameFormat>
#include <tuple>
#include <utility>

namespace reportlib {

using sheet::atLeastZero;
using sheet::whole;

rptStationery::rptStationery(QObject* parent) : ReportBase(parent)
{
    setObjectName(QStringLiteral("rptStationery"));
    std::tie(m_ghSpace, m_gfSpace) = addGroup(QStringLiteral("ghSpace"), Length(), QStringLiteral("gfSpace"), Length::twips(360));
    m_ghSpace->setGroupField(QStringLiteral("Label"));
    m_detail = &addSection(SectionKind::Detail, QStringLiteral("Detail"), Length::twips(3360));
    // Added first so the text prints over it.
    m_background = &m_detail->addImage(QStringLiteral("imgBackground"), kit::twips(0, 0, 5850, 2700), QImage());
    m_background->setVisible(false);
    m_rtfDocument = &m_detail->addRichText(QStringLiteral("rtfDocument"), kit::twips(0, 0, 5850, 2700));
    m_rtfHeader = &m_detail->addRichText(QStringLiteral("rtfHeader"), kit::twips(0, 0, 5850, 0));
    m_rtfFooter = &m_detail->addRichText(QStringLiteral("rtfFooter"), kit::twips(0, 0, 5850, 0));
    m_rtfHeader->setVisible(false);
    m_rtfFooter->setVisible(false);
    m_detail->onFormat([this] { mergePiece(); });
}

void rptStationery::reportStart()
{
    m_lookups = 0;
    m_cardsCut.clear();
    m_rowNoted = -1;
    m_linesLost = {};
    m_picturesLost = 0;
    rtf::Document document;
    const rtf::ReadResult read = rtf::readStored(m_text, document);
    if (!read)
        throw ReportError(read.error);
    m_found = rtf::placeholdersIn(document);
    startPage();
    // Once the card has its size: where it has no room for its own space, it is laid out as before.
    if (m_multiplePerPage)
        rtf::readCard(m_text, *document.body, cardSize());
    // Counted on the piece's page as the designer lays it out, before any copy is laid out or
    // printed. A copy is laid out only as far as it prints, its first page.
    document.body->setDocumentMargin(0);
    rtf::keepFirstSpaceBefore(*document.body);
    rtf::layOutInPoints(*document.body);
    placeHeaderFooter(document, *document.body);
    document.body->setPageSize(QSizeF(m_rtfDocument->rect().width.toPoints(), m_rtfDocument->rect().height.toPoints()));
    // A folded card's words are centred as they lie on the card, its width now known.
    rtf::keepFirstSpaceBefore(*document.body);
    if (const QString pages = rtf::refusalPast(rtf::Limit::Pages, rtf::pagesOf(*document.body)); !pages.isEmpty())
        throw ReportError(pages);
    m_sampleKeepsCard = rtf::pastFirstPage(*document.body).none();
    placeBackground(document);

    const DbRow<qint64> party = rtf::pieceParty(lookupConnection(), m_stationeryId);
    if (!party.result)
        throw ReportError(party.result.message());
    m_partyId = party.row.value_or(0);
    const DbTable named = readLookup(
        QStringLiteral("SELECT t.Description FROM StationerySetup s INNER JOIN StationeryTypes t "
                       "ON t.StationeryTypeID = s.StationeryTypeID WHERE s.StationeryID = :piece"),
        {{QStringLiteral(":piece"), m_stationeryId}});
    m_pieceName = named.rows.empty() ? QString() : named.rows.front().value(0).toString().trimmed();
    readRows();
}

void rptStationery::startPage()
{
    PageSettings& p = page();
    p.paperWidth = whole(m_paperWidth);
    p.paperHeight = whole(m_paperHeight);
    p.topMargin = whole(m_topMargin);
    p.leftMargin = whole(m_leftMargin);
    p.bottomMargin = whole(m_bottomMargin);
    p.rightMargin = whole(m_rightMargin);
    if (p.paperWidth <= Length() || p.paperHeight <= Length())
        throw ReportError(tr("The stationery sheet has no page size. Give the sheet its width and height in Page Setup."));
    p.printWidth = atLeastZero(p.paperWidth - p.leftMargin - p.rightMargin);
    // The bands around a piece would end a row of pieces.
    m_ghSpace->setVisible(false);
    m_gfSpace->setVisible(false);
    if (m_multiplePerPage) {
        // A sheet's width and height are stored as it prints, as its Label Setup shows and judges
        // them: a landscape sheet is already turned, so its page is not turned again.
        if (p.landscape)
            std::swap(p.paperWidth, p.paperHeight);
        p.printWidth = atLeastZero(p.pageWidth() - p.leftMargin - p.rightMargin);
        // The sheet's unit measures its paper; the stationery window hands over its lengths only.
        const sheet::SheetPaperUnit unit = sheet::sheetPaperUnit(
            *this,
            QStringLiteral("SELECT d.UnitsOfMeasure, d.PaperSize FROM StationerySetup s INNER JOIN LabelDefinitions d "
                           "ON d.LabelID = s.LabelID WHERE s.StationeryID = :piece"),
            {{QStringLiteral(":piece"), m_stationeryId}});
        const platform::LabelSheet labels = sheet::placeLabels(
            p, *m_detail, *m_gfSpace,
            sheet::asGiven(m_topMargin, m_leftMargin, m_labelWidth, m_labelHeight, m_hPitch, m_vPitch, m_numberAcross, m_numberDown),
            unit);
        m_rtfDocument->setRect({Length(), Length(), labels.labelWidth, labels.labelHeight});
    } else {
        // One piece fills the page inside its margins.
        const Length body = atLeastZero(p.paperHeight - p.topMargin - p.bottomMargin);
        m_rtfDocument->setRect({Length(), Length(), p.printWidth, body});
        m_detail->setHeight(body);
        m_gfSpace->setHeight(Length());
    }
}

void rptStationery::placeBackground(const rtf::Document& document)
{
    // Several to a sheet the piece's page is the label; one to a page it is the paper, whose
    // corner lies outside the margins the piece prints within.
    const LengthRect area = m_rtfDocument->rect();
    const QSizeF size(area.width.toPoints(), area.height.toPoints());
    const QRectF piece = m_multiplePerPage
                             ? QRectF(QPointF(), size)
                             : QRectF(-page().leftMargin.toPoints(), -page().topMargin.toPoints(),
                                      page().paperWidth.toPoints(), page().paperHeight.toPoints());
    QImage background = rtf::pieceBackgroundImage(document, size, piece);
    m_background->setRect(area);
    m_background->setVisible(!background.isNull());
    m_background->setImage(std::move(background));
}

QSizeF rptStationery::cardSize() const
{
    const LengthRect card = m_rtfDocument->rect();
    return {card.width.toPoints(), card.height.toPoints()};
}

void rptStationery::placeHeaderFooter(rtf::Document& document, QTextDocument& body)
{
    // One to a page, the piece prints within the paper's margins, where the header has no place.
    if (!m_multiplePerPage) {
        m_rtfHeader->setVisible(false);
        m_rtfFooter->setVisible(false);
        return;
    }
    for (QTextDocument* part : {document.header.get(), document.footer.get()}) {
        if (!part)
            continue;
        part->setDefaultFont(platform::textFont(part->defaultFont()));
        part->setDocumentMargin(0);
        rtf::layOutInPoints(*part);
    }
    // The card is laid out within its inner space, as the designer lays it out: its text and its
    // parts keep it.
    const LengthRect card = m_rtfDocument->rect();
    const rtf::PageParts parts =
        rtf::pageParts(cardSize(), rtf::cardMargins(body), document.header.get(), document.footer.get());
    QTextFrameFormat root = body.rootFrame()->frameFormat();
    root.setLeftMargin(platform::layoutUnits(Length::points(parts.text.left())));
    root.setRightMargin(platform::layoutUnits(Length::points(parts.text.right())));
    // The first paragraph keeps its space before below the card's top space or its header.
    rtf::setPageTop(root, body, platform::layoutUnits(Length::points(parts.text.top())));
    root.setBottomMargin(platform::layoutUnits(Length::points(parts.text.bottom())));
    body.rootFrame()->setFrameFormat(root);
    // Across the whole card, its width kept by margins of its own: a line the couple set out
    // into the card's inner space prints there, as the designer shows it, rather than clipped.
    const auto place = [&card](RichText& control, std::unique_ptr<QTextDocument>& part, const QRectF& at) {
        control.setVisible(!at.isEmpty());
        if (at.isEmpty()) {
            control.setDocument(nullptr);
            return;
        }
        const double width = card.width.toPoints();
        control.setRect({card.left, card.top + Length::points(at.top()), card.width, Length::points(at.height())});
        QTextFrameFormat frame = part->rootFrame()->frameFormat();
        frame.setLeftMargin(platform::layoutUnits(Length::points(at.left())));
        frame.setRightMargin(platform::layoutUnits(Length::points(width - at.right())));
        part->rootFrame()->setFrameFormat(frame);
        // Its one page the whole part: a line that ends at its foot is on it.
        part->setPageSize(QSizeF(width, at.height() + 1));
        control.setDocument(std::shared_ptr<QTextDocument>(part.release()));
    };
    place(*m_rtfHeader, document.header, parts.header);
    place(*m_rtfFooter, document.footer, parts.footer);
}

void rptStationery::readRows()
{
    const DbTable table = readLookup(
        // The copies come in the order the Mail Merge grid lists the names.
        QStringLiteral("SELECT PartyGroupID, GuestID, Label FROM StationeryText WHERE StationeryID = :piece AND Print = -1")
            + platform::nameRowOrder(QStringLiteral("StationeryText")),
        {{QStringLiteral(":piece"), m_stationeryId}});
    RowSet rows;
    rows.columns = table.columns;
    rows.rows = table.rows;
    // No ticked name: one piece prints, its placeholders removed.
    if (rows.rows.empty())
        rows.rows.push_back(QVariantList(rows.columns.size()));
    setRows(std::move(rows));
}

void rptStationery::mergePiece()
{
    // The print preview merges through the same look-up, so a piece reads alike on either.
    rtf::GuestLookup lookup(lookupConnection(), m_partyId, m_found);
    const rtf::MergeValues values =
        lookup.valuesFor(value(QStringLiteral("Label")).toString(), value(QStringLiteral("GuestID")).toString());
    m_lookups += lookup.lookups();

    // Each piece starts from the stored document; names and meals go in as text, never as RTF.
    rtf::Document document;
    if (!rtf::readStored(m_text, document)) {
        m_rtfDocument->setDocument(nullptr);
        return;
    }
    if (m_multiplePerPage)
        rtf::readCard(m_text, *document.body, cardSize());
    rtf::substitute(document, values);
    // Laid out as the designer lays out the piece's page: in points, the page the piece's area,
    // no margin of its own; the engine prints its first page as the print preview prints pages.
    // Its letters unshaped and unhinted, as every text the engine prints, so a PDF's text reads
    // the letters typed.
    std::shared_ptr<QTextDocument> piece(document.body.release());
    piece->setDefaultFont(platform::textFont(piece->defaultFont()));
    piece->setDocumentMargin(0);
    rtf::keepFirstSpaceBefore(*piece);
    rtf::layOutInPoints(*piece);
    placeHeaderFooter(document, *piece);
    const LengthRect area = m_rtfDocument->rect();
    piece->setPageSize(QSizeF(area.width.toPoints(), area.height.toPoints()));
    rtf::keepFirstSpaceBefore(*piece);
    if (m_multiplePerPage) {
        // A guest's name or meal of more lines than the designer's placeholder makes the card longer
        // than the designer showed it: where the designer's card held, its pictures give way a
        // little, rather than a picture or a line going missing from that guest's card.
        if (m_sampleKeepsCard)
            rtf::keepFirstPageByPictures(*piece);
        noteWhatRunsPastTheCard(*piece);
    }
    m_rtfDocument->setDocument(std::move(piece));
}

void rptStationery::noteWhatRunsPastTheCard(const QTextDocument& piece)
{
    if (currentRow() <= m_rowNoted)
        return;
    m_rowNoted = currentRow();
    const rtf::PastFirstPage past = rtf::pastFirstPage(piece);
    if (past.none())
        return;
    m_cardsCut << value(QStringLiteral("Label")).toString().section(QLatin1Char('\n'), 0, 0).trimmed();
    for (const QString& line : past.lines)
        m_linesLost.note(line, int(m_cardsCut.size()));
    m_picturesLost += past.pictures;
}

QString rptStationery::cardsCutQuestion() const
{
    if (m_cardsCut.isEmpty())
        return {};
    const QString piece = m_pieceName.isEmpty() ? tr("The piece") : tr("The piece \"%1\"").arg(m_pieceName);
    const QString lines = m_cardsCut.size() > 1 ? m_linesLost.joined(platform::onCards) : m_linesLost.joined();
    const QString pictures = m_picturesLost == 1 ? tr("a picture") : tr("%1 pictures").arg(m_picturesLost);
    const QString lost = m_picturesLost == 0 ? lines : lines.isEmpty() ? pictures : tr("%1 and %2").arg(lines, pictures);
    if (m_cardsCut.size() > 1)
        return tr("%1 runs past %2 of its cards: %3 would not print.  Do you want to print anyway?")
            .arg(piece, QString::number(m_cardsCut.size()), lost);
    if (m_cardsCut.front().isEmpty())
        return tr("%1 runs past its card: %2 would not print.  Do you want to print anyway?").arg(piece, lost);
    return tr("%1 runs past the card of %2: %3 would not print.  Do you want to print anyway?")
        .arg(piece, platform::firstTenAndMore(m_cardsCut), lost);
}

void rptStationery::reportEnd()
{
    // Each card prints only the first page of its piece: what runs past it would be lost without
    // a word, so the user hears what and chooses, before any preview or job.
    askPrintAnyway(cardsCutQuestion(), Loss::Other);
}

} // namespace reportlib

#include "moc_rptStationery.cpp"
