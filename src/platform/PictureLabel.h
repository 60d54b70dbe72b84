#pragma once
#include <QLabel>

// A picture box that fits its picture into whatever room the layout gives it, keeping the
// picture's aspect ratio and centring it; a picture smaller than the box keeps its own size.
// Text and an empty box behave as in any label.
namespace platform {

class PictureLabel : public QLabel {
    Q_OBJECT
public:
    explicit PictureLabel(QWidget* parent = nullptr);
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// `picture` scaled down to fit `room` with its aspect ratio kept; a picture that fits is returned as
// it is.
QPixmap fitPicture(const QPixmap& picture, const QSize& room);

// The blue "..." button that grids show at the right of a cell opening more detail, raised or
// pressed (grid::setCellPicture).
QPixmap cellButtonPicture(bool pressed);

} // namespace platform
