#pragma once
#include "gifts/GiftRules.h"
#include "platform/GridHelper.h"
#include "platform/WindowParts.h"

#include <QDialog>
#include <memory>

namespace gifts {
class RegistryOutline;
}

// "Gifts from ...": the whole registry by category with one family's quantities given and returned
// at one party. OK rewrites the family's registry gifts and the registry's totals in one
// transaction and hands back the description lines of what the family gave.
class frmGiftSelection : public QDialog {
    Q_OBJECT
public:
    enum Column { ItemCol = 1, ManufacturerCol, DescriptionCol, QtyCol, ReturnCol };

    // True after OK, with `description` the lines of the gifts with a quantity above 0; false after
    // Cancel or the close box, with `description` emptied.
    static bool SelectGifts(const QString& names, qint64 partyId, qint64 groupId, QString& description,
                            QWidget* parent = nullptr);

private:
    frmGiftSelection(const QString& names, qint64 groupId, QWidget* parent);
    ~frmGiftSelection() override;
    void load();
    grid::Verdict checkCell(int row, int column, const QString& text);
    void paintRow(int row);
    void accept() override;

    std::unique_ptr<CDBConnection> m_db;
    qint64 m_groupId = 0;
    QString m_description;

    QTableWidget *vsfRegistry{};
    gifts::RegistryOutline* m_outline = nullptr;
};
