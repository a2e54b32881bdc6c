/*
 * Saves data files under the folder's lock: a hash of what is on disk is compared with what this
 * run last read or wrote, the disk version is copied aside when the rewrite would lose part of it,
 * and the new bytes are written whole. SaveDataFiles takes the lock, lets the caller prepare the
 * saves, runs SaveUnderLock on each, and calls TellSaveResult only after the lock is given back.
 * Each DataFileSave points at a DataFileState that outlives the save. diskKnown and diskHash
 * remember the last bytes seen, behind marks a failed save, and skippedLine and loadIncomplete are
 * cleared once a copy holds what the tables lack. g_runEndsAfterSave changes only the wording of
 * failure messages.
 */
#include "guide_files/save_transaction.h"

#include "guide/app_info.h"
#include "guide/guide_error.h"
#include "guide/run_state.h"
#include "guide/user_services.h"
#include "guide_files/file_safety.h"
#include "guide_files/folder_lock.h"
#include "guide_files/text_encoding.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHashFunctions>
#include <cerrno>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

// Its size and a hash of its bytes.
QByteArray ContentHash(QByteArrayView bytes)
{
    // The length goes in front, so contents of different sizes never compare equal, whatever their
    // hashes.
    return QByteArray::number(bytes.size()) + ':' +
           QByteArray::number(quint64(qHashBits(bytes.constData(), size_t(bytes.size()), 0x6475736b)));
}

std::optional<QByteArray> HashOnDisk(const QString& path)
{
    QByteArray bytes;
    struct stat status = {};
    QString reason;
    int systemCode = 0;
    if (ReadRegularFile(path, bytes, status, reason, systemCode))
        return ContentHash(bytes);
    // A missing file gives an empty array, which ContentHash never returns because its result
    // always holds a size and a colon. Any other read failure gives nullopt.
    return systemCode == ENOENT ? std::optional<QByteArray>(QByteArray()) : std::nullopt;
}

namespace {
QString NativePath(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

bool g_runEndsAfterSave = false;
// The run-state reset sets the flag back to false, so it never carries over into the next run.
[[maybe_unused]] const bool g_resetRegistered = AddRunStateReset([] { g_runEndsAfterSave = false; });

// Only the first reason found is returned. For example, a known file with a different hash and
// skippedLine 12 gives ChangedElsewhere, not LinesPassedOver.
SaveResult::Copy CopyNeeded(const DataFileSave& save, const std::optional<QByteArray>& onDisk)
{
    const DataFileState& file = *save.file;
    // When diskKnown is false there is nothing to compare with, so a changed or unreadable file
    // alone asks for no copy.
    if (file.diskKnown && onDisk && *onDisk != file.diskHash)
        return SaveResult::Copy::ChangedElsewhere;
    // What cannot be read cannot be compared either: it may be another program's.
    if (file.diskKnown && !onDisk)
        return SaveResult::Copy::Unverifiable;
    // Both save.loadIncomplete and save.file are dereferenced without a check, so every
    // DataFileSave must set them.
    if (*save.loadIncomplete)
        return SaveResult::Copy::ReadIncompletely;
    if (file.skippedLine > 0)
        return SaveResult::Copy::LinesPassedOver;
    return SaveResult::Copy::None;
}

// The file lacks what its table holds, until a save of it works.
void MarkBehind(DataFileState& file, const QString& reason)
{
    file.behind = true;
    file.behindReason = reason;
}

// The result keeps saved false and copy None, so TellSaveResult shows only the failure message,
// and only when the notice is Tell.
SaveResult Failed(DataFileState& file, const QString& reason)
{
    MarkBehind(file, reason);
    SaveResult result;
    result.reason = reason;
    return result;
}

// whatHappened completes "The file ... ", whatIsLost begins the clause of what the rewrite will not hold.
struct CopyWording
{
    QString whatHappened;
    QString whatIsLost;
    QString whatIsKept;
};

// TellSaveResult calls this only when copy is not None, so the None case never reaches the
// skipped-lines wording below it.
CopyWording WordingFor(const SaveResult& result)
{
    switch (result.copy) {
    case SaveResult::Copy::ChangedElsewhere:
        //: The three parts of each case fill "The file \"%1\" %2, so %3 not in %4's lists ..." (%2, %3)
        //: and "%5 has been kept as \"%6\"." (%5).
        return {QCoreApplication::translate("SaveTransaction",
                                            "has been changed by another program since %1 read or saved it")
                    .arg(AppTitle),
                QCoreApplication::translate("SaveTransaction", "those changes are"),
                QCoreApplication::translate("SaveTransaction", "The file as it was found")};
    case SaveResult::Copy::Unverifiable:
        return {QCoreApplication::translate(
                    "SaveTransaction",
                    "could not be read to check whether another program has changed it since %1 read "
                    "or saved it")
                    .arg(AppTitle),
                QCoreApplication::translate("SaveTransaction", "any such changes are"),
                QCoreApplication::translate("SaveTransaction", "The file as it was found")};
    case SaveResult::Copy::ReadIncompletely:
        return {QCoreApplication::translate("SaveTransaction", "could not be read completely when %1 started")
                    .arg(AppTitle),
                QCoreApplication::translate("SaveTransaction",
                                            "what came after the line that could not be read is"),
                QCoreApplication::translate("SaveTransaction", "The original file")};
    case SaveResult::Copy::LinesPassedOver:
    case SaveResult::Copy::None:
        break;
    }
    return {QCoreApplication::translate(
                "SaveTransaction", "has lines that %1 did not read when it started (the first is line %2)")
                .arg(AppTitle)
                .arg(result.skippedLine),
            QCoreApplication::translate("SaveTransaction", "they are"),
            QCoreApplication::translate("SaveTransaction", "The original file")};
}
} // namespace

SaveResult SaveUnderLock(const DataFileSave& save)
{
    DataFileState& file = *save.file;
    QString why;
    // An empty target means WritablePath refused the path; why then holds its reason.
    const QString target = WritablePath(save.path, &why);
    if (target.isEmpty())
        return Failed(file, why);
    const bool locked = FolderLockHeldExclusively();
    // Leftover writes are removed only under the exclusive lock, since without it they may belong
    // to another run's save.
    if (locked)
        RemoveLeftoverWrites(target);
    // This is a local copy that EncodeForRewrite may change. It reaches file.encoding only once
    // the bytes are on disk.
    TextEncoding encoding = file.encoding;
    const QByteArray bytes = EncodeForRewrite(save.content, encoding);
    // After a save that works, this becomes diskHash, so the next save takes these bytes as this
    // run's own.
    const QByteArray written = ContentHash(bytes);
    // Without the folder's lock, another run may save between this one's check and its write: the file
    // is checked once more right before the new one takes its place, and the save starts over when it
    // changed, so that the other run's version is kept as a copy.
    for (int attempt = 1;; ++attempt) {
        const std::optional<QByteArray> onDisk = HashOnDisk(target);
        SaveResult result;
        // With no file there is nothing to lose, so no copy is made.
        const bool absent = onDisk && onDisk->isEmpty();
        result.copy = absent ? SaveResult::Copy::None : CopyNeeded(save, onDisk);
        result.skippedLine = file.skippedLine;
        // The copy is made before any write; when it fails, the method returns and the file is
        // left untouched.
        if (result.copy != SaveResult::Copy::None &&
            !KeepBackup(save.path, result.backup, result.copyFailure)) {
            result.reason =
                QCoreApplication::translate("SaveTransaction", "a copy of the file could not be kept");
            MarkBehind(file, result.reason);
            return result;
        }
        // The copy holds what the tables lack.
        *save.loadIncomplete = false;
        // Once the copy exists, the next save no longer asks for one on these grounds, even if
        // this write fails.
        file.skippedLine = 0;
        WriteOptions options;
        if (!locked)
            options.stillTheSame = [&] { return HashOnDisk(target) == onDisk; };
        int systemCode = 0;
        if (WriteFileWhole(target, bytes, result.reason, systemCode, options)) {
            file.encoding = encoding;
            file.diskKnown = true;
            file.diskHash = written;
            file.behind = false;
            file.behindReason.clear();
            result.saved = true;
            return result;
        }
        // Only a save without the lock retries, and at most five attempts are made. Each attempt
        // hashes the file afresh, so a change made by another run meanwhile is found as
        // ChangedElsewhere and copied.
        if (systemCode == EAGAIN && !locked && attempt < 5)
            continue;
        MarkBehind(file, result.reason);
        // A write that failed after the new file took the old one's place (its folder could not be
        // synced) left this run's own bytes on disk, which the next save must not take for another's.
        if (HashOnDisk(target) == written) {
            file.encoding = encoding;
            file.diskHash = written;
            result.newFileInPlace = true;
        }
        return result;
    }
}

// A copy message is shown even after a successful save. When the copy itself failed, that message
// is the only one shown.
void TellSaveResult(const DataFileSave& save, const SaveResult& result)
{
    const QString path = NativePath(save.path);
    if (result.copy != SaveResult::Copy::None) {
        const CopyWording wording = WordingFor(result);
        if (!result.copyFailure.isEmpty()) {
            ShowMessage(QCoreApplication::translate(
                            "SaveTransaction",
                            "The file \"%1\" %2, and a copy of it could not be kept as \"%3\":\r\n%4\r\n\r\n"
                            "The file has not been rewritten, so nothing in it is lost.%5")
                            .arg(path, wording.whatHappened, NativePath(result.backup), result.copyFailure,
                                 g_runEndsAfterSave
                                     ? QString()
                                     : QCoreApplication::translate("SaveTransaction",
                                                                   " Your change is kept while %1 runs.")
                                           .arg(AppTitle)),
                        MessageIcon::Warning);
            return;
        }
        ShowMessage(QCoreApplication::translate(
                        "SaveTransaction",
                        "The file \"%1\" %2, so %3 not in %4's lists and will not be in the rewritten "
                        "file.\r\n\r\n%5 has been kept as \"%6\".")
                        .arg(path, wording.whatHappened, wording.whatIsLost, AppTitle, wording.whatIsKept,
                             NativePath(result.backup)),
                    MessageIcon::Warning);
    }
    // Saves with a Quiet notice, and saves that worked, end here without a failure message.
    if (result.saved || save.notice != SaveNotice::Tell)
        return;
    QString outcome =
        result.newFileInPlace
            ? QCoreApplication::translate("SaveTransaction",
                                          "The file holds your change, but a power cut could still undo it")
            : QCoreApplication::translate("SaveTransaction", "The file still holds what it held before");
    // A run that ends after its save gets no promise of a retry; newFileInPlace changes what is
    // said about the file's contents.
    if (g_runEndsAfterSave)
        outcome += QLatin1Char('.');
    else if (result.newFileInPlace)
        outcome += QCoreApplication::translate("SaveTransaction",
                                               ", and %1 tries again to save it at your next change.")
                       .arg(AppTitle);
    else
        outcome += QCoreApplication::translate(
                       "SaveTransaction",
                       ". Your change is kept while %1 runs, and %1 tries again to save it at your "
                       "next change.")
                       .arg(AppTitle);
    ShowMessage(
        QCoreApplication::translate("SaveTransaction", "%1 could not save the file \"%2\":\r\n%3\r\n\r\n%4")
            .arg(AppTitle, path, result.reason, outcome),
        MessageIcon::Warning);
}

void SetRunEndsAfterSave(bool ends)
{
    g_runEndsAfterSave = ends;
}

std::vector<bool> SaveDataFiles(const std::vector<DataFileSave>& saves)
{
    // No saves means the lock is never taken.
    if (saves.empty())
        return {};
    return SaveDataFiles([&saves](bool) { return saves; });
}

std::vector<bool> SaveDataFiles(const std::function<std::vector<DataFileSave>(bool locked)>& prepare)
{
    std::vector<DataFileSave> saves;
    std::vector<SaveResult> results;
    {
        // The braces bound the lock's lifetime, so every message below is shown after it is given
        // back.
        const FolderLock lock;
        // prepare runs under the lock when it is held, so it sees the files as no other run can
        // change them.
        saves = prepare(lock.IsHeld());
        for (const DataFileSave& save : saves)
            results.push_back(lock.IsHeld() ? SaveUnderLock(save) : Failed(*save.file, lock.Reason()));
    }
    std::vector<bool> saved;
    for (std::size_t i = 0; i < saves.size(); ++i) {
        TellSaveResult(saves[i], results[i]);
        saved.push_back(results[i].saved);
    }
    return saved;
}

void CreateDataFile(const QString& path, const QByteArray& bytes, const QString& source)
{
    QString reason;
    int systemCode = 0;
    bool created = false;
    {
        const FolderLock lock;
        // Finding the file already there counts as created, so the bytes never replace a file
        // another run made.
        if (!lock.IsHeld())
            reason = lock.Reason();
        else if (const QString target = WritablePath(path, &reason); !target.isEmpty())
            // Another run may have made it while this one waited for the lock.
            created = QFileInfo::exists(target) || WriteFileWhole(target, bytes, reason, systemCode);
    }
    // The error carries the system code of the failed write, or zero when the lock or the path was
    // refused.
    if (!created)
        throw GuideError(QCoreApplication::translate("SaveTransaction", "Cannot create \"%1\": %2")
                             .arg(NativePath(path), reason),
                         ErrorNumber::FileAccess, source, systemCode);
}
