#pragma once

#include <QPixmap>
#include <QWidget>

namespace torsanel {

// The borderless picture shown centred on the screen while the model is read.
class SplashWindow : public QWidget {
    Q_OBJECT

  public:
    SplashWindow();

    // Shows the picture and paints it at once: start-up runs no event loop until the model is read.
    void Show();
    // Hides the window and lets the picture go.
    void Close();

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QPixmap bitmap_;
};

} // namespace torsanel
