#pragma once
// The saves of the two data files, each through the one save transaction. A file that a failed save
// left behind its table is never forgotten: every later save of either file tries it again, under
// the same hold of the folder's lock, and the end of the program asks before it loses it.

#include "guide/tables.h"
#include "guide_files/file_watcher.h"

#include <QList>
#include <QString>
#include <optional>
#include <vector>

// The merge of a change with the file as it is on disk finds its programmes again by what they are: a
// programme's fields, with its channel named by ID instead of by slot.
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

// Reads again the data files that another run or a hand edit changed on disk. A file that cannot be
// read now (a moment's unreadable copy, a pipe, a line cut short) must not leave the windows with what
// was read of it before the reading stopped: the next change would write that. So it throws the
// GuideError with the tables, and what the run knows of their files, as they were.
// The windows' changes that a failed save left out of a file are made once more on what was read (the
// file stays behind its table until a save goes through). False, with the tables as they were, when
// one of them cannot be made there (the programme it edits is gone); the next save then writes the
// tables and keeps the file found as a copy.
bool ReadFilesAgain(const FilesOnDisk& changed);

// Rewrites channels.txt from the table; tells the user and returns false when that fails.
bool SaveChannels();
// Rewrites progs.txt from the table, ordered by date and start; tells the user and returns false when
// that fails.
bool SaveProgrammes();

// A change the windows make to the programme table: the programmes in the removed slots go, and the
// added one comes, in the first removed slot's place when one goes (an edit), else at the table's end.
struct ProgrammeChange
{
    QList<qint16> removed;
    std::optional<ProgrammeRecord> added;
};

// Applies the change to progs.txt as it is on disk at this moment, and saves it. Under the folder's
// lock, a data file that another run changed since this run read or saved it is read again first,
// and the change is applied to what it holds, so that nothing the other run wrote is lost. Where the
// change cannot be applied there (a programme it replaces or removes is no longer in the file, the
// programme's channel is gone, the file cannot be read), it is applied to the tables as they were, and
// the save keeps the file on disk as a .bak with its message. Afterwards the tables hold what was
// saved. False when a programme was to be added to a full table (nothing changes then); a save that
// failed has been told already, and the change stays in the table and waits, as that one change, to
// be made on the file as it is on disk at a later save.
bool SaveProgrammeChange(const ProgrammeChange& change);

// Appends a channel to channels.txt as it is on disk at this moment, and saves it, in the same way.
// The caller has checked the three texts against the table already; the number text is read as its
// leading number. A channel with the same ID and name that another run added meanwhile is not added
// twice. Returns false when the table is full (nothing is added) or the file could not be saved (the
// channel stays in the table).
bool AddChannel(const QString& name, const QString& id, const QString& numberText);

// Called when the user closes the guide window, which ends the program. Tries once more to save each
// data file that is behind; when one still cannot be saved, asks whether to quit and lose the changes,
// naming the file and the reason (No is the default). True when the program may end.
bool MayEndWithFilesBehind();
