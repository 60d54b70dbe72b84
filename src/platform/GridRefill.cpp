/*
 * Sets the flag and halts painting before the rows are emptied; the destructor restores both.
 */
#include "platform/GridRefill.h"

#include "platform/GridHelper.h"

#include <QTableWidget>

namespace grid {

Refill::Refill(QTableWidget& table, bool& filling, int rows)
    : m_table(table)
    , m_filling(filling)
{
    m_filling = true;
    m_table.setUpdatesEnabled(false);
    discardEdit(m_table);
    // Going through zero rows drops every old item first.
    m_table.setRowCount(0);
    m_table.setRowCount(rows);
}

Refill::~Refill()
{
    m_table.setUpdatesEnabled(true);
    m_filling = false;
}

} // namespace grid
