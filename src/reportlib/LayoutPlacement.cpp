#include "reportlib/LayoutRun.h"

#include "platform/DbValues.h"
#include "reportlib/PagePainter.h"
#include "reportlib/SectionGrowth.h"

#include <algorithm>

namespace reportlib {

void LayoutRun::bindFields(Section& s)
{
    for (const auto& c : s.controls()) {
        if (Field* f = c->as<Field>()) {
            switch (f->summary()) {
            case Summary::Sum:
            case Summary::Count:
                f->setValue(m_sums[f].total(f->summary()));
                break;
            case Summary::PageNumber:
                f->setValue(m_hooks.pageNumber());
                break;
            case Summary::PageCount:
                break;
            case Summary::None:
                if (f->isComputed())
                    f->setValue(f->expression()(*m_layout.report));
                else if (!f->dataField().isEmpty())
                    f->setValue(m_hooks.value(f->dataField()));
                break;
            }
        } else if (CheckBox* box = c->as<CheckBox>()) {
            if (!box->dataField().isEmpty())
                box->setChecked(db::toBool(m_hooks.value(box->dataField())));
        }
    }
}

// The section's height and its controls' places once texts have grown and sub-reports have
// run: a control that grows pushes down everything that lies wholly below it, and the
// section grows to hold what moved.
LayoutRun::Measured LayoutRun::measure(Section& s)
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
            if (!sub->report())
                continue;
            Band band = m_hooks.layoutSubReport(*sub->report(), r.width);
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
        } else if (const CheckBox* check = c->as<CheckBox>(); check && c->canGrow()) {
            const double width = painting::checkBoxCaption(QRectF(0, 0, r.width.toPoints(), box.height.toPoints())).width();
            const Length needed = m_measure->textHeight(check->caption(), c->font(), Length::points(width));
            if (needed > box.height) {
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

void LayoutRun::printSection(Section& s, Role role)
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
        // Rows of a sheet of labels end where the sheet has them, not where the page has room: its
        // last row stands in its place even where whole twips end it a hair past the page.
        const bool sheetRows = acrossDetail(s) && s.rowsPerPage() > 0;
        const bool full = sheetRows ? m_acrossRows >= s.rowsPerPage() : m_y + m.height > bodyBottom() && fitsAPage;
        if (rowStart && m_pageHasContent && full)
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
            f->setValue(m_hooks.pageNumber());
    // Entries of the contents added while the section formatted point at the page it lands on.
    if (m_model && !m_bandMode)
        for (size_t i = contentsBefore; i < m_model->tableOfContents.size(); ++i)
            m_model->tableOfContents[i].second = int(m_model->pages.size()) - 1;
    s.fireBeforePrint();
    const Length top = m_y;
    place(s, m, x, role);
    s.fireAfterPrint();
    // A section of a band is never cut where it fits a page, as a section on a page is not.
    if (m_bandMode && role == Role::Normal)
        recordBandSpans(s, top, m.height);

    if (acrossDetail(s)) {
        if (m_acrossColumn == 0 && role == Role::Normal)
            ++m_acrossRows;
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

std::vector<PageItem>& LayoutRun::target()
{
    if (m_bandMode)
        return m_band->items;
    return m_model->pages.back().items;
}

void LayoutRun::place(Section& s, Measured& m, Length x, Role role)
{
    std::vector<PageItem> items;
    // The lane of each item: 0 for the section's own controls, then one per sub-report.
    std::vector<size_t> laneOf;
    std::vector<std::vector<KeptSpan>> keeps(1);
    // The stored top of each own control, and of each sub-report its stored and its grown bottom.
    std::vector<Length> storedTop;
    struct Container {
        Length storedBottom;
        Length grownBottom;
        size_t lane;
    };
    std::vector<Container> containers;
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
        item.wrapsWhenSmaller = c->wrapsWhenSmaller();
        switch (c->type()) {
        case Control::Type::Label:
            item.text = static_cast<Label&>(*c).caption();
            break;
        case Control::Type::Field: {
            auto& f = static_cast<Field&>(*c);
            item.text = f.text();
            item.pageNumber = f.summary() == Summary::PageNumber;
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
            item.document = static_cast<RichText&>(*c).document();
            break;
        case Control::Type::SubReport: {
            auto it = m.subReports.find(c.get());
            if (it == m.subReports.end())
                continue;
            for (PageItem& child : it->second.items) {
                child.rect.left += item.rect.left;
                child.rect.top += item.rect.top;
                items.push_back(std::move(child));
                laneOf.push_back(keeps.size());
                storedTop.push_back(Length());
            }
            containers.push_back({r.bottom(), item.rect.top + it->second.height, keeps.size()});
            std::vector<KeptSpan>& lane = keeps.emplace_back();
            for (const KeptSpan& span : it->second.keptTogether)
                lane.push_back({span.top + item.rect.top, span.bottom + item.rect.top});
            continue;
        }
        }
        items.push_back(std::move(item));
        laneOf.push_back(0);
        storedTop.push_back(r.top);
    }
    // A control below a sub-report, pushed down by it, follows it onto the page where it ends (the
    // one that ends lowest, where it lies below several).
    for (size_t i = 0; i < items.size(); ++i) {
        const Container* below = nullptr;
        for (const Container& container : containers)
            if (laneOf[i] == 0 && storedTop[i] >= container.storedBottom && (!below || container.grownBottom > below->grownBottom))
                below = &container;
        if (below)
            laneOf[i] = below->lane;
    }
    // A section taller than a whole page continues on the next ones.
    const Length height = m.height;
    if (!m_bandMode && role == Role::Normal && m_y + height > bodyBottom()) {
        m_keep.active = false;
        std::vector<Lane> lanes(keeps.size());
        for (size_t i = 0; i < items.size(); ++i)
            lanes[laneOf[i]].items.push_back(std::move(items[i]));
        for (size_t i = 0; i < keeps.size(); ++i)
            lanes[i].keeps = std::move(keeps[i]);
        splitAcrossPages(std::move(lanes));
        return;
    }
    auto& out = target();
    out.insert(out.end(), std::make_move_iterator(items.begin()), std::make_move_iterator(items.end()));
    if (m_bandMode && m_band) {
        m_band->height = std::max(m_band->height, m_y + height);
        for (const std::vector<KeptSpan>& lane : keeps)
            m_band->keptTogether.insert(m_band->keptTogether.end(), lane.begin(), lane.end());
    }
}

} // namespace reportlib
