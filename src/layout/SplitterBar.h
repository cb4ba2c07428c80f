#pragma once

#include <QWidget>

#include <functional>

namespace torsanel {

// The thin bar between the two parts of a split. While the left button is held on it, every mouse
// move reports the pointer, in the coordinates of the bar's parent, to the split.
class SplitterBar : public QWidget {
    Q_OBJECT

  public:
    // Qt::Horizontal: a vertical bar between parts side by side, dragged left and right.
    // Qt::Vertical: a horizontal bar between stacked parts, dragged up and down.
    SplitterBar(QWidget* parent, Qt::Orientation orientation, std::function<void(QPoint)> onDrag);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

  private:
    Qt::Orientation orientation_;
    std::function<void(QPoint)> onDrag_;
    // The left button went down on the bar and has not come up; only then do moves drag it.
    bool dragging_ = false;
};

} // namespace torsanel
