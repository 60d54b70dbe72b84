#pragma once
#include <QString>
#include <QVariant>

class QComboBox;
class QListWidget;
class QListWidgetItem;

// Small pieces the families windows share.
namespace guests {

// The hourglass pointer for the life of the object.
class BusyPointer {
public:
    BusyPointer();
    ~BusyPointer();
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;
};

// Adds an entry where it belongs in a list kept sorted without regard to case.
void insertSorted(QComboBox& combo, const QString& text, const QVariant& data = {});

// The family list's entries carry the family's GroupID under this role.
inline constexpr int GroupIdRole = Qt::UserRole;

// Adds a family's entry where it belongs in the family list, sorted without regard to case.
QListWidgetItem* insertFamilyEntry(QListWidget& list, const QString& text, qint64 groupId);

// Offers a stored value to a sorted box's list (AddComboItem), keeping the list sorted.
void offerToSortedList(QComboBox& combo, const QString& text);

} // namespace guests
