#pragma once
// Runs of Duskplan on one application folder take turns with its data files. Every save holds the
// folder's lock while it checks the file and writes it; a run that reads a file, changes it and writes
// it back at once (a listing import) holds it from the read to the write, so that another run's save
// cannot fall between them and be lost: two imports at once both land. A run with windows reads at
// start-up and saves much later: its save finds out whether the file was changed meanwhile, and keeps
// that version (SaveDataFile). Reading alone takes no lock, so that a run that only reads (--pdf)
// leaves nothing behind in the folder.

#include <QString>
#include <chrono>

class FolderLock
{
  public:
    // Takes the lock of the application folder, waiting while another run holds it. A run that holds
    // it already may take it again. When the lock file cannot be made at all (a read-only folder, in
    // which no data file can be written either), the run goes on without it.
    FolderLock();
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // False when another run held the lock for longer than the wait; Reason() then says so.
    bool IsHeld() const { return m_held; }
    QString Reason() const { return m_reason; }

  private:
    bool m_held = false;
    QString m_reason;
};

// The lock file, hidden in the application folder. It is never removed: removing it would let two
// runs lock two different files of the same name.
QString FolderLockPath();

// How long a run waits for another to let go of the folder; a run of the program holds it for the
// time of one save, an import for the time of its whole listing.
void SetFolderLockWait(std::chrono::milliseconds wait);
