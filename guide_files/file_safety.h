#pragma once
// What Duskplan promises about the user's files: it reads only files it can hold in memory, keeps a
// copy of a file before it rewrites one it could not read whole, never lets anything else be written
// over its data files, and saves so that a power cut right after a save cannot undo it.

#include <QByteArray>
#include <QString>
#include <functional>
#include <sys/stat.h>

// Far above any real table (a full one is under 2 MB), and low enough that reading a file costs a
// bounded amount of memory.
constexpr qint64 MaxDataFileSize = 64 * 1024 * 1024;

// Why the data file at path is not read: "it is a folder, not a file", "it is 80 MB, more than a
// data file can be (64 MB)". Empty when it can be read.
QString WhyNotReadable(const QString& path);

// What the thing at path is when it is no regular file: "a folder", "a device", "a pipe", "a socket";
// empty for a regular file or nothing at all. Links are followed.
QString NonRegularKind(const QString& path);

// Where the copies of a data file are kept: «path».bak, then «path».1.bak, «path».2.bak, ...
QString BackupPath(const QString& path, int generation);

// Keeps a copy of the file at path, with its permissions, under the first of its backup names that is
// free or already holds the same bytes: an older copy that differs is never overwritten. backup is the
// name of the copy, or of the one that could not be made, and reason then says why.
bool KeepBackup(const QString& path, QString& backup, QString& reason);

// True when path is one of the data files in the application folder, or a backup copy of one, by its
// name or through a link.
bool IsDataFileOrBackup(const QString& path);

// Makes a rename in path's folder durable: without it, a power cut soon after a save can bring the
// old file back. False, with errno set, when the folder could not be synced.
bool SyncFolder(const QString& path);
// The same for a folder already open; a file system that cannot sync a folder at all counts as synced.
bool SyncDescriptor(int folder);

// A descriptor of the regular file at path, for reading, or -1 with why (systemCode 0 when it is no
// regular file, or lies beyond a link of another user's, which is followed for reading no more than
// for writing: see WritablePath). It is opened without waiting (a pipe put in its place cannot stop the run)
// and checked on its descriptor, so that nothing can be swapped in between the check and the reading.
int OpenRegularFile(const QString& path, struct stat& status, QString& reason, int& systemCode);

// The whole of a regular file of at most MaxDataFileSize bytes, and its status, opened as
// OpenRegularFile opens it. On failure, reason and systemCode say why.
bool ReadRegularFile(const QString& path, QByteArray& bytes, struct stat& status, QString& reason,
                     int& systemCode);

struct WriteOptions
{
    // The mode bits, owner and group the new file takes (the owner and group only when root writes);
    // by default those of the file it replaces, and for a new file the user's umask and, when root
    // writes, the folder's owner.
    const struct stat* like = nullptr;
    // Asked once the new bytes are written and synced, right before they take the old file's place:
    // false leaves the old file as it is, and the write fails with EAGAIN.
    std::function<bool()> stillTheSame;
};

// Writes the bytes to path whole or not at all: the old file stays as it was unless the new one was
// written and synced completely. A folder that cannot be synced after that fails the write too, with
// the new file in place. Follows links only as WritablePath says. On failure, reason and systemCode say
// why.
bool WriteFileWhole(const QString& path, const QByteArray& bytes, QString& reason, int& systemCode,
                    const WriteOptions& options = {});

// The file that a write to path writes in the end: path itself, or where the links it leads through
// end. A save never writes through, or creates a file through, a symbolic link that belongs to another
// user than the one the program runs as (root included): such a link may have been planted to make the
// program overwrite the file it leads to. Empty, with why, when one of those links belongs to another
// user or they go round in a circle.
QString WritablePath(const QString& path, QString* why = nullptr);

// Removes the new bytes of an earlier write to path that never took the old file's place (the run was
// killed): the hidden files ".«name».«8 hex digits»" beside it. Only for a run that holds the folder's
// lock, since no other run writes there meanwhile.
void RemoveLeftoverWrites(const QString& path);
