#pragma once

#include <QString>
#include <QUrl>

#include <functional>

class QWidget;

namespace torsanel {

class IMessageSink;
class InformationWindow;

// Help > Help and Help > Torsanel on the Web: handed to the desktop, or shown here when no desktop
// program can open them.
class HelpPages {
  public:
    // Hands a location to the desktop; false when no desktop program could be started for it.
    using UrlOpener = std::function<bool(const QUrl&)>;

    // dataDirectory is the model folder with a trailing "/"; owner owns the help window.
    HelpPages(QString dataDirectory, IMessageSink& messages);

    // The desktop's own by default; tests answer instead.
    void SetUrlOpener(UrlOpener opener) { openUrl_ = std::move(opener); }
    void OpenHelp(QWidget* owner);
    void OpenWebPage();
    // The window help shows in when no desktop program opens it; null until then.
    InformationWindow* helpWindow() const { return helpWindow_; }

  private:
    QString dataDirectory_;
    IMessageSink& messages_;
    UrlOpener openUrl_;
    // A top-level window owned by the main window.
    InformationWindow* helpWindow_ = nullptr;
};

} // namespace torsanel
