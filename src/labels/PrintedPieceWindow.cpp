/*
 * Builds and runs the window that labels and envelopes share: a party list, that party's pieces,
 * panels for justification, font and display options, and a grid of names with two counts. Control
 * runs Load → partyChosen → fillPieces → pieceChosen → loadPiece, and each step falls back to
 * clearPiece when it has nothing to show. m_partyId, m_typeId (the chosen list entry) and
 * m_pieceId (the setup row that readPiece returns) are shared by every handler, and the edit
 * handlers return early while m_pieceId is 0. Radio buttons and check boxes are written back
 * through platform::onLeave, while font, colour, select-all and delete write at once.
 * buildControls must run before Load, because it creates m_model and every control.
 */
#include "labels/PrintedPieceWindow.h"

#include "labels/NameGridModel.h"
#include "labels/PieceFont.h"
#include "labels/PieceReport.h"
#include "names/COrvFunctions.h"
#include "names/NameErrorMessage.h"
#include "names/frmConfigureNames2.h"
#include "paper/frmAddPaperName.h"
#include "platform/CDBConnection.h"
#include "platform/ComboHelpers.h"
#include "platform/DialogSeam.h"
#include "platform/GridLook.h"
#include "platform/Length.h"
#include "platform/MainWindowHost.h"
#include "platform/SaveOnLeave.h"
#include "platform/WaitCursor.h"
#include "platform/WindowKit.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QScopedValueRollback>
#include <QTableView>
#include <QVBoxLayout>
#include <utility>
#include <vector>

namespace {

using platform::indexed;

// Pixels the grid keeps beside a column's contents and below a row's, past the design's twips.
constexpr int ColumnSpare = 2;
constexpr int RowSpare = 3;

} // namespace

// Copies the parties into (name, id) pairs and leaves the choice of index to fillPartyChoices.
// Only the final setCurrentIndex runs under the signal blocker.
int labels::showEventParties(QComboBox& box, const CDBConnection& db, qint64 eventId)
{
    const DbRows<labels::Choice> parties = labels::eventParties(db, eventId);
    // A failed read throws rather than returning -1, so a caller sees -1 only when the list is
    // empty.
    if (!parties.result)
        throw DbOpenError(parties.result.message());
    std::vector<std::pair<QString, QVariant>> entries;
    entries.reserve(parties.rows.size());
    for (const labels::Choice& party : parties.rows)
        entries.emplace_back(party.name, party.id);
    const int chosen = platform::fillPartyChoices(box, entries);
    const QSignalBlocker block(&box);
    // An index of -1 leaves the box with no current item.
    box.setCurrentIndex(chosen);
    return chosen;
}

PrintedPieceWindow::PrintedPieceWindow(const labels::PieceTables& tables, const QString& name, const QString& title,
                                       const QString& header, const QString& pieceCaption, const QString& noun,
                                       QWidget* parent)
    : platform::EventWindow(parent, name, title), m_tables(tables), m_header(header), m_pieceCaption(pieceCaption), m_noun(noun)
{
}

PrintedPieceWindow::~PrintedPieceWindow() = default;

// Order matters: the four group boxes exist before buildOwnPanel fills vseFormat[0], and the extra
// panel is added below them before the stretch.
void PrintedPieceWindow::buildControls()
{
    QLabel* lblHeader = platform::headerBand(this, m_header);
    cboParties = platform::headerBandList(*lblHeader, QStringLiteral("cboParties"));
    const platform::ChildFrame frame = platform::childFrame(*this, lblHeader);

    auto* body = new QGridLayout;
    auto* top = new QHBoxLayout;
    cboPaperNames = platform::named<QComboBox>(this, QStringLiteral("cboPaperNames"));
    cboPaperNames->setMinimumContentsLength(24);
    QLabel* lblLabelName = platform::captionFor(cboPaperNames, m_pieceCaption);
    lblLabelName->setObjectName(QStringLiteral("lblLabelName"));
    top->addWidget(lblLabelName);
    top->addWidget(cboPaperNames);
    cmdConfigure = platform::named<QPushButton>(this, QStringLiteral("cmdConfigure"), QStringLiteral("Configure &Text"));
    top->addWidget(cmdConfigure);
    top->addStretch(1);
    // The counts stand one above the other, so that the row fits the work area at a larger font.
    auto* counts = new QGridLayout;
    // Row 0 shows the total number of name rows and row 1 the number ticked to print, as
    // showCounts fills them. Their captions are numbered 4 and 5.
    for (int i = 0; i < 2; ++i) {
        lblCount[size_t(i)] = platform::named<QLabel>(this, indexed("lblCount", i), QStringLiteral("0"));
        auto* caption = platform::named<QLabel>(this, indexed("lblLabelSetup", 4 + i),
                                                i == 0 ? QStringLiteral("# %1s:").arg(m_noun)
                                                       : QStringLiteral("# %1s Selected:").arg(m_noun));
        counts->addWidget(caption, i, 0);
        counts->addWidget(lblCount[size_t(i)], i, 1);
    }
    top->addLayout(counts);
    top->addSpacing(12);
    body->addLayout(top, 0, 0, 1, 2);

    // Panel 0's caption is empty here, and buildOwnPanel may give it a title.
    const std::array<const char*, 4> panelCaptions = {"", "Justification", "Font", "Display Options"};
    // The panels scroll on their own when the window is shorter than they are (a 1024 x 768 screen
    // with the envelope's return address), so the window itself always fits.
    auto* panelsHost = new QWidget(this);
    auto* panels = new QVBoxLayout(panelsHost);
    panels->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < 4; ++i) {
        vseFormat[size_t(i)] = platform::named<QGroupBox>(panelsHost, indexed("vseFormat", i), QString::fromLatin1(panelCaptions[size_t(i)]));
        panels->addWidget(vseFormat[size_t(i)]);
    }
    buildOwnPanel(*vseFormat[0]);
    if (QWidget* extra = buildExtraPanel())
        panels->addWidget(extra);
    panels->addStretch(1);

    justGroup = new QButtonGroup(this);
    auto* just = new QHBoxLayout(vseFormat[1]);
    const std::array<const char*, 2> justCaptions = {"Left", "Centered"};
    for (int i = 0; i < 2; ++i) {
        optJust[size_t(i)] = platform::named<QRadioButton>(vseFormat[1], indexed("optJust", i), QString::fromLatin1(justCaptions[size_t(i)]));
        justGroup->addButton(optJust[size_t(i)], i);
        just->addWidget(optJust[size_t(i)]);
    }
    // Left stays checked until loadPiece applies the stored justification.
    optJust[0]->setChecked(true);

    auto* font = new QGridLayout(vseFormat[2]);
    const std::array<const char*, 3> fontCaptions = {"Name:", "Style:", "Size:"};
    for (int i = 0; i < 3; ++i) {
        txtFont[size_t(i)] = platform::named<QLineEdit>(vseFormat[2], indexed("txtFont", i));
        txtFont[size_t(i)]->setReadOnly(true);
        font->addWidget(platform::captionFor(txtFont[size_t(i)], QString::fromLatin1(fontCaptions[size_t(i)])), i, 0);
        font->addWidget(txtFont[size_t(i)], i, 1, 1, 2);
    }
    // Slot 3 is never created and stays null. The colour swatch is slot 4 and sits on grid row 3,
    // next to its "..." button.
    txtFont[4] = platform::named<QLineEdit>(vseFormat[2], indexed("txtFont", 4));
    txtFont[4]->setReadOnly(true);
    // NoFocus keeps the read-only swatch out of the tab order.
    txtFont[4]->setFocusPolicy(Qt::NoFocus);
    QPushButton* cmdColor =
        platform::named<QPushButton>(vseFormat[2], QStringLiteral("cmdColor"), QStringLiteral("..."));
    // Caps the button at three widths of its own caption.
    cmdColor->setMaximumWidth(cmdColor->fontMetrics().horizontalAdvance(QStringLiteral("...")) * 3);
    font->addWidget(platform::captionFor(txtFont[4], QStringLiteral("Color:")), 3, 0);
    font->addWidget(txtFont[4], 3, 1);
    font->addWidget(cmdColor, 3, 2);
    QPushButton* cmdFonts =
        platform::named<QPushButton>(vseFormat[2], QStringLiteral("cmdFonts"), QStringLiteral("&Fonts"));
    font->addWidget(cmdFonts, 3, 3);

    auto* display = new QVBoxLayout(vseFormat[3]);
    const std::array<const char*, 2> settings = {"Apply Justification and Font to grid", "Show only first line of label"};
    for (int i = 0; i < 2; ++i) {
        chkGridSettings[size_t(i)] = platform::named<QCheckBox>(vseFormat[3], indexed("chkGridSettings", i),
                                                                QString::fromLatin1(settings[size_t(i)]));
        display->addWidget(chkGridSettings[size_t(i)]);
    }

    // The model is parented to the window. Its shading matches the shaded brush that the envelope
    // description box also uses.
    m_model = new NameGridModel(this);
    m_model->setShading(grid::shadedBrush(palette()));
    vsfContents = platform::named<QTableView>(this, QStringLiteral("vsfContents"));
    vsfContents->setModel(m_model);
    vsfContents->setItemDelegate(new NameTextDelegate(vsfContents));
    vsfContents->verticalHeader()->hide();
    vsfContents->setWordWrap(false);
    vsfContents->setSelectionMode(QAbstractItemView::SingleSelection);
    vsfContents->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                 | QAbstractItemView::AnyKeyPressed);
    vsfContents->horizontalHeader()->setStretchLastSection(true);
    // The EnvelopeID column is kept in the model but never shown.
    vsfContents->setColumnHidden(NameGridModel::columnOf(QStringLiteral("EnvelopeID")), true);
    // Column 0 is the marker column, fixed to a width taken from the grid's font so that it does
    // not stretch or get dragged.
    vsfContents->setColumnWidth(0, grid::markerColumnWidth(vsfContents->fontMetrics()));
    vsfContents->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Fixed);
    // The column fitter gets 30 twips in design pixels plus ColumnSpare as the spare room beside
    // each column's contents.
    m_columns = new labels::NameColumnsFit(*vsfContents, *m_model, platform::designPixels(Length::twips(30)) + ColumnSpare);

    // Wide enough for a sheet's part number and description.
    for (QGroupBox* panel : vseFormat)
        panel->setMinimumWidth(platform::designPixels(Length::twips(5600)));
    auto* panelsScroll = new QScrollArea(this);
    panelsScroll->setFrameShape(QFrame::NoFrame);
    panelsScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    panelsScroll->setWidgetResizable(true);
    panelsScroll->setWidget(panelsHost);
    // Horizontal scrolling is off, so the area's minimum width reserves room for the vertical
    // scroll bar as well. Otherwise the bar would cover the panels' right edge.
    panelsScroll->setMinimumWidth(panelsHost->sizeHint().width() + panelsScroll->verticalScrollBar()->sizeHint().width());
    body->addWidget(panelsScroll, 1, 0);
    body->addWidget(vsfContents, 1, 1);
    body->setColumnStretch(1, 1);
    body->setRowStretch(1, 1);
    frame.setBody(body);

    // activated fires only on a user's choice, so the code's own setCurrentIndex calls do not
    // re-enter these slots.
    connect(cboParties, &QComboBox::activated, this, &PrintedPieceWindow::partyChosen);
    connect(cboPaperNames, &QComboBox::activated, this, &PrintedPieceWindow::pieceChosen);
    connect(cmdConfigure, &QPushButton::clicked, this, &PrintedPieceWindow::configureText);
    connect(cmdFonts, &QPushButton::clicked, this, &PrintedPieceWindow::editFont);
    connect(cmdColor, &QPushButton::clicked, this, &PrintedPieceWindow::editColor);
    // A click only restyles the grid. The justification is saved when focus leaves the button.
    connect(justGroup, &QButtonGroup::idClicked, this, [this] { applyGridFormat(); });
    connect(chkGridSettings[0], &QCheckBox::clicked, this, [this] { applyGridFormat(); });
    // Changing the one-line option only refits rows and columns. It is saved on leave.
    connect(chkGridSettings[1], &QCheckBox::clicked, this, [this](bool ticked) { showFirstLineOnly(ticked); });
    for (int i = 0; i < 2; ++i) {
        // Only the checked button writes, storing its index (0 Left, 1 Centered). writeSetting
        // returns true on both of its paths, so a failed write is shown as a message rather than
        // refused.
        platform::onLeave(*optJust[size_t(i)], [this, i] {
            return !optJust[size_t(i)]->isChecked() || writeSetting(labels::Setting::Justification, i);
        });
    }
    platform::onLeave(*chkGridSettings[0], [this] {
        return writeSetting(labels::Setting::ApplySettingsToGrid, chkGridSettings[0]->isChecked());
    });
    platform::onLeave(*chkGridSettings[1], [this] {
        return writeSetting(labels::Setting::ViewOneLine, chkGridSettings[1]->isChecked());
    });
    // Edits made through the grid call back into showCounts, so the two counts follow the Print
    // ticks.
    labels::connectNameGrid(*this, *vsfContents, *m_model, m_db, m_tables, [this] { showCounts(); });
    // Everything that edits a piece starts disabled until a piece loads.
    setPieceEnabled(false);
}

// Opens a new connection on each call, then lets the subclass load its lists before the parties
// are read. A DbOpenError from showEventParties propagates out of Load.
void PrintedPieceWindow::Load()
{
    const platform::WaitCursor wait;
    m_db = std::make_unique<CDBConnection>();
    loadOwnLists();
    const int chosen = labels::showEventParties(*cboParties, *m_db, EventID());
    // With no parties there is no piece to show. m_partyId keeps its previous value, which is 0 on
    // the first load.
    if (chosen < 0) {
        clearPiece();
        return;
    }
    partyChosen(chosen);
}

// validateControls runs first, so a pending edit in the focused control is saved against the
// current piece before the ids change. If it refuses, the choice is ignored.
void PrintedPieceWindow::partyChosen(int index)
{
    if (!validateControls())
        return;
    // An index of -1 gives party 0, which fillPieces still queries.
    m_partyId = index < 0 ? 0 : cboParties->itemData(index).toLongLong();
    if (index >= 0)
        if (platform::MainWindowHost* host = platform::mainWindow())
            host->setCurrentParty(cboParties->itemText(index));
    const int first = fillPieces();
    // -1 means the read failed or the party has no pieces.
    if (first < 0) {
        clearPiece();
        return;
    }
    pieceChosen(first);
}

// The list is emptied under a signal blocker before the read, so on a failed read it stays empty
// and the caller gets -1.
int PrintedPieceWindow::fillPieces(const QString& name)
{
    const DbRows<labels::Choice> pieces = labels::partyPieces(*m_db, m_tables, m_partyId);
    const QSignalBlocker block(cboPaperNames);
    cboPaperNames->clear();
    if (!pieces.result) {
        platform::showDbError(this, pieces.result);
        return -1;
    }
    for (const labels::Choice& piece : pieces.rows)
        cboPaperNames->addItem(piece.name, piece.id);
    const int index = labels::pieceIndexOf(pieces.rows, name);
    cboPaperNames->setCurrentIndex(index);
    return index;
}

// Re-selects the index with signals blocked, because callers such as partyChosen and Add pass an
// index that the box may not show yet.
void PrintedPieceWindow::pieceChosen(int index)
{
    if (!validateControls())
        return;
    {
        const QSignalBlocker block(cboPaperNames);
        cboPaperNames->setCurrentIndex(index);
    }
    // An index of -1 gives type 0, and loadPiece then clears the window.
    m_typeId = index < 0 ? 0 : cboPaperNames->itemData(index).toLongLong();
    loadPiece();
}

// Returns empty whenever no type is chosen, even if the box still holds text.
QString PrintedPieceWindow::pieceName() const { return m_typeId == 0 ? QString() : cboPaperNames->currentText(); }

bool PrintedPieceWindow::validateControls() { return platform::validateFocused(*this); }

// Loads the chosen piece: reads its setup row, composes the names, refills the grid, then sets the
// panels, font and grid format from the row.
void PrintedPieceWindow::loadPiece()
{
    // The load lets no events through, but a dialog raised by it could start another: one at a time.
    if (m_loading)
        return;
    // The rollback resets m_loading on every return path, including the early ones.
    const QScopedValueRollback busy(m_loading, true);
    const platform::WaitCursor wait;
    // Without both a party and a type there is nothing to read.
    if (m_partyId == 0 || m_typeId == 0) {
        clearPiece();
        return;
    }
    const std::optional<PieceFormat> format = readPiece();
    // readPiece has already shown its message, and the previously loaded piece and m_pieceId stay
    // as they were.
    if (!format)
        return;
    m_pieceId = format->pieceId;
    // Names are composed for the party and piece before the rows are read. A composer error is
    // reported, but loading goes on.
    const DbResult merged = names::COrvFunctions().GetMergeNames(m_partyId, m_pieceId, m_tables.paperType, *m_db);
    names::reportComposerError(this, merged);
    reloadRows();

    {
        const QSignalBlocker blockJust(justGroup);
        // A stored justification of 0 checks Left, and any other value checks Centered.
        optJust[format->justification == 0 ? 0 : 1]->setChecked(true);
    }
    // setChecked does not emit clicked, so the grid is formatted only once, at applyGridFormat
    // below.
    chkGridSettings[0]->setChecked(format->applySettingsToGrid);
    chkGridSettings[1]->setChecked(format->viewOneLine);
    m_font = labels::effectiveFont(format->font);
    showFontInfo();
    setPieceEnabled(true);
    // Runs after m_font is set, because the grid may take the piece's font.
    applyGridFormat();
    // Print is offered only when the piece has at least one name row.
    platform::setSharedTool(QStringLiteral("btnPrint"), m_model->rowCount() > 0);
    showCounts();
}

// Forgets the type and piece but keeps the party, so Add still works.
void PrintedPieceWindow::clearPiece()
{
    m_typeId = 0;
    m_pieceId = 0;
    m_model->clear();
    showCounts();
    clearOwnPanel();
    setPieceEnabled(false);
    platform::setSharedTool(QStringLiteral("btnPrint"), false);
    // setPieceEnabled(false) does not touch Delete, so it is turned off here, and only when no
    // piece is left to delete.
    if (cboPaperNames->count() == 0)
        platform::setSharedTool(QStringLiteral("btnDelete"), false);
}

// Delete is turned on when enabling but never off here. clearPiece turns it off.
void PrintedPieceWindow::setPieceEnabled(bool enabled)
{
    for (QGroupBox* panel : vseFormat)
        panel->setEnabled(enabled);
    cmdConfigure->setEnabled(enabled);
    vsfContents->setEnabled(enabled);
    setOwnEnabled(enabled);
    platform::setSharedTool(QStringLiteral("btnInviteAll"), enabled);
    platform::setSharedTool(QStringLiteral("btnUnInviteAll"), enabled);
    if (enabled)
        platform::setSharedTool(QStringLiteral("btnDelete"), true);
}

// Updates are paused so the grid repaints once after the swap. After a read error the message is
// shown, and the model still takes the rows that came back.
void PrintedPieceWindow::reloadRows()
{
    DbRows<labels::NameRow> rows = labels::nameRows(*m_db, m_tables, m_pieceId);
    if (!rows.result)
        platform::showDbError(this, rows.result);
    vsfContents->setUpdatesEnabled(false);
    m_model->setRows(std::move(rows.rows));
    // Puts the cursor on the first row's Print cell, so a key press there edits the tick.
    if (m_model->rowCount() > 0)
        vsfContents->setCurrentIndex(m_model->index(0, NameGridModel::columnOf(QStringLiteral("Print"))));
    vsfContents->setUpdatesEnabled(true);
}

void PrintedPieceWindow::showCounts()
{
    lblCount[0]->setText(QString::number(m_model->rowCount()));
    lblCount[1]->setText(QString::number(m_model->printedCount()));
}

// A blank or all-space font name is shown as "Arial". The colour is shown as the swatch's Base
// colour.
void PrintedPieceWindow::showFontInfo()
{
    txtFont[0]->setText(m_font.name.trimmed().isEmpty() ? QStringLiteral("Arial") : m_font.name);
    txtFont[1]->setText(labels::styleText(m_font.bold, m_font.italic));
    txtFont[2]->setText(labels::sizeText(m_font.size));
    QPalette swatch = txtFont[4]->palette();
    swatch.setColor(QPalette::Base, labels::colorFromStored(m_font.color));
    txtFont[4]->setPalette(swatch);
}

// With "Apply Justification and Font to grid" ticked, the model draws text in the piece's font,
// colour and chosen alignment. Unticked, it passes no font, a default colour and left alignment.
// Either way the rows are then refitted for the font in use.
void PrintedPieceWindow::applyGridFormat()
{
    if (chkGridSettings[0]->isChecked())
        m_model->setTextFormat(labels::qfontOf(m_font), labels::colorFromStored(m_font.color),
                               (optJust[0]->isChecked() ? Qt::AlignLeft : Qt::AlignHCenter) | Qt::AlignVCenter);
    else
        m_model->setTextFormat(std::nullopt, {}, Qt::AlignLeft | Qt::AlignVCenter);
    showFirstLineOnly(chkGridSettings[1]->isChecked());
}

// Sets every row to one line's height plus padding, then grows multi-line labels unless one line
// is asked for. With lineSpacing 16 and padding p, a three-line label gets 48 + p and a one-line
// row 16 + p.
void PrintedPieceWindow::showFirstLineOnly(bool oneLine)
{
    vsfContents->setUpdatesEnabled(false);
    // Rows as high as their lines in the font the "Text" column shows: whole labels, or one line.
    const QFont textFont = chkGridSettings[0]->isChecked() ? labels::qfontOf(m_font) : vsfContents->font();
    // Column widths are fitted with the same font and line option as the rows.
    m_columns->fit(textFont, oneLine);
    const int lineHeight = QFontMetrics(textFont).lineSpacing();
    const int pad = platform::designPixels(Length::twips(40)) + RowSpare;
    QHeaderView* rows = vsfContents->verticalHeader();
    rows->setDefaultSectionSize(lineHeight + pad);
    if (!oneLine) {
        const auto& names = m_model->rows();
        for (size_t row = 0; row < names.size(); ++row) {
            // Counts line feeds, so CR LF text counts once per break. For example "A\r\nB\r\nC"
            // has 2 feeds, giving 3 lines.
            const int lines = int(names[row].label.count(QLatin1Char('\n'))) + 1;
            if (lines > 1)
                rows->resizeSection(int(row), lines * lineHeight + pad);
        }
    }
    vsfContents->setUpdatesEnabled(true);
}

// With no piece loaded nothing is written. The result goes to showDbError, and true is returned on
// both paths.
bool PrintedPieceWindow::writeSetting(labels::Setting setting, const QVariant& value)
{
    if (m_pieceId == 0)
        return true;
    const DbResult result = labels::setSetting(*m_db, m_tables, m_pieceId, setting, value);
    platform::showDbError(this, result);
    return true;
}

// Opens the font dialog on the current font. If it is cancelled, or the write fails, m_font and
// the display stay unchanged.
void PrintedPieceWindow::editFont()
{
    if (m_pieceId == 0)
        return;
    const std::optional<QFont> chosen = platform::dialogs().font(this, labels::qfontOf(m_font));
    if (!chosen)
        return;
    // The colour is kept from m_font, because the font dialog does not choose one.
    const labels::PieceFontValues font = labels::valuesOf(*chosen, m_font.color);
    const DbResult result = labels::setFont(*m_db, m_tables, m_pieceId, font);
    if (!result) {
        platform::msgBox(this, result.message(), platform::MsgButtons::Ok, platform::MsgIcon::Exclamation);
        return;
    }
    m_font = labels::effectiveFont(font);
    showFontInfo();
    applyGridFormat();
}

// Only the colour changes. It is stored as the qint32 from storedFromColor, and m_font.color is
// updated only after the write succeeds.
void PrintedPieceWindow::editColor()
{
    if (m_pieceId == 0)
        return;
    const std::optional<QColor> chosen = platform::dialogs().color(this, labels::colorFromStored(m_font.color));
    if (!chosen)
        return;
    const qint32 color = labels::storedFromColor(*chosen);
    const DbResult result = labels::setFontColor(*m_db, m_tables, m_pieceId, color);
    if (!result) {
        platform::msgBox(this, result.message(), platform::MsgButtons::Ok, platform::MsgIcon::Exclamation);
        return;
    }
    m_font.color = color;
    showFontInfo();
    applyGridFormat();
}

// After a confirmed edit, the names are composed again and the rows reloaded, formatted and
// counted, because the new text may change row heights and which rows exist.
void PrintedPieceWindow::configureText()
{
    if (m_pieceId == 0)
        return;
    QString description;
    if (!frmConfigureNames2::Edit(m_pieceId, description, m_tables.paperType, this))
        return;
    const DbResult merged = names::COrvFunctions().GetMergeNames(m_partyId, m_pieceId, m_tables.paperType, *m_db);
    names::reportComposerError(this, merged);
    reloadRows();
    applyGridFormat();
    showCounts();
}

// A read error is reported in preference to a missing row, and true means nothing can be printed.
// For example, a good read with no row shows goneText with the piece's name for %1.
bool PrintedPieceWindow::saidUnreadable(const DbResult& result, bool found, const QString& goneText)
{
    if (!result)
        platform::msgBox(this, result.message());
    else if (!found)
        platform::msgBox(this, goneText.arg(pieceName()));
    return !result || !found;
}

// The print job is named from the party and piece names. An empty error string means the print
// went through.
void PrintedPieceWindow::printLabelReport(const labels::ReportProperties& properties, qint64 paperId,
                                          const platform::SheetTerms& terms)
{
    const QString error = labels::printPiece(this, QStringLiteral("rptLabels"), properties, paperId,
                                             labels::pieceJobName(cboParties->currentText(), pieceName()), terms);
    if (!error.isEmpty())
        platform::msgBox(this, error);
}

void PrintedPieceWindow::SelectAll() { setAllPrint(true); }

void PrintedPieceWindow::UnSelectAll() { setAllPrint(false); }

// The database is written first, and the model and counts change only after it succeeds, so the
// shown ticks match the stored ones.
void PrintedPieceWindow::setAllPrint(bool print)
{
    if (m_pieceId == 0)
        return;
    const DbResult result = labels::setAllPrint(*m_db, m_tables, m_pieceId, print);
    if (!result) {
        platform::msgBox(this, tr("An Unexpected Error has occurred: ") + result.message(), platform::MsgButtons::Ok,
                         platform::MsgIcon::Exclamation);
        return;
    }
    m_model->setAllPrint(print);
    showCounts();
}

// Needs a party. An empty name from the dialog means nothing was added.
void PrintedPieceWindow::Add()
{
    if (m_partyId == 0 || !validateControls())
        return;
    frmAddPaperName dialog(this);
    const QString name = dialog.Add(m_partyId, m_tables.paperType);
    if (name.isEmpty())
        return;
    // Refills the list and selects the new piece by name, then loads it. An index below 0 means
    // the list could not be read or is empty.
    const int index = fillPieces(name);
    if (index < 0)
        return;
    pieceChosen(index);
}

// Asks with the noun in lower case, for example "the envelope named Reply". After a delete, the
// first remaining piece loads, or the window clears.
void PrintedPieceWindow::Delete()
{
    if (m_typeId == 0 || m_partyId == 0)
        return;
    const QString text = tr("Are you sure that you want to delete the %1 named %2?").arg(m_noun.toLower(), pieceName());
    if (!platform::confirmDelete(this, text))
        return;
    const DbResult result = labels::deletePiece(*m_db, m_tables, m_partyId, m_typeId);
    if (!result) {
        platform::showDbError(this, result);
        return;
    }
    // The ids are zeroed before refilling, so a failed refill leaves nothing pointing at the
    // deleted piece.
    m_typeId = 0;
    m_pieceId = 0;
    const int first = fillPieces();
    if (first < 0) {
        clearPiece();
        return;
    }
    pieceChosen(first);
}

// The close is refused while the focused control will not save its value.
void PrintedPieceWindow::closeEvent(QCloseEvent* event)
{
    if (!validateControls()) {
        event->ignore();
        return;
    }
    platform::EventWindow::closeEvent(event);
}

#include "moc_PrintedPieceWindow.cpp"
