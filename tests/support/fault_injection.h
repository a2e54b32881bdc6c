#pragma once
// Makes one of the process's system calls on the files of a folder fail, as a failing disk, a full one
// or a file system without locks would, and lists the calls made. The calls are taken on their way from
// the program (and Qt) to the C library; a test binary that links this takes every call of the process
// that way, but only calls on files under the folder given are counted or failed.

#include <QString>
#include <QStringList>
#include <functional>

// Counts the calls on files under folder, from now on.
void WatchCalls(const QString& folder);
// The calls counted since WatchCalls, in order, each as "function path": "fdatasync
// /tmp/x/.progs.txt.1a2b3c4d".
QStringList CallsMade();
// The call that comes as the index-th of those counted (0 is the first after WatchCalls) fails with
// errorNumber instead of reaching the system.
void FailCall(int index, int errorNumber);
// The process ends at once (as if killed) when the index-th of the calls counted comes: for a child
// process that stands for a run killed at that point.
void ExitAtCall(int index);
// Every call named function fails with errorNumber.
void FailEveryCall(const char* function, int errorNumber);
// Runs what, once, when the named call comes, before it reaches the system: another run's work landing
// at that moment.
void BeforeCall(const char* function, std::function<void()> what);
// No more counting, no more failing.
void StopWatchingCalls();
