// The machine the figures were measured on.
#include "bench.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <QSysInfo>
#include <QThread>

using namespace Qt::StringLiterals;

namespace korvel::bench {
namespace {

// The first "model name" entry of /proc/cpuinfo, taken after its colon. It gives unknown when the
// file cannot be opened or has no such entry.
QString cpuModel()
{
    QFile cpuinfo(u"/proc/cpuinfo"_s);
    if (!cpuinfo.open(QIODevice::ReadOnly))
        return u"unknown"_s;
    for (const QByteArray& line : cpuinfo.readAll().split('\n')) {
        if (line.startsWith("model name"))
            return QString::fromUtf8(line.mid(line.indexOf(':') + 1).trimmed());
    }
    return u"unknown"_s;
}

// Reads the first line of /proc/meminfo (MemTotal) as name, value and unit. The value in kB
// divided twice by 1024 gives GiB, e.g. 16318412 kB shows as 15.6 GiB.
QString memory()
{
    QFile meminfo(u"/proc/meminfo"_s);
    if (!meminfo.open(QIODevice::ReadOnly))
        return u"unknown"_s;
    const QList<QByteArray> fields = meminfo.readLine().simplified().split(' ');
    return QString::number(fields.value(1).toLongLong() / 1024.0 / 1024.0, 'f', 1) + u" GiB"_s;
}

// The device, whether it spins, and the file system of the data folder.
QString disk(const QString& dataFolder)
{
    const QStorageInfo storage(dataFolder);
    const QString device = QString::fromLocal8Bit(storage.device());
    QString kind = u"unknown kind"_s;
    const QString block = QFileInfo(device).fileName();
    // The device name is shortened one character at a time until a block device with a rotational
    // flag is found, e.g. sda1, then sda.
    for (QString name = block; !name.isEmpty(); name.chop(1)) {
        QFile rotational(u"/sys/block/"_s + name + u"/queue/rotational"_s);
        if (rotational.open(QIODevice::ReadOnly)) {
            // A 1 means rotating, and any other content counts as solid-state or virtual. When no
            // shortened name matches, the kind stays unknown.
            kind = rotational.readAll().trimmed() == "1" ? u"rotating disk"_s : u"solid-state or virtual disk"_s;
            break;
        }
    }
    return device + u" ("_s + kind + u"), "_s + QString::fromLatin1(storage.fileSystemType());
}

}  // namespace

// One line each for CPU, memory, disk, system and date, in the order the results list shows them.
// The date is local time with its time zone.
QStringList machineDescription(const QString& dataFolder)
{
    return {
        u"CPU: "_s + cpuModel() + u", "_s + QString::number(QThread::idealThreadCount()) + u" cores"_s,
        u"Memory: "_s + memory(),
        u"Disk: "_s + disk(dataFolder),
        u"System: "_s + QSysInfo::prettyProductName() + u", kernel "_s + QSysInfo::kernelVersion(),
        u"Date: "_s + QDateTime::currentDateTime().toString(u"yyyy-MM-dd HH:mm t"_s),
    };
}

}  // namespace korvel::bench
