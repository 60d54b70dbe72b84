#pragma once
#include <QComboBox>

namespace platform {

// A combo box as wide as a number of characters and an icon, whatever its list holds: the size Qt
// gives a box whose policy is AdjustToMinimumContentsLengthWithIcon. Qt builds a box's drop-down
// list (a list view, its scroll bars and frame) as soon as that policy is set, so a window with
// many such boxes builds lists nobody may open; this box computes the same size itself and leaves
// the list to Qt until it is first needed. A box given any other policy sizes itself as Qt does.
class ContentsLengthCombo : public QComboBox {
    Q_OBJECT
public:
    explicit ContentsLengthCombo(QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    bool sizedByLength() const;
    QSize lengthHint() const;
};

// Makes `box` as wide as `characters` characters and an icon, whatever its list holds: on a
// ContentsLengthCombo without building its list, on any other box through Qt's size policy.
void sizeToContentsLength(QComboBox& box, int characters);

} // namespace platform
