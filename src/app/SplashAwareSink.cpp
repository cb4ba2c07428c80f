/*
 * Closes the splash, while it still exists, before passing each message to the wrapped sink.
 */
#include "app/SplashAwareSink.h"

#include "app/SplashWindow.h"

namespace torsanel {

void SplashAwareSink::SetSplash(SplashWindow* splash) {
    splash_ = splash;
}

void SplashAwareSink::ShowMessage(const std::string& title, const std::string& text) {
    if (splash_)
        splash_->Close();
    messages_.ShowMessage(title, text);
}

} // namespace torsanel
