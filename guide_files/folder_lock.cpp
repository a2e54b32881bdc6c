#include "guide_files/folder_lock.h"

#include "guide/app_info.h"
#include "guide/run_state.h"
#include "guide/user_services.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {
constexpr std::chrono::milliseconds DefaultWait = std::chrono::seconds(120);

std::chrono::milliseconds g_wait = DefaultWait;
// One descriptor of the folder for the whole run, held while any FolderLock of the run exists: flock()
// locks belong to an open file, so a second descriptor of the same run would wait for the first.
int g_descriptor = -1;
int g_depth = 0;
bool g_exclusive = false;
// A file system without locks is told of once in a run, not at every save.
bool g_toldNoLocking = false;

[[maybe_unused]] const bool g_resetRegistered = AddRunStateReset([] {
    g_wait = DefaultWait;
    g_toldNoLocking = false;
});

enum class Attempt { Locked, Busy, NoLocking, Failed };

Attempt TryLock(int descriptor)
{
    int result = 0;
    do {
        result = ::flock(descriptor, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result == 0)
        return Attempt::Locked;
    if (errno == EWOULDBLOCK)
        return Attempt::Busy;
    // ENOLCK: a network file system without its lock service; EBADF: NFS, which locks only what is
    // open for writing, as a folder cannot be; the others: a file system that has no locks at all.
    if (errno == ENOLCK || errno == EBADF || errno == EOPNOTSUPP || errno == ENOSYS)
        return Attempt::NoLocking;
    return Attempt::Failed;
}

QString NativeFolder()
{
    return QDir::toNativeSeparators(AppFolder());
}

// The command line of a process, as ps shows it; empty when the system does not say.
QString CommandLineOf(const QString& pid)
{
    QFile file(QStringLiteral("/proc/%1/cmdline").arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray bytes = file.read(4096);
    bytes.replace('\0', ' ');
    QString text = QString::fromLocal8Bit(bytes).trimmed();
    constexpr qsizetype Longest = 100;
    if (text.size() > Longest)
        text = text.left(Longest - 3) + QStringLiteral("...");
    return text;
}

void TellOfNoLocking(int systemCode)
{
    if (g_toldNoLocking)
        return;
    g_toldNoLocking = true;
    ShowMessage(QCoreApplication::translate(
                    "FolderLock",
                    "The files in \"%1\" cannot be locked (%2): their file system offers no locks, "
                    "so %3 cannot make sure that no other run of it saves at the same "
                    "time.\r\n\r\n%3 saves without a lock, and before each save checks that the "
                    "file is still as it read or saved it; a file that another program has "
                    "changed is kept as a copy first.")
                    .arg(NativeFolder(), qt_error_string(systemCode), AppTitle),
                MessageIcon::Warning);
}
} // namespace

bool FolderLockHeldExclusively()
{
    return g_depth > 0 && g_exclusive;
}

void SetFolderLockWait(std::chrono::milliseconds wait)
{
    g_wait = wait;
}

QString FolderLockHolder(const QString& folder)
{
    struct stat status = {};
    if (::stat(QFile::encodeName(folder).constData(), &status) != 0)
        return {};
    // /proc/locks names each lock's file as major:minor:inode of its device, the numbers in hex.
    const QByteArray lockedFile = QStringLiteral(" %1:%2:%3 ")
                                      .arg(major(status.st_dev), 2, 16, QLatin1Char('0'))
                                      .arg(minor(status.st_dev), 2, 16, QLatin1Char('0'))
                                      .arg(quint64(status.st_ino))
                                      .toLatin1();
    QFile locks(QStringLiteral("/proc/locks"));
    if (!locks.open(QIODevice::ReadOnly))
        return {};
    for (const QByteArray& line : locks.readAll().split('\n')) {
        // "1: FLOCK  ADVISORY  WRITE 4711 fd:01:131075 0 EOF"; a line with "->" is a waiter.
        const qsizetype at = line.indexOf(lockedFile);
        if (at < 0 || !line.contains(" FLOCK ") || line.contains("->"))
            continue;
        const QByteArray pid = line.left(at).simplified().split(' ').constLast();
        if (pid.toLongLong() <= 0)
            return {};
        const QString command = CommandLineOf(QString::fromLatin1(pid));
        return command.isEmpty()
                   ? QCoreApplication::translate("FolderLock", "process %1").arg(QString::fromLatin1(pid))
                   : QCoreApplication::translate("FolderLock", "process %1 (%2)")
                         .arg(QString::fromLatin1(pid), command);
    }
    return {};
}

FolderLock::FolderLock()
{
    if (g_depth > 0) {
        ++g_depth;
        m_held = true;
        return;
    }
    const int descriptor =
        ::open(QFile::encodeName(AppFolder()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) {
        m_reason = QCoreApplication::translate("FolderLock", "the folder \"%1\" cannot be opened: %2")
                       .arg(NativeFolder(), qt_error_string(errno));
        return;
    }
    Attempt attempt = TryLock(descriptor);
    int systemCode = errno;
    if (attempt == Attempt::Busy) {
        const QString holder = FolderLockHolder(AppFolder());
        const QString other =
            holder.isEmpty() ? QCoreApplication::translate("FolderLock", "another program") : holder;
        const auto seconds = QString::number(g_wait.count() / 1000.0);
        const WaitEnd end = Services().WaitWhile(
            QCoreApplication::translate(
                "FolderLock", "Waiting for %1 to finish with the files in \"%2\" (at most %3 seconds).")
                .arg(other, NativeFolder(), seconds),
            [&] {
                attempt = TryLock(descriptor);
                systemCode = errno;
                return attempt != Attempt::Busy;
            },
            g_wait);
        if (attempt == Attempt::Busy) {
            ::close(descriptor);
            m_reason =
                end == WaitEnd::Stopped
                    ? QCoreApplication::translate(
                          "FolderLock", "you stopped waiting for %1 to finish with the files in \"%2\"")
                          .arg(other, NativeFolder())
                    : QCoreApplication::translate(
                          "FolderLock", "%1 has been working on the files in \"%2\" for more than %3 seconds")
                          .arg(other, NativeFolder(), seconds);
            return;
        }
    }
    if (attempt == Attempt::Failed) {
        ::close(descriptor);
        m_reason = QCoreApplication::translate("FolderLock", "the files in \"%1\" cannot be locked: %2")
                       .arg(NativeFolder(), qt_error_string(systemCode));
        return;
    }
    g_descriptor = descriptor;
    g_depth = 1;
    g_exclusive = attempt == Attempt::Locked;
    m_held = true;
    HoldMessages();
    if (attempt == Attempt::NoLocking)
        TellOfNoLocking(systemCode);
}

FolderLock::~FolderLock()
{
    if (!m_held || g_depth == 0)
        return;
    if (--g_depth > 0)
        return;
    ::flock(g_descriptor, LOCK_UN);
    ::close(g_descriptor);
    g_descriptor = -1;
    g_exclusive = false;
    ShowHeldMessages();
}
