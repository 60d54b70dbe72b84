#include "reportlib/LayoutRun.h"

#include "reportlib/Formats.h"
#include "reportlib/PageSettings.h"

#include <algorithm>

namespace reportlib {

namespace {

constexpr int ProgressEvery = 200;

} // namespace

LayoutRun::LayoutRun(RunHooks& hooks, bool bandMode, Length bandWidth)
    : m_hooks(hooks), m_bandMode(bandMode), m_bandWidth(bandWidth)
{
}

void LayoutRun::layout(PageModel* model, Band* band)
{
    m_model = model;
    m_band = band;
    m_hooks.reportStart();
    if (m_hooks.isCancelled()) {
        finishRun();
        return;
    }
    m_hooks.openRows();
    const int rows = m_hooks.rowCount();
    if (rows == 0) {
        m_hooks.setCurrentRow(-1);
        m_hooks.noData();
        if (m_hooks.isCancelled() || m_bandMode) {
            finishRun();
            return;
        }
    }
    // Report start (and no data) may have turned the page, set columns or added totals.
    setUp();
    // Page start sees the row that opens the page, the first page's too.
    m_hooks.setCurrentRow(rows > 0 ? 0 : -1);
    startPage();
    if (m_bandMode || !m_reportHeaderPrinted)
        printReportHeader();
    for (int row = 0; row < rows; ++row) {
        if (m_hooks.stopRequested())
            break;
        if (row % ProgressEvery == 0 && row > 0) {
            m_hooks.rowsDone(row);
            if (m_hooks.stopRequested())
                break;
        }
        size_t level = m_headers.size();
        if (row == 0) {
            level = 0;
        } else {
            level = changedLevel(row);
            if (level < m_headers.size()) {
                m_hooks.setCurrentRow(row - 1);
                closeGroups(level);
            }
        }
        m_hooks.setCurrentRow(row);
        m_openingTop = m_y;
        holdOpeningHeaders(level, row);
        for (size_t g = level; g < m_headers.size(); ++g)
            openGroup(g, row);
        accumulate();
        printSection(*m_detail);
    }
    if (rows > 0) {
        m_hooks.setCurrentRow(std::min(m_hooks.currentRow(), rows - 1));
        closeGroups(0);
    }
    if (m_reportFooter)
        printSection(*m_reportFooter);
    finishPage();
    finishRun();
}

void LayoutRun::setUp()
{
    m_layout = m_hooks.layout();
    m_measure = m_hooks.measure();
    const PageSettings& ps = *m_layout.page;
    if (m_bandMode) {
        m_pageHeight = Length::twips(std::numeric_limits<double>::max() / 4);
        m_left = Length();
        m_top = Length();
        m_printWidth = m_bandWidth;
        m_bottomMargin = Length();
    } else {
        m_pageWidth = ps.pageWidth();
        m_pageHeight = ps.pageHeight();
        m_landscape = ps.landscape;
        m_left = ps.leftMargin;
        m_top = ps.topMargin;
        m_bottomMargin = ps.bottomMargin;
        m_printWidth = ps.printWidth;
    }
    m_reportHeader = m_layout.reportHeader;
    m_reportFooter = m_layout.reportFooter;
    m_pageHeader = m_bandMode ? nullptr : m_layout.pageHeader;
    m_pageFooter = m_bandMode ? nullptr : m_layout.pageFooter;
    m_detail = m_layout.detail;
    m_headers = m_layout.groupHeaders;
    m_footers = m_layout.groupFooters;
    // Across-then-down rows keep their row spacing with one column too (a sheet one label across).
    if (m_detail && (m_detail->columnCount() > 1 || m_detail->columnDirection() == ColumnDirection::AcrossDown)) {
        m_columns = m_detail->columnCount();
        m_columnSpacing = m_detail->columnSpacing();
        m_direction = m_detail->columnDirection();
        m_columnWidth = m_detail->columnWidth() > Length() ? m_detail->columnWidth()
                                                           : (m_printWidth - m_columnSpacing * (m_columns - 1)) / m_columns;
    }
    collectSummaryFields();
}

void LayoutRun::finishRun()
{
    if (!m_bandMode && m_model) {
        // Only now is the number of pages known.
        const qint64 total = qint64(m_model->pages.size());
        for (const auto& [name, field] : m_pageCountFields) {
            const QString text = formats::format(total, ValueKind::Number, field->outputFormat());
            for (Page& page : m_model->pages)
                for (PageItem& item : page.items)
                    if (item.control == name && item.kind == PageItem::Kind::Text)
                        item.text = text;
        }
    }
    m_hooks.reportEnd();
}

void LayoutRun::collectSummaryFields()
{
    std::vector<Section*> sections;
    for (Section* s : {m_reportHeader, m_pageHeader, m_detail, m_pageFooter, m_reportFooter})
        if (s)
            sections.push_back(s);
    sections.insert(sections.end(), m_headers.begin(), m_headers.end());
    sections.insert(sections.end(), m_footers.begin(), m_footers.end());
    for (Section* s : sections)
        for (const auto& c : s->controls())
            if (Field* f = c->as<Field>()) {
                if (f->summary() == Summary::Sum || f->summary() == Summary::Count)
                    m_sums.emplace(f, SummaryTotal(f->kind() == ValueKind::Money));
                else if (f->summary() == Summary::PageCount)
                    m_pageCountFields.emplace_back(f->name(), f);
                else if (f->summary() == Summary::PageNumber)
                    m_pageNumberFields.emplace(std::make_pair(s->name(), f->name()), f);
            }
}

// The outermost group whose key differs between `row` and the row before it, or the number of
// groups when none does. Leaves no row current that the caller relies on.
size_t LayoutRun::changedLevel(int row)
{
    for (size_t g = 0; g < m_headers.size(); ++g) {
        m_hooks.setCurrentRow(row - 1);
        const QVariant before = m_headers[g]->groupKey(*m_layout.report);
        m_hooks.setCurrentRow(row);
        if (before != m_headers[g]->groupKey(*m_layout.report))
            return g;
    }
    return m_headers.size();
}

void LayoutRun::accumulate()
{
    for (auto& [field, acc] : m_sums) {
        QVariant v = field->isComputed() ? field->expression()(*m_layout.report) : m_hooks.value(field->dataField());
        acc.add(v);
    }
}

void LayoutRun::resetSums(const QString& group)
{
    for (auto& [field, acc] : m_sums) {
        if (field->summaryRunning() == SummaryRunning::All)
            continue;
        if (field->summaryGroup().compare(group, Qt::CaseInsensitive) == 0)
            acc.reset();
    }
}

void LayoutRun::openGroup(size_t g, int row)
{
    Section& header = *m_headers[g];
    resetSums(header.name());
    if (!m_bandMode && !m_keep.active && header.isVisible() && header.keepTogether() != KeepTogether::None)
        holdGroup(g, row, Length());
    if (m_bandMode && header.isVisible() && header.keepTogether() != KeepTogether::None)
        holdBandGroup(g, m_openingTop);
    printSection(header);
    m_open.push_back(g);
}

// Headers that open together with a group held together are held with it, so that an outer
// heading (a party and its column captions) never stays behind at the foot of a page while the
// group it heads moves on.
void LayoutRun::holdOpeningHeaders(size_t level, int row)
{
    if (m_bandMode || m_keep.active || level >= m_headers.size())
        return;
    Length outer;
    for (size_t g = level; g < m_headers.size(); ++g) {
        const Section& header = *m_headers[g];
        if (!header.isVisible())
            continue;
        // A header held on its own holds the groups inside it as well.
        if (g == level && header.keepTogether() != KeepTogether::None)
            return;
        if (header.keepTogether() != KeepTogether::None) {
            holdGroup(g, row, outer);
            return;
        }
        outer += header.height();
    }
}

// Holds group `g`, opening at `row` below headers of height `above` that open with it, on one
// page: whole when it is to be kept whole and fits a fresh page (by the sections' stored heights,
// the least it takes), else with its first row, so that its heading never stands alone at the
// foot of a page. One whose heading and first row cannot fit a fresh page is not held back.
void LayoutRun::holdGroup(size_t g, int row, Length above)
{
    const Length room = bodyBottom() - m_bodyTop;
    bool firstOnly = m_headers[g]->keepTogether() == KeepTogether::FirstDetail;
    if (!firstOnly && above + estimateGroup(g, row, false) > room)
        firstOnly = true;
    if (above + estimateGroup(g, row, firstOnly) > room)
        return;
    m_keep = KeepMark();
    m_keep.active = true;
    m_keep.group = g;
    m_keep.firstDetailOnly = firstOnly;
}

void LayoutRun::closeGroups(size_t level)
{
    while (!m_open.empty() && m_open.back() >= level) {
        const size_t g = m_open.back();
        printSection(*m_footers[g]);
        m_open.pop_back();
        if (m_keep.active && m_keep.group == g)
            m_keep.active = false;
        if (!m_bandKeeps.empty() && m_bandKeeps.back().group == g) {
            const BandKeep held = m_bandKeeps.back();
            m_bandKeeps.pop_back();
            if (held.whole && m_band && m_y > held.top)
                m_band->keptTogether.push_back({held.top, m_y});
        }
    }
}

// A band has no page to hold a group on: its stretch is recorded, its heading and first row
// always, the whole group where the header asks for it (the parent keeps what fits a page). The
// headers that open with it open its stretch, so that no heading is left above it.
void LayoutRun::holdBandGroup(size_t g, Length top)
{
    m_bandKeeps.push_back({g, top, true, m_headers[g]->keepTogether() == KeepTogether::All});
}

void LayoutRun::recordBandSpans(const Section& s, Length top, Length height)
{
    if (!m_band)
        return;
    if (height > Length())
        m_band->keptTogether.push_back({top, top + height});
    if (s.kind() != SectionKind::Detail)
        return;
    for (BandKeep& held : m_bandKeeps) {
        if (held.firstDetailPending) {
            held.firstDetailPending = false;
            m_band->keptTogether.push_back({held.top, top + height});
        }
    }
}

// The height a group takes from `row` on, by the sections' stored heights.
Length LayoutRun::estimateGroup(size_t g, int row, bool firstDetailOnly)
{
    const int rows = m_hooks.rowCount();
    const int saved = m_hooks.currentRow();
    auto height = [](const Section* s) { return s && s->isVisible() ? s->height() : Length(); };
    Length total = height(m_headers[g]);
    for (size_t inner = g + 1; inner < m_headers.size(); ++inner)
        total += height(m_headers[inner]);
    total += height(m_detail);
    if (!firstDetailOnly) {
        for (int r = row + 1; r < rows; ++r) {
            const size_t changed = changedLevel(r);
            if (changed <= g)
                break;
            for (size_t inner = changed; inner < m_headers.size(); ++inner)
                total += height(m_headers[inner]) + height(m_footers[inner]);
            total += height(m_detail);
        }
        for (size_t level = g; level < m_footers.size(); ++level)
            total += height(m_footers[level]);
    }
    m_hooks.setCurrentRow(saved);
    return total;
}

} // namespace reportlib
