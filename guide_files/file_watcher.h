#pragma once
// The tables follow their files while the program runs. Another run (a scheduled listing import) or a
// hand edit may replace progs.txt or channels.txt while the windows are open: the watcher tells when
// either may have changed, the windows read a changed file again, and every change made in the windows
// is applied to the file as it is on disk at that moment (data_saves.h), so that neither run's
// programmes are lost. A file this run saved itself is no change: files are told apart by the hash of
// their bytes, not by the time they were written.

#include <QObject>
#include <QTimer>

class QFileSystemWatcher;

// Which data files hold other bytes now than this run read or saved last.
struct FilesOnDisk
{
    bool channels = false;
    bool programmes = false;

    bool Any() const { return channels || programmes; }
};

// A file that cannot be read now counts as changed, so that reading it again tells the user why; one
// that this run could never read has nothing to compare with, and counts as unchanged.
FilesOnDisk ChangedOnDisk();

// Tells when the data files may have changed on disk. It watches the folder as well as the files, as
// a save puts a new file in the old one's place (the file watched is then gone); a burst of changes
// (a save writes a copy, the new file and renames it) is told once, a moment after it ends.
class DataFileWatcher : public QObject
{
    Q_OBJECT

  public:
    explicit DataFileWatcher(QObject* parent = nullptr);

  signals:
    void FilesMayHaveChanged();

  private:
    void Watch();
    void Changed();

    QFileSystemWatcher* m_watcher;
    QTimer m_settle;
};
