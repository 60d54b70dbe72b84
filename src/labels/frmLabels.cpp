/*
 * Drives the label window: a maker combo box and a sheet list filled from the database, three
 * read-only boxes with the chosen sheet's height, width and paper size, and printing through the
 * label report. Loading runs LoadManufacturers, then makerChosen, then LoadLabelSheets, then
 * showSheetInfo. Each fill blocks the widget's signals and then calls the next step once itself.
 * The chosen sheet is written to the piece's settings only when the list is left. readPiece
 * reselects the stored maker and sheet.
 */
#include "labels/frmLabels.h"

#include "labels/LabelRules.h"
#include "paper/CDocument.h"
#include "paper/frmPageSetup.h"
#include "platform/CDBConnection.h"
#include "platform/DialogSeam.h"
#include "platform/PaperSize.h"
#include "platform/SaveOnLeave.h"
#include "platform/WindowKit.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {
using platform::indexed;
}

frmLabels::frmLabels(QWidget* parent)
    : PrintedPieceWindow(labels::labelTables(), QStringLiteral("frmLabels"), tr("Labels"),
                         QStringLiteral("Labels for the:"), QStringLiteral("Label Name:"), QStringLiteral("Label"), parent)
{
    buildControls();
}

frmLabels::~frmLabels() = default;

void frmLabels::buildOwnPanel(QGroupBox& panel)
{
    panel.setTitle(QStringLiteral("Label Setup"));
    auto* grid = new QGridLayout(&panel);
    cboLabelSetup = platform::named<QComboBox>(&panel, QStringLiteral("cboLabelSetup"));
    auto* maker = platform::captionFor(cboLabelSetup, QStringLiteral("Manufacturer:"));
    maker->setObjectName(indexed("lblLabelSetup", 3));
    grid->addWidget(maker, 0, 0);
    grid->addWidget(cboLabelSetup, 0, 1, 1, 2);
    lstLabels = platform::named<QListWidget>(&panel, QStringLiteral("lstLabels"));
    // Six text lines tall, so several sheets stay visible even in a small panel.
    lstLabels->setMinimumHeight(lstLabels->fontMetrics().lineSpacing() * 6);
    grid->addWidget(lstLabels, 1, 0, 1, 3);
    const std::array<const char*, 2> buttons = {"D&etails...", "&New Label..."};
    for (int i = 0; i < 2; ++i) {
        // Index 0 is the Details button and index 1 is New Label; the lambda captures i so
        // editLabels can tell them apart.
        cmdEditLabels[size_t(i)] = platform::named<QPushButton>(&panel, indexed("cmdEditLabels", i),
                                                                QString::fromLatin1(buttons[size_t(i)]));
        grid->addWidget(cmdEditLabels[size_t(i)], 2, 1 + i);
        connect(cmdEditLabels[size_t(i)], &QPushButton::clicked, this, [this, i] { editLabels(i); });
    }
    const std::array<const char*, 3> sizes = {"Label Height:", "Label Width:", "Paper Size:"};
    for (int i = 0; i < 3; ++i) {
        txtLabel[size_t(i)] = platform::named<QLineEdit>(&panel, indexed("txtLabel", i));
        txtLabel[size_t(i)]->setReadOnly(true);
        QLabel* caption = platform::captionFor(txtLabel[size_t(i)], QString::fromLatin1(sizes[size_t(i)]));
        // Only the paper-size caption gets a name, index 2, beside the maker caption's index 3;
        // the height and width captions stay unnamed.
        if (i == 2)
            caption->setObjectName(indexed("lblLabelSetup", 2));
        grid->addWidget(caption, 3 + i, 0);
        grid->addWidget(txtLabel[size_t(i)], 3 + i, 1, 1, 2);
    }
    // activated is emitted only for a user's choice, not for setCurrentIndex, so the loading code
    // calls makerChosen itself.
    connect(cboLabelSetup, &QComboBox::activated, this, &frmLabels::makerChosen);
    connect(lstLabels, &QListWidget::currentRowChanged, this, [this] { showSheetInfo(); });
    // The piece takes a sheet when the list is left, not when it is clicked.
    platform::onLeave(*lstLabels, [this] {
        // With no sheet chosen, leaving writes nothing and is allowed. Otherwise the outcome
        // passed back is whether the sheet setting was written.
        const qint64 sheet = chosenSheet();
        return sheet == 0 || writeSetting(labels::Setting::Sheet, sheet);
    });
}

void frmLabels::loadOwnLists() { LoadManufacturers(0); }

void frmLabels::LoadManufacturers(qint64 manufacturerId)
{
    // A failed read is reported, but its rows, possibly none, are still loaded into the combo box.
    const DbRows<labels::Choice> makers = labels::labelMakers(db());
    if (!makers.result)
        platform::showDbError(this, makers.result);
    const int chosen = labels::choiceIndexOf(makers.rows, manufacturerId);
    {
        // Blocked so that clearing and refilling emits nothing; makerChosen then runs exactly once
        // for the final index.
        const QSignalBlocker block(cboLabelSetup);
        cboLabelSetup->clear();
        for (const labels::Choice& maker : makers.rows)
            cboLabelSetup->addItem(maker.name, maker.id);
        cboLabelSetup->setCurrentIndex(chosen);
    }
    makerChosen(chosen);
}

void frmLabels::makerChosen(int index)
{
    // With no maker (index -1), the sheets of maker id 0 are read. Passing labelId 0 leaves the
    // sheet choice to choiceIndexOf.
    LoadLabelSheets(index < 0 ? 0 : cboLabelSetup->itemData(index).toLongLong(), 0);
    // The list and the Details button are usable only when the maker has sheets; New Label stays
    // enabled so a first sheet can be made.
    const bool sheets = lstLabels->count() > 0;
    lstLabels->setEnabled(sheets);
    cmdEditLabels[0]->setEnabled(sheets);
}

void frmLabels::LoadLabelSheets(qint64 manufacturerId, qint64 labelId)
{
    const DbRows<labels::Choice> sheets = labels::labelSheets(db(), manufacturerId);
    if (!sheets.result)
        platform::showDbError(this, sheets.result);
    {
        // Blocked so that currentRowChanged does not call showSheetInfo once per insertion; it is
        // called once after the fill.
        const QSignalBlocker block(lstLabels);
        lstLabels->clear();
        for (const labels::Choice& sheet : sheets.rows)
            (new QListWidgetItem(sheet.name, lstLabels))->setData(Qt::UserRole, sheet.id);
        lstLabels->setCurrentRow(labels::choiceIndexOf(sheets.rows, labelId));
    }
    showSheetInfo();
}

qint64 frmLabels::chosenSheet() const
{
    const QListWidgetItem* item = lstLabels->currentItem();
    // 0 stands for no current sheet.
    return item ? item->data(Qt::UserRole).toLongLong() : 0;
}

void frmLabels::showSheetInfo()
{
    const qint64 sheet = chosenSheet();
    // With no sheet, no query runs and a default row stands in, so all three boxes are cleared
    // below.
    const DbRow<CDocument> size = sheet == 0 ? DbRow<CDocument>{} : labels::labelSheet(db(), sheet);
    if (!size.result)
        platform::showDbError(this, size.result);
    if (!size.row) {
        for (QLineEdit* box : txtLabel)
            box->clear();
        return;
    }
    // Paper sizes that PaperSize gives in inches are shown in inches; the rest are shown as
    // stored.
    const labels::SheetInfoText text = labels::sheetInfoText(
        *size.row, platform::PaperSize::isGivenInInches(size.row->PaperSize) ? labels::PaperGiven::InInches
                                                                              : labels::PaperGiven::AsStored);
    txtLabel[0]->setText(text.labelHeight);
    txtLabel[1]->setText(text.labelWidth);
    txtLabel[2]->setText(text.paperSize);
}

std::optional<PrintedPieceWindow::PieceFormat> frmLabels::readPiece()
{
    const DbRow<labels::LabelPiece> read = labels::labelPiece(db(), partyId(), pieceTypeId());
    if (!read.result) {
        platform::showDbError(this, read.result);
        return std::nullopt;
    }
    if (!read.row) {
        platform::msgBox(this, tr("The label sheet of %1 no longer exists.").arg(pieceName()), platform::MsgButtons::Ok,
                         platform::MsgIcon::Exclamation);
        return std::nullopt;
    }
    const labels::LabelPiece& piece = *read.row;
    // Starts on the first maker, or on -1 when the combo box is empty, so an unmatched maker name
    // still loads some sheets. The match is by name, ignoring case, not by id.
    int maker = cboLabelSetup->count() > 0 ? 0 : -1;
    for (int i = 0; i < cboLabelSetup->count(); ++i)
        if (cboLabelSetup->itemText(i).compare(piece.manufacturer, Qt::CaseInsensitive) == 0) {
            maker = i;
            break;
        }
    {
        const QSignalBlocker block(cboLabelSetup);
        cboLabelSetup->setCurrentIndex(maker);
    }
    makerChosen(maker);
    // Matched by id. When no row matches, the row LoadLabelSheets chose stays current. This
    // setCurrentRow is not blocked, so it refreshes the sheet sizes.
    for (int row = 0; row < lstLabels->count(); ++row)
        if (lstLabels->item(row)->data(Qt::UserRole).toLongLong() == piece.labelId) {
            lstLabels->setCurrentRow(row);
            break;
        }
    return piece.format;
}

void frmLabels::editLabels(int which)
{
    frmPageSetup dialog(this);
    QString description;
    if (which == 0) {
        qint64 sheet = chosenSheet();
        // Details edits the current sheet, or 0 when none is chosen. It passes no document,
        // ignores the result and reloads nothing.
        dialog.Setup_Paper(sheet, partyId(), description, 2, nullptr);
        return;
    }
    CDocument document;
    qint64 sheet = 0;
    // New Label starts from sheet 0. On success, Setup_Paper returns the new sheet id in sheet and
    // its maker in document.
    if (!dialog.Setup_Paper(sheet, partyId(), description, 2, &document))
        return;
    // Reloading the makers chooses the new sheet's maker and loads its sheets with the default
    // choice. The next call loads them again so that the new sheet is the current row.
    if (sheet != 0)
        LoadManufacturers(document.ManufacturerID);
    LoadLabelSheets(document.ManufacturerID, sheet);
}

void frmLabels::PrintLabels()
{
    // Nothing prints until the controls validate and the piece has been saved, which gives it a
    // non-zero id.
    if (!validateControls() || pieceId() == 0)
        return;
    const DbRow<labels::LabelPrintRow> read = labels::labelPrintRow(db(), partyId(), pieceTypeId());
    // The report runs only when rowToPrint yields a row. The row, font and connection string fill
    // the report's properties, and the sheet gives its terms.
    if (const labels::LabelPrintRow* row = rowToPrint(read, tr("The label sheet of %1 no longer exists.")))
        printLabelReport(labels::labelReportProperties(*row, currentFont(), db().connectionString()), 0,
                         labels::labelSheetTerms(row->sheet));
}

#include "moc_frmLabels.cpp"
