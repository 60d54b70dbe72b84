#pragma once
#include <QWidget>

class PagedTextEdit;
class QLabel;
class QToolBar;

// What stands around the designer's editor: the ruler above it, the formatting bar in the Format
// tool bar and the status bar in the status band. Each follows the editor it is linked to.
namespace stationery {

// A ruler over the page in inches or millimetres, at the editor's zoom, marking the margins.
class DesignerRuler : public QWidget {
    Q_OBJECT
public:
    explicit DesignerRuler(PagedTextEdit& editor, QWidget* parent = nullptr);
    void setMetric(bool metric);
    bool metric() const { return m_metric; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    PagedTextEdit& m_editor;
    bool m_metric = false;
};

// Page, line and column of the caret, the zoom, and whether typing inserts or overwrites.
class DesignerStatusBar : public QWidget {
    Q_OBJECT
public:
    explicit DesignerStatusBar(PagedTextEdit& editor, QWidget* parent = nullptr);
    void refresh();

private:
    PagedTextEdit& m_editor;
    QLabel *lblPage{}, *lblLine{}, *lblZoom{}, *lblMode{};
};

// The formatting bar: font, size, bold, italic, underline and the four alignments, acting on the
// editor's selection directly.
QWidget* formatBar(PagedTextEdit& editor, QWidget* parent);

} // namespace stationery
