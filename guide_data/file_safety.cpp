#include "guide_data/file_safety.h"

#include "guide_data/app_info.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Copies and comparisons go a piece at a time, so that a file of any size costs little memory.
constexpr qint64 PieceSize = 1024 * 1024;

// The backup names stop somewhere, so that a folder full of copies cannot keep the search going.
constexpr int MaxBackupGeneration = 9999;

bool StatOf(const QString& path, struct stat& status)
{
    return ::stat(QFile::encodeName(path).constData(), &status) == 0;
}

QString KindOf(const struct stat& status)
{
    if (S_ISREG(status.st_mode))
        return {};
    if (S_ISDIR(status.st_mode))
        return QStringLiteral("a folder");
    if (S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode))
        return QStringLiteral("a device");
    if (S_ISFIFO(status.st_mode))
        return QStringLiteral("a pipe");
    if (S_ISSOCK(status.st_mode))
        return QStringLiteral("a socket");
    return QStringLiteral("not a regular file");
}

// channels.txt, progs.txt and their copies: the files whose loss would lose the user's lists.
bool IsDataFileName(const QString& name)
{
    static const QRegularExpression pattern(QStringLiteral(R"(^(channels|progs)\.txt(\.\d+)?(\.bak)?$)"));
    const QRegularExpressionMatch match = pattern.match(name);
    // "progs.txt.1" alone is no name the program gives.
    return match.hasMatch() && (match.capturedLength(2) == 0 || match.capturedLength(3) > 0);
}

bool SameBytes(const QString& pathA, const QString& pathB)
{
    QFile a(pathA);
    QFile b(pathB);
    if (!a.open(QIODevice::ReadOnly) || !b.open(QIODevice::ReadOnly) || a.size() != b.size())
        return false;
    while (!a.atEnd()) {
        const QByteArray pieceA = a.read(PieceSize);
        if (pieceA.isEmpty() || pieceA != b.read(PieceSize))
            return false;
    }
    return b.atEnd() && a.error() == QFileDevice::NoError && b.error() == QFileDevice::NoError;
}

bool CopyFile(const QString& from, const QString& to, QString& reason)
{
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly)) {
        reason = source.errorString();
        return false;
    }
    // The mode bits as they are: Qt's permissions add what the current user may do (root may write
    // to a read-only file), and would give a read-only original a writable copy. The owner and group
    // too, when root makes the copy, so that the file's owner can read it.
    struct stat status = {};
    if (::fstat(source.handle(), &status) != 0) {
        reason = qt_error_string(errno);
        return false;
    }
    QSaveFile copy(to);
    errno = 0;
    // Unbuffered, so that a short write shows at once; and with the original's mode before anything
    // is written, so that a private file never has a readable copy.
    bool written = copy.open(QIODevice::WriteOnly | QIODevice::Unbuffered) &&
                   (::geteuid() != 0 || ::fchown(copy.handle(), status.st_uid, status.st_gid) == 0) &&
                   ::fchmod(copy.handle(), status.st_mode & 07777) == 0;
    while (written && !source.atEnd()) {
        const QByteArray piece = source.read(PieceSize);
        written = !piece.isEmpty() && copy.write(piece) == piece.size();
    }
    written = written && source.error() == QFileDevice::NoError && copy.commit();
    if (written && SyncFolder(to))
        return true;
    reason = source.error() != QFileDevice::NoError ? source.errorString()
             : errno != 0                           ? qt_error_string(errno)
                                                    : copy.errorString();
    copy.cancelWriting();
    return false;
}
} // namespace

QString NonRegularKind(const QString& path)
{
    struct stat status = {};
    if (!StatOf(path, status))
        return {};
    return KindOf(status);
}

QString WhyNotReadable(const QString& path)
{
    struct stat status = {};
    if (!StatOf(path, status))
        return {};
    if (const QString kind = KindOf(status); !kind.isEmpty())
        return QStringLiteral("it is %1, not a file").arg(kind);
    if (status.st_size > MaxDataFileSize)
        return QStringLiteral("it is %1 MB, more than a data file can be (%2 MB)")
            .arg((status.st_size + 1024 * 1024 - 1) / (1024 * 1024))
            .arg(MaxDataFileSize / (1024 * 1024));
    return {};
}

QString BackupPath(const QString& path, int generation)
{
    if (generation == 0)
        return path + QStringLiteral(".bak");
    return QStringLiteral("%1.%2.bak").arg(path).arg(generation);
}

bool KeepBackup(const QString& path, QString& backup, QString& reason)
{
    backup = BackupPath(path, 0);
    if (const QString kind = NonRegularKind(path); !kind.isEmpty()) {
        reason = QStringLiteral("it is %1, not a file").arg(kind);
        return false;
    }
    for (int generation = 0; generation <= MaxBackupGeneration; ++generation) {
        backup = BackupPath(path, generation);
        const QFileInfo existing(backup);
        // A copy is never written or found through a link: a link to the file itself would hold
        // the rewrite, not the copy. Such a name is passed over like any other taken one.
        if (existing.isSymLink())
            continue;
        if (!existing.exists())
            return CopyFile(path, backup, reason);
        // A copy of the same bytes is as good as a new one; anything else there is kept.
        if (NonRegularKind(backup).isEmpty() && SameBytes(path, backup))
            return true;
    }
    reason = QStringLiteral("every name for a copy up to this one is taken");
    return false;
}

bool IsDataFileOrBackup(const QString& path)
{
    const QString appFolder = QFileInfo(AppFolder()).canonicalFilePath();
    if (appFolder.isEmpty())
        return false;
    const QFileInfo target(path);
    // By name, in the application folder reached by any way.
    if (IsDataFileName(target.fileName()) &&
        QFileInfo(target.absolutePath()).canonicalFilePath() == appFolder)
        return true;
    // Through a symbolic or a hard link.
    struct stat targetStatus = {};
    if (!StatOf(path, targetStatus))
        return false;
    const QStringList names = QDir(appFolder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names) {
        struct stat status = {};
        if (IsDataFileName(name) && StatOf(QDir(appFolder).filePath(name), status) &&
            status.st_dev == targetStatus.st_dev && status.st_ino == targetStatus.st_ino)
            return true;
    }
    return false;
}

bool SyncFolder(const QString& path)
{
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    const int descriptor = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    // A file system that cannot sync a folder at all says EINVAL: there is nothing more to do there.
    const bool synced = ::fsync(descriptor) == 0 || errno == EINVAL;
    const int systemCode = errno;
    ::close(descriptor);
    errno = systemCode;
    return synced;
}
