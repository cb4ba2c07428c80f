#include "app/RunningViewer.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QTimer>

#include <unistd.h>

namespace torsanel {

namespace {

constexpr int kConnectTimeoutMs = 1000;
// A path is one line; a longer message is no path.
constexpr qint64 kMaxMessage = 64 * 1024;

const QByteArray kOpened = "opened\n";
const QByteArray kDeclined = "declined\n";

} // namespace

QString RunningViewerName(const QString& settingsFile) {
    const QString hash = QString::fromLatin1(
        QCryptographicHash::hash(settingsFile.toUtf8(), QCryptographicHash::Sha256).toHex().left(16));
    // In the user's own runtime folder where there is one, which nobody else can enter; else a name
    // in the temporary folder, made for this user.
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QFileInfo(runtime).isDir())
        return QDir(runtime).filePath(QStringLiteral("torsanel-") + hash);
    return QStringLiteral("torsanel-%1-%2").arg(::getuid()).arg(hash);
}

RunningViewerServer::RunningViewerServer(QString name, Ask ask, Open open, QObject* parent)
    : QObject(parent), name_(std::move(name)), ask_(std::move(ask)), open_(std::move(open)),
      server_(new QLocalServer(this)) {
    // Only this user may hand the viewer a file to open.
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server_, &QLocalServer::newConnection, this, &RunningViewerServer::Serve);
}

bool RunningViewerServer::Listen() {
    // A socket that answers belongs to a viewer that runs, which keeps it. One left by a viewer that
    // crashed answers nobody and is taken over. (Asked first: a socket made for one user only
    // replaces whatever has its name.)
    QLocalSocket probe;
    probe.connectToServer(name_);
    if (probe.waitForConnected(kConnectTimeoutMs))
        return false;
    QLocalServer::removeServer(name_);
    return server_->listen(name_);
}

void RunningViewerServer::Serve() {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (!socket->canReadLine()) {
                if (socket->bytesAvailable() > kMaxMessage)
                    socket->abort();
                return;
            }
            const QString path = QString::fromUtf8(socket->readLine(kMaxMessage)).trimmed();
            disconnect(socket, &QLocalSocket::readyRead, this, nullptr);
            // The question waits for the user: asked after this event, not inside the socket's own.
            QPointer<QLocalSocket> guard(socket);
            QTimer::singleShot(0, this, [this, guard, path] {
                const bool here = !path.isEmpty() && ask_(path);
                if (guard) {
                    guard->write(here ? kOpened : kDeclined);
                    guard->flush();
                    guard->disconnectFromServer();
                }
                if (here)
                    open_(path);
            });
        });
    }
}

HandOver HandToRunningViewer(const QString& name, const QString& path, int answerTimeoutMs) {
    QLocalSocket socket;
    socket.connectToServer(name);
    if (!socket.waitForConnected(kConnectTimeoutMs))
        return HandOver::NoViewer;
    socket.write(path.toUtf8() + '\n');
    if (!socket.waitForBytesWritten(kConnectTimeoutMs))
        return HandOver::NoViewer;
    QByteArray answer;
    while (!answer.contains('\n') && socket.waitForReadyRead(answerTimeoutMs))
        answer += socket.readAll();
    if (answer == kOpened)
        return HandOver::Opened;
    return answer == kDeclined ? HandOver::Declined : HandOver::NoViewer;
}

} // namespace torsanel
