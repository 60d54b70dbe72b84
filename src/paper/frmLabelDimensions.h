#pragma once
#include <QDialog>
#include <QWidget>

class QPainter;
class QPaintEvent;
class QPushButton;

// "Label Dimensions": a picture of a label sheet's top left corner that shows what each length and
// count of a sheet measures, and an OK button.
class frmLabelDimensions : public QDialog {
    Q_OBJECT
public:
    explicit frmLabelDimensions(QWidget* parent = nullptr);

private:
};

namespace paper {

// The picture itself, drawn at its one size.
class LabelDimensionsPicture : public QWidget {
    Q_OBJECT
public:
    explicit LabelDimensionsPicture(QWidget* parent = nullptr);
    QSize sizeHint() const override;

    // Draws the picture with its top left corner at the painter's origin.
    static void draw(QPainter& painter, const QFont& font);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace paper
