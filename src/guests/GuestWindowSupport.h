#pragma once
#include "guests/GuestRules.h"
#include "platform/WindowParts.h"

#include <QAbstractListModel>
#include <QString>
#include <QtCore/qnamespace.h>
#include <vector>

class QAbstractItemView;

// Small pieces the families windows share.
namespace guests {

// A name of 20 characters, as wide as such names commonly are: every box for a person's name shows
// it whole.
inline QString longName() { return QString(20, QLatin1Char('n')); }
// The longest category the setup wizard makes, "<last name> family friend", for a last name of ten
// letters ("Marchand family friend" fits).
inline QString longCategory() { return QString(10, QLatin1Char('n')) + QStringLiteral(" family friend"); }

// The family list's entries carry the family's GroupID under this role.
inline constexpr int GroupIdRole = Qt::UserRole;

// The family list as read, one entry a family, with no item to make and free for each: thousands
// of families are listed at every opening. Each entry shows its text and gives its GroupID under
// GroupIdRole; a row inserted through the model takes both through setData.
class FamilyListModel : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    // Replaces every entry; a view forgets its current entry, as it does when its rows go.
    void setEntries(std::vector<GuestListEntry> entries);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    bool insertRows(int row, int count, const QModelIndex& parent = {}) override;
    bool removeRows(int row, int count, const QModelIndex& parent = {}) override;

    // Inserts `entry` where its primary person's name belongs and gives its row.
    int insertSorted(GuestListEntry entry);

private:
    std::vector<GuestListEntry> m_entries;
};

// Adds a family's entry where it belongs in the family list `list` shows, in the order of the
// primary persons' names (by the entries' texts in a list of texts alone, not a FamilyListModel),
// and makes it the list's current and only selected entry.
void insertFamilyEntry(QAbstractItemView& list, GuestListEntry entry);

} // namespace guests
