#pragma once
#include "platform/WindowParts.h"

#include <QDialog>
#include <array>
#include <memory>

// Adds a checklist or a task, or asks which of the two to delete: the dialog behind the Add and
// Delete tools of the checklists window. In add mode it writes the new row itself, on its own
// connection, and refuses a checklist name the event has or a task text the checklist has (letter
// case ignored). In delete mode it only asks; the window deletes.
class frmEditCheckLists : public QDialog {
    Q_OBJECT
public:
    // The answers of Add and Delete.
    enum Result { Cancelled = 0, ChecklistChosen = 1, TaskChosen = 2 };

    // 0 nothing added; 1 a checklist was added (`checklistId` and `checklistName` now name it);
    // 2 a task was added to `checklistId` (`item` holds its text). Without a current checklist
    // (`checklistId` 0) only a checklist can be added.
    static int Add(qint64 eventId, qint64& checklistId, QString& checklistName, QString& item,
                   QWidget* parent = nullptr);
    // 0 cancelled, 1 delete the checklist, 2 delete the task shown (offered only when `itemsExist`).
    static int Delete(const QString& checklistName, const QString& item, const QString& date, const QString& time,
                      const QString& assignedTo, bool itemsExist, QWidget* parent = nullptr);

private:
    enum class Mode { Add, Delete };
    frmEditCheckLists(Mode mode, QWidget* parent);
    ~frmEditCheckLists() override;

    void buildControls();
    void choose(int choice);
    void updateOk();
    void accept() override;
    bool addChosen();

    Mode m_mode;
    int m_choice = 0;
    bool m_itemsExist = false;
    qint64 m_eventId = 0;
    qint64 m_checklistId = 0;
    QString m_checklistName;
    qint64 m_addedId = 0;
    QString m_addedText;
    std::unique_ptr<CDBConnection> m_db;

    std::array<QRadioButton*, 2> optCheckList{};
    std::array<QGroupBox*, 2> fraCheckList{};
    std::array<QLabel*, 5> lblCheckList{};
    QLineEdit *txtCheckListItem{}, *txtCheckListName{};
    platform::NullableDateEdit *dtmDate{};
    platform::NullableTimeEdit *dtmTime{};
    QComboBox *cboAssignedTo{};
    QPushButton *cmdOk{}; // cmdButton(0)
};
