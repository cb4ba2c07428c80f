#pragma once

#include <QElapsedTimer>
#include <QPixmap>
#include <QString>
#include <QWidget>

#include <cstddef>

namespace torsanel {

// The borderless picture shown centred on the screen while the model is read. A load that takes
// long shows in a band along the picture's foot what is being loaded and how far it is.
class SplashWindow : public QWidget {
    Q_OBJECT

  public:
    SplashWindow();

    // Shows the picture and paints it at once: start-up runs no event loop until the model is read.
    void Show();
    // Hides the window and lets the picture go.
    void Close();

    // done of total (triangles, say) of what is being loaded. Shown, and painted at once, only once
    // the load has taken longer than the delay, and then at most every few tenths of a second; the
    // last value, the total, is always shown. A value below one shown before is taken as that one.
    void ShowProgress(const QString& what, std::size_t done, std::size_t total);
    // The band's text now: empty while no progress is shown.
    QString ProgressText() const { return shownText_; }
    std::size_t ProgressDone() const { return done_; }
    std::size_t ProgressTotal() const { return total_; }
    void SetProgressDelay(int ms) { delayMs_ = ms; }

    // Loads shorter than this show the picture alone.
    static constexpr int kProgressDelayMs = 500;
    static constexpr int kProgressEveryMs = 100;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QPixmap bitmap_;
    QElapsedTimer shown_;
    QElapsedTimer lastPaint_;
    int delayMs_ = kProgressDelayMs;
    QString what_;
    QString shownText_;
    std::size_t done_ = 0;
    std::size_t total_ = 0;
};

} // namespace torsanel
