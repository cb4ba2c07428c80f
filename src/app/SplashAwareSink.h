#pragma once

#include "selection/IMessageSink.h"

#include <QPointer>

namespace torsanel {

class SplashWindow;

// Passes every message on, closing the splash first while one stands: a message box must never stand
// behind the splash, which stays on the screen until the main window is.
class SplashAwareSink : public IMessageSink {
  public:
    explicit SplashAwareSink(IMessageSink& messages) : messages_(messages) {}

    // The splash to close before a message; null for none. It may go before this sink does.
    void SetSplash(SplashWindow* splash);

    void ShowMessage(const std::string& title, const std::string& text) override;

  private:
    IMessageSink& messages_;
    QPointer<SplashWindow> splash_;
};

} // namespace torsanel
