// The page setup's "Label Setup" tab: the maker box, and for stationery printed several per sheet
// the maker's card sheets chosen or typed by part number.
#include "paper/frmPageSetup.h"

#include "paper/CDocument.h"
#include "paper/PageSetupRules.h"
#include "paper/PaperLengths.h"
#include "paper/frmLabelDimensions.h"
#include "platform/ComboHelpers.h"
#include "platform/DialogSeam.h"
#include "platform/PaperSize.h"
#include "platform/SaveOnLeave.h"

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <utility>

namespace {

// The entry the box's text is, or -1 when the text is no entry (typed, or completed to none).
int selectedEntry(const QComboBox& combo)
{
    const int index = combo.currentIndex();
    return index >= 0 && combo.itemText(index) == combo.currentText() ? index : -1;
}

// Completes the part-number box as every editable box does, then tells the dialog which key was
// released: its own filter would run before the completion, so both run from here.
class PartNumberKeys final : public QObject {
public:
    PartNumberKeys(QComboBox& combo, std::function<void()> typed)
        : QObject(&combo), m_combo(combo), m_typed(std::move(typed))
    {
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyRelease) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (!key->isAutoRepeat()) {
                platform::ComboAutoComplete(m_combo, key->key(), key->modifiers());
                m_typed();
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QComboBox& m_combo;
    std::function<void()> m_typed;
};

} // namespace

void frmPageSetup::buildLabelChoices()
{
    platform::installAutoComplete(*cboManufacturer);
    cboPartNumbers->setEditable(true);
    cboPartNumbers->setInsertPolicy(QComboBox::NoInsert);
    cboPartNumbers->setCompleter(nullptr);
    cboPartNumbers->lineEdit()->installEventFilter(new PartNumberKeys(*cboPartNumbers, [this] { partNumberTyped(); }));

    connect(cboManufacturer, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (m_settings && !m_filling && index >= 0)
            makerChosen();
    });
    // Leaving the box as it was entered changes nothing, so a part number typed meanwhile stays.
    platform::onLeave(*cboManufacturer, [this] { return makerLeft(); }, platform::SaveWhen::Changed);
    connect(cboPartNumbers, &QComboBox::activated, this, [this](int index) {
        if (m_settings && !m_filling)
            sheetChosen(index);
    });
    platform::onLeave(*cboPartNumbers, [this] { return partNumberLeft(); });
    connect(cmdLabelDimensions, &QPushButton::clicked, this, [this] {
        frmLabelDimensions help(this);
        help.exec();
    });
}

void frmPageSetup::makerChosen()
{
    if (m_kind != paper::PaperKind::Stationery || !m_settings->MultiplePerPage)
        return;
    const int index = cboManufacturer->currentIndex();
    if (index < 0)
        return;
    m_settings->ManufacturerID = cboManufacturer->itemData(index).toLongLong();
    listCardSheets();
}

bool frmPageSetup::makerLeft()
{
    if (!m_settings)
        return true;
    const int index = selectedEntry(*cboManufacturer);
    const qint64 listed = index >= 0 ? cboManufacturer->itemData(index).toLongLong() : 0;
    if (listed != 0) {
        m_settings->Manufacturer = cboManufacturer->currentText().trimmed();
        m_settings->ManufacturerID = listed;
    } else {
        // A typed maker is stored at once, or the stored one of that name taken, whatever its case.
        const DbRow<paper::LabelMaker> maker = paper::storeLabelMaker(*m_db, cboManufacturer->currentText());
        if (!maker.result) {
            platform::msgBox(this, maker.result.message(), platform::MsgButtons::Ok, platform::MsgIcon::Exclamation);
            return false;
        }
        m_settings->Manufacturer = maker.row->manufacturer;
        m_settings->ManufacturerID = maker.row->manufacturerId;
        const QSignalBlocker blocker(cboManufacturer);
        int entry = cboManufacturer->findData(maker.row->manufacturerId);
        if (entry < 0) {
            // The entry offered for the new maker holds its id, so choosing it again finds the row.
            platform::AddComboItem(*cboManufacturer, maker.row->manufacturer);
            entry = cboManufacturer->findText(maker.row->manufacturer, Qt::MatchFixedString | Qt::MatchCaseSensitive);
            if (entry < 0 || cboManufacturer->itemData(entry).toLongLong() != 0) {
                cboManufacturer->addItem(maker.row->manufacturer);
                entry = cboManufacturer->count() - 1;
            }
            cboManufacturer->setItemData(entry, maker.row->manufacturerId);
        }
        cboManufacturer->setCurrentIndex(entry);
    }
    if (m_kind == paper::PaperKind::Stationery && m_settings->MultiplePerPage)
        listCardSheets();
    return true;
}

void frmPageSetup::listCardSheets()
{
    const DbRows<CDocument> sheets = paper::loadCardSheets(*m_db, m_settings->ManufacturerID);
    if (!sheets.result) {
        platform::msgBox(this, sheets.result.message(), platform::MsgButtons::Ok, platform::MsgIcon::Exclamation);
        return;
    }
    m_cardSheets = sheets.rows;
    // Settings naming a sheet typed new keep it: its part number stays in the box, no entry chosen.
    const bool typedNew = m_settings->LabelID == -1 && !m_settings->PartNumber.trimmed().isEmpty();
    int remembered = -1;
    quietly([&] {
        const QSignalBlocker blocker(cboPartNumbers);
        cboPartNumbers->clear();
        for (const CDocument& sheet : m_cardSheets) {
            if (sheet.LabelID == m_settings->LabelID && remembered < 0)
                remembered = cboPartNumbers->count();
            cboPartNumbers->addItem(sheet.PartNumber, sheet.LabelID);
        }
        if (typedNew) {
            cboPartNumbers->setCurrentIndex(-1);
            cboPartNumbers->setEditText(m_settings->PartNumber);
        } else if (m_cardSheets.empty()) {
            cboPartNumbers->setEditText(QString());
        } else {
            cboPartNumbers->setCurrentIndex(remembered >= 0 ? remembered : 0);
        }
    });
    if (typedNew) {
        quietly([this] { txtDescription->setText(m_settings->Description); });
        showLengths();
        return;
    }
    if (m_cardSheets.empty()) {
        // A maker without card sheets: nothing chosen, one card across and down, no lengths.
        CDocument& s = *m_settings;
        s.LabelID = 0;
        s.PartNumber.clear();
        s.Description.clear();
        s.NumberAcross = 1;
        s.NumberDown = 1;
        s.UnitsOfMeasure = 0;
        s.LabelHeight = s.LabelWidth = s.TopMargin = s.LeftMargin = s.HPitch = s.VPitch = Length();
        quietly([this] { txtDescription->clear(); });
        showNoSheet();
        return;
    }
    m_settings->LabelID = cboPartNumbers->currentData().toLongLong();
    sheetChosen(cboPartNumbers->currentIndex());
}

void frmPageSetup::sheetChosen(int index)
{
    if (index < 0)
        return;
    const qint64 labelId = cboPartNumbers->itemData(index).toLongLong();
    const auto sheet = std::find_if(m_cardSheets.begin(), m_cardSheets.end(),
                                    [labelId](const CDocument& each) { return each.LabelID == labelId; });
    if (sheet != m_cardSheets.end()) {
        CDocument& s = *m_settings;
        s.PartNumber = sheet->PartNumber;
        s.Description = sheet->Description;
        s.PrinterName = sheet->PrinterName;
        s.PaperSize = sheet->PaperSize;
        s.UnitsOfMeasure = sheet->UnitsOfMeasure;
        s.Orientation = sheet->Orientation;
        s.Height = sheet->Height;
        s.Width = sheet->Width;
        s.LabelID = sheet->LabelID;
        s.LabelHeight = sheet->LabelHeight;
        s.LabelWidth = sheet->LabelWidth;
        s.TopMargin = sheet->TopMargin;
        s.LeftMargin = sheet->LeftMargin;
        s.NumberAcross = sheet->NumberAcross;
        s.NumberDown = sheet->NumberDown;
        s.HPitch = sheet->HPitch;
        s.VPitch = sheet->VPitch;
        if (const auto sheetUnit = paper::unitOf(s.UnitsOfMeasure))
            chooseUnit(*sheetUnit);
        selectOrientation();
    }
    quietly([this] { txtDescription->setText(m_settings->Description); });
    // The sheet's paper size runs the size step, which may take the driver's height and width.
    const int size = cboEnvelopeSizes->findData(m_settings->PaperSize);
    if (size >= 0) {
        {
            const QSignalBlocker blocker(cboEnvelopeSizes);
            cboEnvelopeSizes->setCurrentIndex(size);
        }
        sizeStep();
    }
    showLengths();
}

void frmPageSetup::partNumberTyped()
{
    if (!m_settings || m_filling)
        return;
    const int index = selectedEntry(*cboPartNumbers);
    if (index >= 0) {
        sheetChosen(index);
        return;
    }
    txtDescription->clear();
    showNoSheet();
}

void frmPageSetup::showNoSheet()
{
    quietly([this] {
        for (QLineEdit* box : sngLabelDim)
            box->setText(QStringLiteral("0"));
        for (QLineEdit* box : lngLabelDim)
            box->setText(QStringLiteral("0"));
    });
}

bool frmPageSetup::partNumberLeft()
{
    if (!m_settings || m_kind != paper::PaperKind::Stationery || !m_settings->MultiplePerPage)
        return true;
    // Every box is read before anything is kept, so a box holding no number changes nothing. A new
    // sheet's lengths are typed after its part number: their ranges are checked as each is left.
    std::array<Length, 6> lengths{};
    for (std::size_t i = 0; i < sngLabelDim.size(); ++i) {
        const auto typed = typedLength(*sngLabelDim[i], paper::Rounding::WholeTwips, std::nullopt);
        if (!typed)
            return false;
        lengths[i] = *typed;
    }
    std::array<qint32, 2> counts{};
    for (std::size_t i = 0; i < lngLabelDim.size(); ++i) {
        const auto count = paper::countFromText(lngLabelDim[i]->text());
        if (!count) {
            platform::msgBox(this,
                             tr("Please enter a whole number in the box \"%1\".")
                                 .arg(i == 0 ? tr("Number Across") : tr("Number Down")),
                             platform::MsgButtons::Ok, platform::MsgIcon::Exclamation);
            return false;
        }
        counts[i] = *count;
    }
    const qint32 paperSize =
        cboEnvelopeSizes->currentIndex() >= 0 ? cboEnvelopeSizes->currentData().toInt() : m_settings->PaperSize;
    // The height and width of a driver's size are the driver's: the boxes show them rounded.
    const bool ownSize = paperSize >= platform::PaperSize::FirstOwnSize;
    std::optional<Length> height;
    std::optional<Length> width;
    if (ownSize) {
        height = typedLength(*sngHeight, paper::Rounding::WholeTwips, std::nullopt);
        width = height ? typedLength(*sngWidth, paper::Rounding::WholeTwips, std::nullopt) : std::nullopt;
        if (!height || !width)
            return false;
    }

    CDocument& s = *m_settings;
    s.PartNumber = cboPartNumbers->currentText();
    s.Description = txtDescription->text();
    s.PrinterName = cboPrinters->currentText();
    s.PaperSize = paperSize;
    s.UnitsOfMeasure = static_cast<qint32>(unit());
    s.Orientation = optPortrait->isChecked() ? 1 : 2;
    if (ownSize) {
        s.Height = *height;
        s.Width = *width;
    }
    s.LabelHeight = lengths[0];
    s.LabelWidth = lengths[1];
    s.TopMargin = lengths[2];
    s.LeftMargin = lengths[3];
    s.HPitch = lengths[4];
    s.VPitch = lengths[5];
    s.NumberAcross = counts[0];
    s.NumberDown = counts[1];
    // A part number that is no entry is a new sheet; a blank one is no sheet at all.
    const int index = selectedEntry(*cboPartNumbers);
    if (index >= 0)
        s.LabelID = cboPartNumbers->itemData(index).toLongLong();
    else
        s.LabelID = s.PartNumber.trimmed().isEmpty() ? 0 : -1;
    return true;
}
