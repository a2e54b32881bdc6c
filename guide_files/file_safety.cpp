#include "guide_files/file_safety.h"

#include "guide/app_info.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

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
        return QCoreApplication::translate("FileSafety", "a folder");
    if (S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode))
        return QCoreApplication::translate("FileSafety", "a device");
    if (S_ISFIFO(status.st_mode))
        return QCoreApplication::translate("FileSafety", "a pipe");
    if (S_ISSOCK(status.st_mode))
        return QCoreApplication::translate("FileSafety", "a socket");
    return QCoreApplication::translate("FileSafety", "not a regular file");
}

QString UserName(uid_t uid)
{
    struct passwd entry = {};
    struct passwd* found = nullptr;
    char buffer[1024];
    if (::getpwuid_r(uid, &entry, buffer, sizeof buffer, &found) == 0 && found)
        return QString::fromLocal8Bit(found->pw_name);
    return QCoreApplication::translate("FileSafety", "number %1").arg(uid);
}

// A descriptor that closes itself.
class Descriptor
{
  public:
    explicit Descriptor(int descriptor = -1) : m_descriptor(descriptor) {}
    ~Descriptor()
    {
        if (m_descriptor >= 0)
            ::close(m_descriptor);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int Get() const { return m_descriptor; }
    // Hands the descriptor on, open.
    int Release() { return std::exchange(m_descriptor, -1); }
    void Reset(int descriptor)
    {
        if (m_descriptor >= 0)
            ::close(m_descriptor);
        m_descriptor = descriptor;
    }
    // Closes it now, for a caller that must know whether closing worked.
    bool Close()
    {
        const int descriptor = m_descriptor;
        m_descriptor = -1;
        return ::close(descriptor) == 0;
    }

  private:
    int m_descriptor;
};

bool WriteAll(int descriptor, const QByteArray& bytes)
{
    const char* next = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(descriptor, next, size_t(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            if (written == 0)
                errno = ENOSPC;
            return false;
        }
        next += written;
        left -= written;
    }
    return true;
}

// A name for the new bytes beside the file they replace, that nothing else has.
QByteArray TemporaryName(const QString& name)
{
    return QFile::encodeName(QStringLiteral(".%1.%2").arg(name).arg(QRandomGenerator::global()->generate(), 8,
                                                                    16, QLatin1Char('0')));
}

// The new file, written beside the old one in folder, synced, and put in its place.
// What fills a new file: false, with errno set, when it could not.
using Filling = std::function<bool(int descriptor)>;

bool ReplaceFile(int folder, const QString& name, const Filling& fill, const WriteOptions& options,
                 int& systemCode)
{
    const QByteArray encodedName = QFile::encodeName(name);
    struct stat old = {};
    const bool existing = ::fstatat(folder, encodedName.constData(), &old, AT_SYMLINK_NOFOLLOW) == 0;
    QByteArray temporary;
    Descriptor file;
    for (int attempt = 0; attempt < 100 && file.Get() < 0; ++attempt) {
        temporary = TemporaryName(name);
        // Private until it has the old file's mode; a new file has the mode the user's umask gives.
        file.Reset(::openat(folder, temporary.constData(),
                            O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, existing ? 0600 : 0666));
        if (file.Get() < 0 && errno != EEXIST)
            break;
    }
    if (file.Get() < 0) {
        systemCode = errno;
        return false;
    }
    // The old file's mode bits (or those asked for) and, when root writes, its owner and group too, or
    // the file would become root's and unreadable for its owner. A new file that root makes belongs to
    // the folder's owner.
    struct stat folderStatus = {};
    const struct stat* like = options.like ? options.like : existing ? &old : nullptr;
    bool written = true;
    if (like)
        written = (::geteuid() != 0 || ::fchown(file.Get(), like->st_uid, like->st_gid) == 0) &&
                  ::fchmod(file.Get(), like->st_mode & 07777) == 0;
    else if (::geteuid() == 0 && ::fstat(folder, &folderStatus) == 0 && folderStatus.st_uid != 0)
        written = ::fchown(file.Get(), folderStatus.st_uid, folderStatus.st_gid) == 0;
    written = written && fill(file.Get()) && ::fdatasync(file.Get()) == 0;
    written = file.Close() && written;
    if (written && options.stillTheSame && !options.stillTheSame()) {
        errno = EAGAIN;
        written = false;
    }
    if (written && ::renameat(folder, temporary.constData(), folder, encodedName.constData()) == 0)
        return true;
    systemCode = errno;
    ::unlinkat(folder, temporary.constData(), 0);
    return false;
}

// channels.txt, progs.txt and their copies: the files whose loss would lose the user's lists.
bool IsDataFileName(const QString& name)
{
    static const QRegularExpression pattern(
        QStringLiteral(R"(^(channels|progs|imported|printed)\.txt(\.\d+)?(\.bak)?$)"));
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

} // namespace

int OpenRegularFile(const QString& path, struct stat& status, QString& reason, int& systemCode)
{
    // Read or copied through another user's link, a file its owner may not read would end up where
    // that user can: in the tables, the guide or a .bak. The end of the links is opened without
    // following one more, so that a link put there after the check is not followed either.
    systemCode = 0;
    const QString target = WritablePath(path, &reason);
    if (target.isEmpty())
        return -1;
    Descriptor file(
        ::open(QFile::encodeName(target).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW));
    if (file.Get() < 0 || ::fstat(file.Get(), &status) != 0) {
        systemCode = errno;
        reason = qt_error_string(systemCode);
        return -1;
    }
    systemCode = 0;
    if (const QString kind = KindOf(status); !kind.isEmpty()) {
        reason = QCoreApplication::translate("FileSafety", "it is %1, not a file").arg(kind);
        return -1;
    }
    return file.Release();
}

bool ReadRegularFile(const QString& path, QByteArray& bytes, struct stat& status, QString& reason,
                     int& systemCode)
{
    const Descriptor file(OpenRegularFile(path, status, reason, systemCode));
    if (file.Get() < 0)
        return false;
    bytes.clear();
    bytes.reserve(qsizetype(std::min<qint64>(status.st_size, MaxDataFileSize)));
    char piece[65536];
    for (;;) {
        const ssize_t got = ::read(file.Get(), piece, sizeof piece);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            systemCode = errno;
            reason = qt_error_string(systemCode);
            return false;
        }
        if (bytes.size() + got > MaxDataFileSize) {
            reason = QCoreApplication::translate("FileSafety", "it is larger than a data file can be (%1 MB)")
                         .arg(MaxDataFileSize / (1024 * 1024));
            return false;
        }
        if (got == 0)
            return true;
        bytes.append(piece, got);
    }
}

namespace {
bool WriteFileWith(const QString& path, const Filling& fill, QString& reason, int& systemCode,
                   const WriteOptions& options);

// A copy with the original's mode bits as they are (and its owner and group, when root makes it), so
// that a private file never has a readable copy; written and synced as a save is.
bool CopyFile(const QString& from, const QString& to, QString& reason)
{
    struct stat status = {};
    int systemCode = 0;
    const Descriptor source(OpenRegularFile(from, status, reason, systemCode));
    if (source.Get() < 0)
        return false;
    // A piece at a time, so that a file of any size costs little memory.
    bool readFailed = false;
    const Filling copy = [&](int descriptor) {
        QByteArray piece(PieceSize, Qt::Uninitialized);
        for (;;) {
            const ssize_t got = ::read(source.Get(), piece.data(), size_t(piece.size()));
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0) {
                readFailed = got < 0;
                return got == 0;
            }
            if (!WriteAll(descriptor, QByteArray::fromRawData(piece.constData(), got)))
                return false;
        }
    };
    WriteOptions options;
    options.like = &status;
    if (WriteFileWith(to, copy, reason, systemCode, options))
        return true;
    if (readFailed)
        reason = QCoreApplication::translate("FileSafety", "it could not be read: %1").arg(reason);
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
        return QCoreApplication::translate("FileSafety", "it is %1, not a file").arg(kind);
    if (status.st_size > MaxDataFileSize)
        return QCoreApplication::translate("FileSafety", "it is %1 MB, more than a data file can be (%2 MB)")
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
        reason = QCoreApplication::translate("FileSafety", "it is %1, not a file").arg(kind);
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
    reason = QCoreApplication::translate("FileSafety", "every name for a copy up to this one is taken");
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

bool SyncDescriptor(int folder)
{
    // A file system that cannot sync a folder at all says EINVAL: there is nothing more to do there.
    return ::fsync(folder) == 0 || errno == EINVAL;
}

bool SyncFolder(const QString& path)
{
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    const int descriptor = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    const bool synced = SyncDescriptor(descriptor);
    const int systemCode = errno;
    ::close(descriptor);
    errno = systemCode;
    return synced;
}

QString WritablePath(const QString& path, QString* why)
{
    QString current = QFileInfo(path).absoluteFilePath();
    const uid_t user = ::geteuid();
    for (int depth = 0; depth < 40; ++depth) {
        struct stat status = {};
        // Nothing there yet, or something that the write itself will find fault with.
        if (::lstat(QFile::encodeName(current).constData(), &status) != 0 || !S_ISLNK(status.st_mode))
            return current;
        const QString target = QFile::symLinkTarget(current);
        if (status.st_uid != user) {
            if (why)
                *why = QCoreApplication::translate(
                           "FileSafety",
                           "\"%1\" is a link that belongs to another user (%2) and leads to \"%3\": %4 "
                           "reads, copies and writes through no link but one of its user's own")
                           .arg(QDir::toNativeSeparators(current), UserName(status.st_uid),
                                QDir::toNativeSeparators(target), AppTitle);
            return {};
        }
        current = target;
    }
    if (why)
        *why = QCoreApplication::translate("FileSafety", "\"%1\" leads through too many links")
                   .arg(QDir::toNativeSeparators(path));
    return {};
}

namespace {
bool WriteFileWith(const QString& path, const Filling& fill, QString& reason, int& systemCode,
                   const WriteOptions& options)
{
    systemCode = 0;
    const QString target = WritablePath(path, &reason);
    if (target.isEmpty())
        return false;
    // A folder, a pipe or a device in the file's place is no file to replace.
    if (const QString kind = NonRegularKind(target); !kind.isEmpty()) {
        reason = QCoreApplication::translate("FileSafety", "it is %1, not a file").arg(kind);
        return false;
    }
    const QFileInfo info(target);
    const Descriptor folder(
        ::open(QFile::encodeName(info.absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.Get() < 0 || !ReplaceFile(folder.Get(), info.fileName(), fill, options, systemCode)) {
        if (folder.Get() < 0)
            systemCode = errno;
        reason = qt_error_string(systemCode);
        return false;
    }
    if (!SyncDescriptor(folder.Get())) {
        systemCode = errno;
        reason = QCoreApplication::translate(
                     "FileSafety", "the new file is in place, but its folder could not be synced to disk: %1")
                     .arg(qt_error_string(systemCode));
        return false;
    }
    return true;
}
} // namespace

bool WriteFileWhole(const QString& path, const QByteArray& bytes, QString& reason, int& systemCode,
                    const WriteOptions& options)
{
    return WriteFileWith(
        path, [&bytes](int descriptor) { return WriteAll(descriptor, bytes); }, reason, systemCode, options);
}

void RemoveLeftoverWrites(const QString& path)
{
    const QFileInfo info(path);
    static const QRegularExpression leftover(QStringLiteral(R"(^\.(.+)\.[0-9a-f]{8}$)"));
    const QStringList names = QDir(info.absolutePath()).entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names) {
        const QRegularExpressionMatch match = leftover.match(name);
        if (match.hasMatch() && match.captured(1) == info.fileName())
            ::unlink(QFile::encodeName(info.dir().filePath(name)).constData());
    }
}
