#include "reportlib/LayoutEngine.h"

#include "platform/DbValues.h"
#include "platform/Length.h"
#include "reportlib/ReportBase.h"
#include "reportlib/SectionGrowth.h"
#include "reportlib/SummaryTotal.h"

#include <algorithm>
#include <limits>
#include <map>
#include <optional>
#include <unordered_map>

namespace reportlib {

bool wrapsText(const Control& control, const platform::TextMeasure& measure)
{
    // Turned text fills its box across the turn, where the box's height says nothing of its lines.
    if (control.canGrow() || control.angle() != 0)
        return true;
    if (control.type() != Control::Type::Label && control.type() != Control::Type::Field)
        return false;
    return control.rect().height.toPoints() >= 2 * measure.lineHeight(control.font()) + measure.leading(control.font());
}

namespace {

constexpr int ProgressEvery = 200;

} // namespace

class LayoutEngine::Run {
public:
    Run(ReportBase& report, RunHooks& hooks, bool bandMode, Length bandWidth)
        : m_r(report), m_hooks(hooks), m_bandMode(bandMode), m_bandWidth(bandWidth)
    {
    }

    void layout(PageModel* model, Band* band)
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

private:
    enum class Role { Normal, Repeat, PageFrame };

    struct Placement {
        Length shift;  // how far the control moved down, pushed by growing controls above it
        Length height; // its height on the page
    };

    struct Measured {
        Length height;
        std::unordered_map<const Control*, Placement> moved;
        std::unordered_map<const Control*, Band> subReports;
    };

    // A group held together: where its header was placed, so that what it placed can move on.
    struct KeepMark {
        bool active = false;
        bool placed = false;
        size_t group = 0;
        bool firstDetailOnly = false;
        size_t page = 0;
        size_t item = 0;
        Length y;
        int column = 0;
        size_t openBefore = 0;
        size_t contents = 0;
        int firstRow = -1;
        int lastRowBefore = -1;
        Length columnMaxBefore; // the longest column as it stood before the group began
    };

    void setUp()
    {
        m_measure = m_hooks.measure();
        const PageSettings& ps = m_r.page();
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
        m_reportHeader = m_r.sectionOf(SectionKind::ReportHeader);
        m_reportFooter = m_r.sectionOf(SectionKind::ReportFooter);
        m_pageHeader = m_bandMode ? nullptr : m_r.sectionOf(SectionKind::PageHeader);
        m_pageFooter = m_bandMode ? nullptr : m_r.sectionOf(SectionKind::PageFooter);
        m_detail = m_r.sectionOf(SectionKind::Detail);
        m_headers = m_r.groupHeaders();
        m_footers = m_r.groupFooters();
        if (m_detail && m_detail->columnCount() > 1) {
            m_columns = m_detail->columnCount();
            m_columnSpacing = m_detail->columnSpacing();
            m_direction = m_detail->columnDirection();
            m_columnWidth = m_detail->columnWidth() > Length() ? m_detail->columnWidth()
                                                               : (m_printWidth - m_columnSpacing * (m_columns - 1)) / m_columns;
        }
        collectSummaryFields();
    }

    void finishRun()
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

    void collectSummaryFields()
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
                        m_sums.emplace(f, SummaryTotal());
                    else if (f->summary() == Summary::PageCount)
                        m_pageCountFields.emplace_back(f->name(), f);
                    else if (f->summary() == Summary::PageNumber)
                        m_pageNumberFields.emplace(std::make_pair(s->name(), f->name()), f);
                }
    }

    // The outermost group whose key differs between `row` and the row before it, or the number of
    // groups when none does. Leaves no row current that the caller relies on.
    size_t changedLevel(int row)
    {
        for (size_t g = 0; g < m_headers.size(); ++g) {
            m_hooks.setCurrentRow(row - 1);
            const QVariant before = m_headers[g]->groupKey(m_r);
            m_hooks.setCurrentRow(row);
            if (before != m_headers[g]->groupKey(m_r))
                return g;
        }
        return m_headers.size();
    }

    void accumulate()
    {
        for (auto& [field, acc] : m_sums) {
            QVariant v = field->isComputed() ? field->expression()(m_r) : m_r.value(field->dataField());
            acc.add(v);
        }
    }

    void resetSums(const QString& group)
    {
        for (auto& [field, acc] : m_sums) {
            if (field->summaryRunning() == SummaryRunning::All)
                continue;
            if (field->summaryGroup().compare(group, Qt::CaseInsensitive) == 0)
                acc.reset();
        }
    }

    void openGroup(size_t g, int row)
    {
        Section& header = *m_headers[g];
        resetSums(header.name());
        if (!m_bandMode && !m_keep.active && header.isVisible() && header.keepTogether() != KeepTogether::None) {
            const bool firstOnly = header.keepTogether() == KeepTogether::FirstDetail;
            // The stored heights are the least the group takes: one that cannot fit on a fresh
            // page even so is not held back.
            if (estimateGroup(g, row, firstOnly) <= bodyBottom() - m_bodyTop) {
                m_keep = KeepMark();
                m_keep.active = true;
                m_keep.group = g;
                m_keep.firstDetailOnly = firstOnly;
            }
        }
        printSection(header);
        m_open.push_back(g);
    }

    void closeGroups(size_t level)
    {
        while (!m_open.empty() && m_open.back() >= level) {
            const size_t g = m_open.back();
            printSection(*m_footers[g]);
            m_open.pop_back();
            if (m_keep.active && m_keep.group == g)
                m_keep.active = false;
        }
    }

    // The height a group takes from `row` on, by the sections' stored heights.
    Length estimateGroup(size_t g, int row, bool firstDetailOnly)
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

    bool usesColumns(const Section& s) const
    {
        if (m_columns < 2 || m_direction != ColumnDirection::DownAcross)
            return false;
        if (s.kind() == SectionKind::Detail)
            return true;
        return (s.kind() == SectionKind::GroupHeader || s.kind() == SectionKind::GroupFooter) && s.columnLayout();
    }

    bool acrossDetail(const Section& s) const
    {
        return s.kind() == SectionKind::Detail && m_columns > 1 && m_direction == ColumnDirection::AcrossDown;
    }

    Length columnPitch() const { return m_columnWidth + m_columnSpacing; }

    Length bodyBottom() const
    {
        Length bottom = m_pageHeight - m_bottomMargin;
        if (m_pageFooter && m_pageFooter->isVisible())
            bottom -= m_pageFooter->height();
        return bottom;
    }

    // Page handling.
    void startPage()
    {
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

    void printReportHeader()
    {
        m_reportHeaderPrinted = true;
        if (m_reportHeader)
            printSection(*m_reportHeader, Role::PageFrame);
    }

    void finishPage()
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

    void breakPage()
    {
        finishPage();
        startPage();
        repeatHeaders(Repeat::OnPage);
    }

    // Moves on to the next column, or to a new page after the last one. A group held together
    // that has begun where it no longer fits moves along with it.
    void advance(bool inColumns)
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

    void nextColumnOrPage(bool inColumns)
    {
        if (inColumns && m_column + 1 < m_columns) {
            ++m_column;
            m_y = m_columnTop;
            repeatHeaders(Repeat::OnColumn);
            return;
        }
        breakPage();
    }

    // Whether the held group began below other content of this page (or column): only then does
    // moving it gain room.
    bool movable(bool inColumns) const
    {
        if (m_keep.page + 1 != m_model->pages.size())
            return false;
        if (inColumns && m_keep.column != m_column)
            return false;
        return m_keep.y > (inColumns ? m_columnTop : m_bodyTop);
    }

    void moveKeptGroup(bool inColumns)
    {
        auto& items = m_model->pages.back().items;
        std::vector<PageItem> moving(std::make_move_iterator(items.begin() + std::ptrdiff_t(m_keep.item)),
                                     std::make_move_iterator(items.end()));
        items.erase(items.begin() + std::ptrdiff_t(m_keep.item), items.end());
        const KeepMark mark = m_keep;
        m_keep.active = false;
        const Length used = m_y - mark.y;
        const Length leftBefore = inColumns ? columnPitch() * m_column : Length();

        // The page (or column) closes on the rows before the group, and the next opens on its first row.
        const int current = m_hooks.currentRow();
        m_lastRowOnPage = mark.lastRowBefore;
        m_hooks.setCurrentRow(mark.firstRow);
        m_repeatLimit = mark.openBefore;
        m_y = mark.y;
        nextColumnOrPage(inColumns);
        m_repeatLimit = std::numeric_limits<size_t>::max();
        m_hooks.setCurrentRow(current);
        const bool samePage = m_model->pages.size() == mark.page + 1;

        const Length dx = (inColumns ? columnPitch() * m_column : Length()) - leftBefore;
        const Length dy = m_y - mark.y;
        auto& out = m_model->pages.back().items;
        for (PageItem& item : moving) {
            item.rect.left += dx;
            item.rect.top += dy;
            if (!samePage)
                renumber(item);
            out.push_back(std::move(item));
        }
        m_y += used;
        // The column the group left now ends where the group began.
        if (inColumns)
            m_columnMax = std::max(samePage ? mark.columnMaxBefore : m_columnMax, m_y);
        m_pageHasContent = true;
        m_lastRowOnPage = current;
        const int page = int(m_model->pages.size()) - 1;
        for (size_t i = mark.contents; i < m_model->tableOfContents.size(); ++i)
            m_model->tableOfContents[i].second = page;
    }

    // A page number that moved on with its group shows the page it now stands on.
    void renumber(PageItem& item)
    {
        if (item.kind != PageItem::Kind::Text)
            return;
        const auto it = m_pageNumberFields.find(std::make_pair(item.section, item.control));
        if (it == m_pageNumberFields.end())
            return;
        it->second->setValue(m_r.pageNumber());
        item.text = it->second->text();
    }

    void repeatHeaders(Repeat when)
    {
        for (size_t i = 0; i < m_open.size() && i < m_repeatLimit; ++i) {
            Section& header = *m_headers[m_open[i]];
            const Repeat r = header.repeat();
            if (r == Repeat::All || r == when)
                printSection(header, Role::Repeat);
        }
    }

    void flushAcrossRow()
    {
        if (m_acrossColumn > 0) {
            m_y += m_acrossRowHeight + m_detail->rowSpacing();
            m_acrossColumn = 0;
            m_acrossRowHeight = Length();
        }
    }

    // Section printing.
    void bindFields(Section& s)
    {
        for (const auto& c : s.controls()) {
            if (Field* f = c->as<Field>()) {
                switch (f->summary()) {
                case Summary::Sum:
                case Summary::Count:
                    f->setValue(m_sums[f].total(f->summary()));
                    break;
                case Summary::PageNumber:
                    f->setValue(m_r.pageNumber());
                    break;
                case Summary::PageCount:
                    break;
                case Summary::None:
                    if (f->isComputed())
                        f->setValue(f->expression()(m_r));
                    else if (!f->dataField().isEmpty())
                        f->setValue(m_r.value(f->dataField()));
                    break;
                }
            } else if (CheckBox* box = c->as<CheckBox>()) {
                if (!box->dataField().isEmpty())
                    box->setChecked(db::toBool(m_r.value(box->dataField())));
            }
        }
    }

    // The section's height and its controls' places once texts have grown and sub-reports have
    // run: a control that grows pushes down everything that lies wholly below it, and the
    // section grows to hold what moved.
    Measured measure(Section& s)
    {
        Measured m;
        m.height = s.height();
        std::vector<const Control*> controls;
        std::vector<GrowingBox> boxes;
        bool changed = false;
        for (const auto& c : s.controls()) {
            if (!c->isVisible())
                continue;
            const LengthRect& r = c->rect();
            GrowingBox box{std::min(r.top, r.bottom()), std::max(r.height, -r.height), Length()};
            box.grown = box.height;
            if (SubReport* sub = c->as<SubReport>()) {
                ReportBase* child = sub->report();
                if (!child)
                    continue;
                Band band = child->layoutAsSubReport(r.width, m_hooks.dataConnection(), m_measure);
                box.grown = band.height;
                m.subReports.emplace(c.get(), std::move(band));
                changed = true;
            } else if (c->canGrow() && (c->type() == Control::Type::Field || c->type() == Control::Type::Label)) {
                const QString text = c->type() == Control::Type::Field ? static_cast<Field&>(*c).text() : static_cast<Label&>(*c).caption();
                const Length needed = m_measure->textHeight(text, c->font(), r.width);
                if (needed > r.height) {
                    box.grown = needed;
                    changed = true;
                }
            }
            controls.push_back(c.get());
            boxes.push_back(box);
        }
        if (!changed)
            return m;
        const GrownSection grown = growSection(s.height(), boxes);
        m.height = grown.height;
        for (size_t i = 0; i < boxes.size(); ++i)
            if (grown.shifts[i] > Length() || boxes[i].grown != boxes[i].height)
                m.moved.emplace(controls[i], Placement{grown.shifts[i], boxes[i].grown});
        return m;
    }

    void printSection(Section& s, Role role = Role::Normal)
    {
        // The format event fires for a hidden section too: its handler decides, row by row,
        // whether the section shows.
        bindFields(s);
        const size_t contentsBefore = m_model ? m_model->tableOfContents.size() : 0;
        s.fireFormat();
        if (!s.isVisible())
            return;
        if (!acrossDetail(s))
            flushAcrossRow();
        Measured m = measure(s);
        const bool inColumns = usesColumns(s);

        if (!inColumns && role != Role::PageFrame && m_columns > 1) {
            // A section across the print width starts below the longest column.
            m_y = std::max(m_y, m_columnMax);
            m_column = 0;
        }
        if (role == Role::Normal && !m_bandMode) {
            const bool before = s.newPage() == NewPage::Before || s.newPage() == NewPage::BeforeAndAfter;
            if (m_pendingBreak || (before && m_pageHasContent)) {
                m_pendingBreak = false;
                m_keep.active = m_keep.active && !m_keep.placed;
                breakPage();
            }
            // A section taller than a fresh page starts where it is and continues on the next.
            const bool rowStart = !acrossDetail(s) || m_acrossColumn == 0;
            const bool fitsAPage = m.height <= bodyBottom() - m_bodyTop;
            if (rowStart && m_y + m.height > bodyBottom() && m_pageHasContent && fitsAPage)
                advance(inColumns);
        }
        if (role == Role::Normal && m_keep.active && !m_keep.placed && m_model) {
            m_keep.placed = true;
            m_keep.page = m_model->pages.size() - 1;
            m_keep.item = m_model->pages.back().items.size();
            m_keep.y = m_y;
            m_keep.column = m_column;
            m_keep.openBefore = m_open.size();
            m_keep.contents = contentsBefore;
            m_keep.firstRow = m_hooks.currentRow();
            m_keep.lastRowBefore = m_lastRowOnPage;
            m_keep.columnMaxBefore = m_columnMax;
        }

        Length x = m_left;
        if (inColumns)
            x += columnPitch() * m_column;
        if (acrossDetail(s))
            x += columnPitch() * m_acrossColumn;

        // Page numbers follow the page the section lands on.
        for (const auto& c : s.controls())
            if (Field* f = c->as<Field>(); f && f->summary() == Summary::PageNumber)
                f->setValue(m_r.pageNumber());
        // Entries of the contents added while the section formatted point at the page it lands on.
        if (m_model && !m_bandMode)
            for (size_t i = contentsBefore; i < m_model->tableOfContents.size(); ++i)
                m_model->tableOfContents[i].second = int(m_model->pages.size()) - 1;
        s.fireBeforePrint();
        place(s, m, x, role);
        s.fireAfterPrint();

        if (acrossDetail(s)) {
            m_acrossRowHeight = std::max(m_acrossRowHeight, m.height);
            if (++m_acrossColumn >= m_columns)
                flushAcrossRow();
        } else {
            m_y += m.height;
        }
        if (inColumns)
            m_columnMax = std::max(m_columnMax, m_y);
        else if (role != Role::PageFrame) {
            m_columnTop = m_y;
            m_columnMax = m_y;
        }
        if (role == Role::Normal) {
            m_pageHasContent = true;
            m_lastRowOnPage = m_hooks.currentRow();
            if (m_keep.active && m_keep.firstDetailOnly && s.kind() == SectionKind::Detail)
                m_keep.active = false;
        }
        if (s.newPage() == NewPage::After || s.newPage() == NewPage::BeforeAndAfter)
            m_pendingBreak = true;
    }

    std::vector<PageItem>& target()
    {
        if (m_bandMode)
            return m_band->items;
        return m_model->pages.back().items;
    }

    void place(Section& s, const Measured& m, Length x, Role role)
    {
        std::vector<PageItem> items;
        for (const auto& c : s.controls()) {
            if (!c->isVisible())
                continue;
            const LengthRect& r = c->rect();
            PageItem item;
            item.control = c->name();
            item.section = s.name();
            item.rect = {x + r.left, m_y + r.top, r.width, r.height};
            if (auto it = m.moved.find(c.get()); it != m.moved.end()) {
                item.rect.top += it->second.shift;
                if (c->type() != Control::Type::Line)
                    item.rect.height = it->second.height;
            }
            item.font = c->font();
            item.color = c->color();
            item.background = c->background();
            item.align = c->alignment();
            item.valign = c->verticalAlignment();
            item.angle = c->angle();
            item.borderTop = c->borderTop();
            item.borderBottom = c->borderBottom();
            item.wordWrap = wrapsText(*c, *m_measure);
            switch (c->type()) {
            case Control::Type::Label:
                item.text = static_cast<Label&>(*c).caption();
                break;
            case Control::Type::Field: {
                auto& f = static_cast<Field&>(*c);
                item.text = f.text();
                break;
            }
            case Control::Type::CheckBox: {
                auto& box = static_cast<CheckBox&>(*c);
                item.kind = PageItem::Kind::CheckBox;
                item.text = box.caption();
                item.checked = box.isChecked();
                break;
            }
            case Control::Type::Line:
                item.kind = PageItem::Kind::Line;
                item.lineWidth = static_cast<Line&>(*c).lineWidth();
                break;
            case Control::Type::Image:
                item.kind = PageItem::Kind::Image;
                item.image = static_cast<Image&>(*c).image();
                break;
            case Control::Type::RichText:
                item.kind = PageItem::Kind::RichText;
                item.text = static_cast<RichText&>(*c).html();
                break;
            case Control::Type::SubReport: {
                auto it = m.subReports.find(c.get());
                if (it == m.subReports.end())
                    continue;
                for (PageItem child : it->second.items) {
                    child.rect.left += item.rect.left;
                    child.rect.top += item.rect.top;
                    items.push_back(std::move(child));
                }
                continue;
            }
            }
            items.push_back(std::move(item));
        }
        // A section taller than a whole page continues on the next ones.
        const Length height = m.height;
        if (!m_bandMode && role == Role::Normal && m_y + height > bodyBottom()) {
            m_keep.active = false;
            splitAcrossPages(std::move(items));
            return;
        }
        auto& out = target();
        out.insert(out.end(), std::make_move_iterator(items.begin()), std::make_move_iterator(items.end()));
        if (m_bandMode && m_band)
            m_band->height = std::max(m_band->height, m_y + height);
    }

    // A text that crosses `bottom` (a page position) leaves the lines that fit in `item` and returns
    // the rest as an item of its own, placed where those lines would have printed.
    std::optional<PageItem> splitText(PageItem& item, Length bottom) const
    {
        if (item.kind != PageItem::Kind::Text || item.angle != 0 || item.text.isEmpty())
            return std::nullopt;
        const auto lines = m_measure->lines(item.text, item.font, item.rect.width.toPoints(), item.wordWrap);
        const double room = (bottom - item.rect.top).toPoints();
        size_t fitting = 0;
        while (fitting < lines.size() && lines[fitting].top + lines[fitting].height <= room)
            ++fitting;
        if (fitting == 0 || fitting == lines.size())
            return std::nullopt;
        QStringList head, tail;
        for (size_t i = 0; i < lines.size(); ++i)
            (i < fitting ? head : tail) << lines[i].text;
        PageItem rest = item;
        rest.text = tail.join(QLatin1Char('\n'));
        rest.rect.top = item.rect.top + Length::points(lines[fitting].top);
        rest.rect.height = item.rect.bottom() - rest.rect.top;
        item.text = head.join(QLatin1Char('\n'));
        item.rect.height = Length::points(lines[fitting - 1].top + lines[fitting - 1].height);
        return rest;
    }

    // Places a section's items from the current position on, continuing on new pages (under the
    // headings that repeat there) wherever the page ends; a text is cut between its lines.
    void splitAcrossPages(std::vector<PageItem> items)
    {
        const Length origin = m_y;
        auto byTop = [](const PageItem& a, const PageItem& b) { return a.rect.top < b.rect.top; };
        std::stable_sort(items.begin(), items.end(), byTop);
        size_t next = 0;
        Length shift;
        while (next < items.size()) {
            const Length bottom = bodyBottom();
            const size_t first = next;
            while (next < items.size()) {
                PageItem& item = items[next];
                if (item.rect.bottom() - shift > bottom) {
                    item.rect.top -= shift;
                    std::optional<PageItem> rest = splitText(item, bottom);
                    item.rect.top += shift;
                    if (rest) {
                        rest->rect.top += shift;
                        item.rect.top -= shift;
                        target().push_back(std::move(item));
                        items[next] = std::move(*rest);
                        std::stable_sort(items.begin() + std::ptrdiff_t(next), items.end(), byTop);
                        break;
                    }
                    if (next != first)
                        break;
                }
                PageItem placed = std::move(items[next++]);
                placed.rect.top -= shift;
                target().push_back(std::move(placed));
            }
            if (next < items.size()) {
                const Length restTop = items[next].rect.top - shift;
                breakPage();
                shift += restTop - m_y;
            }
        }
        m_y = origin - shift;
    }

    ReportBase& m_r;
    RunHooks& m_hooks;
    bool m_bandMode;
    Length m_bandWidth;
    PageModel* m_model = nullptr;
    Band* m_band = nullptr;
    std::shared_ptr<const platform::TextMeasure> m_measure;

    Length m_pageWidth;
    Length m_pageHeight;
    bool m_landscape = false;
    Length m_left;
    Length m_top;
    Length m_bottomMargin;
    Length m_printWidth;

    Section* m_reportHeader = nullptr;
    Section* m_reportFooter = nullptr;
    Section* m_pageHeader = nullptr;
    Section* m_pageFooter = nullptr;
    Section* m_detail = nullptr;
    std::vector<Section*> m_headers;
    std::vector<Section*> m_footers;
    std::vector<size_t> m_open;
    // Only the groups opened before a moving group repeat above it on the next page.
    size_t m_repeatLimit = std::numeric_limits<size_t>::max();

    Length m_y;
    Length m_bodyTop;
    bool m_pageHasContent = false;
    bool m_pendingBreak = false;
    bool m_reportHeaderPrinted = false;
    int m_lastRowOnPage = -1;
    bool m_pageHeaderAtEnd = false;
    Length m_pageHeaderTop;
    KeepMark m_keep;

    int m_columns = 1;
    Length m_columnWidth;
    Length m_columnSpacing;
    ColumnDirection m_direction = ColumnDirection::DownAcross;
    int m_column = 0;
    Length m_columnTop;
    Length m_columnMax;
    int m_acrossColumn = 0;
    Length m_acrossRowHeight;

    std::unordered_map<Field*, SummaryTotal> m_sums;
    std::vector<std::pair<QString, Field*>> m_pageCountFields;
    // By section and control name, as the page items name them.
    std::map<std::pair<QString, QString>, Field*> m_pageNumberFields;
};

LayoutEngine::LayoutEngine(ReportBase& report, RunHooks& hooks) : m_report(report), m_hooks(hooks) {}

void LayoutEngine::layoutPages(PageModel& model)
{
    if (!m_report.sectionOf(SectionKind::Detail))
        m_report.detail();
    Run(m_report, m_hooks, false, Length()).layout(&model, nullptr);
}

Band LayoutEngine::layoutBand(Length width)
{
    if (!m_report.sectionOf(SectionKind::Detail))
        m_report.detail();
    Band band;
    Run(m_report, m_hooks, true, width).layout(nullptr, &band);
    return band;
}

} // namespace reportlib
