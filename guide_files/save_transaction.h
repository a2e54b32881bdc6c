#pragma once
// The one way a data file is saved: the windows, the listing import and start-up all come here. Under
// the folder's lock a save checks the file on disk against what this run read or wrote last, keeps the
// version on disk as a .bak where the rewrite would lose something of it, writes the new bytes into a
// file of their own, syncs it, puts it in the old one's place and syncs the folder. It returns what
// happened, and the user is told once the lock is given back.
// A save never writes through a link of another user's (WritablePath).

#include "guide_files/file_state.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

// One data file to save, and the state its rewrites follow.
struct DataFileSave
{
    QString path;
    QString content;
    // Set when the file could not be read to its end at start-up; cleared once a copy of it is kept.
    bool* loadIncomplete = nullptr;
    DataFileState* file = nullptr;
    SaveNotice notice = SaveNotice::Tell;
};

struct SaveResult
{
    bool saved = false;
    QString reason; // why the file was not saved
    // The save failed after the new file took the old one's place: its folder could not be synced.
    bool newFileInPlace = false;
    // Why the version on disk was copied before the rewrite: the rewritten file will not hold all of it.
    enum class Copy { None, ChangedElsewhere, Unverifiable, ReadIncompletely, LinesPassedOver };
    Copy copy = Copy::None;
    int skippedLine = 0;
    QString backup;      // the copy's name, or the name it could not be made under
    QString copyFailure; // why that copy could not be made; nothing was written then
};

// Saves the files in order under one hold of the folder's lock; once the lock is given back, tells the
// user what they should know (a copy kept, a save that failed, unless its notice is Quiet). A file that
// could not be saved is behind its table (DataFileState::behind) until a save of it works. Returns
// whether each file was saved.
std::vector<bool> SaveDataFiles(const std::vector<DataFileSave>& saves);
// The same for saves that are worked out under the lock, for a change that must first see the files as
// they are on disk: prepare is told whether the lock is held, and returns the files to save.
std::vector<bool> SaveDataFiles(const std::function<std::vector<DataFileSave>(bool locked)>& prepare);

// The change check of a save: what a file's bytes are remembered by, enough to notice another
// program's change and cheap next to writing the file.
QByteArray ContentHash(QByteArrayView bytes);
// The hash of what the file at path holds now; empty when there is none. Nothing when it cannot be
// read, and then nobody can tell whether it changed.
std::optional<QByteArray> HashOnDisk(const QString& path);

// A run without windows ends after its one save: a failed save then says so, instead of promising to
// try again at the next change.
void SetRunEndsAfterSave(bool ends);

// The save of one file, for a caller that holds the folder's lock. Tells nothing.
SaveResult SaveUnderLock(const DataFileSave& save);
// What the user should know of a save, told after the lock is given back.
void TellSaveResult(const DataFileSave& save, const SaveResult& result);

// Creates the file with exactly these bytes when there is none, under the folder's lock; a file that
// another run made meanwhile stays as it is. Throws GuideError when it cannot be written.
void CreateDataFile(const QString& path, const QByteArray& bytes, const QString& source);
