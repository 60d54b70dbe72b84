/*
 * Lets the user choose a row and column count for a new table and inserts that table at an
 * editor's caret when Ok is pressed. Edit binds the editor only for the span of the modal exec, so
 * accept and tableRefusal see it only while the dialog is open. accept parses both combo texts
 * through typedCount, refuses counts outside 16 bits, then asks tableRefusal whether the table
 * alone, or the document grown by it, breaks the stored-document limits. Only after both checks
 * pass, and only for positive counts, does it insert.
 */
#include "stationery/frmTableDlg.h"

#include "platform/DialogSeam.h"
#include "platform/Length.h"
#include "platform/TextMeasure.h"
#include "platform/WindowKit.h"
#include "rtf/DocumentLimits.h"
#include "rtf/TableFormats.h"
#include "stationery/PagedTextEdit.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextTable>
#include <QVBoxLayout>
#include <cmath>
#include <limits>

frmTableDlg::frmTableDlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmTableDlg"));
    setWindowTitle(tr("Table Attributes"));
    cboRows = platform::editableCombo(this, QStringLiteral("cboRows"));
    cboColumns = platform::editableCombo(this, QStringLiteral("cboColumns"));
    // The lists offer rows 1 to 100 and columns 1 to 12, but accept reads the typed text rather
    // than the index, so other values still reach typedCount.
    for (int count = 1; count <= 100; ++count) {
        cboRows->addItem(QString::number(count));
        if (count <= 12)
            cboColumns->addItem(QString::number(count));
    }
    // Every opening proposes 2 by 2.
    cboRows->setCurrentIndex(1);
    cboColumns->setCurrentIndex(1);
    auto* form = platform::captionedForm();
    platform::addCaptioned(*form, cboRows, tr("&Rows:"));
    platform::addCaptioned(*form, cboColumns, tr("&Columns:"));
    auto* ok = platform::named<QPushButton>(this, QStringLiteral("btnOK"), tr("Ok"));
    auto* cancel = platform::named<QPushButton>(this, QStringLiteral("btnCancel"), tr("Cancel"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &frmTableDlg::accept);
    connect(cancel, &QPushButton::clicked, this, &frmTableDlg::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);    // A window manager cuts a title wider than the dialog's fields.
    setMinimumWidth(platform::titleBarWidth(*this));
}

void frmTableDlg::Edit(QTextEdit& txText)
{
    // The pointer is cleared after exec so a later accept has no editor and inserts nothing.
    m_editor = &txText;
    exec();
    m_editor = nullptr;
}

std::optional<int> frmTableDlg::typedCount(const QString& text)
{
    // Worked cases: "  3.6x" gives 4, "2.5" gives 2, ".5" gives 0, "abc" gives 0, and "1e9" is out
    // of range and gives none.
    static const QRegularExpression leading(QStringLiteral("^\\s*([+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?)"));
    const QRegularExpressionMatch match = leading.match(text);
    if (!match.hasMatch())
        return 0;
    const double value = std::nearbyint(match.captured(1).toDouble()); // halves to even
    // A non-finite value is also refused; the range matches the -32768 to 32767 that accept's
    // message names.
    if (!std::isfinite(value) || value > std::numeric_limits<qint16>::max() || value < std::numeric_limits<qint16>::min())
        return std::nullopt;
    return static_cast<int>(value);
}

QString frmTableDlg::tableRefusal(int rows, int columns) const
{
    // The table is checked on its own first; for example, 100 rows by 12 columns counts 12 cells
    // in a row, 100 rows and 1200 cells.
    rtf::Counts table;
    table.add(rtf::Limit::RowCells, columns);
    table.add(rtf::Limit::TableRows, rows);
    table.add(rtf::Limit::TableCells, qint64(rows) * columns);
    // When the table alone is refused, there is no editor, or a count is not positive, the table's
    // own refusal (possibly empty) is returned without measuring the document.
    if (const QString refused = table.refusal(); !refused.isEmpty() || !m_editor || rows <= 0 || columns <= 0)
        return refused;
    const auto* paged = qobject_cast<const PagedTextEdit*>(m_editor);
    // A PagedTextEdit supplies its own counts; any other editor is counted from its document.
    const rtf::Counts before = paged ? paged->counts() : rtf::countsOf(*m_editor->document());
    rtf::Counts after = before;
    after += table;
    after.add(rtf::Limit::Tables, 1);
    after.add(rtf::Limit::Cells, qint64(rows) * columns);
    // For example, 3 by 4 adds one table, 12 cells and 12 paragraphs to the document's totals
    // before growthRefusal compares them with the totals before.
    after.add(rtf::Limit::Paragraphs, qint64(rows) * columns); // a paragraph a cell
    return rtf::growthRefusal(before, after);
}

void frmTableDlg::accept()
{
    const std::optional<int> rows = typedCount(cboRows->currentText());
    const std::optional<int> columns = typedCount(cboColumns->currentText());
    // Either count failing keeps the dialog open so it can be corrected.
    if (!rows || !columns) {
        platform::msgBox(this, tr("The number of rows and of columns must each lie between -32768 and 32767."),
                         platform::MsgButtons::Ok, platform::MsgIcon::Exclamation);
        return;
    }
    // A table larger than a stored document may hold, or one its tables cannot take, would not open again.
    if (const QString refused = tableRefusal(*rows, *columns); !refused.isEmpty()) {
        platform::msgBox(this, refused, platform::MsgButtons::Ok, platform::MsgIcon::Exclamation);
        return;
    }
    // No rows or no columns is no table.
    if (m_editor && *rows > 0 && *columns > 0) {
        // Columns of the width the piece is saved with, so they keep it when it is read again.
        const auto* paged = qobject_cast<const PagedTextEdit*>(m_editor);
        // Width in points of the page less its left and right margins; a plain editor without
        // pages gets 6 inches.
        const Length width = paged ? Length::points(paged->pageSize().width() - paged->pageMargins().left()
                                                    - paged->pageMargins().right())
                                   : Length::inches(6);
        QTextCursor caret = m_editor->textCursor();
        rtf::insertMadeTable(caret, *rows, *columns, width);
        // Writing the copy back makes wherever insertMadeTable left the cursor the editor's caret.
        m_editor->setTextCursor(caret);
    }
    // The dialog closes on any accepted input, including zero counts or no editor, where nothing
    // was inserted.
    QDialog::accept();
}

#include "moc_frmTableDlg.cpp"
