#pragma once
#include "guests/ChildrenRules.h"
#include "platform/GridHelper.h"
#include "platform/WindowParts.h"

#include <QStringList>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>

class CDBConnection;

namespace guests {

class ChildrenTable;

// The "&Children" page of the families window: the number mode (lngNumChildren) and the names mode
// (the grid vsfChildren with Add and Delete child), chosen per family by optChildren(0) and (1).
// Every change is written at once; every change made here emits namesChanged. The host saves a
// number or a cell being edited here before it shows another family. The controls are made when
// the page is first shown.
class ChildrenGrid : public QWidget {
    Q_OBJECT
public:
    explicit ChildrenGrid(QWidget* parent = nullptr);
    ~ChildrenGrid() override;

    // `lastName` reads the primary person's last-name box as shown; new children take it.
    void setContext(CDBConnection& db, qint64 eventId, const QStringList& uniqueRoles,
                    std::function<QString()> lastName);

    // Shows the family's children in its stored mode (0 number, 1 names) and stores that mode.
    void showFamily(qint64 groupId, int childFlag);
    // No family: the number 0 and an empty grid.
    void clearFamily();
    // The connection is about to close: no family, and nothing is written any more.
    void dropContext();

    void setVisible(bool visible) override;

signals:
    // The family's label and party names must be composed again when the user leaves it.
    void namesChanged();

private:
    void buildPage();
    void buildControls();
    void switchMode(int index);
    // Stores the mode of the family shown.
    void storeMode();
    bool numberLeft();
    void addChildRow();
    void deleteChildRow();
    void fillGrid(const std::vector<ChildRecord>& children);
    void appendRow(qint64 guestId, const QStringList& cells);
    void sizeFixedColumn();
    void showFailure(const QString& message);

    // What a cell edit comes to: stored, or refused with the editor showing the old text again, or
    // (a refused role) the text as typed.
    grid::Verdict validateCell(int row, int column, const QString& text);
    bool gridLeft();

    CDBConnection* m_db = nullptr;
    qint64 m_eventId = 0;
    QStringList m_uniqueRoles;
    std::function<QString()> m_lastName;
    qint64 m_groupId = 0;
    ChildrenMode m_mode = ChildrenMode::Number;
    std::vector<ChildRecord> m_children; // number mode: the family's children as last read

    std::array<QRadioButton*, 2> optChildren{};
    QSpinBox *lngNumChildren{};
    std::array<QPushButton*, 2> cmdChild{};
    ChildrenTable *vsfChildren{};
};

// The grid's column of a key, and the key of a column (none for the fixed first column).
int childGridColumn(ChildColumn key);
std::optional<ChildColumn> childGridKey(int column);

} // namespace guests
