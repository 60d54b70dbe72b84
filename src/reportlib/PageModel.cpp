/*
 * Looks up a page's items by the name of the control that printed them, scanning in placement
 * order.
 */
#include "reportlib/PageModel.h"

#include <QStringList>

namespace reportlib {

std::vector<const PageItem*> Page::itemsOf(const QString& name) const
{
    // The pointers point into `items` and stay valid only while that list is unchanged.
    std::vector<const PageItem*> out;
    for (const PageItem& item : items)
        if (item.control == name)
            out.push_back(&item);
    return out;
}

QStringList Page::textsOf(const QString& name) const
{
    QStringList out;
    for (const PageItem& item : items)
        if (item.control == name)
            out << item.text;
    return out;
}

} // namespace reportlib
