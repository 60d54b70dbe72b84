#pragma once
#include "platform/CDBConnection.h"
#include "platform/Length.h"
#include "platform/TextMeasure.h"
#include "reportlib/PageModel.h"
#include "reportlib/PageSettings.h"
#include "reportlib/Section.h"

#include <QHash>
#include <QMarginsF>
#include <QObject>
#include <QSizeF>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

class QPainter;
class QPrinter;

namespace reportlib {

struct LayoutView;

// A failure that ends a run; its message is what the caller shows.
class ReportError : public std::runtime_error {
public:
    explicit ReportError(const QString& message) : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

// The rows a report prints, read once at the start of the run.
struct RowSet {
    QStringList columns;
    std::vector<QVariantList> rows;

    // -1 when there is no such column; names are matched without regard to case.
    int columnIndex(const QString& name) const;
    // Builds the look-up of column names; called once the columns are filled in.
    void index();
    // The columns of a new read: the look-up is built again only when they differ from the last
    // read's, as they do not when a sub-report runs its statement for each row of its parent.
    void setColumns(QStringList names);

private:
    QHash<QString, int> m_index;
};

// A report: its layout (sections with controls), its data control (a connection string and an SQL
// source with bound parameters) and its handlers. A report object serves one run. The program
// reaches it only by name through the meta-object system (see ReportContract.h).
class ReportBase : public QObject {
    Q_OBJECT
    // The page's orientation, set by name before the run: 1 portrait, 2 landscape (0: as the
    // layout has it). Applied when the report starts, before its own report-start handler; any
    // other value fails the run.
    Q_PROPERTY(int Orientation READ orientation WRITE setOrientation)

public:
    explicit ReportBase(QObject* parent = nullptr);
    ~ReportBase() override;

    // Layout. Sections print in the order report header, page header, group headers (outer
    // first), detail, group footers (inner first), page footer, report footer.
    Section& addSection(SectionKind kind, const QString& name, Length height);
    // A group: its header and footer, nested inside the groups added before it.
    std::pair<Section*, Section*> addGroup(const QString& headerName, Length headerHeight,
                                           const QString& footerName, Length footerHeight);
    Section* section(const QString& name) const;
    Section* sectionOf(SectionKind kind) const;
    Section& detail();
    const std::vector<Section*>& groupHeaders() const { return m_groupHeaders; }
    const std::vector<Section*>& groupFooters() const { return m_groupFooters; }
    Control* control(const QString& name) const;
    template <class T> T* controlAs(const QString& name) const
    {
        Control* c = control(name);
        return c ? c->as<T>() : nullptr;
    }
    Field* field(const QString& name) const { return controlAs<Field>(name); }
    Label* label(const QString& name) const { return controlAs<Label>(name); }

    PageSettings& page() { return m_page; }
    const PageSettings& page() const { return m_page; }
    int orientation() const { return m_orientation; }
    void setOrientation(int orientation) { m_orientation = orientation; }

    // Data control.
    const QString& connectionString() const { return m_connectionString; }
    void setConnectionString(const QString& connection) { m_connectionString = connection; }
    void setSource(const QString& sql, const SqlParams& params = {});
    const QString& source() const { return m_sql; }
    const SqlParams& sourceParams() const { return m_params; }
    // Rows given directly instead of a source.
    void setRows(RowSet rows);
    void setRows(DbTable table);
    // No data control: the detail prints once.
    void setNoDataControl() { m_noDataControl = true; }

    // The current row during the run.
    QVariant value(const QString& column) const;
    // The row being laid out, from 0; -1 where there is none.
    int currentRow() const { return m_currentRow; }
    // False when the source has no rows ("at both its start and its end").
    bool hasRow() const;
    const RowSet& rows() const { return m_rows; }

    // The connection the report reads its rows through, opened on its connection string when it
    // is not open yet, for the report's look-ups too: one connection, so a report may fill a
    // TEMP table at report start and read its rows from it.
    CDBConnection& lookupConnection();
    // The rows of a look-up `sql` read through lookupConnection(); a failing query fails the run.
    DbTable readLookup(const QString& sql, const SqlParams& params = {});

    // What texts are measured with (the machine's fonts unless a test gives another); a
    // sub-report without one of its own takes its parent's.
    const std::shared_ptr<const platform::TextMeasure>& textMeasure() const { return m_measure; }
    void setTextMeasure(std::shared_ptr<const platform::TextMeasure> measure) { m_measure = std::move(measure); }

    // Run.
    // Lays the report out; the failure's description (whatever failed), or empty.
    Q_INVOKABLE QString Run();
    // Ends a run in progress (from a handler of runProgress, or of one of the report's events):
    // the pages made so far stay.
    Q_INVOKABLE void Stop() { m_stopRequested = true; }
    // The run produces no pages: the way out of a report that finds no data.
    void cancel() { m_cancelled = true; }
    // Ends the run at once with no pages and nothing more to say: the user, asked during the run,
    // chose not to go on. Called from a handler of the run; Run then returns no failure.
    [[noreturn]] void decline();
    // Whether the last run ended so: its caller shows no preview.
    Q_INVOKABLE bool declined() const { return m_declined; }
    // What a question during the run was about: text cut at the page's own edge, or anything else.
    enum class Loss { PageEdge, Other };
    // Asks the one question before a job that would come out other than asked; No (the default)
    // declines the run; an empty question asks nothing. Called from a handler of the run.
    void askPrintAnyway(const QString& question, Loss loss);
    // Whether the user, asked during the last run about text cut at the page's edge, chose to
    // print anyway: the print of its pages on their own paper does not ask again.
    Q_INVOKABLE bool edgeLossAccepted() const { return m_edgeLossAccepted; }
    bool isCancelled() const { return m_cancelled; }
    bool wasStopped() const { return m_stopRequested; }
    Q_INVOKABLE bool hasRun() const { return m_hasRun; }
    // Called every few rows while the report runs (lets the program process pending events).
    void setProgress(std::function<void()> progress) { m_progress = std::move(progress); }
    // The page being laid out, counting from 1.
    int pageNumber() const { return m_pageNumber; }
    // An entry of the table of contents (levels separated by backslashes). Added while a section
    // formats, it points at the page where that section is placed.
    void addTableOfContents(const QString& entry);
    // The table of contents: maps of "entry" (text) and "page" (from 0).
    Q_INVOKABLE QVariantList contents() const;

    const PageModel& pageModel() const { return m_model; }
    Q_INVOKABLE int pageCount() const { return int(m_model.pages.size()); }
    Q_INVOKABLE QSizeF pageSizePoints(int page) const;
    // The report's own page margins, in points.
    Q_INVOKABLE QMarginsF pageMarginsPoints() const;
    Q_INVOKABLE void paintPage(QPainter* painter, int page) const;
    // What the page prints, item by item, for the exports (contract::printedItemsValue).
    Q_INVOKABLE QVariantMap pageItems(int page) const;
    Q_INVOKABLE QString printTo(QPrinter* printer) const;
    Q_INVOKABLE QString writePdf(const QString& path) const;

    // Runs the report as a sub-report: into one band `width` wide. It reads its rows through
    // `parentConnection` when that is open on its own connection string.
    Band layoutAsSubReport(Length width, const std::shared_ptr<CDBConnection>& parentConnection,
                           const std::shared_ptr<const platform::TextMeasure>& parentMeasure);

signals:
    // Every few rows of a run: a caller may process its events here and call Stop.
    void runProgress(int rowsDone);

protected:
    // Events of the run.
    virtual void reportStart() {}
    virtual void reportEnd() {}
    virtual void noData() {}
    virtual void pageStart() {}

private:
    // The engine's way into the run: events, rows, data connection, run state.
    class Hooks;
    void fetchRows();
    CDBConnection& dataConnection();
    void applyOrientation();
    // What the engine reads of the layout; makes the detail section when the layout has none.
    LayoutView layoutView();

    std::vector<std::unique_ptr<Section>> m_sections;
    std::vector<Section*> m_groupHeaders;
    std::vector<Section*> m_groupFooters;
    PageSettings m_page;
    int m_orientation = 0;
    QString m_connectionString;
    QString m_sql;
    SqlParams m_params;
    bool m_rowsGiven = false;
    bool m_noDataControl = false;
    RowSet m_rows;
    int m_currentRow = -1;
    std::shared_ptr<CDBConnection> m_dataConnection;
    // The source's statement, prepared at its first run and kept while its text stays the same: a
    // sub-report runs once for each row of its parent. Declared after the connection, so it is
    // finished before a connection of its own closes.
    std::optional<DbStatement> m_statement;
    QString m_statementSql;
    // The run's reads, its sub-reports' included, in one read transaction on its connection: begun
    // when the run first reads, ended when Run returns.
    bool m_running = false;
    std::optional<DbReadTransaction> m_runReads;
    bool m_cancelled = false;
    bool m_declined = false;
    bool m_edgeLossAccepted = false;
    bool m_stopRequested = false;
    bool m_hasRun = false;
    int m_pageNumber = 0;
    std::function<void()> m_progress;
    std::shared_ptr<const platform::TextMeasure> m_measure;
    PageModel m_model;
};

} // namespace reportlib
