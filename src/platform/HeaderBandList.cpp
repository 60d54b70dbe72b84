/*
 * Fits a combo box, found by name on the band's window, into a horizontal layout on the band, in
 * the window's unbolded font. The list sits either after the title or at the right end behind a
 * stretch.
 */
#include "platform/HeaderBandList.h"

#include "platform/WindowKit.h"

#include <QComboBox>
#include <QFont>
#include <QHBoxLayout>
#include <QLabel>

namespace platform {

QComboBox* headerBandList(QLabel& band, const QString& name, BandListPlace place)
{
    QWidget* window = band.parentWidget();
    auto* list = named<QComboBox>(window, name);
    list->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    list->setMinimumContentsLength(24);
    // Weight and size set outright, so that the band's large bold type does not pass to the list.
    QFont plain = window->font();
    plain.setBold(false);
    plain.setPointSizeF(window->font().pointSizeF());
    list->setFont(plain);
    auto* line = new QHBoxLayout(&band);
    // With a 180-pixel title, AfterTitle sets a left margin of 204; RightEnd instead keeps the
    // band at least 180 + list width + 30 wide.
    const int titleWidth = band.fontMetrics().horizontalAdvance(band.text());
    if (place == BandListPlace::AfterTitle) {
        line->setContentsMargins(titleWidth + 24, 2, 6, 2);
        line->addWidget(list);
        line->addStretch(1);
    } else {
        line->setContentsMargins(0, 2, 6, 2);
        line->addStretch(1);
        line->addWidget(list);
        band.setMinimumWidth(titleWidth + list->sizeHint().width() + 30);
    }
    return list;
}

} // namespace platform
