/*
 * Shows one party's stationery pieces in a list, a read-only preview of the selected piece's
 * stored document on its own page, and, on a second tab, the names merged into that piece. Control
 * runs from Load to partyChosen, fillList and pieceChosen, which ends in either showPiece or
 * clearPiece. showPiece sets the preview's page and then calls showDocument, which reads a new
 * rtf::Document, attaches its body to the preview and swaps it into m_doc. The Mail Merge tab is
 * enabled only when the shown document holds a field. Its names load on the tab's first visit
 * (tracked by m_namesLoaded) and again when the filter or name format changes. The designer, Add
 * and Delete all finish by refilling the list and choosing a row again.
 */
#include "stationery/StoredDocuments.h"
#include "stationery/frmStationery.h"

#include "labels/NameGridModel.h"
#include "labels/PrintedPieceWindow.h"
#include "names/COrvFunctions.h"
#include "names/NameErrorMessage.h"
#include "names/frmConfigureNames2.h"
#include "paper/frmAddPaperName.h"
#include "platform/CDBConnection.h"
#include "platform/ComboHelpers.h"
#include "platform/DialogSeam.h"
#include "platform/GridLook.h"
#include "platform/MainWindowHost.h"
#include "platform/WaitCursor.h"
#include "platform/WindowKit.h"
#include "stationery/PagedTextEdit.h"
#include "stationery/frmStationeryDesign.h"
#include "rtf/CarriedCardSpace.h"
#include "rtf/FoldedCard.h"
#include "rtf/MergeFields.h"
#include "rtf/RtfDocument.h"
#include "rtf/RtfReader.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableView>
#include <QTextDocument>
#include <QVBoxLayout>

using platform::indexed;

namespace {

// These tab indexes follow the order of the addTab calls in buildControls: Preview is added first
// and Mail Merge second.
constexpr int PreviewTab = 0;
constexpr int MailMergeTab = 1;
// Applied when the preview is built, and again after each piece's document is shown.
constexpr int PreviewZoom = 50;
// Passed to frmAddPaperName::Add in Add().
constexpr qint32 StationeryPaper = 8;  // the naming dialog's kind
// Passed both to GetMergeNames in loadNames and to frmConfigureNames2::Edit in configureNames.
constexpr qint32 StationeryNames = 4;  // the name formatting's kind

// The shared name grid with the stationery window's captions.
class StationeryNameModel : public NameGridModel {
public:
    using NameGridModel::NameGridModel;

    // Only the horizontal display captions of the columns keyed "Search" and "Text" are renamed;
    // every other section, role and orientation falls through to the base model.
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole) {
            const QString key = keyOf(section);
            if (key == QLatin1String("Search"))
                return frmStationery::tr("Look Up");
            if (key == QLatin1String("Text"))
                return frmStationery::tr("Name");
        }
        return NameGridModel::headerData(section, orientation, role);
    }
};

// eventFilter swallows these three keys when they are pressed in the preview.
bool editsText(const QKeyEvent& key)
{
    // The keys the designer's view acts on itself, past the read-only flag.
    return key.key() == Qt::Key_Backspace || key.key() == Qt::Key_Delete || key.key() == Qt::Key_Insert;
}

} // namespace

// m_doc is created before buildControls runs, so that the preview can attach its body while the
// controls are built.
frmStationery::frmStationery(QWidget* parent)
    : platform::EventWindow(parent, QStringLiteral("frmStationery"), tr("Stationery"))
    , m_doc(std::make_unique<rtf::Document>())
{
    buildControls();
}

frmStationery::~frmStationery()
{
    // The view lets go of the document before the document goes.
    if (txcDoc) {
        // The fixed pictures are cleared as well, because showDocument hands them m_doc itself.
        txcDoc->setFixedPictures(nullptr);
        txcDoc->setDocument(nullptr);
    }
}

void frmStationery::buildControls()
{
    QLabel* lblHeader = platform::headerBand(this, tr("Stationery"));
    cboParties = platform::headerBandList(*lblHeader, QStringLiteral("cboParties"));
    QLabel* lblParties = platform::captionFor(cboParties, tr("Event:"));
    lblParties->setObjectName(QStringLiteral("lblParties"));
    // The party list's caption goes before it on the band.
    qobject_cast<QBoxLayout*>(lblHeader->layout())->insertWidget(0, lblParties);
    const platform::ChildFrame frame = platform::childFrame(*this, lblHeader);

    auto* body = new QHBoxLayout;
    QGroupBox* vseEnvelopeSetup =
        platform::named<QGroupBox>(this, QStringLiteral("vseEnvelopeSetup"), tr("Stationery"));
    auto* left = new QVBoxLayout(vseEnvelopeSetup);
    lstStationery = platform::named<QListWidget>(vseEnvelopeSetup, QStringLiteral("lstStationery"));
    lstStationery->setMinimumWidth(220);
    left->addWidget(lstStationery, 1);
    // A button's index doubles as the designer's mode in openDesigner: 0 edits the piece, and 1
    // opens the designer's template list, which it fills only in mode 1.
    const std::array<QString, 2> setupCaptions = {tr("Edit"), tr("Select Template")};
    for (int i = 0; i < 2; ++i) {
        cmdSetup[size_t(i)] = platform::named<QPushButton>(vseEnvelopeSetup, indexed("cmdSetup", i), setupCaptions[size_t(i)]);
        left->addWidget(cmdSetup[size_t(i)]);
    }
    body->addWidget(vseEnvelopeSetup);

    tabPreview = platform::named<QTabWidget>(this, QStringLiteral("tabPreview"));
    QWidget* vsePreview = platform::named<QWidget>(tabPreview, QStringLiteral("vsePreview"));
    auto* previewLayout = new QVBoxLayout(vsePreview);
    txcDoc = platform::named<PagedTextEdit>(vsePreview, QStringLiteral("txcDoc"));
    txcDoc->attach(m_doc->body.get());
    txcDoc->setReadOnly(true);
    txcDoc->setAcceptDrops(false);
    txcDoc->setZoom(PreviewZoom);
    txcDoc->installEventFilter(this);
    previewLayout->addWidget(txcDoc);
    tabPreview->addTab(vsePreview, tr("Preview"));

    QWidget* vseNames = platform::named<QWidget>(tabPreview, QStringLiteral("vseNames"));
    auto* names = new QGridLayout(vseNames);
    vseFormat = platform::named<QGroupBox>(vseNames, indexed("vseFormat", 0), tr("Show"));
    auto* show = new QHBoxLayout(vseFormat);
    auto* filter = new QButtonGroup(this);
    const std::array<QString, 2> filterCaptions = {tr("All"), tr("Attending")};
    for (int i = 0; i < 2; ++i) {
        optFormat[size_t(i)] = platform::named<QRadioButton>(vseFormat, indexed("optFormat", i), filterCaptions[size_t(i)]);
        // The ids match the filter handler below: id 1 (Attending) sets m_attendingOnly, and id 0
        // clears it.
        filter->addButton(optFormat[size_t(i)], i);
        show->addWidget(optFormat[size_t(i)]);
    }
    // All is checked to match m_attendingOnly, which starts false.
    optFormat[0]->setChecked(true);
    names->addWidget(vseFormat, 0, 0);
    auto* counts = new QHBoxLayout;
    QLabel* lblSelected = platform::named<QLabel>(vseNames, QStringLiteral("lblSelected"), tr("# Selected:"));
    lblCount = platform::named<QLabel>(vseNames, QStringLiteral("lblCount"), QStringLiteral("0"));
    counts->addWidget(lblSelected);
    counts->addWidget(lblCount);
    counts->addStretch(1);
    names->addLayout(counts, 0, 1);
    auto* buttons = new QHBoxLayout;
    const std::array<QString, 2> selectCaptions = {tr("Select All"), tr("De-select All")};
    for (int i = 0; i < 2; ++i) {
        cmdSelect[size_t(i)] = platform::named<QPushButton>(vseNames, indexed("cmdSelect", i), selectCaptions[size_t(i)]);
        buttons->addWidget(cmdSelect[size_t(i)]);
    }
    cmdConfigure = platform::named<QPushButton>(vseNames, QStringLiteral("cmdConfigure"), tr("Configure Name Format"));
    buttons->addWidget(cmdConfigure);
    buttons->addStretch(1);
    // The buttons take a row of their own under the filter and the count, so that the page fits
    // the work area at a larger font.
    names->addLayout(buttons, 1, 0, 1, 2);

    m_names = new StationeryNameModel(this);
    m_names->setShading(grid::shadedBrush(palette()));
    vsfNames = platform::named<QTableView>(vseNames, QStringLiteral("vsfNames"));
    vsfNames->setModel(m_names);
    vsfNames->setItemDelegate(new NameTextDelegate(vsfNames));
    vsfNames->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                              | QAbstractItemView::AnyKeyPressed);
    vsfNames->verticalHeader()->hide();
    vsfNames->setSelectionMode(QAbstractItemView::SingleSelection);
    vsfNames->horizontalHeader()->setStretchLastSection(true);
    // The EnvelopeID column stays in the model but is never shown.
    vsfNames->setColumnHidden(NameGridModel::columnOf(QStringLiteral("EnvelopeID")), true);
    // Column 0 is the marker column; it keeps a fixed width and does not take part in resizing.
    vsfNames->setColumnWidth(0, grid::markerColumnWidth(vsfNames->fontMetrics()));
    vsfNames->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Fixed);
    m_nameColumns = new labels::NameColumnsFit(*vsfNames, *m_names, platform::designPixels(Length::twips(30)) + 2);
    names->addWidget(vsfNames, 2, 0, 1, 2);
    names->setColumnStretch(1, 1);
    names->setRowStretch(2, 1);
    tabPreview->addTab(vseNames, tr("Mail Merge"));
    body->addWidget(tabPreview, 1);
    frame.setBody(body);

    // activated fires only on a user's choice, so Load calls partyChosen itself for the first
    // party.
    connect(cboParties, &QComboBox::activated, this, &frmStationery::partyChosen);
    // Wherever the code sets the current row itself, it blocks the list's signals so that
    // pieceChosen is not entered a second time.
    connect(lstStationery, &QListWidget::currentRowChanged, this, &frmStationery::pieceChosen);
    connect(cmdSetup[0], &QPushButton::clicked, this, [this] { openDesigner(0); });
    connect(cmdSetup[1], &QPushButton::clicked, this, [this] { openDesigner(1); });
    connect(cmdSelect[0], &QPushButton::clicked, this, [this] { selectAll(true); });
    connect(cmdSelect[1], &QPushButton::clicked, this, [this] { selectAll(false); });
    connect(cmdConfigure, &QPushButton::clicked, this, &frmStationery::configureNames);
    // The names reload at once, even when the Mail Merge tab is hidden; loadNames returns early
    // when no piece is selected.
    connect(filter, &QButtonGroup::idClicked, this, [this](int id) {
        m_attendingOnly = id == 1;
        loadNames();
    });
    // The names are read lazily on the first visit to the tab after a piece is shown, because
    // showPiece and clearPiece reset m_namesLoaded.
    connect(tabPreview, &QTabWidget::currentChanged, this, [this](int index) {
        if (index == MailMergeTab && !m_namesLoaded)
            loadNames();
    });
    // showCount is passed as the callback that refreshes the count label.
    labels::connectNameGrid(*this, *vsfNames, *m_names, m_db, stationery::stationeryTables(), [this] { showCount(); });
    // The window starts with no piece, so every control that needs a piece starts disabled.
    clearPiece();
}

// Returning true drops the Backspace, Delete and Insert presses aimed at the preview; every other
// event goes to the base window.
bool frmStationery::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txcDoc && event->type() == QEvent::KeyPress && editsText(static_cast<QKeyEvent&>(*event)))
        return true;
    return platform::EventWindow::eventFilter(watched, event);
}

void frmStationery::finishNameEdit()
{
    // Leaving the current cell ends its edit the way a click elsewhere does: stored, then closed.
    // A closed editor lingers hidden until it is deleted: only a shown one is being edited.
    for (const QPlainTextEdit* editor : vsfNames->findChildren<QPlainTextEdit*>(QStringLiteral("txtNameEditor")))
        if (editor->isVisible()) {
            // NoUpdate leaves the selection alone; only the current index moves off the cell being
            // edited.
            vsfNames->selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
            return;
        }
}

void frmStationery::closeEvent(QCloseEvent* event)
{
    // A name still being edited is stored before the window's own close handling runs.
    finishNameEdit();
    platform::EventWindow::closeEvent(event);
}

void frmStationery::Load()
{
    const platform::WaitCursor wait;
    // The connection is opened here rather than in the constructor, so m_db stays null until Load
    // runs; loadNames and Add check for that.
    m_db = std::make_unique<CDBConnection>();
    const int chosen = labels::showEventParties(*cboParties, *m_db, EventID());
    // A negative index means no party was chosen; the window then stays cleared, as buildControls
    // left it.
    if (chosen >= 0)
        partyChosen(chosen);
}

void frmStationery::partyChosen(int index)
{
    // An index below zero gives party 0, which Add treats as having no party.
    m_partyId = index < 0 ? 0 : cboParties->itemData(index).toLongLong();
    if (index >= 0)
        if (platform::MainWindowHost* host = platform::mainWindow())
            host->setCurrentParty(cboParties->itemText(index));
    // fillList returns -1 when there is nothing to show, and pieceChosen then clears the piece.
    pieceChosen(fillList());
}

int frmStationery::fillList(const QString& name)
{
    DbRows<stationery::PieceEntry> read = stationery::partyPieces(*m_db, m_partyId);
    // Signals are blocked while the list is emptied and refilled, so currentRowChanged cannot run
    // pieceChosen on a half-filled list; the caller chooses the row.
    const QSignalBlocker block(lstStationery);
    lstStationery->clear();
    m_pieces.clear();
    // On a failed read, both the list and m_pieces stay empty and -1 is returned.
    if (!read.result) {
        platform::showDbError(this, read.result, tr("The stationery of this event cannot be read: %1"));
        return -1;
    }
    m_pieces = std::move(read.rows);
    for (const stationery::PieceEntry& piece : m_pieces) {
        auto* item = new QListWidgetItem(piece.entryText(), lstStationery);
        item->setData(Qt::UserRole, piece.stationeryId);
    }
    if (m_pieces.empty())
        return -1;
    // A negative prefix result (no entry begins with the name) becomes 0, the first entry.
    return std::max(0, stationery::entryWithPrefix(m_pieces, name));
}

const stationery::PieceEntry* frmStationery::currentPiece() const
{
    const int row = lstStationery->currentRow();
    // The pointer points into m_pieces, so it holds only until the next fillList replaces the
    // vector; a row of -1 or one past the end gives null.
    return row >= 0 && row < static_cast<int>(m_pieces.size()) ? &m_pieces[size_t(row)] : nullptr;
}

qint64 frmStationery::stationeryId() const
{
    const stationery::PieceEntry* piece = currentPiece();
    return piece ? piece->stationeryId : 0;
}

void frmStationery::pieceChosen(int row)
{
    // This covers -1 from fillList as well as a stale row after the list shrank.
    if (row < 0 || row >= static_cast<int>(m_pieces.size())) {
        clearPiece();
        return;
    }
    {
        // Blocked, so that setting the row does not call pieceChosen again through
        // currentRowChanged.
        const QSignalBlocker block(lstStationery);
        lstStationery->setCurrentRow(row);
    }
    showPiece(m_pieces[size_t(row)]);
}

void frmStationery::showPiece(const stationery::PieceEntry& piece)
{
    // A name being edited is stored before the grid's rows are cleared.
    finishNameEdit();
    const platform::WaitCursor wait;
    // The names belong to the piece: another piece's rows must not take its ticks.
    m_names->clear();
    m_namesLoaded = false;
    showCount();
    // The Select Template button is not in this list; its state depends on whether the piece has a
    // template, checked just below.
    for (QWidget* needsPiece : std::initializer_list<QWidget*>{cmdSetup[0], vseFormat, cmdConfigure, cmdSelect[0], cmdSelect[1]})
        needsPiece->setEnabled(true);
    platform::setSharedTool(QStringLiteral("btnDelete"), true);

    const DbRow<bool> templated = stationery::hasTemplate(*m_db, piece.stationeryId);
    platform::showDbError(this, templated.result);
    // A failed read leaves the button disabled, because a missing value counts as false.
    cmdSetup[1]->setEnabled(templated.row.value_or(false));

    {
        const QSignalBlocker block(tabPreview);
        // Blocked, so that switching to Preview does not pass through the handler that loads
        // names.
        tabPreview->setCurrentIndex(PreviewTab);
    }
    const DbRow<stationery::PreviewPage> page = stationery::previewPage(*m_db, piece);
    // There are two failures here: the page could not be read, or no row came back (the sheet is
    // missing). Both leave an empty document, no Mail Merge tab and no printing.
    if (!page.result || !page.row) {
        if (!page.result)
            platform::showDbError(this, page.result, tr("The page of this stationery cannot be read: %1"));
        else
            platform::msgBox(this,
                             tr("The sheet this stationery is printed on cannot be found.  Choose its sheet again in "
                                "the designer's Page Setup."),
                             platform::MsgButtons::Ok, platform::MsgIcon::Exclamation);
        showDocument({});
        tabPreview->setTabEnabled(MailMergeTab, false);
        platform::setSharedTool(QStringLiteral("btnPrint"), false);
        return;
    }
    // The piece shown until now is let go first: a new page would lay it out again for nothing.
    showDocument({});
    // The page is set before the document is opened, because showDocument counts the laid-out
    // pages on this size and reads a card against the preview's page size.
    txcDoc->setPage(QSizeF(page.row->width.toPoints(), page.row->height.toPoints()),
                    QMarginsF(page.row->left.toPoints(), page.row->top.toPoints(), page.row->right.toPoints(),
                              page.row->bottom.toPoints()));
    const stationery::OpenedDocument opened =
        stationery::openStored(*m_db, stationery::DocumentTable::Piece, piece.stationeryId);
    // openStored may give a refusal instead of text, and showDocument reports it.
    showDocument(opened.text, opened.refusal);
    txcDoc->setZoom(PreviewZoom);
    txcDoc->viewport()->update();
    // This checks the body showDocument has just attached.
    tabPreview->setTabEnabled(MailMergeTab, documentHasFields());
    platform::setSharedTool(QStringLiteral("btnPrint"), true);
}

void frmStationery::clearPiece()
{
    finishNameEdit();
    {
        const QSignalBlocker block(lstStationery);
        // Blocked, so that clearing the row does not re-enter pieceChosen.
        lstStationery->setCurrentRow(-1);
    }
    showDocument({});
    {
        const QSignalBlocker block(tabPreview);
        tabPreview->setCurrentIndex(PreviewTab);
    }
    tabPreview->setTabEnabled(MailMergeTab, false);
    m_names->clear();
    m_namesLoaded = false;
    showCount();
    for (QWidget* needsPiece :
         std::initializer_list<QWidget*>{cmdSetup[0], cmdSetup[1], vseFormat, cmdConfigure, cmdSelect[0], cmdSelect[1]})
        needsPiece->setEnabled(false);
    platform::setSharedTool(QStringLiteral("btnPrint"), false);
    // Delete stays available while the party has pieces, even with none selected; Delete itself
    // returns when there is no current piece.
    platform::setSharedTool(QStringLiteral("btnDelete"), !m_pieces.empty());
}

void frmStationery::showDocument(const QString& stored, const QString& refusal)
{
    auto document = std::make_unique<rtf::Document>();
    // A refusal always wins. Empty stored text gives an empty document with no error. Otherwise
    // the error is whatever readStored reports.
    QString error = !refusal.isEmpty() || stored.isEmpty() ? refusal : rtf::readStored(stored, *document).error;
    // A piece printed several to a sheet is read again as a card, against the preview's page size,
    // and the page then takes the card's margins.
    if (const stationery::PieceEntry* piece = currentPiece(); error.isEmpty() && piece && piece->multiplePerPage) {
        rtf::readCard(stored, *document->body, txcDoc->pageSize());
        txcDoc->setPage(txcDoc->pageSize(), rtf::cardMargins(*document->body));
    }
    txcDoc->attach(document->body.get());
    // Its pages are counted once it is laid out on the piece's page, before any is drawn.
    const QString pages = rtf::refusalPast(rtf::Limit::Pages, txcDoc->laidOutPages());
    if (error.isEmpty() && !pages.isEmpty()) {
        error = pages;
        // The empty stand-in is shown before the document the editor holds goes.
        auto empty = std::make_unique<rtf::Document>();
        txcDoc->attach(empty->body.get());
        document = std::move(empty);
    }
    if (!error.isEmpty())
        platform::msgBox(this, error, platform::MsgButtons::Ok, platform::MsgIcon::Exclamation);
    // m_text holds the stored text only when it is actually shown.
    m_text = error.isEmpty() ? stored : QString();
    m_refusal = error;
    txcDoc->setHeaderFooter(document->header.get(), document->footer.get());
    // The header, footer and fixed pictures point at the new document before the swap; the old
    // m_doc ends up in document and is destroyed on return, after the view has already let go of
    // it.
    txcDoc->setFixedPictures(document.get());
    std::swap(m_doc, document);
}

// A first field id above zero counts as the document holding a field.
bool frmStationery::documentHasFields() const { return rtf::firstFieldId(*txcDoc->document()) > 0; }

void frmStationery::loadNames()
{
    const stationery::PieceEntry* piece = currentPiece();
    // Without a piece or a connection there is nothing to read.
    if (!piece || m_db == nullptr)
        return;
    finishNameEdit();
    const platform::WaitCursor wait;
    const DbResult merged =
        names::COrvFunctions().GetMergeNames(m_partyId, piece->stationeryId, StationeryNames, *m_db);
    // The composer's result is only reported; the names are read whatever it returned.
    names::reportComposerError(this, merged);
    DbRows<labels::NameRow> rows = stationery::pieceNames(*m_db, piece->stationeryId, m_partyId, m_attendingOnly);
    if (!rows.result)
        platform::showDbError(this, rows.result, tr("The names of this stationery cannot be read: %1"));
    // Updates are suspended while the rows and their heights are set, so the grid repaints once.
    vsfNames->setUpdatesEnabled(false);
    m_names->setRows(std::move(rows.rows));
    // Rows as high as their lines, counted rather than measured: a wedding has thousands.
    QHeaderView* heights = vsfNames->verticalHeader();
    const int lineHeight = vsfNames->fontMetrics().lineSpacing();
    const int pad = platform::designPixels(Length::twips(40)) + 2;
    // For example, with a line spacing of 16 and a pad of 4, one-line rows keep the default height
    // of 20, and a label holding two newlines has three lines and gets 3 × 16 + 4 = 52.
    heights->setDefaultSectionSize(lineHeight + pad);
    const auto& shown = m_names->rows();
    for (size_t row = 0; row < shown.size(); ++row) {
        const int lines = int(shown[row].label.count(QLatin1Char('\n'))) + 1;
        if (lines > 1)
            heights->resizeSection(int(row), lines * lineHeight + pad);
    }
    m_nameColumns->fit(vsfNames->font(), false);
    vsfNames->setUpdatesEnabled(true);
    // Set so that switching back to the tab does not read the names again.
    m_namesLoaded = true;
    showCount();
}

void frmStationery::showCount() { lblCount->setText(QString::number(m_names->printedCount())); }

// Stores the flag in the database first, for the shown rows only (with Attending, just those), and
// changes the grid only when storing succeeds.
void frmStationery::selectAll(bool print)
{
    if (!currentPiece())
        return;
    finishNameEdit();
    const platform::WaitCursor wait;
    std::vector<qint64> shown;
    shown.reserve(m_names->rows().size());
    for (const labels::NameRow& row : m_names->rows())
        shown.push_back(row.rowId);
    const DbResult result = stationery::setPrintOf(*m_db, shown, print);
    if (!result) {
        platform::msgBox(this, tr("An unexpected error has occurred:\n%1").arg(result.message()),
                         platform::MsgButtons::Ok, platform::MsgIcon::Exclamation);
        return;
    }
    m_names->setAllPrint(print);
    showCount();
}

void frmStationery::configureNames()
{
    const stationery::PieceEntry* piece = currentPiece();
    if (!piece)
        return;
    QString description;
    // The names are read again only when the dialog reports a change.
    if (frmConfigureNames2::Edit(piece->stationeryId, description, StationeryNames, this))
        loadNames();
}

// The designer lives in its own scope, so it is destroyed before the list is read again.
void frmStationery::openDesigner(int mode)
{
    const stationery::PieceEntry* piece = currentPiece();
    if (!piece)
        return;
    const qint64 id = piece->stationeryId;
    {
        frmStationeryDesign designer(this);
        // The designer runs modally, so the list is refilled only after it closes.
        designer.EditStationery(id, qint32(piece->typeId), mode, cboParties->currentText());
    }
    // The designer stored its changes: read the pieces again and show the same one, found by its
    // id (a new template changes its entry and so its place in the list).
    fillList();
    // Row starts at 0: if the id is gone, the first entry is chosen, and with an empty list
    // pieceChosen(0) is out of range and clears the piece.
    int row = 0;
    for (size_t i = 0; i < m_pieces.size(); ++i)
        if (m_pieces[i].stationeryId == id)
            row = int(i);
    pieceChosen(row);
}

void frmStationery::Add()
{
    // Adding needs a chosen party and an open connection.
    if (m_partyId == 0 || m_db == nullptr)
        return;
    frmAddPaperName dialog(this);
    const QString name = dialog.Add(m_partyId, StationeryPaper);
    // An empty name means nothing was added.
    if (name.isEmpty())
        return;
    // The new piece is found by the prefix of its name and shown.
    pieceChosen(fillList(name));
}

void frmStationery::Delete()
{
    const stationery::PieceEntry* piece = currentPiece();
    if (!piece)
        return;
    const QString text = tr("Are you sure that you want to delete the stationery named %1?").arg(piece->entryText());
    if (!platform::confirmDelete(this, text))
        return;
    const DbResult result = stationery::deletePiece(*m_db, piece->stationeryId);
    if (!result) {
        platform::showDbError(this, result, tr("The stationery could not be deleted: %1"));
        return;
    }
    // After a deletion, the list is read again and its first entry is shown.
    pieceChosen(fillList());
}

#include "moc_frmStationery.cpp"
