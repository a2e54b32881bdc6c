/*
 * Defines the C library's calls for opening, reading, writing, syncing, locking, changing the mode
 * of, renaming and inspecting files under C linkage, so the process's calls reach these first, and
 * each forwards to the next definition found through dlsym(RTLD_NEXT). Every wrapper works out a
 * path, from its argument or from /proc/self/fd for a descriptor, and asks Fails, which records
 * calls under the watched folder in one process-wide Watch and decides whether this call fails,
 * ends the process or runs a hook first. WatchCalls resets every setting, so FailCall, ExitAtCall,
 * FailEveryCall and BeforeCall must follow it; StopWatchingCalls clears them all.
 */
#include "support/fault_injection.h"

#include <QFile>
#include <cerrno>
#include <cstdarg>
#include <dlfcn.h>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {
// Indices count the recorded calls from 0; -1 means no index is set, and an empty function name
// matches no call.
struct Watch
{
    bool on = false;
    std::string folder;
    std::vector<std::string> calls;
    int failIndex = -1;
    int failError = 0;
    int exitIndex = -1;
    std::string failEvery;
    int failEveryError = 0;
    std::string before;
    std::function<void()> beforeWhat;
};

Watch& State()
{
    // Built on first use, so a wrapper called before any test code runs still finds it.
    static Watch watch;
    return watch;
}

std::string PathOfDescriptor(int descriptor)
{
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", descriptor);
    char target[4096];
    // readlink does not add a terminator, so the returned length bounds the string; a failure
    // gives an empty path.
    const ssize_t length = readlink(link, target, sizeof target - 1);
    return length > 0 ? std::string(target, size_t(length)) : std::string();
}

std::string PathAt(int folder, const char* path)
{
    // Absolute paths and paths relative to the working directory are compared as written; a path
    // relative to a folder descriptor is joined to that folder's path.
    if (path[0] == '/' || folder == AT_FDCWD)
        return path;
    return PathOfDescriptor(folder) + "/" + path;
}

// Whether the call fails; counts it when it is on a watched file. errno is set for a failing call.
bool Fails(const char* function, const std::string& path)
{
    Watch& watch = State();
    if (!watch.on || path.compare(0, watch.folder.size(), watch.folder) != 0)
        return false;
    // The index is taken before the push, so the first watched call is 0.
    const int index = int(watch.calls.size());
    watch.calls.push_back(std::string(function) + " " + path);
    if (watch.before == function && watch.beforeWhat) {
        // Its own calls are not watched.
        const std::function<void()> what = std::exchange(watch.beforeWhat, {});
        watch.on = false;
        what();
        watch.on = true;
    }
    // 137 is 128 plus SIGKILL's 9, the status a killed process shows; _exit skips exit handlers
    // and stream flushing, as a kill would.
    if (index == watch.exitIndex)
        _exit(137);
    // A matching index is checked before failEvery; each sets errno and reports failure.
    if (index == watch.failIndex) {
        errno = watch.failError;
        return true;
    }
    if (watch.failEvery == function) {
        errno = watch.failEveryError;
        return true;
    }
    return false;
}

template <typename Function> Function Real(const char* name)
{
    // RTLD_NEXT finds the next definition after this object, which is the one the call would have
    // reached.
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

mode_t ModeOf(int flags, va_list arguments)
{
    // The mode argument is only passed with O_CREAT or O_TMPFILE, so it is read only then;
    // variadic arguments arrive promoted to int.
    return (flags & (O_CREAT | O_TMPFILE)) ? mode_t(va_arg(arguments, int)) : 0;
}
} // namespace

void WatchCalls(const QString& folder)
{
    Watch& watch = State();
    // Clears earlier records and every failure setting before watching starts.
    watch = Watch{};
    watch.folder = QFile::encodeName(folder).toStdString();
    watch.on = true;
}

QStringList CallsMade()
{
    QStringList calls;
    for (const std::string& call : State().calls)
        calls << QString::fromStdString(call);
    return calls;
}

void FailCall(int index, int errorNumber)
{
    State().failIndex = index;
    State().failError = errorNumber;
}

void ExitAtCall(int index)
{
    State().exitIndex = index;
}

void FailEveryCall(const char* function, int errorNumber)
{
    State().failEvery = function;
    State().failEveryError = errorNumber;
}

void BeforeCall(const char* function, std::function<void()> what)
{
    State().before = function;
    State().beforeWhat = std::move(what);
}

void StopWatchingCalls()
{
    State() = Watch{};
}

namespace {
using OpenFunction = int (*)(const char*, int, ...);

// open and open64 are one call with two names: Qt takes one, the program the other.
int Open(OpenFunction real, const char* path, int flags, mode_t mode)
{
    if (Fails("open", path))
        return -1;
    return real(path, flags, mode);
}
} // namespace

extern "C" {
int open(const char* path, int flags, ...)
{
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = ModeOf(flags, arguments);
    va_end(arguments);
    // Resolved once, on the first call.
    static const auto real = Real<OpenFunction>("open");
    return Open(real, path, flags, mode);
}

int open64(const char* path, int flags, ...)
{
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = ModeOf(flags, arguments);
    va_end(arguments);
    static const auto real = Real<OpenFunction>("open64");
    return Open(real, path, flags, mode);
}

int openat(int folder, const char* path, int flags, ...)
{
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = ModeOf(flags, arguments);
    va_end(arguments);
    if (Fails("openat", PathAt(folder, path)))
        return -1;
    static const auto real = Real<int (*)(int, const char*, int, ...)>("openat");
    return real(folder, path, flags, mode);
}

ssize_t read(int descriptor, void* buffer, size_t count)
{
    // on is checked first, so calls made while not watching skip the readlink.
    if (State().on && Fails("read", PathOfDescriptor(descriptor)))
        return -1;
    static const auto real = Real<ssize_t (*)(int, void*, size_t)>("read");
    return real(descriptor, buffer, count);
}

ssize_t write(int descriptor, const void* buffer, size_t count)
{
    if (State().on && Fails("write", PathOfDescriptor(descriptor)))
        return -1;
    static const auto real = Real<ssize_t (*)(int, const void*, size_t)>("write");
    return real(descriptor, buffer, count);
}

int close(int descriptor)
{
    // Resolved before the check, because the failing path also needs the real close.
    static const auto real = Real<int (*)(int)>("close");
    if (State().on && Fails("close", PathOfDescriptor(descriptor))) {
        // As the system does for a close that reports an error: the descriptor is gone all the same.
        const int error = errno;
        real(descriptor);
        errno = error;
        return -1;
    }
    return real(descriptor);
}

int fsync(int descriptor)
{
    if (State().on && Fails("fsync", PathOfDescriptor(descriptor)))
        return -1;
    static const auto real = Real<int (*)(int)>("fsync");
    return real(descriptor);
}

int fdatasync(int descriptor)
{
    if (State().on && Fails("fdatasync", PathOfDescriptor(descriptor)))
        return -1;
    static const auto real = Real<int (*)(int)>("fdatasync");
    return real(descriptor);
}

int flock(int descriptor, int operation)
{
    if (State().on && Fails("flock", PathOfDescriptor(descriptor)))
        return -1;
    static const auto real = Real<int (*)(int, int)>("flock");
    return real(descriptor, operation);
}

int fchmod(int descriptor, mode_t mode)
{
    if (State().on && Fails("fchmod", PathOfDescriptor(descriptor)))
        return -1;
    static const auto real = Real<int (*)(int, mode_t)>("fchmod");
    return real(descriptor, mode);
}

int renameat(int fromFolder, const char* from, int toFolder, const char* to)
{
    // Judged by the destination path alone.
    if (State().on && Fails("renameat", PathAt(toFolder, to)))
        return -1;
    static const auto real = Real<int (*)(int, const char*, int, const char*)>("renameat");
    return real(fromFolder, from, toFolder, to);
}

int fstatat(int folder, const char* path, struct stat* status, int flags)
{
    if (State().on && Fails("fstatat", PathAt(folder, path)))
        return -1;
    static const auto real = Real<int (*)(int, const char*, struct stat*, int)>("fstatat");
    return real(folder, path, status, flags);
}
}
