#pragma once
#include "budget/TransactionDialog.h"
#include "budget/WorksheetEditing.h"
#include "platform/GridHelper.h"
#include "platform/WindowParts.h"

#include <array>
#include <vector>

class DbTransaction;

// The worksheet editor: a category's budget, its actual costs or a professional's quote, line by
// line, with tax, tip, delivery and payments. Everything it writes is one transaction on its own
// connection, which OK commits and Cancel rolls back; the category's totals follow once it closed.
class frmQuote : public budget::TransactionDialog {
    Q_OBJECT
public:
    // Opens the worksheet of `ColKey` ("Budget", "Actual", "Payments"; empty: the quote
    // `lngVendorID`) modally. True when the user saved.
    static bool Edit(const QString& strCategory, qint64 lngCategoryID, qint64 lngVendorID, const QString& ColKey,
                     QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Esc and the close box: asks only after a change.
    void leave() override;

private:
    frmQuote(CDBConnection& db, DbTransaction& transaction, qint64 categoryId, const QString& category,
             const budget::EditorSheet& sheet, QWidget* parent);

    void buildControls();
    void connectFields();
    bool load();
    bool LoadItems();
    void fillGrid();
    void LoadQuoteDetails();
    void RecalcTotals();
    void SizeItemColumns();
    void loadPayers();

    void applyBalanceRule();
    void writeField(budget::SheetField field, const QVariant& value);
    bool writeDate(budget::SheetField field, const platform::NullableDateEdit& box);
    // Writes a date or time; only the column's own check refuses it as no date or time, with
    // `refusal`, and keeps the focus.
    bool writeChecked(budget::SheetField field, const QVariant& value, const QString& refusal);
    void showFailure(const DbResult& result);

    grid::Verdict checkCell(int row, int column, const QString& text);
    void cellChanged(int row, int column);
    void selectLine(int row, int column);
    void zeroTotals();

    void addLine();
    void deleteLine();
    void save();
    void cancel();

    CDBConnection& m_db;
    qint64 m_categoryId = 0;
    QString m_category;
    budget::EditorSheet m_sheet;
    qint64 m_eventId = 0;
    std::vector<budget::ItemLine> m_lines;
    bool m_loading = false;
    bool m_filling = false;
    bool m_changed = false;

    QTabWidget *tabQuote{};
    QTableWidget *vsfItems{};
    std::array<QLabel*, 3> lblTotals{};
    platform::MoneyEdit *cncSubTtl{}, *cncTaxTtl{}, *cncTipTtl{}, *cncTaxTip{}, *cncTtl{}, *cncBalance{},
        *cncGTtl{};
    platform::RateEdit *dblTax{}, *dblTip{};
    platform::NullableDateEdit *dtmDeliveryDate{};
    platform::NullableTimeEdit *dtmDeliveryTime{};
    std::array<QPlainTextEdit*, 3> txtGeneral{};
    std::array<platform::MoneyEdit*, 3> cncPayment{};
    std::array<platform::NullableDateEdit*, 4> dtmPayment{};
    std::array<QCheckBox*, 4> chkPayment{};

    std::array<QPushButton*, 5> cmdButtons{};
};
