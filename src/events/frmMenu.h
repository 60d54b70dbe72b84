#pragma once
#include "events/PartyRowsDialog.h"
#include "platform/GridHelper.h"
#include "platform/WindowParts.h"

#include <QDialog>
#include <QPointer>
#include <QLineEdit>
#include <memory>

// "Edit Menu for ...": the meal choices of one party and whether its guests must choose. The editor
// works on the caller's connection inside one transaction that lives as long as the editor: every
// item added, changed or deleted is written at once within it; OK stores the requirement with its
// placeholder choices and clears the guests' choices of deleted items, then commits; Cancel and the
// close box roll everything back.
class frmMenu : public PartyRowsDialog {
    Q_OBJECT
public:
    explicit frmMenu(QWidget* parent = nullptr);
    ~frmMenu() override;

    // Reads the requirement, begins the transaction, fills the grid and shows the editor modally.
    void EditSelections(const QString& party, qint64 partyId, CDBConnection& db);
    // The same without showing the editor; false (after a message) when nothing could be loaded.
    bool load(const QString& party, qint64 partyId, CDBConnection& db);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void addItem();
    void deleteItem();
    void cellMoved(int row, int column);
    void itemEdited(QTableWidgetItem* item);
    grid::Verdict storeEdit(int row, int column, const QString& text);
    void editorTextChanged(const QString& text);
    void beginEditing(int row);
    QString openEditorText() const;
    void appendRow(qint64 menuId, const QString& item);

    bool m_filling = false;
    QPointer<QLineEdit> m_openEditor;

    QCheckBox *chkSelectionRequired{};
    QTableWidget *vsfMenu{};
    QPushButton *cmdAdd{}, *cmdDelete{}, *cmdOK{}; // cmdButtons(0 to 2)
};
