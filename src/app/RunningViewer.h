#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QLocalServer;

namespace torsanel {

// A file opened while a viewer runs (a second double-click) is offered to that viewer over a local
// socket only the same user can reach: the running viewer asks its user whether to open the file in
// its window; if not, or if no viewer answers, the second viewer opens the file in a window of its own.

// The socket's name for viewers that keep their settings in settingsFile: viewers started with other
// settings (tests, another XDG_CONFIG_HOME) never meet.
QString RunningViewerName(const QString& settingsFile);

// The running viewer's side. ask says whether the user wants path opened in this window; open opens it.
class RunningViewerServer : public QObject {
    Q_OBJECT

  public:
    using Ask = std::function<bool(const QString& path)>;
    using Open = std::function<void(const QString& path)>;
    RunningViewerServer(QString name, Ask ask, Open open, QObject* parent = nullptr);

    // Starts to listen; false when another viewer under the name answers, or the socket cannot be made.
    bool Listen();

  private:
    void Serve();

    QString name_;
    Ask ask_;
    Open open_;
    QLocalServer* server_;
};

enum class HandOver {
    Opened,   // the running viewer opened the file
    Declined, // its user wants a window of its own for the file
    NoViewer, // no viewer answered in time
};

// The second viewer's side: offers path to the viewer listening under name, and waits at most
// answerTimeoutMs for its user's answer.
HandOver HandToRunningViewer(const QString& name, const QString& path, int answerTimeoutMs);

} // namespace torsanel
