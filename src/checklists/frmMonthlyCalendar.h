#pragma once
#include "checklists/MonthlyCalendar.h"
#include "platform/EventWindow.h"
#include "platform/WindowParts.h"

#include <QDate>
#include <QWidget>
#include <memory>

// "Monthly Calendar": one checklist's tasks for one month as a wall calendar, Sunday first. The
// window only reads; pressing a day that has tasks shows its whole text in a read-only box.
class frmMonthlyCalendar : public platform::EventWindow {
    Q_OBJECT
public:
    explicit frmMonthlyCalendar(QWidget* parent = nullptr);

    // The month painted last (its first day) and its number of week rows.
    QDate paintedMonth() const { return m_painted; }
    int weekRows() const { return m_weekRows; }

public slots:
    // Opens the connection and shows the current month of the first checklist with all its tasks.
    // Throws when the database cannot be opened.
    void Load();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void repaint();
    void yearEdited(const QString& text);
    void PaintMonth(const QDate& firstDay, checklists::Show show);
    void layOutGrid();
    void dayPressed(int row, int column);

    std::unique_ptr<CDBConnection> m_db;
    int m_weekRows = 0;
    int m_year = 0; // the last complete year typed or set
    QDate m_painted;

    QComboBox *cboChecklistName{}, *cboMonth{}, *cboShow{};
    QSpinBox *lngYear{};
    QTableWidget *vsfCalendar{};
    QTextEdit *txtTasks{};
};
