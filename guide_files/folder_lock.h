#pragma once
// Runs of Duskplan on one application folder take turns with its data files. Every save holds the
// folder's lock while it checks the file on disk and writes it; a run that reads a file, changes it
// and writes it back at once (a listing import) holds it from the read to the write, so that another
// run's save cannot fall between them and be lost: two imports at once both land. A run with windows
// reads at start-up and saves much later: its save finds out whether the file was changed meanwhile,
// and keeps that version (SaveUnderLock). Reading alone takes no lock.
//
// The lock is the folder's own (flock on the folder itself): there is no lock file that a run under
// sudo, a mistyped command or another user could turn into a folder, a link or a pipe. While a run
// holds it, the boxes it shows wait until it lets go (HoldMessages), so that no other run ever waits
// for a person to read one.

#include <QString>
#include <chrono>

class FolderLock
{
  public:
    // Takes the lock of the application folder. While another process holds it, the run waits, and
    // the user services tell the user whom it waits for; after the longest wait, or when the user stops
    // waiting, the lock is not held. A run that holds it already may take it again. Where the folder's
    // file system has no locks at all (some network file systems), the run says so once and goes on
    // without one: the check of the file on disk before each rewrite is then the only guard.
    FolderLock();
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // The run may save: it holds the lock, or the file system has none to hold.
    bool IsHeld() const { return m_held; }
    // Why the run may not save, when it may not.
    QString Reason() const { return m_reason; }

  private:
    bool m_held = false;
    QString m_reason;
};

// The run holds the folder's lock itself: no other run writes in the folder meanwhile. False without a
// hold, and on a file system without locks.
bool FolderLockHeldExclusively();

// How long a run waits for another to let go of the folder: a run of the program holds it for the
// time of one save, an import for the time of reading progs.txt and saving it.
void SetFolderLockWait(std::chrono::milliseconds wait);

// The process that holds the lock of the folder at path, as the user is told of it:
// "process 4711 (duskplan --import-xmltv week.xml)". Empty when the system does not say.
QString FolderLockHolder(const QString& folder);
