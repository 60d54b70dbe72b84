/*
 * Keeps the family list as a flat vector of entries behind a Qt list model and adds new families
 * in name order. Views read each entry's text under the display and edit roles and its group id
 * under GroupIdRole. setData, insertRows and removeRows let generic item-view code change rows,
 * and each change is wrapped in the model's begin/end notifications. insertFamilyEntry finds the
 * row through insertSorted when the view's model is a FamilyListModel, or by collated text over
 * any other model, then makes that row current.
 */
#include "guests/GuestWindowSupport.h"

#include "platform/Collation.h"
#include "platform/SortedInsert.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <algorithm>

namespace guests {

void FamilyListModel::setEntries(std::vector<GuestListEntry> entries)
{
    // The reset brackets the swap so attached views drop their rows and current index instead of
    // reading the old vector mid-change.
    beginResetModel();
    m_entries = std::move(entries);
    endResetModel();
}

int FamilyListModel::rowCount(const QModelIndex& parent) const
{
    // A flat list: only the invalid root has children, so any valid parent reports zero rows.
    return parent.isValid() ? 0 : static_cast<int>(m_entries.size());
}

QVariant FamilyListModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const GuestListEntry& entry = m_entries[static_cast<std::size_t>(index.row())];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return entry.text;
    case GroupIdRole:
        return entry.groupId;
    default:
        return {};
    }
}

bool FamilyListModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return false;
    GuestListEntry& entry = m_entries[static_cast<std::size_t>(index.row())];
    // Other roles return false without emitting, so nothing is stored for them.
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        entry.text = value.toString();
    else if (role == GroupIdRole)
        entry.groupId = value.toLongLong();
    else
        return false;
    // Only the changed role is reported, so views refresh just that cell's role.
    emit dataChanged(index, index, {role});
    return true;
}

bool FamilyListModel::insertRows(int row, int count, const QModelIndex& parent)
{
    // Row may equal rowCount to append; new rows are default entries, empty until setData fills
    // them.
    if (parent.isValid() || row < 0 || row > rowCount() || count < 1)
        return false;
    beginInsertRows(parent, row, row + count - 1);
    m_entries.insert(m_entries.begin() + row, static_cast<std::size_t>(count), GuestListEntry{});
    endInsertRows();
    return true;
}

bool FamilyListModel::removeRows(int row, int count, const QModelIndex& parent)
{
    // With 5 rows, removeRows(3, 2) drops rows 3 and 4, while removeRows(4, 2) passes the end and
    // is refused.
    if (parent.isValid() || row < 0 || count < 1 || row + count > rowCount())
        return false;
    beginRemoveRows(parent, row, row + count - 1);
    m_entries.erase(m_entries.begin() + row, m_entries.begin() + row + count);
    endRemoveRows();
    return true;
}

int FamilyListModel::insertSorted(GuestListEntry entry)
{
    // After the entries alike, as a stable sort of the list would put it.
    const platform::ListCollator collator = platform::listCollator();
    // upper_bound with the new name on the left finds the first entry sorting strictly after it,
    // so equal names keep insertion order; the vector must already be in this collated order for
    // the binary search to hold.
    const auto place = std::upper_bound(m_entries.begin(), m_entries.end(), entry.name,
                                        [&collator](const platform::PersonName& name, const GuestListEntry& listed) {
                                            return platform::compareNames(collator, name, listed.name) < 0;
                                        });
    // For names sorting Adams, Baker, Baker, Cole, inserting Baker gives row 3.
    const int row = static_cast<int>(place - m_entries.begin());
    beginInsertRows({}, row, row);
    m_entries.insert(place, std::move(entry));
    endInsertRows();
    return row;
}

void insertFamilyEntry(QAbstractItemView& list, GuestListEntry entry)
{
    QAbstractItemModel& model = *list.model();
    int row = 0;
    if (auto* families = qobject_cast<FamilyListModel*>(&model)) {
        row = families->insertSorted(std::move(entry));
    } else {
        // A list of entry texts alone: by the text.
        row = platform::sortedPosition(
            platform::listCollator(), model.rowCount(), [&model](int i) { return model.index(i, 0).data().toString(); },
            entry.text);
        model.insertRow(row);
        model.setData(model.index(row, 0), entry.text);
        model.setData(model.index(row, 0), entry.groupId, GroupIdRole);
    }
    // ClearAndSelect makes the inserted row both current and the only selection, whichever branch
    // found it.
    list.selectionModel()->setCurrentIndex(model.index(row, 0), QItemSelectionModel::ClearAndSelect);
}

} // namespace guests

#include "moc_GuestWindowSupport.cpp"
