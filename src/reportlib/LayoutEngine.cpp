#include "reportlib/LayoutEngine.h"

#include "platform/DbValues.h"
#include "platform/Length.h"
#include "reportlib/ReportBase.h"

#include <QFontMetricsF>
#include <QImage>
#include <QTextLayout>
#include <limits>
#include <unordered_map>

namespace reportlib {
const QImage& pointSurface()
{
    static const QImage surface = [] {
        QImage image(1, 1, QImage::Format_Mono);
        const int dotsPerMetre = qRound(Length::perMetre(Length::PointsPerInch));
        image.setDotsPerMeterX(dotsPerMetre);
        image.setDotsPerMeterY(dotsPerMetre);
        return image;
    }();
    return surface;
}

QFont textFont(const QFont& font)
{
    QFont out = font;
    out.setStyleStrategy(QFont::StyleStrategy(font.styleStrategy() | QFont::PreferNoShaping));
    out.setHintingPreference(QFont::PreferNoHinting);
    return out;
}

bool wrapsText(const Control& control)
{
    // Turned text fills its box across the turn, where the box's height says nothing of its lines.
    if (control.canGrow() || control.angle() != 0)
        return true;
    if (control.type() != Control::Type::Label && control.type() != Control::Type::Field)
        return false;
    const QFontMetricsF metrics(textFont(control.font()), &pointSurface());
    return control.rect().height.toPoints() >= 2 * metrics.height() + std::max<qreal>(0, metrics.leading());
}

namespace {

constexpr int ProgressEvery = 200;

struct Accumulator {
    qint64 whole = 0;
    double real = 0;
    bool anyReal = false;
    qint64 count = 0;

    void reset() { *this = Accumulator(); }
    void add(const QVariant& value)
    {
        if (value.isNull() || !value.isValid())
            return;
        ++count;
        const int type = value.metaType().id();
        if (type == QMetaType::Int || type == QMetaType::LongLong || type == QMetaType::UInt || type == QMetaType::ULongLong) {
            whole += value.toLongLong();
            return;
        }
        bool ok = false;
        const double d = value.toDouble(&ok);
        if (ok) {
            real += d;
            anyReal = true;
        }
    }
    QVariant total(Summary summary) const
    {
        if (summary == Summary::Count)
            return count;
        if (anyReal)
            return real + double(whole);
        return whole;
    }
};

} // namespace

class LayoutEngine::Run {
public:
    Run(ReportBase& report, bool bandMode, Length bandWidth)
        : m_r(report), m_bandMode(bandMode)
    {
        const PageSettings& ps = report.page();
        if (bandMode) {
            m_pageHeight = Length::twips(std::numeric_limits<double>::max() / 4);
            m_left = Length();
            m_top = Length();
            m_printWidth = bandWidth;
            m_bottomMargin = Length();
        } else {
            m_pageWidth = ps.pageWidth();
            m_pageHeight = ps.pageHeight();
            m_left = ps.leftMargin;
            m_top = ps.topMargin;
            m_bottomMargin = ps.bottomMargin;
            m_printWidth = ps.printWidth;
        }
        m_reportHeader = report.sectionOf(SectionKind::ReportHeader);
        m_reportFooter = report.sectionOf(SectionKind::ReportFooter);
        m_pageHeader = bandMode ? nullptr : report.sectionOf(SectionKind::PageHeader);
        m_pageFooter = bandMode ? nullptr : report.sectionOf(SectionKind::PageFooter);
        m_detail = report.sectionOf(SectionKind::Detail);
        m_headers = report.groupHeaders();
        m_footers = report.groupFooters();
        if (m_detail && m_detail->columnCount() > 1) {
            m_columns = m_detail->columnCount();
            m_columnSpacing = m_detail->columnSpacing();
            m_direction = m_detail->columnDirection();
            m_columnWidth = (m_printWidth - m_columnSpacing * (m_columns - 1)) / m_columns;
        }
        collectSummaryFields();
    }

    void layout(PageModel* model, Band* band)
    {
        m_model = model;
        m_band = band;
        fire([&] { m_r.reportStart(); });
        if (m_r.isCancelled()) {
            finishRun();
            return;
        }
        m_r.fetchRows();
        const auto& rows = m_r.rows().rows;
        if (rows.empty()) {
            m_r.setCurrentRow(-1);
            m_r.noData();
            if (m_r.isCancelled() || m_bandMode) {
                finishRun();
                return;
            }
        }
        startPage();
        if (m_bandMode || !m_reportHeaderPrinted)
            printReportHeader();
        for (size_t i = 0; i < rows.size(); ++i) {
            if (m_r.wasStopped())
                break;
            if (m_r.m_progress && i % ProgressEvery == 0)
                m_r.m_progress();
            const int row = int(i);
            size_t level = m_headers.size();
            if (i == 0) {
                level = 0;
            } else {
                for (size_t g = 0; g < m_headers.size(); ++g) {
                    m_r.setCurrentRow(row - 1);
                    const QVariant before = m_headers[g]->groupKey(m_r);
                    m_r.setCurrentRow(row);
                    if (before != m_headers[g]->groupKey(m_r)) {
                        level = g;
                        break;
                    }
                }
                if (level < m_headers.size()) {
                    m_r.setCurrentRow(row - 1);
                    closeGroups(level);
                }
            }
            m_r.setCurrentRow(row);
            for (size_t g = level; g < m_headers.size(); ++g)
                openGroup(g, row);
            accumulate();
            printSection(*m_detail);
        }
        if (!rows.empty()) {
            m_r.setCurrentRow(int(rows.size()) - 1);
            closeGroups(0);
        }
        if (m_reportFooter)
            printSection(*m_reportFooter);
        finishPage();
        finishRun();
    }

private:
    enum class Role { Normal, Repeat, PageFrame };

    struct Measured {
        Length height;
        std::unordered_map<const Control*, Length> grown;
        std::unordered_map<const Control*, Band> subReports;
    };

    template <class F> void fire(F&& f) { f(); }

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
        m_r.reportEnd();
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
                        m_sums.emplace(f, Accumulator());
                    else if (f->summary() == Summary::PageCount)
                        m_pageCountFields.emplace_back(f->name(), f);
                }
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
        if (header.isVisible() && (header.keepTogether() != KeepTogether::None))
            keepGroupTogether(g, row);
        printSection(header);
        m_open.push_back(g);
    }

    void closeGroups(size_t level)
    {
        while (!m_open.empty() && m_open.back() >= level) {
            const size_t g = m_open.back();
            printSection(*m_footers[g]);
            m_open.pop_back();
        }
    }

    // The height a group will take from `row` on, from the sections' stored heights.
    Length estimateGroup(size_t g, int row, bool firstDetailOnly)
    {
        const auto& rows = m_r.rows().rows;
        const int saved = m_r.m_currentRow;
        auto height = [](const Section* s) { return s && s->isVisible() ? s->height() : Length(); };
        Length total = height(m_headers[g]);
        for (size_t inner = g + 1; inner < m_headers.size(); ++inner)
            total += height(m_headers[inner]);
        total += height(m_detail);
        if (!firstDetailOnly) {
            for (int r = row + 1; r < int(rows.size()); ++r) {
                size_t changed = m_headers.size();
                for (size_t level = 0; level < m_headers.size(); ++level) {
                    m_r.setCurrentRow(r - 1);
                    const QVariant before = m_headers[level]->groupKey(m_r);
                    m_r.setCurrentRow(r);
                    if (before != m_headers[level]->groupKey(m_r)) {
                        changed = level;
                        break;
                    }
                }
                if (changed <= g)
                    break;
                for (size_t inner = changed; inner < m_headers.size(); ++inner)
                    total += height(m_headers[inner]) + height(m_footers[inner]);
                total += height(m_detail);
            }
            for (size_t level = g; level < m_footers.size(); ++level)
                total += height(m_footers[level]);
        }
        m_r.setCurrentRow(saved);
        return total;
    }

    void keepGroupTogether(size_t g, int row)
    {
        if (m_bandMode)
            return;
        const Section& header = *m_headers[g];
        const bool inColumns = usesColumns(header);
        const Length needed = estimateGroup(g, row, header.keepTogether() == KeepTogether::FirstDetail);
        const Length freshSpace = bodyBottom() - m_bodyTop;
        if (needed > freshSpace)
            return;
        if (m_y + needed > bodyBottom() && m_pageHasContent)
            advance(inColumns);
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
        m_model->pages.push_back(Page{m_pageWidth, m_pageHeight, {}});
        m_r.m_pageNumber = int(m_model->pages.size());
        m_y = m_top;
        m_column = 0;
        m_pageHasContent = false;
        m_r.pageStart();
        // The report header opens the first page, above its page header.
        if (m_model->pages.size() == 1 && m_reportHeader && !m_reportHeaderPrinted)
            printReportHeader();
        if (m_pageHeader)
            printSection(*m_pageHeader, Role::PageFrame);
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
        if (m_pageFooter) {
            m_y = m_pageHeight - m_bottomMargin - m_pageFooter->height();
            m_column = 0;
            printSection(*m_pageFooter, Role::PageFrame);
        }
    }

    void breakPage()
    {
        finishPage();
        startPage();
        repeatHeaders(Repeat::OnPage);
    }

    // Moves on to the next column, or to a new page after the last one.
    void advance(bool inColumns)
    {
        m_pendingBreak = false;
        if (inColumns && m_column + 1 < m_columns) {
            ++m_column;
            m_y = m_columnTop;
            repeatHeaders(Repeat::OnColumn);
            return;
        }
        breakPage();
    }

    void repeatHeaders(Repeat when)
    {
        for (size_t g : m_open) {
            Section& header = *m_headers[g];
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

    Measured measure(Section& s)
    {
        Measured m;
        m.height = s.height();
        for (const auto& c : s.controls()) {
            if (!c->isVisible())
                continue;
            if (SubReport* sub = c->as<SubReport>()) {
                ReportBase* child = sub->report();
                if (!child)
                    continue;
                if (child->connectionString() == m_r.connectionString() && m_r.m_dataConnection)
                    child->m_dataConnection = m_r.m_dataConnection;
                Band band = LayoutEngine(*child).layoutBand(c->rect().width);
                m.height = std::max(m.height, c->rect().top + band.height);
                m.subReports.emplace(c.get(), std::move(band));
                continue;
            }
            if (!c->canGrow())
                continue;
            QString text;
            if (Field* f = c->as<Field>())
                text = f->text();
            else if (Label* l = c->as<Label>())
                text = l->caption();
            else
                continue;
            const Length needed = textHeight(text, c->font(), c->rect().width);
            if (needed > c->rect().height) {
                m.grown.emplace(c.get(), needed);
                m.height = std::max(m.height, c->rect().top + needed);
            }
        }
        return m;
    }

    void printSection(Section& s, Role role = Role::Normal)
    {
        if (!s.isVisible())
            return;
        if (s.kind() != SectionKind::Detail || !acrossDetail(s))
            flushAcrossRow();
        bindFields(s);
        s.fireFormat();
        if (!s.isVisible())
            return;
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
                breakPage();
            }
            const bool rowStart = !acrossDetail(s) || m_acrossColumn == 0;
            if (rowStart && m_y + m.height > bodyBottom() && m_pageHasContent)
                advance(inColumns);
        }

        Length x = m_left;
        if (inColumns)
            x += (m_columnWidth + m_columnSpacing) * m_column;
        if (acrossDetail(s))
            x += (m_columnWidth + m_columnSpacing) * m_acrossColumn;

        // Page numbers follow the page the section lands on.
        for (const auto& c : s.controls())
            if (Field* f = c->as<Field>(); f && f->summary() == Summary::PageNumber)
                f->setValue(m_r.pageNumber());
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
        if (role == Role::Normal)
            m_pageHasContent = true;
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
            if (auto it = m.grown.find(c.get()); it != m.grown.end())
                item.rect.height = it->second;
            item.font = c->font();
            item.color = c->color();
            item.background = c->background();
            item.align = c->alignment();
            item.valign = c->verticalAlignment();
            item.angle = c->angle();
            item.borderTop = c->borderTop();
            item.borderBottom = c->borderBottom();
            item.wordWrap = wrapsText(*c);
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
            splitAcrossPages(std::move(items));
            return;
        }
        auto& out = target();
        out.insert(out.end(), std::make_move_iterator(items.begin()), std::make_move_iterator(items.end()));
        if (m_bandMode && m_band)
            m_band->height = std::max(m_band->height, m_y + height);
    }

    void splitAcrossPages(std::vector<PageItem> items)
    {
        std::stable_sort(items.begin(), items.end(), [](const PageItem& a, const PageItem& b) { return a.rect.top < b.rect.top; });
        size_t next = 0;
        Length shift;
        while (next < items.size()) {
            const Length bottom = bodyBottom();
            auto& out = target();
            const size_t first = next;
            while (next < items.size() && (items[next].rect.bottom() - shift <= bottom || next == first)) {
                PageItem item = std::move(items[next++]);
                item.rect.top -= shift;
                out.push_back(std::move(item));
            }
            if (next < items.size()) {
                const Length restTop = items[next].rect.top - shift;
                finishPage();
                startPage();
                shift += restTop - m_y;
            }
        }
    }

    ReportBase& m_r;
    bool m_bandMode;
    PageModel* m_model = nullptr;
    Band* m_band = nullptr;

    Length m_pageWidth;
    Length m_pageHeight;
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

    Length m_y;
    Length m_bodyTop;
    bool m_pageHasContent = false;
    bool m_pendingBreak = false;
    bool m_reportHeaderPrinted = false;

    int m_columns = 1;
    Length m_columnWidth;
    Length m_columnSpacing;
    ColumnDirection m_direction = ColumnDirection::DownAcross;
    int m_column = 0;
    Length m_columnTop;
    Length m_columnMax;
    int m_acrossColumn = 0;
    Length m_acrossRowHeight;

    std::unordered_map<Field*, Accumulator> m_sums;
    std::vector<std::pair<QString, Field*>> m_pageCountFields;
};

LayoutEngine::LayoutEngine(ReportBase& report) : m_report(report) {}

void LayoutEngine::layoutPages(PageModel& model)
{
    if (!m_report.sectionOf(SectionKind::Detail))
        m_report.detail();
    Run(m_report, false, Length()).layout(&model, nullptr);
}

Band LayoutEngine::layoutBand(Length width)
{
    if (!m_report.sectionOf(SectionKind::Detail))
        m_report.detail();
    m_report.m_cancelled = false;
    m_report.m_currentRow = -1;
    Band band;
    Run(m_report, true, width).layout(nullptr, &band);
    return band;
}

std::vector<TextLine> textLines(const QString& text, const QFont& font, double width, bool wordWrap)
{
    const QFont measured = textFont(font);
    const QFontMetricsF metrics(measured, &pointSurface());
    const qreal leading = std::max<qreal>(0, metrics.leading());
    QString laidOut = text;
    laidOut.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    laidOut.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(laidOut, measured, const_cast<QImage*>(&pointSurface()));
    QTextOption option;
    option.setWrapMode(wordWrap ? QTextOption::WordWrap : QTextOption::ManualWrap);
    layout.setTextOption(option);
    std::vector<TextLine> lines;
    qreal top = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(wordWrap ? width : 1e6);
        TextLine out;
        out.text = laidOut.mid(line.textStart(), line.textLength());
        if (out.text.endsWith(QChar::LineSeparator))
            out.text.chop(1);
        out.width = line.naturalTextWidth();
        out.top = top;
        out.ascent = line.ascent();
        out.height = line.height();
        lines.push_back(out);
        top += line.height() + leading;
    }
    layout.endLayout();
    return lines;
}

Length textHeight(const QString& text, const QFont& font, Length width, bool wordWrap)
{
    const auto lines = textLines(text.isEmpty() ? QStringLiteral("T") : text, font, width.toPoints(), wordWrap);
    return lines.empty() ? Length() : Length::points(lines.back().top + lines.back().height);
}

Length textWidth(const QString& text, const QFont& font)
{
    const QFontMetricsF metrics(textFont(font), &pointSurface());
    qreal widest = 0;
    for (const QString& line : text.split(QLatin1Char('\n')))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return Length::points(widest);
}

} // namespace reportlib
