#include "guide_data/save_transaction.h"

#include "guide_data/app_info.h"
#include "guide_data/data_file.h"
#include "guide_data/file_safety.h"
#include "guide_data/folder_lock.h"
#include "guide_data/guide_error.h"
#include "guide_data/text_encoding.h"
#include "guide_data/user_services.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
QString NativePath(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

QString UserName(uid_t uid)
{
    struct passwd entry = {};
    struct passwd* found = nullptr;
    char buffer[1024];
    if (::getpwuid_r(uid, &entry, buffer, sizeof buffer, &found) == 0 && found)
        return QString::fromLocal8Bit(found->pw_name);
    return QStringLiteral("number %1").arg(uid);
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
bool ReplaceFile(int folder, const QString& name, const QByteArray& bytes, int& systemCode)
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
    // The old file's mode bits and, when root rewrites it, its owner and group, or it would become
    // root's and unreadable for its owner. A new file that root makes belongs to the folder's owner.
    struct stat folderStatus = {};
    bool written = true;
    if (existing)
        written = (::geteuid() != 0 || ::fchown(file.Get(), old.st_uid, old.st_gid) == 0) &&
                  ::fchmod(file.Get(), old.st_mode & 07777) == 0;
    else if (::geteuid() == 0 && ::fstat(folder, &folderStatus) == 0 && folderStatus.st_uid != 0)
        written = ::fchown(file.Get(), folderStatus.st_uid, folderStatus.st_gid) == 0;
    written = written && WriteAll(file.Get(), bytes) && ::fdatasync(file.Get()) == 0;
    written = file.Close() && written;
    if (written && ::renameat(folder, temporary.constData(), folder, encodedName.constData()) == 0)
        return true;
    systemCode = errno;
    ::unlinkat(folder, temporary.constData(), 0);
    return false;
}

// The hash of what the file holds now; empty when there is none. Nothing when it cannot be read, and
// then nobody can tell whether it changed.
std::optional<QByteArray> HashOnDisk(const QString& path)
{
    // Not blocking, so that a pipe put in the file's place cannot stop the save.
    const Descriptor file(
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (file.Get() < 0)
        return errno == ENOENT ? std::optional<QByteArray>(QByteArray()) : std::nullopt;
    struct stat status = {};
    if (::fstat(file.Get(), &status) != 0 || !S_ISREG(status.st_mode) || status.st_size > MaxDataFileSize)
        return std::nullopt;
    QByteArray bytes;
    bytes.reserve(qsizetype(status.st_size));
    char piece[65536];
    for (;;) {
        const ssize_t got = ::read(file.Get(), piece, sizeof piece);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0 || bytes.size() + got > MaxDataFileSize)
            return std::nullopt;
        if (got == 0)
            return ContentHash(bytes);
        bytes.append(piece, got);
    }
}

// Why the version on disk is to be copied before the rewrite, if it is.
SaveResult::Copy CopyNeeded(const DataFileSave& save, const std::optional<QByteArray>& onDisk)
{
    const DataFileState& file = *save.file;
    if (file.diskKnown && onDisk && !onDisk->isEmpty() && *onDisk != file.diskHash)
        return SaveResult::Copy::ChangedElsewhere;
    // What cannot be read cannot be compared either: it may be another program's.
    if (file.diskKnown && !onDisk)
        return SaveResult::Copy::Unverifiable;
    if (*save.loadIncomplete)
        return SaveResult::Copy::ReadIncompletely;
    if (save.file->skippedLine > 0)
        return SaveResult::Copy::LinesPassedOver;
    return SaveResult::Copy::None;
}

SaveResult Failed(DataFileState& file, const QString& reason)
{
    file.behind = true;
    file.behindReason = reason;
    SaveResult result;
    result.reason = reason;
    return result;
}

// whatHappened completes "The file ... ", whatIsLost begins the clause of what the rewrite will not hold.
struct CopyWording
{
    QString whatHappened;
    QString whatIsLost;
    QString whatIsKept;
};

CopyWording WordingFor(const SaveResult& result)
{
    switch (result.copy) {
    case SaveResult::Copy::ChangedElsewhere:
        return {QStringLiteral("has been changed by another program since %1 read or saved it").arg(AppTitle),
                QStringLiteral("those changes are"), QStringLiteral("The file as it was found")};
    case SaveResult::Copy::Unverifiable:
        return {
            QStringLiteral("could not be read to check whether another program has changed it since %1 read "
                           "or saved it")
                .arg(AppTitle),
            QStringLiteral("any such changes are"), QStringLiteral("The file as it was found")};
    case SaveResult::Copy::ReadIncompletely:
        return {QStringLiteral("could not be read completely when %1 started").arg(AppTitle),
                QStringLiteral("what came after the line that could not be read is"),
                QStringLiteral("The original file")};
    case SaveResult::Copy::LinesPassedOver:
    case SaveResult::Copy::None:
        break;
    }
    return {QStringLiteral("has lines that %1 did not read when it started (the first is line %2)")
                .arg(AppTitle)
                .arg(result.skippedLine),
            QStringLiteral("they are"), QStringLiteral("The original file")};
}
} // namespace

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
                *why = QStringLiteral(
                           "\"%1\" is a link that belongs to another user (%2) and leads to \"%3\": %4 "
                           "writes through no link but one of its user's own")
                           .arg(NativePath(current), UserName(status.st_uid), NativePath(target), AppTitle);
            return {};
        }
        current = target;
    }
    if (why)
        *why = QStringLiteral("\"%1\" leads through too many links").arg(NativePath(path));
    return {};
}

bool WriteFileWhole(const QString& path, const QByteArray& bytes, QString& reason, int& systemCode)
{
    systemCode = 0;
    const QString target = WritablePath(path, &reason);
    if (target.isEmpty())
        return false;
    // A folder, a pipe or a device in the file's place is no file to replace.
    if (const QString kind = NonRegularKind(target); !kind.isEmpty()) {
        reason = QStringLiteral("it is %1, not a file").arg(kind);
        return false;
    }
    const QFileInfo info(target);
    const Descriptor folder(
        ::open(QFile::encodeName(info.absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.Get() < 0 || !ReplaceFile(folder.Get(), info.fileName(), bytes, systemCode)) {
        if (folder.Get() < 0)
            systemCode = errno;
        reason = qt_error_string(systemCode);
        return false;
    }
    // Without this, a power cut soon after the save can bring the old file back. A file system that
    // cannot sync a folder at all says EINVAL: there is nothing more to do there.
    if (::fsync(folder.Get()) != 0 && errno != EINVAL) {
        systemCode = errno;
        reason = QStringLiteral("the new file is in place, but its folder could not be synced to disk: %1")
                     .arg(qt_error_string(systemCode));
        return false;
    }
    return true;
}

SaveResult SaveUnderLock(const DataFileSave& save)
{
    DataFileState& file = *save.file;
    QString why;
    const QString target = WritablePath(save.path, &why);
    if (target.isEmpty())
        return Failed(file, why);
    SaveResult result;
    result.copy = QFileInfo::exists(target) ? CopyNeeded(save, HashOnDisk(target)) : SaveResult::Copy::None;
    result.skippedLine = file.skippedLine;
    if (result.copy != SaveResult::Copy::None) {
        if (!KeepBackup(save.path, result.backup, result.copyFailure)) {
            result.reason = QStringLiteral("a copy of the file could not be kept");
            file.behind = true;
            file.behindReason = result.reason;
            return result;
        }
    }
    // The copy holds what the tables lack.
    *save.loadIncomplete = false;
    file.skippedLine = 0;
    TextEncoding encoding = file.encoding;
    const QByteArray bytes = EncodeForRewrite(save.content, encoding);
    int systemCode = 0;
    const QByteArray written = ContentHash(bytes);
    if (!WriteFileWhole(target, bytes, result.reason, systemCode)) {
        file.behind = true;
        file.behindReason = result.reason;
        // A write that failed after the new file took the old one's place (its folder could not be
        // synced) left this run's own bytes on disk, which the next save must not take for another's.
        if (HashOnDisk(target) == written) {
            file.encoding = encoding;
            file.diskHash = written;
            result.newFileInPlace = true;
        }
        return result;
    }
    file.encoding = encoding;
    file.diskKnown = true;
    file.diskHash = written;
    file.behind = false;
    file.behindReason.clear();
    result.saved = true;
    return result;
}

void TellSaveResult(const DataFileSave& save, const SaveResult& result)
{
    const QString path = NativePath(save.path);
    if (result.copy != SaveResult::Copy::None) {
        const CopyWording wording = WordingFor(result);
        if (!result.copyFailure.isEmpty()) {
            ShowMessage(
                QStringLiteral(
                    "The file \"%1\" %2, and a copy of it could not be kept as \"%3\":\r\n%4\r\n\r\n"
                    "The file has not been rewritten, so nothing in it is lost. Your change "
                    "is kept while %5 runs.")
                    .arg(path, wording.whatHappened, NativePath(result.backup), result.copyFailure, AppTitle),
                MessageIcon::Warning);
            return;
        }
        ShowMessage(
            QStringLiteral("The file \"%1\" %2, so %3 not in %4's lists and will not be in the rewritten "
                           "file.\r\n\r\n%5 has been kept as \"%6\".")
                .arg(path, wording.whatHappened, wording.whatIsLost, AppTitle, wording.whatIsKept,
                     NativePath(result.backup)),
            MessageIcon::Warning);
    }
    if (result.saved || save.notice != SaveNotice::Tell)
        return;
    const QString outcome =
        result.newFileInPlace
            ? QStringLiteral("The file holds your change, but a power cut could still undo it")
            : QStringLiteral("The file still holds what it held before. Your change is kept "
                             "while %1 runs")
                  .arg(AppTitle);
    ShowMessage(QStringLiteral("%1 could not save the file \"%2\":\r\n%3\r\n\r\n%4, and %1 tries again to "
                               "save it at your next change.")
                    .arg(AppTitle, path, result.reason, outcome),
                MessageIcon::Warning);
}

std::vector<bool> SaveDataFiles(const std::vector<DataFileSave>& saves)
{
    std::vector<SaveResult> results;
    {
        const FolderLock lock;
        for (const DataFileSave& save : saves)
            results.push_back(lock.IsHeld() ? SaveUnderLock(save) : Failed(*save.file, lock.Reason()));
    }
    std::vector<bool> saved;
    for (std::size_t i = 0; i < saves.size(); ++i) {
        TellSaveResult(saves[i], results[i]);
        saved.push_back(results[i].saved);
    }
    return saved;
}

bool SaveDataFile(const DataFileSave& save)
{
    return SaveDataFiles({save}).front();
}

void CreateDataFile(const QString& path, const QByteArray& bytes, const QString& source)
{
    QString reason;
    int systemCode = 0;
    bool created = false;
    {
        const FolderLock lock;
        if (!lock.IsHeld())
            reason = lock.Reason();
        else if (const QString target = WritablePath(path, &reason); !target.isEmpty())
            // Another run may have made it while this one waited for the lock.
            created = QFileInfo::exists(target) || WriteFileWhole(target, bytes, reason, systemCode);
    }
    if (!created)
        throw GuideError(QStringLiteral("Cannot create \"%1\": %2").arg(NativePath(path), reason),
                         ErrorNumber::FileAccess, source, systemCode);
}
