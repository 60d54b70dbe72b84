// The page setup's "PaperSetup" tab: the printer, its paper sizes with the paper's height and
// width, and its bins, as the printer seam offers them.
#include "paper/frmPageSetup.h"

#include "paper/CDocument.h"
#include "paper/PaperLengths.h"
#include "platform/DialogSeam.h"
#include "platform/PaperSize.h"
#include "platform/PrinterSeam.h"
#include "platform/SaveOnLeave.h"
#include "platform/WaitCursor.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>
#include <algorithm>
#include <vector>

using platform::PaperSize;

namespace {

// Lists `choices` in `box`; the entry of the first choice whose code is `stored`, -1 when none is.
int listChoices(QComboBox& box, const std::vector<platform::PrinterChoice>& choices, qint32 stored)
{
    box.clear();
    int remembered = -1;
    for (const platform::PrinterChoice& choice : choices) {
        if (choice.code == stored && remembered < 0)
            remembered = box.count();
        box.addItem(choice.name, choice.code);
    }
    return remembered;
}

} // namespace

void frmPageSetup::buildPrinterLeaves()
{
    // A choice counts once the box is left; a printer that left the list leaves an empty name.
    platform::onLeave(*cboPrinters, [this] {
        if (m_settings)
            m_settings->PrinterName = cboPrinters->currentText();
        return true;
    });
    platform::onLeave(*cboEnvelopeSizes, [this] {
        if (m_settings && cboEnvelopeSizes->currentIndex() >= 0)
            m_settings->PaperSize = cboEnvelopeSizes->currentData().toInt();
        return true;
    });
    platform::onLeave(*cboPaperBins, [this] {
        if (m_settings && cboPaperBins->currentIndex() >= 0)
            m_settings->PaperBin = cboPaperBins->currentData().toInt();
        return true;
    });
    connect(cboPrinters, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (m_settings && index >= 0)
            printerStep();
    });
    connect(cboEnvelopeSizes, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (m_settings && index >= 0)
            sizeStep();
    });
}

void frmPageSetup::fillPrinters()
{
    const QStringList installed = platform::printers().installed();
    if (m_settings->PrinterName.isEmpty())
        m_settings->PrinterName = platform::printers().defaultPrinter();
    {
        const QSignalBlocker printers(cboPrinters);
        const QSignalBlocker sizes(cboEnvelopeSizes);
        const QSignalBlocker bins(cboPaperBins);
        cboPrinters->clear();
        cboEnvelopeSizes->clear();
        cboPaperBins->clear();
        cboPrinters->addItems(installed);
    }
    cboEnvelopeSizes->setEnabled(!installed.isEmpty());
    if (installed.isEmpty()) {
        platform::msgBox(this,
                         tr("You do not have any printers installed.  Please install a printer before proceeding."),
                         platform::MsgButtons::Ok, platform::MsgIcon::Exclamation);
        sizeWithoutPrinter();
        return;
    }
    // A stored printer that is no longer installed gives way to the first, without a word.
    const int stored = static_cast<int>(installed.indexOf(m_settings->PrinterName));
    {
        const QSignalBlocker printers(cboPrinters);
        cboPrinters->setCurrentIndex(stored >= 0 ? stored : 0);
    }
    printerStep();
}

void frmPageSetup::sizeWithoutPrinter()
{
    // The record keeps its paper; one that holds no size of its own (a new sheet) takes the size
    // its driver code names, so that the sheet is made on a paper, not on one of no size.
    if (m_settings->Width > Length() && m_settings->Height > Length())
        return;
    const auto size = PaperSize::fromCode(m_settings->PaperSize);
    if (!size || size->isOwnSize())
        return;
    const bool landscape = m_settings->Orientation == 2;
    m_settings->Width = size->pageWidth(landscape);
    m_settings->Height = size->pageHeight(landscape);
    showPaperLength(*sngHeight, m_settings->Height);
    showPaperLength(*sngWidth, m_settings->Width);
}

void frmPageSetup::printerStep()
{
    const int chosen = cboPrinters->currentIndex();
    if (chosen < 0)
        return;
    platform::WaitCursor wait;
    const QString printer = cboPrinters->itemText(chosen);
    const auto sizes = platform::printers().paperSizes(printer);
    if (!sizes) {
        printerFailed(*sizes.fault);
        return;
    }
    {
        const QSignalBlocker blocker(cboEnvelopeSizes);
        int remembered = listChoices(*cboEnvelopeSizes, sizes.value, m_settings->PaperSize);
        const bool ownSizeListed = std::any_of(sizes.value.begin(), sizes.value.end(), [](const auto& size) {
            return size.code >= PaperSize::FirstOwnSize;
        });
        if (!ownSizeListed) {
            if (m_settings->PaperSize == PaperSize::FirstOwnSize)
                remembered = cboEnvelopeSizes->count();
            cboEnvelopeSizes->addItem(tr("Custom"), PaperSize::FirstOwnSize);
        }
        cboEnvelopeSizes->setCurrentIndex(remembered >= 0 ? remembered : 0);
    }
    cboEnvelopeSizes->setEnabled(true);
    if (!sizeStep())
        return;

    const auto bins = platform::printers().paperBins(printer);
    if (!bins) {
        printerFailed(*bins.fault);
        return;
    }
    {
        const QSignalBlocker blocker(cboPaperBins);
        const int remembered = listChoices(*cboPaperBins, bins.value, m_settings->PaperBin);
        if (cboPaperBins->count() > 0)
            cboPaperBins->setCurrentIndex(remembered >= 0 ? remembered : 0);
    }
    m_settings->PrinterName = printer;
}

bool frmPageSetup::sizeStep()
{
    const int chosen = cboEnvelopeSizes->currentIndex();
    if (chosen < 0)
        return true;
    m_settings->PaperSize = cboEnvelopeSizes->itemData(chosen).toInt();
    const auto sheet = platform::printers().paperDimensions(cboPrinters->currentText(), m_settings->PaperSize,
                                                             m_settings->Orientation);
    if (!sheet) {
        printerFailed(*sheet.fault);
        return false;
    }
    const bool ownSize = m_settings->PaperSize >= PaperSize::FirstOwnSize;
    if (!ownSize && sheet.value) {
        m_settings->Height = sheet.value->height;
        m_settings->Width = sheet.value->width;
        showPaperLength(*sngHeight, m_settings->Height);
        showPaperLength(*sngWidth, m_settings->Width);
    }
    sngHeight->setEnabled(ownSize);
    sngWidth->setEnabled(ownSize);
    return true;
}

void frmPageSetup::printerFailed(const platform::PrinterFault& fault)
{
    if (!fault.refused) {
        platform::msgBox(this, tr("An unexpected error occurred.\n%1 : %2").arg(fault.number).arg(fault.description),
                         platform::MsgButtons::Ok, platform::MsgIcon::Exclamation);
        return;
    }
    platform::msgBox(this, tr("The printer that was previously selected is no longer available."),
                     platform::MsgButtons::Ok, platform::MsgIcon::Information);
    // The printer leaves the list with nothing chosen in its place; the sizes and bins offered
    // were another printer's, so they go too.
    const QSignalBlocker printers(cboPrinters);
    const QSignalBlocker sizes(cboEnvelopeSizes);
    const QSignalBlocker bins(cboPaperBins);
    const int gone = cboPrinters->currentIndex();
    if (gone >= 0)
        cboPrinters->removeItem(gone);
    cboPrinters->setCurrentIndex(-1);
    cboEnvelopeSizes->clear();
    cboPaperBins->clear();
}
