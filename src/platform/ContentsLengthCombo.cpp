#include "platform/ContentsLengthCombo.h"

#include <QFontMetricsF>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QtMath>
#include <algorithm>

namespace platform {

ContentsLengthCombo::ContentsLengthCombo(QWidget* parent) : QComboBox(parent) {}

// The box keeps Qt's default policy while it sizes itself; a policy set on it later wins.
bool ContentsLengthCombo::sizedByLength() const
{
    return sizeAdjustPolicy() == QComboBox::AdjustToContentsOnFirstShow;
}

QSize ContentsLengthCombo::sizeHint() const
{
    return sizedByLength() ? lengthHint() : QComboBox::sizeHint();
}

QSize ContentsLengthCombo::minimumSizeHint() const
{
    return sizedByLength() ? lengthHint() : QComboBox::minimumSizeHint();
}

// What Qt computes for AdjustToMinimumContentsLengthWithIcon: the characters' width with room for
// an icon, at least the placeholder's width, a line's height (at least the icon's), then the
// style's frame and arrow around it. Computed afresh at every call: it follows the font, style
// and icon size without an invalidation of its own.
QSize ContentsLengthCombo::lengthHint() const
{
    const QFontMetrics& metrics = fontMetrics();
    const QSize icon = iconSize();
    int width = -1;
    if (minimumContentsLength() > 0)
        width = minimumContentsLength() * metrics.horizontalAdvance(QChar(u'X')) + icon.width() + 4;
    if (!placeholderText().isEmpty())
        width = std::max(width, metrics.boundingRect(placeholderText()).width());
    const int height = std::max(std::max(qCeil(QFontMetricsF(metrics).height()), 14) + 2, icon.height() + 2);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    return style()->sizeFromContents(QStyle::CT_ComboBox, &option, QSize(width, height), this);
}

void sizeToContentsLength(QComboBox& box, int characters)
{
    if (auto* own = qobject_cast<ContentsLengthCombo*>(&box); own && own->sizeAdjustPolicy() == QComboBox::AdjustToContentsOnFirstShow) {
        own->setMinimumContentsLength(characters);
        // Qt's default policy does not tell the layout that the length changed.
        own->updateGeometry();
        return;
    }
    box.setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    box.setMinimumContentsLength(characters);
}

} // namespace platform

#include "moc_ContentsLengthCombo.cpp"
