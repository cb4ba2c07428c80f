#pragma once

#include <QWidget>

#include <functional>

namespace torsanel {

// A see-through child covering the 3D view in which the view's labels are painted with QPainter over
// the OpenGL picture: Qt composes it on top of the frame, so painting it never touches the frame's
// OpenGL state, and it is drawn at the screen's device pixel ratio. Clicks pass through it.
class LabelOverlay : public QWidget {
    Q_OBJECT

  public:
    // paint draws on the overlay in its logical pixels and answers whether it drew anything.
    LabelOverlay(QWidget* view, std::function<bool(QPainter&)> paint);

    // Whether the last paint drew anything (so that clearing it needs one more paint).
    bool HasDrawn() const { return drawn_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    std::function<bool(QPainter&)> paint_;
    bool drawn_ = false;
};

} // namespace torsanel
