/*
 * Runs the Page Setup dialog for one piece. Setup_Paper opens a database connection, points
 * m_settings at the caller's CDocument or at the dialog's own, keeps a backup copy and calls load,
 * which reads the piece by kind, fills the tabs and lists printers before exec shows the dialog.
 * While the dialog fills boxes, m_filling is set so the edit handlers ignore those changes, and
 * showLength remembers each text it shows. accept checks the visible boxes and what fits on the
 * paper, then writes by kind. Unless a write completed, the caller's settings are put back from
 * the backup.
 */
#include "paper/frmPageSetup.h"

#include "paper/CDocument.h"
#include "paper/PageSetupRules.h"
#include "paper/PaperLengths.h"
#include "platform/CDBConnection.h"
#include "platform/DialogSeam.h"
#include "platform/PaperSize.h"
#include "platform/SaveOnLeave.h"
#include "platform/SheetGeometry.h"
#include "platform/TextLimits.h"
#include "platform/WaitCursor.h"
#include "platform/WindowKit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>

using paper::PaperKind;

// Defaulted here, where the types held by unique_ptr are complete; the header only
// forward-declares them.
frmPageSetup::~frmPageSetup() = default;

bool frmPageSetup::Setup_Paper(qint64& PaperID, qint64 PartyID, QString& Description, qint32 PaperType,
                               CDocument* DocSetup)
{
    // The party is kept by the callers' contract; the paper alone decides what is shown.
    Q_UNUSED(PartyID);
    // Every call resets the per-call state, so nothing from an earlier call carries over.
    m_paperId = PaperID;
    m_paperType = PaperType;
    m_kind = paper::paperKindOf(PaperType);
    m_result = false;
    m_description.clear();
    m_newSheet = false;
    *m_positions = {};
    // Without caller settings, the dialog works on a fresh CDocument of its own that carries the
    // piece id. The copy in m_backup, taken right after, holds the settings as they were before
    // load and the user changed them.
    if (DocSetup) {
        m_settings = DocSetup;
    } else {
        *m_own = CDocument{};
        m_own->DocID = PaperID;
        m_settings = m_own.get();
    }
    *m_backup = *m_settings;

    // shown records whether exec ran; PaperID takes the settings' DocID only in that case.
    bool shown = false;
    try {
        // A DbOpenError thrown while opening or loading ends in a message, and the dialog never
        // opens.
        m_db = std::make_unique<CDBConnection>();
        if (load()) {
            shown = true;
            // OK starts enabled on every run; partNumberEdited disables it for a blank part
            // number.
            cmdOk->setEnabled(true);
            exec();
        }
    } catch (const DbOpenError& error) {
        platform::msgBox(this, tr("The database could not be opened.\n%1").arg(error.message()), platform::MsgButtons::Ok,
                         platform::MsgIcon::Exclamation);
    }
    // The connection lives only for this call, whether the dialog ran, failed to load or the open
    // threw.
    m_db.reset();
    Description = m_description;
    if (shown)
        PaperID = m_settings->DocID;
    // Cancelled, failed or never shown: the caller's CDocument gets its earlier contents back.
    if (!m_result && DocSetup)
        *DocSetup = *m_backup;
    // With m_settings null, the edit handlers ignore any later signal.
    m_settings = nullptr;
    return m_result;
}

bool frmPageSetup::load()
{
    platform::WaitCursor wait;
    // m_filling stays set for the whole fill, so text put into boxes below never reaches the edit
    // handlers.
    m_filling = true;
    // The names of a sheet hold what their columns hold, so no text is refused by the database.
    const QString sheets = QStringLiteral("LabelDefinitions");
    // The part-number limit serves both the text box and the combo.
    const platform::TextLimit partNumber = platform::textLimit(*m_db, sheets, QStringLiteral("PartNumber"), tr("part number"));
    platform::limitText(txtPartNumber, partNumber);
    platform::limitText(cboPartNumbers, partNumber);
    platform::limitText(txtDescription, platform::textLimit(*m_db, sheets, QStringLiteral("Description"), tr("description")));
    platform::limitText(cboManufacturer, platform::textLimit(*m_db, QStringLiteral("LabelManufacturers"),
                                                             QStringLiteral("Manufacturer"), tr("manufacturer")));
    // Every tab and the multiple box are shown first, and each kind's loader then hides what
    // doesn't apply, so nothing hidden for an earlier piece stays hidden.
    showTabs(true, true, true);
    chkMultiple->setVisible(true);
    tabSetup->setCurrentIndex(PaperSetupTab);
    bool loaded = true;
    switch (m_kind) {
    case PaperKind::Envelope:
        loaded = loadEnvelope();
        break;
    case PaperKind::LabelSheet:
        loaded = loadLabelSheet();
        break;
    case PaperKind::Stationery:
        loaded = loadStationery();
        break;
    case PaperKind::None:
        // A kind no caller passes: nothing is hidden, read or written.
        if (const auto unit = paper::unitOf(m_settings->UnitsOfMeasure))
            chooseUnit(*unit);
        selectOrientation();
        break;
    }
    // The height and width are typed only for a size of the piece's own; the sizes a driver names
    // come with the printer's list of sizes.
    const bool ownSize = m_settings->PaperSize >= platform::PaperSize::FirstOwnSize;
    sngHeight->setEnabled(ownSize);
    sngWidth->setEnabled(ownSize);
    // Printers are listed only for a piece that loaded; otherwise Setup_Paper skips exec.
    if (loaded)
        fillPrinters();
    m_filling = false;
    return loaded;
}

bool frmPageSetup::loadEnvelope()
{
    chkMultiple->setVisible(false);
    showTabs(true, false, false);
    // The read goes into a copy, so a failed read of the envelope or its font leaves m_settings as
    // it was.
    CDocument settings = *m_settings;
    if (const DbResult read = paper::loadEnvelope(*m_db, m_paperId, settings, *m_positions); !read) {
        platform::msgBox(this, read.message(), platform::MsgButtons::Ok, platform::MsgIcon::Exclamation);
        return false;
    }
    const DbRow<paper::AddressFont> font = paper::loadAddressFont(*m_db, m_paperId);
    if (!font.result) {
        platform::msgBox(this, font.result.message(), platform::MsgButtons::Ok, platform::MsgIcon::Exclamation);
        return false;
    }
    *m_addressRoom = addressRoomOf(font.row.value_or(paper::AddressFont{}));
    *m_settings = settings;
    selectOrientation();
    // chooseUnit also stores the unit and redisplays every length, now that the positions have
    // been read.
    chooseUnit(*paper::unitOf(m_settings->UnitsOfMeasure));
    // findText gives -1 for an angle the box doesn't list, which leaves the box with no selection.
    cboTextAngle->setCurrentIndex(cboTextAngle->findText(QString::number(m_settings->TextAngle)));
    // Each choice below takes both positions from the buttons, so both are read before either is set.
    const bool contentCustom = m_positions->contentPosition != 0;
    const bool returnCustom = m_positions->returnAddressPosition != 0;
    (contentCustom ? optContentCustom : optContentAuto)->setChecked(true);
    (returnCustom ? optReturnCustom : optReturnAuto)->setChecked(true);
    // Called directly, so the position boxes are enabled to match the buttons even when no toggle
    // fired.
    positionsChosen();
    return true;
}

bool frmPageSetup::loadLabelSheet()
{
    chkMultiple->setVisible(false);
    showTabs(false, true, false);
    const auto refuse = [this](const QString& text) {
        platform::msgBox(this, text, platform::MsgButtons::Ok, platform::MsgIcon::Exclamation);
        return false;
    };
    const DbRow<qint64> maker = paper::makerOfSheet(*m_db, m_paperId);
    if (!maker.result)
        return refuse(maker.result.message());
    const DbRows<paper::LabelMaker> makers = paper::loadLabelMakers(*m_db);
    if (!makers.result)
        return refuse(makers.result.message());
    // The empty list is refused here, so makers.rows.front() below always exists.
    if (makers.rows.empty())
        return refuse(tr("There is no label manufacturer yet.  Please add one before setting up a label sheet."));
    cboManufacturer->clear();
    for (const paper::LabelMaker& each : makers.rows)
        cboManufacturer->addItem(each.manufacturer, each.manufacturerId);
    qint64 makerId = *maker.row;
    // The maker of a stored sheet is fixed; a new sheet starts with the first maker.
    const int index = makerId != 0 ? cboManufacturer->findData(makerId) : -1;
    // A new sheet has makerId 0, so index is -1 and the first maker is selected. A stored maker
    // that is missing from the list is handled the same way.
    const bool stored = index >= 0;
    cboManufacturer->setCurrentIndex(stored ? index : 0);
    if (!stored)
        makerId = makers.rows.front().manufacturerId;
    txtManufacturer->setText(cboManufacturer->currentText());
    // A stored sheet's maker is shown as text; a new sheet's maker is picked from the combo.
    txtManufacturer->setVisible(stored);
    cboManufacturer->setVisible(!stored);
    txtPartNumber->setVisible(true);
    cboPartNumbers->setVisible(false);

    CDocument settings = *m_settings;
    if (const DbResult read = paper::loadLabelSheet(*m_db, m_paperId, makerId, settings, m_newSheet); !read)
        return refuse(read.message());
    // The maker's name is taken from the combo text, trimmed, so the settings carry the maker that
    // is shown.
    settings.Manufacturer = cboManufacturer->currentText().trimmed();
    *m_settings = settings;
    chooseUnit(*paper::unitOf(m_settings->UnitsOfMeasure));
    selectOrientation();
    txtPartNumber->setText(m_settings->PartNumber);
    txtDescription->setText(m_settings->Description);
    return true;
}

bool frmPageSetup::loadStationery()
{
    // One piece per page shows the margins tab; several per page show the label tab instead.
    showTabs(false, m_settings->MultiplePerPage, !m_settings->MultiplePerPage);
    // Checked before chooseUnit below dereferences the result of unitOf.
    if (!paper::isOrientation(m_settings->Orientation) || !paper::unitOf(m_settings->UnitsOfMeasure)) {
        platform::msgBox(this,
                         tr("The stationery piece holds an orientation or a unit of measure that the page setup does "
                            "not know.  The page setup cannot be shown."),
                         platform::MsgButtons::Ok, platform::MsgIcon::Exclamation);
        return false;
    }
    chkMultiple->setChecked(m_settings->MultiplePerPage);
    // switchMultiple swaps in the maker and part-number combos and lists the settings' maker and
    // sheets.
    if (m_settings->MultiplePerPage)
        switchMultiple(true);
    chooseUnit(*paper::unitOf(m_settings->UnitsOfMeasure));
    selectOrientation();
    return true;
}

void frmPageSetup::showTabs(bool address, bool label, bool margins)
{
    tabSetup->setTabVisible(AddressTab, address);
    tabSetup->setTabVisible(LabelTab, label);
    tabSetup->setTabVisible(MarginsTab, margins);
}

void frmPageSetup::selectOrientation()
{
    // Blocked so that checking a button here sends no toggled signal. An orientation other than 1
    // or 2 leaves both buttons as they were.
    const QSignalBlocker portrait(optPortrait);
    const QSignalBlocker landscape(optLandscape);
    if (m_settings->Orientation == 1)
        optPortrait->setChecked(true);
    else if (m_settings->Orientation == 2)
        optLandscape->setChecked(true);
}

paper::Unit frmPageSetup::unit() const
{
    // Any state other than inches checked counts as millimetres, including neither button checked.
    return optInches->isChecked() ? paper::Unit::Inches : paper::Unit::Millimetres;
}

void frmPageSetup::chooseUnit(paper::Unit chosen)
{
    (chosen == paper::Unit::Inches ? optInches : optMillimetres)->setChecked(true);
    // Entries of lblUnits may be null; each caption that exists gets the unit's text.
    for (QLabel* caption : lblUnits)
        if (caption)
            caption->setText(paper::unitCaption(chosen));
    // Only the unit is stored; the lengths keep their values and are just shown again in the new
    // unit.
    m_settings->UnitsOfMeasure = static_cast<qint32>(chosen);
    showLengths();
}

void frmPageSetup::showLengths()
{
    // m_filling is saved and restored rather than cleared, so a call made during load leaves it
    // set.
    const bool filling = m_filling;
    m_filling = true;
    const auto show = [this](QLineEdit* box, Length length) { showLength(*box, length); };
    showPaperLength(*sngHeight, m_settings->Height);
    showPaperLength(*sngWidth, m_settings->Width);
    // Stationery with several pieces per page uses the label boxes, as a label sheet does.
    const bool sheet = m_kind == PaperKind::LabelSheet || (m_kind == PaperKind::Stationery && m_settings->MultiplePerPage);
    if (m_kind == PaperKind::Envelope) {
        show(sngContentTopMargin, m_positions->contentTopMargin);
        show(sngContentLeftMargin, m_positions->contentLeftMargin);
        show(sngReturnTopMargin, m_positions->returnTopMargin);
        show(sngReturnLeftMargin, m_positions->returnLeftMargin);
    } else if (sheet) {
        // The order here (label height, width, top margin, left margin, horizontal pitch, vertical
        // pitch) follows sngLabelDim's boxes, whose indexes leastOfLabelDim also uses.
        const Length lengths[] = {m_settings->LabelHeight, m_settings->LabelWidth, m_settings->TopMargin,
                                  m_settings->LeftMargin,  m_settings->HPitch,     m_settings->VPitch};
        for (std::size_t i = 0; i < sngLabelDim.size(); ++i)
            show(sngLabelDim[i], lengths[i]);
        // Index 0 holds the count across and index 1 the count down.
        lngLabelDim[0]->setText(QString::number(m_settings->NumberAcross));
        lngLabelDim[1]->setText(QString::number(m_settings->NumberDown));
    } else if (m_kind == PaperKind::Stationery) {
        // The order is top, bottom, left, right, as sngMargin's boxes are indexed.
        const Length margins[] = {m_settings->TopMargin, m_settings->BottomMargin, m_settings->LeftMargin,
                                  m_settings->RightMargin};
        for (std::size_t i = 0; i < sngMargin.size(); ++i)
            show(sngMargin[i], margins[i]);
    }
    m_filling = filling;
}

void frmPageSetup::showLength(QLineEdit& box, Length length)
{
    const QString text = paper::typedText(length, unit());
    quietly([&] { box.setText(text); });
    // The shown text is kept so that showsStored can tell a box left as it was, which then keeps
    // the exact stored length rather than its rounded text.
    box.setProperty("shown", text);
}

void frmPageSetup::showPaperLength(QLineEdit& box, Length length)
{
    // Letter is 215.9 mm. wide, as its sentences say, though its twips measure 215.87 mm.
    showLength(box, unit() == paper::Unit::Millimetres
                        ? platform::PaperSize::measuredInMillimetres(m_settings->PaperSize, length)
                        : length);
}

bool frmPageSetup::showsStored(const QLineEdit& box)
{
    return box.text() == box.property("shown").toString();
}

void frmPageSetup::switchMultiple(bool ticked)
{
    // If the tab in front is about to be hidden, the other tab of the pair comes to the front. For
    // example, ticking while Margins is current moves to Label.
    const int front = tabSetup->currentIndex();
    tabSetup->setTabVisible(LabelTab, ticked);
    tabSetup->setTabVisible(MarginsTab, !ticked);
    if (ticked && front == MarginsTab)
        tabSetup->setCurrentIndex(LabelTab);
    else if (!ticked && front == LabelTab)
        tabSetup->setCurrentIndex(MarginsTab);
    m_settings->MultiplePerPage = ticked;
    if (ticked) {
        txtPartNumber->setVisible(false);
        cboPartNumbers->setVisible(true);
        txtManufacturer->setVisible(false);
        cboManufacturer->setVisible(true);
        fillMakers();
        makerChosen();
    } else {
        // Unticked, the piece no longer refers to any maker or sheet.
        m_settings->ManufacturerID = 0;
        m_settings->LabelID = 0;
    }
    showLengths();
}

// The makers offered for stationery several per sheet.
void frmPageSetup::fillMakers()
{
    const DbRows<paper::LabelMaker> makers = paper::loadLabelMakers(*m_db);
    if (!makers.result) {
        platform::msgBox(this, makers.result.message(), platform::MsgButtons::Ok, platform::MsgIcon::Exclamation);
        return;
    }
    // Blocked so that clearing and refilling the combo sends no change per item; switchMultiple
    // then calls makerChosen once.
    const QSignalBlocker blocker(cboManufacturer);
    cboManufacturer->clear();
    for (const paper::LabelMaker& each : makers.rows)
        cboManufacturer->addItem(each.manufacturer, each.manufacturerId);
    // A ManufacturerID of 0, or one not listed, selects the first maker. With an empty list the
    // index stays -1 and the ID is kept.
    const int index = cboManufacturer->findData(m_settings->ManufacturerID);
    cboManufacturer->setCurrentIndex(index >= 0 ? index : 0);
    if (cboManufacturer->currentIndex() >= 0)
        m_settings->ManufacturerID = cboManufacturer->currentData().toLongLong();
}

void frmPageSetup::chooseOrientation(qint32 orientation)
{
    // sizeStep reads the chosen size's height and width from the printer again.
    m_settings->Orientation = orientation;
    // A driver's size follows the orientation; a size of the piece's own keeps its height and width.
    if (m_settings->PaperSize <= platform::PaperSize::FirstOwnSize)
        sizeStep();
}

void frmPageSetup::positionsChosen()
{
    // 1 marks a position placed by hand, 0 the automatic one.
    m_positions->contentPosition = optContentCustom->isChecked() ? 1 : 0;
    m_positions->returnAddressPosition = optReturnCustom->isChecked() ? 1 : 0;
    // Boxes of an automatic position are disabled, so boxesTaken skips them.
    sngContentTopMargin->setEnabled(optContentCustom->isChecked());
    sngContentLeftMargin->setEnabled(optContentCustom->isChecked());
    sngReturnTopMargin->setEnabled(optReturnCustom->isChecked());
    sngReturnLeftMargin->setEnabled(optReturnCustom->isChecked());
}

void frmPageSetup::partNumberEdited(const QString& text)
{
    // Ignored while the dialog fills boxes and outside Setup_Paper, when m_settings is null.
    if (m_filling || !m_settings)
        return;
    m_settings->PartNumber = text;
    cmdOk->setEnabled(!text.trimmed().isEmpty());
}

std::optional<Length> frmPageSetup::typedLength(QLineEdit& box, paper::Rounding rounding, std::optional<paper::Least> least)
{
    // The box's "what" property names it in the messages.
    const QString what = box.property("what").toString();
    const auto typed = paper::lengthFromText(box.text(), unit(), rounding);
    if (!typed) {
        platform::msgBox(this, tr("Please enter a number in the box \"%1\": \"%2\" is no length.").arg(what, box.text()),
                         platform::MsgButtons::Ok, platform::MsgIcon::Exclamation);
        return std::nullopt;
    }
    if (least && !paper::inRange(*typed, unit(), *least)) {
        platform::msgBox(this, paper::outOfRangeText(what, unit(), *least), platform::MsgButtons::Ok,
                         platform::MsgIcon::Exclamation);
        return std::nullopt;
    }
    return typed;
}

paper::Least frmPageSetup::leastOfLabelDim(std::size_t index)
{
    // Indexes 0 and 1 are the label height and width, which must be above zero; the margins and
    // pitches may be zero.
    return index < 2 ? paper::Least::AboveZero : paper::Least::Zero;
}

bool frmPageSetup::boxesTaken()
{
    std::vector<QLineEdit*> boxes = {sngHeight, sngWidth, sngContentTopMargin, sngContentLeftMargin, sngReturnTopMargin,
                                     sngReturnLeftMargin};
    boxes.insert(boxes.end(), sngLabelDim.begin(), sngLabelDim.end());
    boxes.insert(boxes.end(), lngLabelDim.begin(), lngLabelDim.end());
    boxes.insert(boxes.end(), sngMargin.begin(), sngMargin.end());
    // Boxes on hidden tabs and disabled boxes (the height and width of a driver's size, an
    // automatic position) are skipped; the first refusal ends the check.
    for (QLineEdit* box : boxes)
        if (box->isVisibleTo(this) && box->isEnabled() && !platform::validateField(*box))
            return false;
    return true;
}

void frmPageSetup::marginEdited(int index)
{
    if (m_filling || !m_settings)
        return;
    const auto typed = paper::lengthFromText(sngMargin[static_cast<std::size_t>(index)]->text(), unit(),
                                             paper::Rounding::WholeTwips);
    // Text that is no number, or a length out of range, is not stored while typing.
    if (!typed || !paper::inRange(*typed, unit(), paper::Least::Zero))
        return;
    // Margins that leave no room as typed stay out of the settings; leaving the box says why.
    const auto which = static_cast<paper::MarginBox>(index);
    // marginWithoutRoom names the box that leaves no room; the value is held back only when that
    // is the box being edited.
    if (paper::marginWithoutRoom(typedMargins(*m_settings), which) == which)
        return;
    m_settings->*marginOf(index) = *typed;
}

void frmPageSetup::accept()
{
    // The box being edited is taken first, then every other: one holding no number, or one out of
    // range, keeps the dialog open. Stationery on no sheet yet is told to choose one by the save.
    const bool noSheet = m_kind == PaperKind::Stationery && m_settings->MultiplePerPage && m_settings->LabelID == 0;
    // Any failed check returns without closing, so the dialog stays open for correction.
    if (!platform::validateFocused(*this) ||
        (!noSheet && (!boxesTaken() || !sheetFits() || !marginsFit() || !positionsFit())))
        return;
    DbResult written;
    switch (m_kind) {
    case PaperKind::Envelope:
        written = paper::saveEnvelope(*m_db, m_paperId, *m_settings, *m_positions);
        if (written)
            m_description = paper::envelopeDescription(paper::DescriptionForm::PageSetup, pageAsNamed(*m_settings), *m_positions,
                                                       unit());
        break;
    case PaperKind::LabelSheet:
        written = paper::saveLabelSheet(*m_db, *m_settings, m_newSheet);
        if (written) {
            // The sheet now counts as stored.
            m_newSheet = false;
            m_description = m_settings->PartNumber;
        }
        break;
    case PaperKind::Stationery:
        // Stationery printed one per page writes nothing here, and written keeps its default
        // value.
        if (m_settings->MultiplePerPage)
            written = paper::saveSheetForStationery(*m_db, *m_settings);
        break;
    case PaperKind::None:
        break;
    }
    // A failed write shows its message and keeps the dialog open, with m_result still false.
    if (!written) {
        platform::msgBox(this, written.message());
        return;
    }
    m_result = true;
    QDialog::accept();
}

void frmPageSetup::reject()
{
    // Setup_Paper then puts the caller's settings back from the backup.
    m_result = false;
    QDialog::reject();
}

#include "moc_frmPageSetup.cpp"
