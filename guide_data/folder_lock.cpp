#include "guide_data/folder_lock.h"

#include "guide_data/app_info.h"
#include "guide_data/run_state.h"

#include <QDir>
#include <QFile>
#include <QThread>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {
constexpr std::chrono::milliseconds DefaultWait = std::chrono::seconds(120);
constexpr std::chrono::milliseconds PollInterval(20);

std::chrono::milliseconds g_wait = DefaultWait;
// One descriptor for the whole run, held while any FolderLock of the run exists: flock() locks
// belong to an open file, so a second descriptor of the same run would wait for the first.
int g_descriptor = -1;
int g_depth = 0;

[[maybe_unused]] const bool g_resetRegistered = AddRunStateReset([] { g_wait = DefaultWait; });

bool TryLock(int descriptor)
{
    int result = 0;
    do {
        result = ::flock(descriptor, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    return result == 0;
}

void Release()
{
    ::flock(g_descriptor, LOCK_UN);
    ::close(g_descriptor);
    g_descriptor = -1;
}
} // namespace

QString FolderLockPath()
{
    return AppFilePath(QStringLiteral(".duskplan.lock"));
}

void SetFolderLockWait(std::chrono::milliseconds wait)
{
    g_wait = wait;
}

FolderLock::FolderLock()
{
    if (g_depth > 0) {
        ++g_depth;
        m_held = true;
        return;
    }
    const QByteArray path = QFile::encodeName(FolderLockPath());
    int descriptor = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    // A lock file that another user made (root's, after a run under sudo) may be read-only for this
    // one: flock needs no write access, so the lock still holds.
    if (descriptor < 0 && errno == EACCES)
        descriptor = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        // Nothing can be locked where nothing can be created; the save that follows finds out why.
        m_held = true;
        return;
    }
    bool told = false;
    std::chrono::milliseconds waited(0);
    while (!TryLock(descriptor)) {
        if (errno != EWOULDBLOCK || waited >= g_wait) {
            ::close(descriptor);
            m_reason = errno != EWOULDBLOCK
                           ? qt_error_string(errno)
                           : QStringLiteral("another run of %1 has been working on the files in \"%2\" for "
                                            "more than %3 seconds")
                                 .arg(AppTitle, QDir::toNativeSeparators(AppFolder()))
                                 .arg(g_wait.count() / 1000.0);
            return;
        }
        if (!told) {
            // Said on the console only: a scheduled import waits quietly for the user's save.
            std::fprintf(stderr, "%s: waiting for another run of %s to finish with the files in %s\n",
                         qPrintable(AppTitle), qPrintable(AppTitle),
                         qPrintable(QDir::toNativeSeparators(AppFolder())));
            std::fflush(stderr);
            told = true;
        }
        QThread::msleep(PollInterval.count());
        waited += PollInterval;
    }
    g_descriptor = descriptor;
    g_depth = 1;
    m_held = true;
}

FolderLock::~FolderLock()
{
    if (!m_held || g_depth == 0)
        return;
    if (--g_depth == 0 && g_descriptor >= 0)
        Release();
}
