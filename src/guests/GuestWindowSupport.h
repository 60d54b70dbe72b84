#pragma once
#include <QString>
#include <QVariant>
#include <QWidget>

class QComboBox;
class QListWidget;
class QListWidgetItem;

// Small pieces the families windows share.
namespace guests {

// The object name of one of a control array's members: "txtGName(1)".
inline QString indexed(const char* name, int index)
{
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index);
}

// A new control of type T on `parent`, named `name`.
template <typename T>
T* named(QWidget* parent, const QString& name)
{
    auto* widget = new T(parent);
    widget->setObjectName(name);
    return widget;
}

// Adds an entry where it belongs in a list kept in the user's alphabetical order.
void insertSorted(QComboBox& combo, const QString& text, const QVariant& data = {});

// The family list's entries carry the family's GroupID under this role.
inline constexpr int GroupIdRole = Qt::UserRole;

// Adds a family's entry where it belongs in the family list, in the user's alphabetical order.
QListWidgetItem* insertFamilyEntry(QListWidget& list, const QString& text, qint64 groupId);

// Offers a stored value to a sorted box's list (AddComboItem), keeping the list sorted.
void offerToSortedList(QComboBox& combo, const QString& text);

} // namespace guests
