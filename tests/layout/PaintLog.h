#pragma once

#include <QEvent>
#include <QObject>
#include <QWidget>

#include <vector>

namespace torsanel {

// Records, in order, which of the watched widgets received a paint event.
class PaintLog : public QObject {
  public:
    void Watch(QWidget* widget) { widget->installEventFilter(this); }

    std::vector<QObject*> painted;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            painted.push_back(watched);
        return false;
    }
};

} // namespace torsanel
