#include "platform/GridTextCell.h"

namespace grid {

TextCell::TextCell(const TextCell& pattern, const QString& text) : QTableWidgetItem(pattern), m_text(text) {}

TextCell* TextCell::withText(const QString& text) const { return new TextCell(*this, text); }

QVariant TextCell::data(int role) const
{
    if (m_own && (role == Qt::DisplayRole || role == Qt::EditRole))
        return m_text;
    return QTableWidgetItem::data(role);
}

void TextCell::setData(int role, const QVariant& value)
{
    if (m_own && (role == Qt::DisplayRole || role == Qt::EditRole)) {
        // As a plain cell: the same text again changes nothing and tells nobody.
        if (value == QVariant(m_text))
            return;
        m_own = false;
        m_text.clear();
    }
    QTableWidgetItem::setData(role, value);
}

QTableWidgetItem* TextCell::clone() const { return new TextCell(*this); }

} // namespace grid
