#include "reportlib/LayoutRun.h"

namespace reportlib {

bool LayoutRun::usesColumns(const Section& s) const
{
    if (m_columns < 2 || m_direction != ColumnDirection::DownAcross)
        return false;
    if (s.kind() == SectionKind::Detail)
        return true;
    return (s.kind() == SectionKind::GroupHeader || s.kind() == SectionKind::GroupFooter) && s.columnLayout();
}

bool LayoutRun::acrossDetail(const Section& s) const
{
    return s.kind() == SectionKind::Detail && m_direction == ColumnDirection::AcrossDown;
}

Length LayoutRun::bodyBottom() const
{
    Length bottom = m_pageHeight - m_bottomMargin;
    if (m_pageFooter && m_pageFooter->isVisible())
        bottom -= m_pageFooter->height();
    return bottom;
}

void LayoutRun::startPage()
{
    m_acrossRows = 0;
    if (m_bandMode) {
        if (m_band)
            m_y = Length();
        m_bodyTop = m_y;
        m_columnTop = m_y;
        m_columnMax = m_y;
        return;
    }
    Page page;
    page.width = m_pageWidth;
    page.height = m_pageHeight;
    page.landscape = m_landscape;
    m_model->pages.push_back(std::move(page));
    m_hooks.setPageNumber(int(m_model->pages.size()));
    m_y = m_top;
    m_column = 0;
    m_pageHasContent = false;
    m_lastRowOnPage = -1;
    m_hooks.pageStart();
    // The report header opens the first page, above its page header.
    if (m_model->pages.size() == 1 && m_reportHeader && !m_reportHeaderPrinted)
        printReportHeader();
    m_pageHeaderAtEnd = m_pageHeader && m_pageHeader->printsAtPageEnd() && m_pageHeader->isVisible();
    if (m_pageHeaderAtEnd) {
        m_pageHeaderTop = m_y;
        m_y += m_pageHeader->height();
    } else if (m_pageHeader) {
        printSection(*m_pageHeader, Role::PageFrame);
    }
    m_bodyTop = m_y;
    m_columnTop = m_y;
    m_columnMax = m_y;
}

void LayoutRun::printReportHeader()
{
    m_reportHeaderPrinted = true;
    if (m_reportHeader)
        printSection(*m_reportHeader, Role::PageFrame);
}

void LayoutRun::finishPage()
{
    if (m_bandMode)
        return;
    // The page's frame shows the last row the page holds.
    const int current = m_hooks.currentRow();
    if (m_lastRowOnPage >= 0)
        m_hooks.setCurrentRow(m_lastRowOnPage);
    if (m_pageHeaderAtEnd) {
        const Length y = m_y;
        m_y = m_pageHeaderTop;
        printSection(*m_pageHeader, Role::PageFrame);
        m_y = y;
    }
    if (m_pageFooter) {
        m_y = m_pageHeight - m_bottomMargin - m_pageFooter->height();
        m_column = 0;
        printSection(*m_pageFooter, Role::PageFrame);
    }
    m_hooks.setCurrentRow(current);
}

void LayoutRun::breakPage()
{
    finishPage();
    startPage();
    repeatHeaders(Repeat::OnPage);
}

// Moves on to the next column, or to a new page after the last one. A group held together
// that has begun where it no longer fits moves along with it.
void LayoutRun::advance(bool inColumns)
{
    m_pendingBreak = false;
    if (m_keep.active && m_keep.placed && movable(inColumns)) {
        moveKeptGroup(inColumns);
        return;
    }
    // A held group that has not begun yet opens at the top of what comes next; one that has
    // begun there already flows on.
    if (m_keep.placed)
        m_keep.active = false;
    nextColumnOrPage(inColumns);
}

void LayoutRun::nextColumnOrPage(bool inColumns)
{
    if (inColumns && m_column + 1 < m_columns) {
        ++m_column;
        m_y = m_columnTop;
        repeatHeaders(Repeat::OnColumn);
        return;
    }
    breakPage();
}

void LayoutRun::repeatHeaders(Repeat when)
{
    for (size_t i = 0; i < m_open.size() && i < m_repeatLimit; ++i) {
        Section& header = *m_headers[m_open[i]];
        const Repeat r = header.repeat();
        if (r == Repeat::All || r == when)
            printSection(header, Role::Repeat);
    }
}

void LayoutRun::flushAcrossRow()
{
    if (m_acrossColumn > 0) {
        m_y += m_acrossRowHeight + m_detail->rowSpacing();
        m_acrossColumn = 0;
        m_acrossRowHeight = Length();
    }
}

} // namespace reportlib
