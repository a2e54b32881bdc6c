#pragma once
// The tables follow their files while the program runs. Another run (a scheduled listing import) or a
// hand edit may replace progs.txt or channels.txt while the windows are open: the watcher tells when
// either may have changed, the windows read a changed file again, and every change made in the windows
// is applied to the file as it is on disk at that moment (data_saves.h), so that neither run's
// programmes are lost. A file this run saved itself is no change: files are told apart by the hash of
// their bytes, not by the time they were written.

#include "guide_data/tables.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>
#include <vector>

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

// Reads channels.txt again into the channel table; the programmes keep their channels by ID, so that a
// channel that moved to another slot is still theirs, and one that is gone is kept as an unknown ID.
// Throws GuideError as LoadChannels does, with the programmes pointing into what was read.
void ReloadChannels();
// Reads progs.txt again into an empty programme table, with the load's own messages. Throws GuideError
// as LoadProgrammes does, keeping the programmes read before the line it stopped at.
void ReloadProgrammes();

// A programme as it can be found again after its file was read anew: its fields, with its channel
// named by ID instead of by slot.
struct ProgrammeIdentity
{
    ProgrammeRecord record;
    QString channelID;
};
ProgrammeIdentity IdentityOf(const ProgrammeRecord& programme);
// The slot of this programme in the table: preferred when it holds it, else the first slot that does.
// 0 when no slot holds it.
qint16 FindProgramme(const ProgrammeIdentity& identity, qint16 preferred);
// The same for many programmes, each in a slot of its own (two equal programmes are two slots), so that
// a year deleted at once is found in one pass over the table. 0 for each that no slot is left for.
QList<qint16> FindProgrammes(const std::vector<ProgrammeIdentity>& identities,
                             const QList<qint16>& preferred);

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
