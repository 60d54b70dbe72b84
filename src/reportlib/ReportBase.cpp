/*
 * Holds a report's layout, data source and run state, and lays it out into pages. Run resets that
 * state, opens a read-transaction guard and hands a Hooks object to the layout engine, which calls
 * back for the report's events, fetches rows through fetchRows and moves the current row that
 * value() reads. The connection and the prepared statement are opened on first use and kept for
 * later runs; a sub-report shares its parent's connection when the connection strings match. A
 * failure thrown during the run becomes Run's returned message and leaves an empty page model.
 */
#include "reportlib/ReportBase.h"

#include "reportlib/LayoutEngine.h"
#include "reportlib/PagePainter.h"
#include "reportlib/PrintedItems.h"
#include "reportlib/ReportMessages.h"
#include "reportlib/TextFit.h"

#include <QSqlRecord>

namespace reportlib {

int RowSet::columnIndex(const QString& name) const
{
    // Reports ask by the name as the statement spells it, thousands of times a run: that is found
    // without making a lower-case copy.
    if (const auto exact = m_index.constFind(name); exact != m_index.cend())
        return *exact;
    // A spelling not in the look-up falls back to its lower-case form, so "NAME" finds a column
    // spelt "Name"; the result is -1 when neither key is present.
    return m_index.value(name.toLower(), -1);
}

void RowSet::index()
{
    m_index.clear();
    // Walking backwards lets the lowest index win for each lower-case key: with columns "Id" and
    // "ID", both map to "id", and the last insert, from index 0, leaves "id" → 0.
    for (int i = columns.size() - 1; i >= 0; --i)
        m_index.insert(columns.at(i).toLower(), i);
    // Each name as spelt, where it is the first of the names that differ from it only in case.
    for (int i = 0; i < columns.size(); ++i)
        if (m_index.value(columns.at(i).toLower()) == i)
            m_index.insert(columns.at(i), i);
}

void RowSet::setColumns(QStringList names)
{
    // Equal names return early and keep the existing look-up, which must therefore already match
    // these columns.
    if (names == columns)
        return;
    columns = std::move(names);
    index();
}

ReportBase::ReportBase(QObject* parent) : QObject(parent) {}

ReportBase::~ReportBase() = default;

Section& ReportBase::addSection(SectionKind kind, const QString& name, Length height)
{
    // Sections are owned here, and no method here removes one, so the references and pointers
    // handed out stay valid for the report's life.
    m_sections.push_back(std::make_unique<Section>(kind, name, height));
    return *m_sections.back();
}

std::pair<Section*, Section*> ReportBase::addGroup(const QString& headerName, Length headerHeight,
                                                   const QString& footerName, Length footerHeight)
{
    // The header is added before the footer and each goes to the end of its list, so index i names
    // the same group in both lists and index 0 is the outermost.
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
    // When the layout has no detail section, one named "Detail" with a default height is added, so
    // later calls return that same section.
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
    // A new source stops rows that were given directly from being used, so fetchRows reads from
    // the database again.
    m_rowsGiven = false;
}

void ReportBase::setRows(RowSet rows)
{
    m_rows = std::move(rows);
    m_rows.index();
    m_rowsGiven = true;
}

void ReportBase::setRows(DbTable table)
{
    RowSet rows;
    rows.columns = std::move(table.columns);
    rows.rows = std::move(table.rows);
    setRows(std::move(rows));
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

CDBConnection& ReportBase::lookupConnection() { return dataConnection(); }

DbTable ReportBase::readLookup(const QString& sql, const SqlParams& params)
{
    DbTable table = lookupConnection().readTable(sql, params);
    if (!table.result)
        throw ReportError(table.result.message());
    return table;
}

CDBConnection& ReportBase::dataConnection()
{
    // The connection is opened on first use; an open failure is rethrown as a ReportError that
    // carries its message.
    if (!m_dataConnection) {
        try {
            m_dataConnection = std::make_shared<CDBConnection>(m_connectionString);
        } catch (const DbOpenError& error) {
            throw ReportError(error.message());
        }
    }
    // During a run, the first access begins the read transaction on this connection, and later
    // accesses find it already begun; RunReads in Run ends it.
    if (m_running && !m_runReads)
        m_runReads.emplace(*m_dataConnection);
    return *m_dataConnection;
}

void ReportBase::applyOrientation()
{
    // Case 0 keeps the layout's orientation; 1 and 2 set landscape only for 2. For example, 3
    // throws, and the run fails with that message.
    switch (m_orientation) {
    case 0:
        return;
    case 1:
    case 2:
        m_page.landscape = m_orientation == 2;
        return;
    default:
        throw ReportError(tr("The orientation %1 is not valid: it is 1 for portrait or 2 for landscape.").arg(m_orientation));
    }
}

void ReportBase::fetchRows()
{
    if (m_rowsGiven)
        return;
    m_rows.rows.clear();
    // Without a data control there is exactly one empty row, so the detail prints once; with no
    // statement there are no rows at all.
    if (m_noDataControl || m_sql.isEmpty()) {
        m_rows.setColumns({});
        if (m_noDataControl)
            m_rows.rows.emplace_back();
        return;
    }
    // Asked every time, not only to prepare: a second run of the statement reads in its run's
    // transaction too.
    CDBConnection& connection = dataConnection();
    // The statement is prepared again only when its SQL text has changed, so a sub-report that
    // runs for each parent row reuses it.
    if (!m_statement || m_statementSql != m_sql) {
        m_statement = connection.statement(m_sql);
        m_statementSql = m_sql;
    }
    DbTable table = m_statement->readTable(m_params);
    if (!table.result)
        throw ReportError(table.result.message());
    m_rows.setColumns(std::move(table.columns));
    m_rows.rows = std::move(table.rows);
}

class ReportBase::Hooks final : public RunHooks {
public:
    explicit Hooks(ReportBase& report) : m_r(report) {}

    LayoutView layout() override { return m_r.layoutView(); }
    void reportStart() override
    {
        // The orientation is applied before the report's own reportStart handler, so that handler
        // sees the resulting page setting and may change it.
        m_r.applyOrientation();
        m_r.reportStart();
    }
    void noData() override { m_r.noData(); }
    void pageStart() override { m_r.pageStart(); }
    void reportEnd() override { m_r.reportEnd(); }
    void openRows() override { m_r.fetchRows(); }
    int rowCount() const override { return int(m_r.m_rows.rows.size()); }
    int currentRow() const override { return m_r.m_currentRow; }
    void setCurrentRow(int row) override { m_r.m_currentRow = row; }
    QVariant value(const QString& column) const override { return m_r.value(column); }
    int pageNumber() const override { return m_r.m_pageNumber; }
    void setPageNumber(int page) override { m_r.m_pageNumber = page; }
    bool isCancelled() const override { return m_r.m_cancelled; }
    bool stopRequested() const override { return m_r.m_stopRequested; }
    void rowsDone(int rows) override
    {
        // The progress callback runs before the signal, both in the middle of the run; either may
        // call Stop, whose flag the engine reads through stopRequested.
        if (m_r.m_progress)
            m_r.m_progress();
        emit m_r.runProgress(rows);
    }
    Band layoutSubReport(ReportBase& child, Length width) override
    {
        // The child adopts this report's connection only when its own connection string is the
        // same, and this report's measure only when it has none of its own.
        return child.layoutAsSubReport(width, m_r.m_dataConnection, measure());
    }
    std::shared_ptr<const platform::TextMeasure> measure() const override
    {
        return m_r.m_measure ? m_r.m_measure : platform::TextMeasure::standard();
    }

private:
    ReportBase& m_r;
};

namespace {

// Thrown by decline(): not a failure, so no handler below Run takes it for one.
struct RunDeclined {};

} // namespace

void ReportBase::decline()
{
    m_declined = true;
    // The exception unwinds through the layout engine to Run, which treats RunDeclined as an
    // ending with no pages and no failure.
    throw RunDeclined{};
}

void ReportBase::askPrintAnyway(const QString& question, Loss loss)
{
    if (question.isEmpty())
        return;
    // Any answer but Yes declines the run. After a Yes to a page-edge question, m_edgeLossAccepted
    // stays true for the rest of the run, even if later questions concern other losses.
    if (showMessage(platform::printAnywayRequest(question)) != platform::MsgAnswer::Yes)
        decline();
    m_edgeLossAccepted = m_edgeLossAccepted || loss == Loss::PageEdge;
}

QString ReportBase::Run()
{
    // Each run starts from an empty model and reset flags, so the same report can run again;
    // m_hasRun records that a run has begun.
    m_model = PageModel();
    m_cancelled = false;
    m_declined = false;
    m_edgeLossAccepted = false;
    m_stopRequested = false;
    m_currentRow = -1;
    m_pageNumber = 0;
    m_hasRun = true;
    // Whatever way the run ends, its read transaction ends with it.
    struct RunReads {
        ReportBase& report;
        explicit RunReads(ReportBase& r) : report(r) { report.m_running = true; }
        // The destructor runs on every exit, exceptions included, clearing the running flag and
        // ending the read transaction.
        ~RunReads()
        {
            report.m_running = false;
            report.m_runReads.reset();
        }
    } runReads(*this);
    QString failure;
    try {
        Hooks hooks(*this);
        m_model.measure = hooks.measure();
        LayoutEngine(hooks).layoutPages(m_model);
        return {};
    } catch (const RunDeclined&) {
        m_model = PageModel();
        return {};
    } catch (const ReportError& error) {
        failure = error.message();
    } catch (const DbOpenError& error) {
        failure = error.message();
    } catch (const std::exception& error) {
        failure = tr("The report stopped on an unexpected error: %1").arg(QString::fromLocal8Bit(error.what()));
    } catch (...) {
        failure = tr("The report stopped on an unexpected error.");
    }
    // Each failure path clears the model, so a failed run leaves pageCount at 0; an empty failure
    // message is replaced by the generic one.
    m_model = PageModel();
    return failure.isEmpty() ? tr("The report stopped on an unexpected error.") : failure;
}

Band ReportBase::layoutAsSubReport(Length width, const std::shared_ptr<CDBConnection>& parentConnection,
                                   const std::shared_ptr<const platform::TextMeasure>& parentMeasure)
{
    // The parent's connection is adopted only when this report has none and the strings match
    // exactly; once set, it is kept for later calls.
    if (parentConnection && !m_dataConnection && m_connectionString == parentConnection->connectionString())
        m_dataConnection = parentConnection;
    // A borrowed measure is dropped after the band is laid out, so the next call takes the
    // parent's measure again.
    const bool borrowed = !m_measure;
    if (borrowed)
        m_measure = parentMeasure;
    m_cancelled = false;
    m_currentRow = -1;
    Hooks hooks(*this);
    Band band = LayoutEngine(hooks).layoutBand(width);
    if (borrowed)
        m_measure.reset();
    return band;
}

LayoutView ReportBase::layoutView()
{
    LayoutView view;
    view.page = &m_page;
    view.reportHeader = sectionOf(SectionKind::ReportHeader);
    view.pageHeader = sectionOf(SectionKind::PageHeader);
    view.detail = &detail();
    view.pageFooter = sectionOf(SectionKind::PageFooter);
    view.reportFooter = sectionOf(SectionKind::ReportFooter);
    view.groupHeaders = m_groupHeaders;
    view.groupFooters = m_groupFooters;
    view.report = this;
    return view;
}

void ReportBase::addTableOfContents(const QString& entry)
{
    // m_pageNumber counts from 1 while entries count from 0, so page 3 is stored as 2; an entry
    // added before any page (0) points at page 0.
    m_model.tableOfContents.emplace_back(entry, std::max(0, m_pageNumber - 1));
}

QVariantList ReportBase::contents() const
{
    QVariantList out;
    for (const auto& [entry, page] : m_model.tableOfContents)
        out.append(QVariantMap{{QStringLiteral("entry"), entry}, {QStringLiteral("page"), page}});
    return out;
}

QMarginsF ReportBase::pageMarginsPoints() const
{
    return {m_page.leftMargin.toPoints(), m_page.topMargin.toPoints(), m_page.rightMargin.toPoints(),
            m_page.bottomMargin.toPoints()};
}

QSizeF ReportBase::pageSizePoints(int page) const
{
    if (page < 0 || page >= pageCount())
        return {};
    const Page& p = m_model.pages[size_t(page)];
    return {p.width.toPoints(), p.height.toPoints()};
}

QVariantMap ReportBase::pageItems(int page) const { return contract::printedItemsValue(printedItems(m_model, page)); }

void ReportBase::paintPage(QPainter* painter, int page) const
{
    if (painter && page >= 0 && page < pageCount())
        painting::paintPage(*painter, m_model.pages[size_t(page)], painting::fitsOf(m_model));
}

QString ReportBase::printTo(QPrinter* printer) const
{
    if (!printer)
        return tr("There is no printer to print on.");
    return painting::print(m_model, *printer);
}

QString ReportBase::writePdf(const QString& path) const { return painting::writePdf(m_model, path); }

} // namespace reportlib

#include "moc_ReportBase.cpp"
#include "moc_DataReport.cpp"
