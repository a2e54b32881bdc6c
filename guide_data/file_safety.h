#pragma once
// What Duskplan promises about the user's files: it reads only files it can hold in memory, keeps a
// copy of a file before it rewrites one it could not read whole, never lets anything else be written
// over its data files, and saves so that a power cut right after a save cannot undo it.

#include <QString>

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
