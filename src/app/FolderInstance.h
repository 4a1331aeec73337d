// One running program per user and folder. A second start for the folder that a running
// program already shows hands that one the launcher's activation token, so that it can
// bring its window forward, and ends: it would only find the directory file in use.
//
// They meet at a local socket in the abstract namespace, named by the user and the folder:
// no file is written, and the name is gone with the process that held it, however that
// process ended. Any local user may connect to or take such a name, so each side accepts
// only a peer of its own user; a name that another user took stops nothing.
#pragma once

#include <sys/types.h>
#include <QByteArray>
#include <QLocalServer>
#include <QString>
#include <filesystem>
#include <functional>

namespace orvanta::app {

// The socket name for `user` and `folder`, the same for every path of one folder.
QString folderInstanceName(uid_t user, const std::filesystem::path& folder);

class FolderInstance {
  public:
    using ComeForward = std::function<void(const QByteArray& activationToken)>;

    // Once it holds the name, `comeForward` runs for every later start that finds it.
    FolderInstance(QString name, ComeForward comeForward);

    // Takes the name and returns true, or, when a program of this user holds it already,
    // hands that one `activationToken` and returns false. When the name can be neither
    // taken nor reached, the program runs alone as it would without it: true.
    bool claim(const QByteArray& activationToken);

  private:
    bool handOver(const QByteArray& activationToken) const;
    void answer();

    QString name_;
    ComeForward comeForward_;
    QLocalServer server_;
};

}  // namespace orvanta::app
