#include "reportlib/ReportBase.h"

#include "reportlib/LayoutEngine.h"
#include "reportlib/PagePainter.h"

#include <QSqlRecord>

namespace reportlib {

int RowSet::columnIndex(const QString& name) const
{
    return m_index.value(name.toLower(), -1);
}

void RowSet::index()
{
    m_index.clear();
    for (int i = columns.size() - 1; i >= 0; --i)
        m_index.insert(columns.at(i).toLower(), i);
}

ReportBase::ReportBase(QObject* parent) : QObject(parent) {}

ReportBase::~ReportBase() = default;

Section& ReportBase::addSection(SectionKind kind, const QString& name, Length height)
{
    m_sections.push_back(std::make_unique<Section>(kind, name, height));
    return *m_sections.back();
}

std::pair<Section*, Section*> ReportBase::addGroup(const QString& headerName, Length headerHeight,
                                                   const QString& footerName, Length footerHeight)
{
    Section& header = addSection(SectionKind::GroupHeader, headerName, headerHeight);
    Section& footer = addSection(SectionKind::GroupFooter, footerName, footerHeight);
    m_groupHeaders.push_back(&header);
    m_groupFooters.push_back(&footer);
    return {&header, &footer};
}

Section* ReportBase::section(const QString& name) const
{
    for (const auto& s : m_sections)
        if (s->name().compare(name, Qt::CaseInsensitive) == 0)
            return s.get();
    return nullptr;
}

Section* ReportBase::sectionOf(SectionKind kind) const
{
    for (const auto& s : m_sections)
        if (s->kind() == kind)
            return s.get();
    return nullptr;
}

Section& ReportBase::detail()
{
    if (Section* s = sectionOf(SectionKind::Detail))
        return *s;
    return addSection(SectionKind::Detail, QStringLiteral("Detail"), Length());
}

Control* ReportBase::control(const QString& name) const
{
    for (const auto& s : m_sections)
        if (Control* c = s->control(name))
            return c;
    return nullptr;
}

void ReportBase::setSource(const QString& sql, const SqlParams& params)
{
    m_sql = sql;
    m_params = params;
    m_rowsGiven = false;
}

void ReportBase::setRows(RowSet rows)
{
    m_rows = std::move(rows);
    m_rows.index();
    m_rowsGiven = true;
}

QVariant ReportBase::value(const QString& column) const
{
    if (m_currentRow < 0 || m_currentRow >= int(m_rows.rows.size()))
        return {};
    const int index = m_rows.columnIndex(column);
    if (index < 0)
        return {};
    return m_rows.rows[size_t(m_currentRow)].value(index);
}

bool ReportBase::hasRow() const { return m_currentRow >= 0 && m_currentRow < int(m_rows.rows.size()); }

CDBConnection& ReportBase::lookupConnection()
{
    if (!m_lookup) {
        try {
            m_lookup = std::make_unique<CDBConnection>(m_connectionString);
        } catch (const DbOpenError& error) {
            throw ReportError(error.message());
        }
    }
    return *m_lookup;
}

void ReportBase::fetchRows()
{
    if (m_rowsGiven)
        return;
    m_rows = RowSet();
    if (m_noDataControl) {
        m_rows.rows.emplace_back();
        return;
    }
    if (m_sql.isEmpty())
        return;
    if (!m_dataConnection) {
        try {
            m_dataConnection = std::make_shared<CDBConnection>(m_connectionString);
        } catch (const DbOpenError& error) {
            throw ReportError(error.message());
        }
    }
    DbTable table = m_dataConnection->readTable(m_sql, m_params);
    if (!table.result)
        throw ReportError(table.result.message());
    m_rows.columns = std::move(table.columns);
    m_rows.index();
    m_rows.rows = std::move(table.rows);
}

QString ReportBase::Run()
{
    m_model = PageModel();
    m_cancelled = false;
    m_stopRequested = false;
    m_currentRow = -1;
    m_pageNumber = 0;
    m_hasRun = true;
    try {
        LayoutEngine(*this).layoutPages(m_model);
    } catch (const ReportError& error) {
        m_model = PageModel();
        return error.message();
    } catch (const DbOpenError& error) {
        m_model = PageModel();
        return error.message();
    }
    return {};
}

void ReportBase::addTableOfContents(const QString& entry)
{
    m_model.tableOfContents.emplace_back(entry, std::max(0, m_pageNumber - 1));
}

QSizeF ReportBase::pageSizePoints(int page) const
{
    if (page < 0 || page >= pageCount())
        return {};
    const Page& p = m_model.pages[size_t(page)];
    return {p.width.toPoints(), p.height.toPoints()};
}

void ReportBase::paintPage(QPainter* painter, int page) const
{
    if (painter && page >= 0 && page < pageCount())
        painting::paintPage(*painter, m_model.pages[size_t(page)]);
}

QString ReportBase::printTo(QPrinter* printer) const
{
    if (!printer)
        return tr("There is no printer to print on.");
    return painting::print(m_model, *printer);
}

QString ReportBase::writePdf(const QString& path) const { return painting::writePdf(m_model, path); }

} // namespace reportlib
