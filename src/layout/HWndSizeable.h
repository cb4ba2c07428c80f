#pragma once

#include "layout/ISizeable.h"

#include <QPointer>

class QWidget;

namespace torsanel {

// A leaf: queues a move of one widget to its rectangle.
class HWndSizeable : public ISizeable {
  public:
    explicit HWndSizeable(QWidget* window);

    void SetRect(const LayoutRect& r) override;

  private:
    QPointer<QWidget> window_;
};

} // namespace torsanel
