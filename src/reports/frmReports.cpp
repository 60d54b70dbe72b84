/*
 * Lists the report catalogue, keeps the current row on an entry, and builds that entry's criteria
 * and sort panels, which PreviewReport then turns into previews. Load opens the connection and
 * fills the list with the table's signals held back. A row change goes through rowChanged, which
 * lets reports::rowAfterMove choose the row that becomes current and rebuilds the panels only when
 * that row differs. buildPanels resets all five criteria rows and three sort lists before filling
 * them, and fillList reads every row's choices, so a list below is built from the picks above it.
 * PreviewReport reads the same controls through composition and shows one modal preview per
 * planned report, in turn.
 */
#include "reports/frmReports.h"

#include "platform/CDBConnection.h"
#include "platform/Collation.h"
#include "platform/DialogSeam.h"
#include "platform/Edition.h"
#include "platform/GridHelper.h"
#include "platform/GridHelperFit.h"
#include "platform/MainWindowHost.h"
#include "platform/NullableDateTimeEdit.h"
#include "platform/WaitCursor.h"
#include "platform/WindowKit.h"
#include "reports/ReportLoader.h"
#include "reports/frmPreview.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QTableWidget>

namespace {

// Beside an item's id: the ids of the other records whose names read the same.
constexpr int TwinIdsRole = Qt::UserRole + 1;

// Empty until setPreviewShow puts a callable in. Being a function-local static, one setting holds
// for every frmReports window.
frmReports::PreviewShow& previewShow()
{
    static frmReports::PreviewShow show;
    return show;
}

} // namespace

frmReports::frmReports(QWidget* parent)
    : platform::EventWindow(parent, QStringLiteral("frmReports"), tr("Reports"))
{
    buildControls();
}

frmReports::~frmReports() = default;

void frmReports::setPreviewShow(PreviewShow show) { previewShow() = std::move(show); }

void frmReports::buildControls()
{
    const platform::ChildFrame frame = platform::childFrame(*this, tr("Reports"));
    auto* body = new QGridLayout;

    vsfReports = platform::named<QTableWidget>(this, QStringLiteral("vsfReports"));
    // Entries are picked, never edited; only the headings are shaded.
    grid::setup(*vsfReports, {{QString(), grid::Editable}});
    vsfReports->horizontalHeader()->hide();
    vsfReports->horizontalHeader()->setStretchLastSection(true);
    vsfReports->setEditTriggers(QAbstractItemView::NoEditTriggers);
    vsfReports->setSelectionMode(QAbstractItemView::SingleSelection);
    vsfReports->setSelectionBehavior(QAbstractItemView::SelectRows);
    vsfReports->setShowGrid(false);
    vsfReports->setMinimumWidth(220);
    // The list takes column 0 across all three rows, beside the criteria, sorting and description
    // boxes stacked in column 1.
    body->addWidget(vsfReports, 0, 0, 3, 1);

    const QStringList titles = {tr("Report Criteria"), tr("Report Sorting"), tr("Report Description")};
    for (int i = 0; i < 3; ++i) {
        fraReports[size_t(i)] = platform::named<QGroupBox>(this, platform::indexed("fraReports", i), titles[i]);
        body->addWidget(fraReports[size_t(i)], i, 1);
    }

    auto* criteria = new QGridLayout(fraReports[0]);
    // Captions sit beside their boxes; the room left over goes to the right of the boxes.
    criteria->setColumnStretch(2, 1);
    for (int i = 0; i < ParamRows; ++i) {
        const auto at = size_t(i);
        lblReport[at] = platform::named<QLabel>(fraReports[0], platform::indexed("lblReport", i));
        cboParam[at] = platform::named<QComboBox>(fraReports[0], platform::indexed("cboParam", i));
        // A row's combo and date box share one cell; both start hidden, and buildPanels shows at
        // most one of them per row.
        dtmParam[at] = platform::named<platform::NullableDateEdit>(fraReports[0], platform::indexed("dtmParam", i));
        cboParam[at]->setMinimumWidth(300);
        dtmParam[at]->setFixedWidth(160);
        criteria->addWidget(lblReport[at], i, 0);
        criteria->addWidget(cboParam[at], i, 1);
        criteria->addWidget(dtmParam[at], i, 1, Qt::AlignLeft);
        cboParam[at]->hide();
        dtmParam[at]->hide();
        // activated fires only on a user's pick, not when fillList sets the current index, so
        // refilling a list does not start listPicked again.
        connect(cboParam[at], &QComboBox::activated, this, [this, i] { listPicked(i); });
    }
    criteria->setRowStretch(ParamRows, 1);

    auto* sorting = new QGridLayout(fraReports[1]);
    for (int k = 0; k < SortLists; ++k) {
        cboSort[size_t(k)] = platform::named<QComboBox>(fraReports[1], platform::indexed("cboSort", k));
        sorting->addWidget(platform::captionFor(cboSort[size_t(k)], tr("Sort %1:").arg(k + 1)), 0, k);
        sorting->addWidget(cboSort[size_t(k)], 1, k);
        sorting->setColumnStretch(k, 1);
        cboSort[size_t(k)]->setEnabled(false);
    }

    auto* description = new QVBoxLayout(fraReports[2]);
    lblReportDescription = platform::named<QLabel>(fraReports[2], QStringLiteral("lblReportDescription"));
    lblReportDescription->setWordWrap(true);
    lblReportDescription->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    description->addWidget(lblReportDescription);

    body->setColumnStretch(0, 1);
    body->setColumnStretch(1, 2);
    body->setRowStretch(2, 1);
    frame.setBody(body);

    connect(vsfReports, &QTableWidget::currentCellChanged, this,
            [this](int row, int, int oldRow, int) { rowChanged(row, oldRow); });
    connect(vsfReports->selectionModel(), &QItemSelectionModel::selectionChanged, this, &frmReports::keepEntrySelected);
}

void frmReports::keepEntrySelected()
{
    // A key or click that aims at a heading selects it after the move was turned to the entry
    // beside it: the selection goes back to the current entry. While a move passes a heading,
    // the heading is current for a moment and the move's end selects.
    const int row = vsfReports->currentRow();
    // A row whose form id is 0 is a heading, and a row out of range has no entry: either way the
    // selection is left as it is.
    if (row < 0 || size_t(row) >= m_formIds.size() || m_formIds[size_t(row)] == 0)
        return;
    QItemSelectionModel* selection = vsfReports->selectionModel();
    const QModelIndexList selected = selection->selectedIndexes();
    // This also ends the round trip: the select below fires selectionChanged again, which then
    // finds the current row alone selected.
    if (selected.size() == 1 && selected.front().row() == row)
        return;
    selection->select(vsfReports->model()->index(row, grid::FirstColumn),
                      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void frmReports::Load()
{
    if (platform::MainWindowHost* host = platform::mainWindow()) {
        setEventID(host->EventID());
        for (platform::NullableDateEdit* box : dtmParam)
            box->setDateFormat(host->DateFormat());
    }
    // A new connection each time Load runs; any earlier one is released by the unique_ptr.
    m_db = std::make_unique<CDBConnection>();

    const auto catalogue = reports::loadCatalogue(*m_db);
    vsfReports->setRowCount(0);
    m_formIds.clear();
    m_currentRow = -1;
    // Fewer than two rows counts as no report, because Load moves to row 1. A failed read and a
    // short catalogue both leave the list with no rows and currentFormId() at 0.
    if (!catalogue.result || catalogue.rows.size() < 2) {
        const QString reason = catalogue.result ? tr("The report catalogue holds no report.")
                                                : tr("The report catalogue could not be read.\n%1").arg(catalogue.result.message());
        platform::msgBox(this, reason, platform::MsgButtons::Ok, platform::MsgIcon::Exclamation);
        return;
    }
    {
        // Held quiet so that currentCellChanged does not reach rowChanged while m_formIds, indexed
        // by row in step with the table, is still being filled.
        const QSignalBlocker quiet(vsfReports);
        vsfReports->setRowCount(int(catalogue.rows.size()));
        for (size_t i = 0; i < catalogue.rows.size(); ++i) {
            const reports::CatalogueRow& row = catalogue.rows[i];
            auto* item = new QTableWidgetItem(row.text);
            item->setData(Qt::UserRole, row.formId);
            vsfReports->setItem(int(i), grid::FirstColumn, item);
            grid::setTotalsRow(*vsfReports, int(i), row.isHeading());
            m_formIds.push_back(row.formId);
        }
    }
    grid::fitColumns(*vsfReports, grid::FirstColumn, grid::FirstColumn);
    // m_currentRow is set before the panels are built and before the cell moves, so rowChanged
    // would see no move to act on.
    m_currentRow = 1;
    buildPanels(m_formIds[1]);
    {
        // Quiet again, so the panels just built are not built a second time through rowChanged.
        const QSignalBlocker quiet(vsfReports);
        vsfReports->setCurrentCell(1, grid::FirstColumn);
    }
    platform::setSharedTool(QStringLiteral("btnPrint"), true);
}

qint64 frmReports::currentFormId() const
{
    // Gives 0 when no row is current, when the row is out of range, and on a heading row, whose
    // form id is 0; PreviewReport does nothing on 0.
    return m_currentRow >= 0 && size_t(m_currentRow) < m_formIds.size() ? m_formIds[size_t(m_currentRow)] : 0;
}

void frmReports::rowChanged(int row, int oldRow)
{
    Q_UNUSED(oldRow);
    // m_moving keeps the setCurrentCell below from re-entering. An empty list, before Load or
    // after a failed one, has nothing to move to.
    if (m_moving || m_formIds.empty())
        return;
    // rowAfterMove may turn the move away from the row asked for. The cell is then moved there
    // under m_moving, so the currentCellChanged this causes is ignored.
    const int target = reports::rowAfterMove(m_formIds, m_currentRow, row);
    if (target != row) {
        m_moving = true;
        vsfReports->setCurrentCell(target, grid::FirstColumn);
        m_moving = false;
    }
    // Landing on the row already current keeps its panels and the user's choices as they were.
    if (target == m_currentRow)
        return;
    m_currentRow = target;
    buildPanels(m_formIds[size_t(target)]);
}

void frmReports::buildPanels(qint64 formId)
{
    platform::WaitCursor wait;
    // Every row is cleared and hidden, not only those the last entry used, so nothing of it shows
    // when the new entry has fewer criteria.
    for (int i = 0; i < ParamRows; ++i) {
        const auto at = size_t(i);
        cboParam[at]->clear();
        cboParam[at]->hide();
        dtmParam[at]->setDate(std::nullopt);
        dtmParam[at]->hide();
        lblReport[at]->clear();
    }
    for (QComboBox* sort : cboSort) {
        sort->clear();
        sort->setEnabled(false);
    }
    m_params.clear();
    m_sorts.clear();
    lblReportDescription->clear();

    const auto read = reports::loadEntryPanel(*m_db, formId);
    // A failed read puts its message in the description box; a read that worked but found no row
    // leaves the panels empty.
    if (!read.result || !read.row) {
        lblReportDescription->setText(read.result ? QString() : read.result.message());
        return;
    }
    lblReportDescription->setText(read.row->description);
    m_params = read.row->params;
    m_sorts = read.row->sorts;
    // Criteria past the fifth stay in m_params but get no control. Rows are filled top down, so
    // each fillList reads the lists above it already filled.
    for (size_t i = 0; i < m_params.size() && i < size_t(ParamRows); ++i) {
        lblReport[i]->setText(m_params[i].labelName);
        if (m_params[i].isDate())
            dtmParam[i]->show();
        else
            fillList(int(i));
    }
    if (!m_sorts.empty()) {
        // Each of the three lists gets every sort choice. An entry without sort choices leaves all
        // three empty and disabled.
        for (int k = 0; k < SortLists; ++k) {
            QComboBox* sort = cboSort[size_t(k)];
            sort->setEnabled(true);
            for (const reports::SortChoice& choice : m_sorts)
                sort->addItem(choice.name);
            // findText gives -1 when the default text is not in the list, which leaves that list
            // with no current item.
            sort->setCurrentIndex(sort->findText(reports::defaultSort(m_sorts, k)));
        }
    }
}

void frmReports::fillList(int row)
{
    const auto at = size_t(row);
    QComboBox* list = cboParam[at];
    list->clear();
    // choices() reads every row as it stands now, this row's list included, which has just been
    // cleared; a list restricted by the rows above is built from their current picks.
    auto items = reports::loadValueItems(*m_db, m_params, at, choices(), EventID()).rows;
    // The wildcard goes in without an id, so picking it reads as no id in choices().
    if (m_params[at].addWildCard)
        items.push_back({reports::WildCard, std::nullopt, {}});
    reports::listedItems(items);
    const QSignalBlocker quiet(list);
    for (const reports::ValueItem& item : items) {
        list->addItem(item.text, item.id ? QVariant(*item.id) : QVariant());
        QVariantList twins;
        for (const qint64 twin : item.twinIds)
            twins << twin;
        if (!twins.isEmpty())
            list->setItemData(list->count() - 1, twins, TwinIdsRole);
    }
    // With a wildcard, the list starts on it, wherever it stands after listedItems; otherwise on
    // the first item, or on none when the list is empty.
    if (m_params[at].addWildCard) {
        list->setCurrentIndex(list->findText(reports::WildCard));
    } else {
        list->setCurrentIndex(list->count() > 0 ? 0 : -1);
    }
    list->show();
}

// Rows below are refilled in order, so a list two rows down reads the refilled list between them.
// Date rows and lists with usePrevValue of 0 keep their picks.
void frmReports::listPicked(int row)
{
    // Every list restricted by the one picked is built again from the new choice, top down.
    for (size_t below = size_t(row) + 1; below < m_params.size() && below < size_t(ParamRows); ++below)
        if (!m_params[below].isDate() && m_params[below].usePrevValue > 0)
            fillList(int(below));
}

std::vector<reports::RowChoice> frmReports::choices() const
{
    // One choice for each of the five rows, shown or not: listShown and dateShown let compose tell
    // the rows in use from the hidden ones.
    std::vector<reports::RowChoice> result;
    for (int i = 0; i < ParamRows; ++i) {
        const auto at = size_t(i);
        reports::RowChoice choice;
        choice.listShown = !cboParam[at]->isHidden();
        choice.text = cboParam[at]->currentText();
        const QVariant id = cboParam[at]->currentData();
        // An invalid or null item id, as the wildcard's, leaves choice.id as default-built instead
        // of reading it as 0.
        if (id.isValid() && !id.isNull())
            choice.id = id.toLongLong();
        if (const int index = cboParam[at]->currentIndex(); index >= 0)
            for (const QVariant& twin : cboParam[at]->itemData(index, TwinIdsRole).toList())
                choice.twinIds.push_back(twin.toLongLong());
        choice.dateShown = !dtmParam[at]->isHidden();
        choice.date = dtmParam[at]->date();
        choice.dateText = dtmParam[at]->text().trimmed();
        result.push_back(choice);
    }
    return result;
}

reports::Composition frmReports::composition() const
{
    QStringList sortTexts;
    for (const QComboBox* sort : cboSort)
        sortTexts << sort->currentText();
    return reports::compose(m_params, choices(), m_sorts, sortTexts);
}

void frmReports::showFailure(const QString& description)
{
    platform::msgBox(this, description);
}

void frmReports::PreviewReport()
{
    // Nothing is previewed before Load has opened the connection, or while a heading or no row is
    // current.
    if (!m_db || currentFormId() == 0)
        return;
    reports::PreviewRequest request;
    request.entryName = vsfReports->item(m_currentRow, grid::FirstColumn)->text();
    // The first criterion's text goes with the request only while its list is shown; a date in row
    // 0 gives an empty text.
    request.firstParamText = cboParam[0]->isHidden() ? QString() : cboParam[0]->currentText();
    request.eventId = EventID();
    if (const platform::MainWindowHost* host = platform::mainWindow()) {
        request.timeFormat = host->TimeFormat();
        request.dateFormat = host->DateFormat();
        request.eventName = host->EventName();
    }
    request.connectionString = m_db->connectionString();
    request.composition = composition();
    // An error from compose stops here, before any plan is made.
    if (!request.composition.error.isEmpty()) {
        showFailure(request.composition.error);
        return;
    }
    const reports::PreviewPlan plan = reports::planPreview(*m_db, request);
    if (!plan.error.isEmpty()) {
        showFailure(plan.error);
        return;
    }
    if (plan.explainTwoReports)
        platform::msgBox(this,
                         tr("Since you have some expense categories that require wedding professionals and others that "
                            "do not, %1 has to generate two different reports.  they will be run one after the other.")
                             .arg(edition::productName()),
                         platform::MsgButtons::Ok, platform::MsgIcon::Information);

    // Each planned report gets its own factory, report and modal preview, one after another. A
    // failure to make or set up a report stops all the rest, while a report RunReport cannot show
    // only skips to the next.
    for (const reports::ReportPlan& report : plan.reports) {
        QString error;
        std::unique_ptr<QObject> factory = reports::ReportLibrary::instance().newFactory(&error);
        if (!factory) {
            showFailure(error);
            return;
        }
        std::unique_ptr<QObject> made = reports::getNewReport(*factory, report.factoryName);
        if (!made) {
            showFailure(tr("The report \"%1\" cannot be printed by this version of the program.").arg(report.factoryName));
            return;
        }
        for (const auto& [name, value] : report.properties) {
            error = reports::setReportProperty(made.get(), name, value);
            if (!error.isEmpty()) {
                showFailure(error);
                return;
            }
        }
        // On the stack, so it is destroyed at the end of each pass, after exec() or the hook
        // returns, before the next report's preview is made.
        frmPreview preview(this);
        preview.setJobName(request.entryName);
        // Paper id 0 means no envelope piece. RunReport takes the report over and, on false, has
        // already said the failure.
        if (!preview.RunReport(std::move(made), 0))
            continue;
        preview.setWindowState(Qt::WindowMaximized);
        if (previewShow())
            previewShow()(preview);
        else
            preview.exec();
    }
}

#include "moc_frmReports.cpp"
