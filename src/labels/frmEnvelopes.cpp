/*
 * Makes the shared piece window into the envelopes window. It adds an Envelope Setup panel with a
 * read-only page description and an Edit button that opens page setup, and a Return Address panel
 * that is saved when focus leaves it. readPiece fills both from the envelope's row and returns its
 * format to the shared loader. PrintEnvelope reads the row again and prints it through the label
 * report. The return address is shown with line feeds and stored with CR LF.
 */
#include "labels/frmEnvelopes.h"

#include "labels/EnvelopeRules.h"
#include "paper/PageSetupRules.h"
#include "paper/PaperLengths.h"
#include "paper/frmPageSetup.h"
#include "platform/CDBConnection.h"
#include "platform/DialogSeam.h"
#include "platform/GridLook.h"
#include "platform/PrinterSeam.h"
#include "platform/SaveOnLeave.h"
#include "platform/WindowKit.h"

#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The box shows and takes line feeds; the file keeps CR LF between lines, as the labels do.
QString storedLines(const QString& text)
{
    // CR LF is first folded to LF, so existing pairs do not become CR CR LF. For example
    // "a\r\nb\nc" becomes "a\nb\nc" and then "a\r\nb\r\nc".
    QString lines = text;
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return lines.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

} // namespace

frmEnvelopes::frmEnvelopes(QWidget* parent)
    : PrintedPieceWindow(labels::envelopeTables(), QStringLiteral("frmEnvelopes"), tr("Envelopes"),
                         QStringLiteral("Envelopes for the:"), QStringLiteral("Envelope Name:"), QStringLiteral("Envelope"),
                         parent)
{
    // Called from this constructor body, so the virtual panel builders that buildControls calls
    // resolve to this class.
    buildControls();
}

frmEnvelopes::~frmEnvelopes() = default;

QString frmEnvelopes::noEnvelopesText()
{
    return QStringLiteral("No envelopes exist.  To add an envelope, select the add button on the tool bar.");
}

void frmEnvelopes::buildOwnPanel(QGroupBox& panel)
{
    panel.setTitle(QStringLiteral("Envelope Setup"));
    auto* box = new QVBoxLayout(&panel);
    txtEnvelopeDescription = platform::named<QPlainTextEdit>(&panel, QStringLiteral("txtEnvelopeDescription"));
    txtEnvelopeDescription->setReadOnly(true);
    // Eight lines high at least, enough for the page description.
    txtEnvelopeDescription->setMinimumHeight(txtEnvelopeDescription->fontMetrics().lineSpacing() * 8);
    QPalette shaded = txtEnvelopeDescription->palette();
    // Shaded like the grid, to mark the box as read-only.
    shaded.setBrush(QPalette::Base, grid::shadedBrush(palette()));
    txtEnvelopeDescription->setPalette(shaded);
    box->addWidget(txtEnvelopeDescription);
    cmdSetup = platform::named<QPushButton>(&panel, QStringLiteral("cmdSetup"), QStringLiteral("Edit"));
    box->addWidget(cmdSetup, 0, Qt::AlignRight);
    connect(cmdSetup, &QPushButton::clicked, this, &frmEnvelopes::editSetup);
}

QWidget* frmEnvelopes::buildExtraPanel()
{
    // Parented to the window here. buildControls then places it in the scrolling panel column.
    vseReturn = platform::named<QGroupBox>(this, QStringLiteral("vseReturn"), QStringLiteral("Return Address"));
    auto* box = new QVBoxLayout(vseReturn);
    txtReturn = platform::named<QPlainTextEdit>(vseReturn, QStringLiteral("txtReturn"));
    txtReturn->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves to the next control instead of typing a tab into the address.
    txtReturn->setTabChangesFocus(true);
    txtReturn->setMinimumHeight(txtReturn->fontMetrics().lineSpacing() * 5);
    box->addWidget(txtReturn);
    // Stored as typed: blanks at either end are part of the address.
    platform::onLeave(*txtReturn, [this] {
        return writeSetting(labels::Setting::ReturnAddress, storedLines(txtReturn->toPlainText()));
    });
    return vseReturn;
}

// Only the return address panel needs this. The Edit button sits in vseFormat[0], which the base
// class enables and disables.
void frmEnvelopes::setOwnEnabled(bool enabled) { vseReturn->setEnabled(enabled); }

// The return address is left as it was.
void frmEnvelopes::clearOwnPanel() { txtEnvelopeDescription->setPlainText(noEnvelopesText()); }

// A read error and a missing row each get their own message and return nothing, so the shared
// loader keeps the previous piece.
std::optional<PrintedPieceWindow::PieceFormat> frmEnvelopes::readPiece()
{
    const DbRow<labels::EnvelopeRow> read = labels::envelopeRow(db(), partyId(), pieceTypeId());
    if (!read.result) {
        platform::msgBox(this, tr("An unexpected error has occurred: ") + read.result.message(), platform::MsgButtons::Ok,
                         platform::MsgIcon::Exclamation);
        return std::nullopt;
    }
    if (!read.row) {
        platform::msgBox(this, tr("An unexpected error has occurred: the envelope %1 no longer exists.").arg(pieceName()),
                         platform::MsgButtons::Ok, platform::MsgIcon::Exclamation);
        return std::nullopt;
    }
    const labels::EnvelopeRow& row = *read.row;
    {
        const QSignalBlocker block(txtReturn);
        // Filled with signals blocked, so loading is not seen as an edit.
        txtReturn->setPlainText(QString(row.returnAddress).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    }
    txtEnvelopeDescription->setPlainText(
        paper::envelopeDescription(paper::DescriptionForm::Window, frmPageSetup::pageAsNamed(row.page), row.positions,
                                   paper::shownUnitOf(row.page.UnitsOfMeasure)));
    return row.format;
}

// Needs a loaded piece and a saved focused control. The description is replaced only when the
// setup dialog reports a change.
void frmEnvelopes::editSetup()
{
    if (pieceId() == 0 || !validateControls())
        return;
    frmPageSetup dialog(this);
    qint64 envelopeId = pieceId();
    QString description;
    if (dialog.Setup_Paper(envelopeId, partyId(), description, 1, nullptr))
        txtEnvelopeDescription->setPlainText(description);
}

// The row is read again at print time, so changes saved elsewhere are used.
void frmEnvelopes::PrintEnvelope()
{
    if (!validateControls() || pieceId() == 0)
        return;
    const DbRow<labels::EnvelopeRow> read = labels::envelopeRow(db(), partyId(), pieceTypeId());
    const labels::EnvelopeRow* row = rowToPrint(read, tr("The envelope %1 no longer exists."));
    if (!row)
        return;
    // The default printer is looked up only when the page names no printer. Otherwise an empty
    // name is passed.
    const QString printer = row->page.PrinterName.isEmpty() ? platform::printers().defaultPrinter() : QString();
    // The return address is taken from the box, not the stored value, so unsaved typing is
    // printed. The envelope terms are told whether it has any non-blank text.
    const QString sender = storedLines(txtReturn->toPlainText());
    printLabelReport(labels::envelopeReportProperties(*row, currentFont(), sender, printer, db().connectionString()),
                     row->format.pieceId, labels::envelopeTerms(row->page, row->positions, !sender.trimmed().isEmpty()));
}

#include "moc_frmEnvelopes.cpp"
