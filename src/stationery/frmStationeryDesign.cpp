/*
 * Edits one stored document in a modal, maximised paged editor with tool bars, a ruler, a status
 * bar and a template list. The document is either a stationery piece or, in mode 1, one of the
 * templates of its type. EditStationery calls load, which opens its own connection and then either
 * fills the template list (whose current row drives showTemplate) or reads the piece. Both paths
 * read the document with the page it belongs to and then check its length. m_doc owns the edited
 * document, which showStored swaps in, and m_page holds the row's page settings. Edits are tracked
 * by m_changed and the body's modified flag, both ignored while m_refused holds a refusal. Closing
 * offers to save through saveOnClosing and applies a newly ticked template through changeTemplate.
 */
#include "stationery/frmStationeryDesign.h"

#include "paper/CDocument.h"
#include "platform/CardSpace.h"
#include "platform/CDBConnection.h"
#include "platform/DialogSeam.h"
#include "platform/GridHelper.h"
#include "platform/WaitCursor.h"
#include "platform/WindowPlacement.h"
#include "platform/WindowKit.h"
#include "stationery/DesignerBars.h"
#include "stationery/DesignerPanels.h"
#include "stationery/PagedTextEdit.h"
#include "rtf/CarriedCardSpace.h"
#include "rtf/FoldedCard.h"
#include "rtf/MergeFields.h"
#include "rtf/RtfReader.h"
#include "rtf/RtfWriter.h"
#include "stationery/StationeryDesignRules.h"
#include "stationery/StoredDocuments.h"

#include <QAction>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QSplitter>
#include <QTableWidget>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>

using stationery::DocumentTable;

namespace {

// These are the two columns of the template list: the tick, then the read-only name.
constexpr int SelectColumn = grid::FirstColumn;
constexpr int NameColumn = grid::FirstColumn + 1;

// Asked both when another template is picked and when the window closes.
QString changesQuestion()
{
    return frmStationeryDesign::tr("You have made some changes to the document.  Would you like to save the changes?");
}

} // namespace

// The designer stands over the top-level window of the one that opens it, never under a window of
// the main window's work area: the work area watches every key of its windows' descendants and
// takes Ctrl+Tab to switch its windows, so a tab typed in a cell would never reach the editor.
frmStationeryDesign::frmStationeryDesign(QWidget* parent)
    : QDialog(parent ? parent->window() : nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_page(std::make_unique<CDocument>()), m_doc(std::make_unique<rtf::Document>())
{
    setObjectName(QStringLiteral("frmStationeryDesign"));
    setWindowTitle(tr("Stationery Designer"));
    // The widgets are built first, because the bars and menus they create are what later steps
    // connect to.
    buildWindow();
    buildCommands();
    // Restored from maximised, the editor still shows the tool bars, the ruler and a page's width.
    platform::setNormalSize(*this, QSize(720, 520), QSize(960, 700));
}

frmStationeryDesign::~frmStationeryDesign()
{
    // The editor lets go of the document before the document goes.
    if (txcText)
        txcText->setDocument(nullptr);
}

void frmStationeryDesign::buildWindow()
{
    vseDocument = new QWidget(this);
    vseDocument->setObjectName(QStringLiteral("vseDocument"));
    txcText = platform::named<PagedTextEdit>(vseDocument, QStringLiteral("txcText"));
    // The editor starts on the empty m_doc, so it always has a document attached.
    txcText->attach(m_doc->body.get());
    txcText->setFixedPictures(m_doc.get());
    txcText->setPictureDoor([this](const QMimeData& source) { return pastePictures(source); });
    txcText->setLimited(true);
    // The bars report each command by name to runCommand.
    m_bars = std::make_unique<stationery::DesignerBars>(*this, [this](const QString& name) { runCommand(name); });

    vsfTemplates = platform::named<QTableWidget>(vseDocument, QStringLiteral("vsfTemplates"));
    grid::setup(*vsfTemplates, {{tr("Select"), grid::Check}, {tr("Template Name"), grid::ReadOnly}});
    vsfTemplates->setSelectionBehavior(QAbstractItemView::SelectRows);
    vsfTemplates->horizontalHeader()->setStretchLastSection(true);
    vsfTemplates->setMinimumWidth(220);
    // Watched for key releases; see eventFilter.
    vsfTemplates->installEventFilter(this);
    // This fires only on a real row change made outside m_loading; code that moves the current
    // cell itself raises m_loading to keep showTemplate from running.
    connect(vsfTemplates, &QTableWidget::currentCellChanged, this, [this](int row, int, int previous, int) {
        if (!m_loading && row >= 0 && row != previous)
            showTemplate(row);
    });
    // A tick clicked by the user goes to templateClicked; ticks set by code under m_loading are
    // ignored here.
    connect(vsfTemplates, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (!m_loading && item->column() == SelectColumn)
            templateClicked(item->row(), item->column());
    });

    lblHeader = platform::headerBand(vseDocument, QString());
    txrRuler = new stationery::DesignerRuler(*txcText, vseDocument);
    auto* editorColumn = new QVBoxLayout;
    editorColumn->setContentsMargins(0, 0, 0, 0);
    editorColumn->setSpacing(0);
    editorColumn->addWidget(lblHeader);
    editorColumn->addWidget(txrRuler);
    editorColumn->addWidget(txcText, 1);
    auto* pane = new QHBoxLayout(vseDocument);
    pane->setContentsMargins(0, 0, 0, 0);
    pane->addWidget(vsfTemplates);
    pane->addLayout(editorColumn, 1);

    QToolBar* format = m_bars->toolBar(QStringLiteral("barFormat"));
    txbFormat = stationery::formatBar(*txcText, format);
    format->addWidget(txbFormat);
    bndStatus = new QWidget(this);
    bndStatus->setObjectName(QStringLiteral("bndStatus"));
    txsStatus = new stationery::DesignerStatusBar(*txcText, bndStatus);
    auto* status = new QHBoxLayout(bndStatus);
    status->setContentsMargins(0, 0, 0, 0);
    status->addWidget(txsStatus);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(m_bars->menuBar());
    layout->addWidget(m_bars->toolBar(QStringLiteral("barStandard")));
    layout->addWidget(format);
    layout->addWidget(vseDocument, 1);
    layout->addWidget(bndStatus);

    // Changing a fixed picture counts as an edit of the document.
    connect(txcText, &PagedTextEdit::fixedPicturesChanged, this, &frmStationeryDesign::markChanged);
    for (auto signal : {&QTextEdit::cursorPositionChanged, &QTextEdit::selectionChanged})
        connect(txcText, signal, this, &frmStationeryDesign::refreshEditTools);
    connect(txcText, &QTextEdit::undoAvailable, this, &frmStationeryDesign::refreshEditTools);
    connect(txcText, &QTextEdit::redoAvailable, this, &frmStationeryDesign::refreshEditTools);
    // Each band's menu refreshes its items just before it opens.
    for (const stationery::BandDef& band : stationery::designerBands()) {
        const QString name = QString::fromLatin1(band.name);
        if (QMenu* menu = m_bars->menu(name))
            connect(menu, &QMenu::aboutToShow, this, [this, name] { refreshMenu(name); });
    }
}

void frmStationeryDesign::EditStationery(qint64 StationeryID, qint32 StationeryTypeID, qint32 EditMode, const QString& Party)
{
    load(StationeryID, StationeryTypeID, EditMode, Party);
    platform::centreOnOwner(*this);
    setWindowState(windowState() | Qt::WindowMaximized);
    // exec blocks until the window closes, so EditStationery returns only after any saving is
    // done.
    exec();
}

void frmStationeryDesign::load(qint64 StationeryID, qint32 StationeryTypeID, qint32 EditMode, const QString& Party)
{
    const platform::WaitCursor wait;
    *m_page = CDocument{};
    m_page->DocID = StationeryID;
    m_page->DocTypeID = StationeryTypeID;
    m_editMode = EditMode;
    m_party = Party;
    m_changed = false;
    m_closed = false;
    try {
        m_db = std::make_unique<CDBConnection>();
    } catch (const DbOpenError& error) {
        platform::msgBox(this, error.message(), platform::MsgButtons::Ok, platform::MsgIcon::Exclamation);
        return;
    }
    const DbRow<QString> type = stationery::typeDescription(*m_db, StationeryTypeID);
    m_typeDescription = type.row.value_or(QString());
    lblHeader->setText(m_party + QLatin1Char(' ') + m_typeDescription);

    // Mode 1 shows the template list; any other mode hides it and edits the piece's own row.
    if (m_editMode == 1) {
        fillTemplates();
    } else {
        vsfTemplates->hide();
        const DbRow<stationery::DocumentRow> piece = stationery::readPiece(*m_db, StationeryID);
        if (!piece.result)
            showDbFailure(piece.result);
        // Without a row, m_hasRow stays false, so rowId gives 0 and nothing is saved on closing.
        if (piece.row) {
            m_hasRow = true;
            stationery::fillPageSettings(*m_page, *piece.row);
            const stationery::OpenedDocument opened = stationery::openStored(*m_db, DocumentTable::Piece, piece.row->id);
            showStored(opened.text, opened.refusal);
            showPageOf(*m_page);
            refuseLongDocument();
            sayDamagedPictures();
            setRulerUnit(piece.row->unitsOfMeasure);
        }
        txcText->setViewMode(PagedTextEdit::ViewMode::CenteredPageLayout);
    }
    refreshEditTools();
}

DocumentTable frmStationeryDesign::rowTable() const
{
    // Mode 1 writes into the template table; any other mode writes into the piece table.
    return m_editMode == 1 ? DocumentTable::Template : DocumentTable::Piece;
}

qint64 frmStationeryDesign::rowId() const
{
    // 0 means there is no row to write into: no template has been shown yet, or the piece had no
    // row.
    if (m_editMode == 1)
        return m_shownTemplate >= 0 ? m_templates[static_cast<std::size_t>(m_shownTemplate)].id : 0;
    return m_hasRow ? m_page->DocID : 0;
}

void frmStationeryDesign::showStored(const QString& stored, const QString& refusal)
{
    auto document = std::make_unique<rtf::Document>();
    // A refusal given by the caller wins over the outcome of reading the text.
    m_refused = refusal.isEmpty() ? rtf::readStored(stored, *document).error : refusal;
    // A card's text is read again against the label's size; when the sheet label cannot be read, a
    // default SheetLabel is used.
    if (m_refused.isEmpty() && m_page->MultiplePerPage) {
        const stationery::SheetLabel label =
            stationery::readSheetLabel(*m_db, m_page->LabelID).row.value_or(stationery::SheetLabel{});
        rtf::readCard(stored, *document->body, QSizeF(label.labelWidth.toPoints(), label.labelHeight.toPoints()));
    }
    // The fold mark is taken from the new body here, and showPageOf applies it or clears it
    // depending on the page.
    m_foldMark = rtf::foldMark(*document->body);
    if (!m_refused.isEmpty())
        platform::msgBox(this, m_refused, platform::MsgButtons::Ok, platform::MsgIcon::Exclamation);
    // A refused document is shown read-only, and its edits never count as changes.
    txcText->setReadOnly(!m_refused.isEmpty());
    m_loading = true;
    txcText->attach(document->body.get());
    document->body->setModified(false); // as opened
    // After the swap, the old document sits in document and is destroyed on return, after the
    // editor has moved to the new one.
    std::swap(m_doc, document);
    txcText->setHeaderFooter(m_doc->header.get(), m_doc->footer.get());
    txcText->setFixedPictures(m_doc.get());
    // The caret at the start, and the formatting bar showing the format there.
    txcText->setTextCursor(QTextCursor(m_doc->body.get()));
    emit txcText->currentCharFormatChanged(txcText->textCursor().charFormat());
    m_loading = false;
}

void frmStationeryDesign::refuseLongDocument()
{
    // Called after showPageOf, so the pages are counted on the document's real page; a document
    // past the limit is replaced by an empty, refused one.
    const QString pages = rtf::refusalPast(rtf::Limit::Pages, txcText->laidOutPages());
    if (m_refused.isEmpty() && !pages.isEmpty())
        showStored({}, pages);
}

void frmStationeryDesign::showPageOf(const CDocument& page)
{
    // A card folds; the same words on a page of their own stand at its top.
    rtf::setFoldMark(*m_doc->body, page.MultiplePerPage ? m_foldMark : 0);
    if (page.MultiplePerPage) {
        const DbRow<stationery::SheetLabel> sheet = stationery::readSheetLabel(*m_db, page.LabelID);
        const stationery::SheetLabel label = sheet.row.value_or(stationery::SheetLabel{});
        // The card's manufacturer comes from its sheet label.
        m_page->ManufacturerID = label.manufacturerId;
        // The card is laid out within its inner space, as a page within its margins.
        const QMarginsF space = m_doc ? rtf::cardMargins(*m_doc->body) : platform::cardInnerMargins();
        setEditorPage(label.labelWidth, label.labelHeight, Length::points(space.left()), Length::points(space.top()),
                      Length::points(space.right()), Length::points(space.bottom()));
    } else {
        // Only piece editing clears the manufacturer on a page of its own; a template keeps the
        // one it has.
        if (m_editMode == 0)
            m_page->ManufacturerID = 0;
        setEditorPage(page.Width, page.Height, page.LeftMargin, page.TopMargin, page.RightMargin, page.BottomMargin);
    }
}

void frmStationeryDesign::setEditorPage(Length width, Length height, Length left, Length top, Length right, Length bottom)
{
    // m_loading is raised around setPage; the ruler and status bar are refreshed once the new page
    // is set.
    m_loading = true;
    txcText->setPage(QSizeF(width.toPoints(), height.toPoints()),
                     QMarginsF(left.toPoints(), top.toPoints(), right.toPoints(), bottom.toPoints()));
    m_loading = false;
    txrRuler->update();
    txsStatus->refresh();
}

QString frmStationeryDesign::storedText() const
{
    // Stored as it reads back: a placeholder's text typed, pasted or brought in is its field there,
    // so that saving what was saved and reopened stores the same. A card says its space is its own.
    const auto held = [this](const QString& text) {
        // Only a card's text is changed before storing: its card space is held unless the body
        // keeps earlier places, and its fold is then added.
        if (!m_page->MultiplePerPage)
            return text;
        const QString held = rtf::keepsEarlierPlaces(*m_doc->body) ? text : rtf::withCardSpaceHeld(text);
        return rtf::withFoldOf(held, *m_doc->body);
    };
    const QString written = rtf::writeStored(*m_doc);
    const std::vector<QTextDocument*> parts = m_doc->parts();
    // When no part holds placeholder text, one write is enough. Otherwise the text is written,
    // read back and written again, so placeholders are stored as fields; if the read-back fails,
    // the first write is kept.
    if (std::none_of(parts.begin(), parts.end(), [](const QTextDocument* part) { return rtf::holdsPlaceholderText(*part); }))
        return held(written);
    rtf::Document reread;
    return held(rtf::readStored(written, reread) ? rtf::writeStored(reread) : written);
}

bool frmStationeryDesign::storable(const QString& text, qsizetype pages)
{
    // The empty document shown in place of one that could not be opened never replaces it.
    QString refusal = m_refused.isEmpty() ? rtf::storedRefusal(text) : m_refused;
    if (refusal.isEmpty())
        refusal = rtf::refusalPast(rtf::Limit::Pages, pages < 0 ? txcText->laidOutPages() : pages);
    if (refusal.isEmpty())
        return true;
    platform::msgBox(this, refusal, platform::MsgButtons::Ok, platform::MsgIcon::Exclamation);
    return false;
}

void frmStationeryDesign::setRulerUnit(qint32 unitsOfMeasure)
{
    // Only unitsOfMeasure 1 switches the ruler to metric.
    txrRuler->setMetric(unitsOfMeasure == 1);
}

void frmStationeryDesign::fillTemplates()
{
    const DbRow<qint64> stored = stationery::storedTemplate(*m_db, m_page->DocID);
    // 0 when the piece has no stored template.
    m_storedTemplate = stored.row.value_or(0);
    m_chosenTemplate = m_storedTemplate;
    DbRows<stationery::DocumentRow> templates = stationery::readTemplates(*m_db, m_page->DocTypeID);
    if (!templates.result)
        showDbFailure(templates.result);
    m_templates = std::move(templates.rows);
    // m_loading keeps both list handlers quiet while the rows and ticks are built.
    m_loading = true;
    vsfTemplates->setRowCount(static_cast<int>(m_templates.size()));
    int current = -1;
    for (int row = 0; row < vsfTemplates->rowCount(); ++row) {
        const stationery::DocumentRow& shown = m_templates[static_cast<std::size_t>(row)];
        grid::setChecked(*vsfTemplates, row, SelectColumn, shown.id == m_storedTemplate);
        auto* name = new QTableWidgetItem(shown.style);
        name->setData(Qt::UserRole, shown.id);
        vsfTemplates->setItem(row, NameColumn, name);
        if (shown.id == m_storedTemplate)
            current = row;
    }
    // For example, among three templates, the one whose id matches the stored template is ticked,
    // made current and shown; when none matches, nothing is ticked and row 0 is shown.
    if (current < 0 && !m_templates.empty())
        current = 0;
    if (current >= 0)
        vsfTemplates->setCurrentCell(current, NameColumn);
    m_loading = false;
    // setCurrentCell ran under m_loading, so the template is shown explicitly here.
    if (current >= 0)
        showTemplate(current);
}

void frmStationeryDesign::showTemplate(int row)
{
    // Showing the template already shown does nothing, so a repeated current-cell change cannot
    // reload it.
    if (row < 0 || row >= static_cast<int>(m_templates.size()) || row == m_shownTemplate)
        return;
    // The question is asked only for an edited, non-empty document when a template was already
    // shown; a No answer drops the edit.
    if (documentChanged() && !txcText->document()->isEmpty() && m_shownTemplate >= 0) {
        if (platform::msgBox(this, changesQuestion(), platform::MsgButtons::YesNo, platform::MsgIcon::Question) ==
            platform::MsgAnswer::Yes) {
            stationery::DocumentRow& left = m_templates[static_cast<std::size_t>(m_shownTemplate)];
            const QString text = storedText();
            const bool kept = storable(text);
            const DbResult saved =
                kept ? stationery::saveDocument(*m_db, DocumentTable::Template, left.id, text) : DbResult();
            // When saving is refused or fails, the current cell goes back to the template being
            // edited and m_shownTemplate is left unchanged.
            if (!kept || !saved) {
                // The edit stays in the editor, on the template it belongs to.
                if (kept)
                    showDbFailure(saved);
                m_loading = true;
                vsfTemplates->setCurrentCell(m_shownTemplate, NameColumn);
                m_loading = false;
                return;
            }
        }
    }
    // The new template starts unchanged; showStored clears the body's modified flag.
    m_changed = false;
    m_shownTemplate = row;
    const stationery::DocumentRow& shown = m_templates[static_cast<std::size_t>(row)];
    const stationery::OpenedDocument opened =
        stationery::openStored(*m_db, DocumentTable::Template, shown.id);
    // The page first: a card's document is read as a card's.
    stationery::fillPageSettings(*m_page, shown);
    showStored(opened.text, opened.refusal);
    showPageOf(*m_page);
    refuseLongDocument();
    setRulerUnit(shown.unitsOfMeasure);
    // A new template starts with no undo or redo history, and Paste follows the clipboard.
    m_bars->tool(QStringLiteral("barStandard"), QStringLiteral("btnUndo"))->setEnabled(false);
    m_bars->tool(QStringLiteral("barStandard"), QStringLiteral("btnRedo"))->setEnabled(false);
    m_bars->tool(QStringLiteral("barStandard"), QStringLiteral("btnPaste"))->setEnabled(txcText->canPaste());
}

void frmStationeryDesign::templateClicked(int row, int column)
{
    if (column != SelectColumn || row < 0 || row >= static_cast<int>(m_templates.size()))
        return;
    // The chosen template is the row clicked, even when the click cleared that row's own tick.
    m_chosenTemplate = m_templates[static_cast<std::size_t>(row)].id;
    // One row ticked at most: the chosen one, also when the click cleared its own tick.
    m_loading = true;
    // For example, with row 0 ticked, a click on row 1 clears row 0 and ticks row 1; a second
    // click on row 1 ticks it again.
    for (int other = 0; other < vsfTemplates->rowCount(); ++other)
        grid::setChecked(*vsfTemplates, other, SelectColumn, other == row);
    m_loading = false;
    // The list selects whole rows: the row ticked becomes the current one and is shown.
    if (vsfTemplates->currentRow() != row)
        vsfTemplates->setCurrentCell(row, NameColumn);
}

bool frmStationeryDesign::documentChanged() const
{
    // Nothing done to the stand-in for a document that could not be opened is ever saved.
    return m_changed || (m_refused.isEmpty() && txcText->document()->isModified());
}

void frmStationeryDesign::markSaved()
{
    m_changed = false;
    // Both flags are cleared, so documentChanged reports false until the next edit.
    txcText->document()->setModified(false);
}

void frmStationeryDesign::markChanged()
{
    // Nothing done to the stand-in for a document that could not be opened is ever saved.
    if (m_refused.isEmpty())
        m_changed = true;
}

void frmStationeryDesign::showDbFailure(const DbResult& result)
{
    platform::showDbError(this, result, tr("The stationery document could not be read or saved.  %1"));
}

void frmStationeryDesign::reject()
{
    // Escape goes through close, so it asks the same questions as the close button.
    close();
}

void frmStationeryDesign::closeEvent(QCloseEvent* event)
{
    // m_closed lets a second close pass straight through; done(Accepted) ends exec.
    if (m_closed || closing()) {
        m_closed = true;
        event->accept();
        QDialog::done(QDialog::Accepted);
        return;
    }
    // Ignoring the event keeps the window open when closing() says no.
    event->ignore();
}

bool frmStationeryDesign::closing()
{
    if (documentChanged()) {
        const platform::MsgAnswer answer =
            platform::msgBox(this, changesQuestion(), platform::MsgButtons::YesNoCancel, platform::MsgIcon::Question);
        // Cancel keeps the window open. Yes closes it only when saving succeeds. No closes it
        // without saving.
        if (answer == platform::MsgAnswer::Cancel)
            return false;
        if (answer == platform::MsgAnswer::Yes && !saveOnClosing())
            return false;
    }
    // A different tick is applied only in mode 1 with an open connection. Answering No, or text
    // that cannot be stored, still closes the window with the old template kept.
    if (m_editMode == 1 && m_db && m_chosenTemplate != m_storedTemplate) {
        const QString question = tr("You have selected a new template.  Any modifications that you have made to your "
                                    "%1 %2 will be lost.  Do you want to continue?")
                                     .arg(m_party, m_typeDescription);
        if (platform::msgBox(this, question, platform::MsgButtons::YesNo, platform::MsgIcon::Question) ==
                platform::MsgAnswer::Yes &&
            storable(storedText())) {
            // The text is written again here, after the question.
            const DbResult changed = stationery::changeTemplate(*m_db, m_chosenTemplate, storedText(), *m_page);
            if (!changed) {
                showDbFailure(changed);
                return false;
            }
        }
    }
    // On a successful close, the connection is released.
    m_db.reset();
    return true;
}

bool frmStationeryDesign::saveOnClosing()
{
    const qint64 id = rowId();
    if (id == 0 || !m_db)
        return true; // no row to write into
    // The pages are counted before the margins are cleared, as the document was laid out while it
    // was edited.
    const qsizetype pages = txcText->laidOutPages();
    // A document saved on closing carries no margins of its own; the row's columns hold them.
    const QMarginsF margins = txcText->pageMargins();
    const QSizeF size = txcText->pageSize();
    // Both the editor's page and the document's own layout lose their margins, and a copy of the
    // layout is kept so it can be put back.
    setEditorPage(Length::points(size.width()), Length::points(size.height()), {}, {}, {}, {});
    const std::optional<rtf::PageLayout> page = m_doc->page;
    if (m_doc->page) {
        m_doc->page->left = m_doc->page->right = m_doc->page->top = m_doc->page->bottom = Length{};
    }
    const QString text = storedText();
    const bool kept = storable(text, pages);
    const DbResult saved = kept ? stationery::saveDocumentAndPage(*m_db, rowTable(), id, text, *m_page) : DbResult();
    // When saving is refused or fails, the layout and the editor's margins are restored, so the
    // document looks as it did before.
    if (!kept || !saved) {
        m_doc->page = page;
        setEditorPage(Length::points(size.width()), Length::points(size.height()), Length::points(margins.left()),
                      Length::points(margins.top()), Length::points(margins.right()), Length::points(margins.bottom()));
        if (kept)
            showDbFailure(saved);
        return false;
    }
    // Only a successful save clears the changed flags.
    markSaved();
    return true;
}

void frmStationeryDesign::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    // Each time the window becomes active, the caret goes back to the editor.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        txcText->setFocus();
}

bool frmStationeryDesign::eventFilter(QObject* watched, QEvent* event)
{
    // The window sees every key released in it: Backspace or Delete in the template list removes
    // the editor's current field as well.
    if (watched == vsfTemplates && event->type() == QEvent::KeyRelease) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Backspace || key == Qt::Key_Delete)
            txcText->removeCurrentField(); // an edit of the text, which marks it changed
    }
    // The key is not consumed; the list still handles it as usual.
    return QDialog::eventFilter(watched, event);
}

#include "moc_frmStationeryDesign.cpp"
