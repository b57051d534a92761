#pragma once

#include <QString>

namespace korvel {

// The network file system that holds `path` ("nfs", "cifs", "fuse.sshfs",
// "remote drive" ...), or empty text when the path is on a local disk (or
// cannot be examined). Several computers reach a file on a network file
// system, and SQLite's WAL journal works only among programs of one computer.
QString networkFileSystemOf(const QString& path);

// Whether a file-system type, named as the mount table names it ("nfs4",
// "cifs", "fuse.sshfs", "ext4", "fuseblk"), is reached over a network.
bool isNetworkFileSystemType(const QString& type);

}  // namespace korvel
