#pragma once
#include "invitations/InvitationRules.h"
#include "platform/GridRowsModel.h"

#include <QIcon>
#include <vector>

namespace invitations {

// The invitation grid over the family rows the window holds: a row per family, its last name and
// then its persons, each with the picture of a ticked or an empty box (none on an empty place).
// The rows stay the window's; it says when they were replaced or a person's mark changed. The
// grid shows, it is never edited in place.
class InviteGridModel : public grid::GridModel {
    Q_OBJECT
public:
    struct Boxes {
        QIcon ticked;
        QIcon empty;
        QIcon none;
    };

    InviteGridModel(const std::vector<FamilyRow>& rows, Boxes boxes, QObject* parent = nullptr);

    // The window's rows were replaced, or changed throughout.
    void rowsReplaced();
    void personChanged(int row, std::size_t cell);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

protected:
    QVariant cellData(int row, int column, int role) const override;
    Qt::ItemFlags cellFlags(int row, int column) const override;

private:
    const PersonCell* person(int row, int column) const;
    const QIcon& boxOf(const PersonCell& person) const;

    const std::vector<FamilyRow>& m_rows;
    Boxes m_boxes;
    int m_columns = 0;
};

} // namespace invitations
