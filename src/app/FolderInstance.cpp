/*
 * Makes one process per user and folder the holder of a local socket name. `claim` first tries to
 * reach a holder through `handOver`, and listens on the name itself only when that fails. In the
 * holder, `answer` takes each later connection, checks its user, reads one line and passes it to
 * `comeForward_`. Both ends must agree on the abstract namespace option and on the newline that
 * ends a message.
 */
#include "FolderInstance.h"

#include <sys/socket.h>
#include <unistd.h>
#include <QCryptographicHash>
#include <QLocalSocket>
#include <system_error>
#include <utility>

namespace orvanta::app {

namespace {

namespace fs = std::filesystem;

constexpr int waitMilliseconds = 2000;
// A token is a short printable text; a longer message is not one of ours.
constexpr qsizetype longestMessage = 4096;

bool peerIsThisUser(const QLocalSocket& socket) {
    ucred peer{};
    socklen_t size = sizeof peer;
    // When the credentials can't be read, the peer counts as another user's.
    return getsockopt(static_cast<int>(socket.socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &peer,
                      &size) == 0 &&
           peer.uid == getuid();
}

}  // namespace

QString folderInstanceName(uid_t user, const fs::path& folder) {
    std::error_code error;
    // Links and ".." are resolved, so that two paths to one folder give one name; a folder that
    // can't be resolved falls back to its path tidied as text.
    fs::path canonical = fs::canonical(folder, error);
    if (error) {
        canonical = fs::absolute(folder, error).lexically_normal();
    }
    const QByteArray path = QByteArray::fromStdString(canonical.string());
    const QByteArray digest = QCryptographicHash::hash(path, QCryptographicHash::Sha256).toHex();
    // Half of the 64 hex digits keeps the name short, as socket names are limited: for user 1000
    // it has 45 characters.
    return QStringLiteral("orvanta-%1-%2").arg(user).arg(QString::fromLatin1(digest.left(32)));
}

FolderInstance::FolderInstance(QString name, ComeForward comeForward)
    : name_(std::move(name)), comeForward_(std::move(comeForward)) {
    server_.setSocketOptions(QLocalServer::AbstractNamespaceOption);
    QObject::connect(&server_, &QLocalServer::newConnection, [this] { answer(); });
}

bool FolderInstance::claim(const QByteArray& activationToken) {
    // Two starts at once may both find no one and both try to take the name: the one that
    // loses hands over to the one that won.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (handOver(activationToken)) {
            return false;
        }
        // Only a name in use is worth the second attempt; after any other failure the program runs
        // alone.
        if (server_.listen(name_) || server_.serverError() != QAbstractSocket::AddressInUseError) {
            return true;
        }
    }
    return true;
}

bool FolderInstance::handOver(const QByteArray& activationToken) const {
    QLocalSocket socket;
    socket.setSocketOptions(QLocalSocket::AbstractNamespaceOption);
    socket.connectToServer(name_);
    if (!socket.waitForConnected(waitMilliseconds) || !peerIsThisUser(socket)) {
        return false;
    }
    // The newline goes out even with an empty token, since the holder acts only on a whole line.
    socket.write(activationToken.left(longestMessage) + '\n');
    socket.waitForBytesWritten(waitMilliseconds);
    socket.disconnectFromServer();
    return true;
}

void FolderInstance::answer() {
    // One signal may stand for several waiting connections, so the queue is emptied.
    while (QLocalSocket* socket = server_.nextPendingConnection()) {
        QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (!peerIsThisUser(*socket)) {
            socket->abort();
            continue;
        }
        QObject::connect(socket, &QLocalSocket::readyRead, socket, [this, socket] {
            // A line may arrive in pieces: wait for the rest, unless more than 4097 bytes, the
            // longest token and its newline, came without one.
            if (!socket->canReadLine()) {
                if (socket->bytesAvailable() > longestMessage + 1) {
                    socket->abort();
                }
                return;
            }
            const QByteArray token = socket->readLine(longestMessage + 2).trimmed();
            socket->disconnectFromServer();
            comeForward_(token);
        });
    }
}

}  // namespace orvanta::app
