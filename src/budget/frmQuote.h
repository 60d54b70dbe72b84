#pragma once
#include "budget/WorksheetEditing.h"
#include "platform/GridHelper.h"
#include "platform/WindowParts.h"

#include <QDialog>
#include <array>
#include <vector>

class DbTransaction;

// The worksheet editor: a category's budget, its actual costs or a professional's quote, line by
// line, with tax, tip, delivery and payments. Everything it writes is one transaction on its own
// connection, which OK commits and Cancel rolls back; the category's totals follow once it closed.
class frmQuote : public QDialog {
    Q_OBJECT
public:
    // Opens the worksheet of `ColKey` ("Budget", "Actual", "Payments"; empty: the quote
    // `lngVendorID`) modally. True when the user saved.
    static bool Edit(const QString& strCategory, qint64 lngCategoryID, qint64 lngVendorID, const QString& ColKey,
                     QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;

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
    void showFailure(const DbResult& result);

    grid::Verdict checkCell(int row, int column, const QString& text);
    void cellChanged(int row, int column);
    void selectLine(int row, int column);
    void zeroTotals();

    void addLine();
    void deleteLine();
    void save();
    void cancel();
    void finish(bool save);

    CDBConnection& m_db;
    DbTransaction& m_transaction;
    qint64 m_categoryId = 0;
    QString m_category;
    budget::EditorSheet m_sheet;
    qint64 m_eventId = 0;
    std::vector<budget::ItemLine> m_lines;
    bool m_loading = false;
    bool m_filling = false;
    bool m_changed = false;
    bool m_result = false;
    bool m_ending = false;

    QTabWidget* tabQuote = nullptr;
    QTableWidget* vsfItems = nullptr;
    std::array<QLabel*, 3> lblTotals{};
    platform::MoneyEdit* cncSubTtl = nullptr;
    platform::MoneyEdit* cncTaxTtl = nullptr;
    platform::MoneyEdit* cncTipTtl = nullptr;
    platform::MoneyEdit* cncTaxTip = nullptr;
    platform::MoneyEdit* cncTtl = nullptr;
    platform::RateEdit* dblTax = nullptr;
    platform::RateEdit* dblTip = nullptr;

    platform::NullableDateEdit* dtmDeliveryDate = nullptr;
    platform::NullableTimeEdit* dtmDeliveryTime = nullptr;
    std::array<QPlainTextEdit*, 3> txtGeneral{};
    std::array<platform::MoneyEdit*, 3> cncPayment{};
    platform::MoneyEdit* cncBalance = nullptr;
    platform::MoneyEdit* cncGTtl = nullptr;
    std::array<platform::NullableDateEdit*, 4> dtmPayment{};
    std::array<QCheckBox*, 4> chkPayment{};

    std::array<QPushButton*, 5> cmdButtons{};
};
