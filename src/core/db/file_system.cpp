#include "core/db/file_system.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

#if defined(Q_OS_WIN)
#include <windows.h>
#elif defined(Q_OS_LINUX)
#include <sys/vfs.h>
#else
#include <sys/mount.h>
#include <sys/param.h>
#endif

using namespace Qt::StringLiterals;

namespace korvel {
namespace {

#if defined(Q_OS_LINUX)
// Kernel file systems reached over a network, by the magic number statfs()
// gives (linux/magic.h and the file systems' own headers).
QString networkMagicName(unsigned long magic)
{
    switch (magic) {
    case 0x6969: return u"nfs"_s;
    case 0x517B: return u"smbfs"_s;
    case 0xFF534D42: return u"cifs"_s;
    case 0xFE534D42: return u"smb2"_s;
    case 0x564C: return u"ncpfs"_s;
    case 0x5346414F:
    case 0x6B414653: return u"afs"_s;
    case 0x73757245: return u"coda"_s;
    case 0x01021997: return u"9p"_s;
    case 0x00C36400: return u"ceph"_s;
    case 0x01161970: return u"gfs2"_s;
    case 0x7461636F: return u"ocfs2"_s;
    case 0x0BD00BD0: return u"lustre"_s;
    default: return {};
    }
}

constexpr unsigned long kFuseMagic = 0x65735546;
#endif

// The nearest existing folder or file of a path, so that a file about to be
// created is judged by the folder that will hold it.
QString existingPath(const QString& path)
{
    QFileInfo info(path);
    while (!info.exists()) {
        const QString parent = info.absolutePath();
        if (parent == info.absoluteFilePath())
            return {};
        info = QFileInfo(parent);
    }
    return info.absoluteFilePath();
}

}  // namespace

bool isNetworkFileSystemType(const QString& type)
{
    static const QStringList kernel {u"nfs"_s, u"nfs4"_s, u"cifs"_s, u"smb3"_s, u"smbfs"_s, u"smb2"_s, u"ncpfs"_s,
        u"afs"_s, u"coda"_s, u"9p"_s, u"ceph"_s, u"glusterfs"_s, u"gfs2"_s, u"ocfs2"_s, u"lustre"_s, u"davfs"_s,
        u"webdav"_s, u"afpfs"_s};
    // FUSE file systems that reach another computer; fuseblk (ntfs-3g, exfat)
    // and the like are local disks.
    static const QStringList fuse {u"sshfs"_s, u"rclone"_s, u"s3fs"_s, u"gcsfuse"_s, u"glusterfs"_s, u"ceph-fuse"_s,
        u"smbnetfs"_s, u"curlftpfs"_s, u"gvfsd-fuse"_s, u"davfs2"_s, u"blobfuse"_s, u"juicefs"_s};
    const QString name = type.toLower();
    if (name.startsWith(u"fuse."_s))
        return fuse.contains(name.mid(5));
    return kernel.contains(name);
}

QString networkFileSystemOf(const QString& path)
{
    const QString existing = existingPath(path);
    if (existing.isEmpty())
        return {};
#if defined(Q_OS_WIN)
    const QString native = QDir::toNativeSeparators(existing);
    if (native.startsWith(u"\\\\"_s))
        return u"network share"_s;
    const QString root = native.left(3);  // "X:\"
    if (GetDriveTypeW(reinterpret_cast<LPCWSTR>(root.utf16())) == DRIVE_REMOTE)
        return u"remote drive"_s;
    return {};
#elif defined(Q_OS_LINUX)
    struct statfs info { };
    if (statfs(QFile::encodeName(existing).constData(), &info) != 0)
        return {};
    if (const QString name = networkMagicName(static_cast<unsigned long>(info.f_type)); !name.isEmpty())
        return name;
    if (static_cast<unsigned long>(info.f_type) == kFuseMagic) {
        // Which FUSE file system it is, the mount table says ("fuse.sshfs").
        const QString type = QString::fromLatin1(QStorageInfo(existing).fileSystemType());
        return isNetworkFileSystemType(type) ? type : QString();
    }
    return {};
#else
    struct statfs info { };
    if (statfs(QFile::encodeName(existing).constData(), &info) != 0)
        return {};
    const QString type = QString::fromLatin1(info.f_fstypename);
    return isNetworkFileSystemType(type) ? type : QString();
#endif
}

}  // namespace korvel
