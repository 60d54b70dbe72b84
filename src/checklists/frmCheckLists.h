#pragma once
#include "checklists/CheckListTasks.h"
#include "platform/EventWindow.h"
#include "platform/GridRowsModel.h"
#include "platform/WindowParts.h"

#include <QDate>
#include <QPointer>
#include <QWidget>
#include <array>
#include <memory>
#include <optional>
#include <vector>

class QDateEdit;

// "Checklists": one checklist of the wedding at a time, its tasks narrowed by a time frame (the
// last months before the wedding, a month or a day) and by whether they are done, and edited in
// the grid. Every cell edit is written to its task at once. The Add and Delete tools of the shared
// tool bar open the add-or-delete dialog.
class frmCheckLists : public platform::EventWindow {
    Q_OBJECT
public:
    // The grid's columns; 0 is the row marker.
    enum Column { ColCheckListID = 1, ColItemID, ColDone, ColTask, ColDueDate, ColTime, ColAssignedTo };

    explicit frmCheckLists(QWidget* parent = nullptr);

    qint64 checklistId() const { return m_checklistId; }

public slots:
    // Opens the connection, reads the wedding date and the checklists and shows the first.
    // Throws when the database cannot be opened.
    void Load();
    // The add-or-delete dialog in add mode; the new checklist or task is selected.
    void Add();
    // The dialog in delete mode; the chosen checklist or task is deleted at once.
    void Delete();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildControls();
    void fillChecklists();
    void selectChecklist(int index);
    void checklistChosen(int index);
    void timeFrameChosen(int frame);
    void LoadChecklist();
    class TaskTexts;
    // Gives the "Assigned To" column the one list of helpers (checklists::assigneeNames).
    void offerAssignees();
    void showTask(std::vector<grid::RowsModel::Cell>& cells, const checklists::TaskRow& task, TaskTexts& texts);
    int currentRow() const;
    void setCurrentCell(int row, int column);
    void RemoveTaskRow();
    void cellEdited(int row, int column);
    void showStored(int row, int column, const QVariant& stored);
    checklists::TaskFilter currentFilter() const;
    checklists::Show currentDisplay() const;
    void watchTimeEditor(QWidget* editor);
    void timeTyped(const QString& text);
    void editorClosed(QWidget* editor, bool reverted);
    void warn(const QString& what, const DbResult& result);

    QString formatDate(const std::optional<QDate>& date) const;
    QString formatTime(const std::optional<QTime>& time) const;
    std::optional<QDate> parseDate(const QString& text) const;
    std::optional<QTime> parseTime(const QString& text) const;
    qint64 itemIdAt(int row) const;

    std::unique_ptr<CDBConnection> m_db;
    grid::RowsModel* m_tasks = nullptr; // vsfChecklist's rows
    qint64 m_checklistId = 0;
    QString m_checklistName;
    std::optional<QDate> m_wedding;
    bool m_loaded = false;   // a task list was read since the window opened
    bool m_closingForResize = false;

    // The time editor open over a cell: it writes each valid time at once, so Escape must put the
    // time the cell had when it opened back.
    struct TimeEdit {
        QPointer<QWidget> editor;
        int row = -1;
        qint64 itemId = 0;
        QString openingText;
        bool written = false;
    } m_timeEdit;

    QComboBox *cboCheckLists{}, *cboCountDown{};
    QTableView *vsfChecklist{};
    std::array<QGroupBox*, 3> fraCheckList{}; // 1 time frame, 2 display; 0 unused
    std::array<QRadioButton*, 3> optChkLstDisplay{};
    std::array<QRadioButton*, 3> optTFrame{};
    QDateEdit *dtmMonth{}, *dtmDaily{};
};
