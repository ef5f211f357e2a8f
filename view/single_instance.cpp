#include "view/single_instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QStandardPaths>

namespace velondo::view {

namespace {

constexpr int kAnswerMs = 5000;
constexpr char kRaise[] = "raise\n";
constexpr char kRaised[] = "ok\n";

// A folder of this user's session for the lock and the socket: the runtime folder, else
// the temporary one.
QString SessionFolder() {
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return dir.isEmpty() ? QDir::tempPath() : dir;
}

// The same name for every path of one folder (links, "..", a trailing slash).
QString Key(const std::string& dataRoot) {
    const QFileInfo info(QString::fromStdString(dataRoot.empty() ? "." : dataRoot));
    QString folder = info.canonicalFilePath();
    if (folder.isEmpty()) folder = QDir::cleanPath(info.absoluteFilePath());
    const QByteArray hash =
        QCryptographicHash::hash(folder.toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
    return SessionFolder() + "/velondo-" + QString::fromLatin1(hash);
}

}  // namespace

SingleInstance::SingleInstance(const std::string& dataRoot) : key_(Key(dataRoot)) {
    // Held for the whole run and let go by the system however the process ends, even killed
    // while taking it: no lock is ever left behind. Without a place for the lock the start
    // goes on alone, as before there was one.
    lock_ =
        ::open(QFile::encodeName(key_ + ".lock").constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    first_ = lock_ < 0 || ::flock(lock_, LOCK_EX | LOCK_NB) == 0;
    if (!first_) return;
    // The socket of a first Velondo that was killed is in the way of a new one.
    QLocalServer::removeServer(key_ + ".socket");
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    if (server_.listen(key_ + ".socket"))
        connect(&server_, &QLocalServer::newConnection, this, &SingleInstance::answer);
}

SingleInstance::~SingleInstance() {
    server_.close();
    if (lock_ >= 0) ::close(lock_);
}

void SingleInstance::answer() {
    while (QLocalSocket* socket = server_.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (!socket->readAll().startsWith("raise")) return;
            if (onRaise) onRaise();
            socket->write(kRaised);
            socket->flush();
            socket->disconnectFromServer();
        });
    }
}

bool SingleInstance::raiseFirst() {
    QLocalSocket socket;
    // The first may still be starting: it listens right after taking the lock.
    for (int attempt = 0; attempt < 10; ++attempt) {
        socket.connectToServer(key_ + ".socket");
        if (socket.waitForConnected(500)) break;
    }
    if (socket.state() != QLocalSocket::ConnectedState) return false;
    socket.write(kRaise);
    if (!socket.waitForBytesWritten(kAnswerMs)) return false;
    QByteArray reply;
    while (!reply.contains('\n') && socket.waitForReadyRead(kAnswerMs)) reply += socket.readAll();
    return reply.startsWith(kRaised);
}

}  // namespace velondo::view
