#include "guide_files/data_saves.h"

#include "guide/app_info.h"
#include "guide/guide_error.h"
#include "guide/guide_text.h"
#include "guide/run_state.h"
#include "guide/user_services.h"
#include "guide_files/channel_file.h"
#include "guide_files/file_watcher.h"
#include "guide_files/programme_file.h"
#include "guide_files/save_transaction.h"

#include <QCoreApplication>
#include <QDir>
#include <QHash>
#include <QStringList>
#include <algorithm>
#include <vector>

namespace {
// The channel ID a programme names, by the table it was read or made with.
QString NamedChannelID(const ProgrammeRecord& programme, const QVector<ChannelRecord>& channels)
{
    if (programme.Channel == 0)
        return programme.UnknownChannelID;
    return channels.at(programme.Channel).ID;
}

// Equal for equal programmes, which is all a lookup needs of it.
QString IdentityKey(const ProgrammeIdentity& identity)
{
    const ProgrammeRecord& programme = identity.record;
    return QStringLiteral("%1 %2 %3 %4 %5\n%6")
        .arg(programme.Date)
        .arg(programme.Start)
        .arg(programme.End)
        .arg(programme.Important ? 1 : 0)
        .arg(identity.channelID, programme.Name);
}

// Points every programme at its channel in the table read anew, by the ID it named before.
void RepointProgrammes(const QVector<ChannelRecord>& before)
{
    const QString placeholderID = PlaceholderChannel().ID;
    for (qsizetype slot = 1; slot < Programmes.size(); ++slot) {
        ProgrammeRecord& programme = Programmes[slot];
        const QString id = NamedChannelID(programme, before);
        programme.Channel = id.isEmpty() ? qint16(0) : ChannelWithID(id);
        programme.UnknownChannelID = programme.Channel == 0 && id != placeholderID ? id : QString();
    }
}
// Reads channels.txt again into the channel table; the programmes keep their channels by ID, so that a
// channel that moved to another slot is still theirs, and one that is gone is kept as an unknown ID.
// Throws GuideError as LoadChannels does, with the programmes pointing into what was read.
void ReloadChannels()
{
    const QVector<ChannelRecord> before = Channels;
    Channels = {PlaceholderChannel()};
    ChannelsLoadIncomplete = false;
    ChannelFile = DataFileState{};
    try {
        LoadChannels();
    } catch (...) {
        RepointProgrammes(before);
        throw;
    }
    RepointProgrammes(before);
}

// Reads progs.txt again into an empty programme table, with the load's own messages. Throws GuideError
// as LoadProgrammes does, keeping the programmes read before the line it stopped at.
void ReloadProgrammes()
{
    Programmes = {ProgrammeRecord{}};
    ProgrammesLoadIncomplete = false;
    ProgrammeFile = DataFileState{};
    LoadProgrammes();
}

DataFileSave ChannelFileSave(SaveNotice notice)
{
    return {ChannelFilePath(), ChannelFileText(), &ChannelsLoadIncomplete, &ChannelFile, notice};
}

DataFileSave ProgrammeFileSave(SaveNotice notice)
{
    return {ProgrammeFilePath(), ProgrammeFileText(), &ProgrammesLoadIncomplete, &ProgrammeFile, notice};
}

// The saves of a change: the file asked for, and the other one too when a failed save left it behind.
std::vector<DataFileSave> SavesWithTheOther(const DataFileSave& asked, const DataFileState& other,
                                            DataFileSave (*otherSave)(SaveNotice))
{
    std::vector<DataFileSave> saves{asked};
    if (other.behind)
        saves.push_back(otherSave(SaveNotice::Tell));
    return saves;
}

// The tables and what the run knows of their files, to go back to when a change cannot be applied to
// the files as they are on disk.
struct KeptTables
{
    QVector<ChannelRecord> channels = Channels;
    QVector<ProgrammeRecord> programmes = Programmes;
    bool channelsIncomplete = ChannelsLoadIncomplete;
    bool programmesIncomplete = ProgrammesLoadIncomplete;
    DataFileState channelFile = ChannelFile;
    DataFileState programmeFile = ProgrammeFile;

    void Restore() const
    {
        Channels = channels;
        Programmes = programmes;
        ChannelsLoadIncomplete = channelsIncomplete;
        ProgrammesLoadIncomplete = programmesIncomplete;
        ChannelFile = channelFile;
        ProgrammeFile = programmeFile;
    }
};

// A change with its programmes named so that they can be found again in a table read anew.
struct PlannedChange
{
    std::vector<ProgrammeIdentity> removed;
    QList<qint16> places; // where each removed programme was
    std::optional<ProgrammeIdentity> added;
};

enum class Applied { Done, NotFound, TableFull };

Applied ApplyToTable(const PlannedChange& change)
{
    QList<qint16> places = FindProgrammes(change.removed, change.places);
    if (places.contains(qint16(0))) {
        // An edit of a programme that is gone cannot be merged; a programme another run has deleted
        // already needs no deleting, and writing the window's table then would drop that run's work.
        if (change.added)
            return Applied::NotFound;
        places.removeAll(qint16(0));
    }
    std::vector<bool> taken(std::size_t(Programmes.size()), false);
    for (const qint16 slot : places)
        taken[std::size_t(slot)] = true;
    std::optional<ProgrammeRecord> added;
    if (change.added) {
        added = change.added->record;
        added->Channel =
            change.added->channelID.isEmpty() ? qint16(0) : ChannelWithID(change.added->channelID);
        if (added->Channel == 0 && !change.added->channelID.isEmpty())
            return Applied::NotFound;
        if (places.isEmpty() && !AppendProgramme(*added))
            return Applied::TableFull;
    }
    // An edit keeps the programme's slot; the other removed slots close up, the rest keeping their order.
    if (added && !places.isEmpty()) {
        Programmes[places.first()] = *added;
        taken[std::size_t(places.first())] = false;
    }
    if (std::find(taken.begin(), taken.end(), true) == taken.end())
        return Applied::Done;
    QVector<ProgrammeRecord> kept;
    kept.reserve(Programmes.size());
    for (qsizetype slot = 0; slot < Programmes.size(); ++slot) {
        if (std::size_t(slot) >= taken.size() || !taken[std::size_t(slot)])
            kept.append(Programmes.at(slot));
    }
    Programmes = std::move(kept);
    return Applied::Done;
}

// A channel the user added, made on the channel table as it is now. One that another run added the
// same needs no adding; one whose ID or name another run took for another channel cannot be added.
Applied AddToTable(const ChannelRecord& channel)
{
    const qint16 sameID = ChannelWithID(channel.ID);
    if (sameID != 0 && SameNameIgnoringCase(Channels.at(sameID).Name, channel.Name))
        return Applied::Done;
    if (sameID != 0 || ChannelWithName(channel.Name) != 0)
        return Applied::NotFound;
    if (ChannelCount() >= MaxTableSlot)
        return Applied::TableFull;
    Channels.append(channel);
    return Applied::Done;
}

// The windows' changes that a failed save left out of their files, in the order they were made. The
// tables hold them; when a file is read anew they are made once more on what was read, so that such a
// change lands in the file as another run left it, and never brings back the table it was made on.
std::vector<PlannedChange> g_pendingProgrammes;
std::vector<ChannelRecord> g_pendingChannels;

[[maybe_unused]] const bool g_resetRegistered = AddRunStateReset([] {
    g_pendingProgrammes.clear();
    g_pendingChannels.clear();
});

// A save that went through holds every change the table had; one that failed leaves them waiting.
void NoteWhatWasSaved()
{
    if (!ProgrammeFile.behind)
        g_pendingProgrammes.clear();
    if (!ChannelFile.behind)
        g_pendingChannels.clear();
}

// Makes the waiting changes of a file read anew once more. False when one cannot be made there.
bool MakePendingChangesAgain(const FilesOnDisk& read, const KeptTables& kept)
{
    if (read.channels) {
        for (const ChannelRecord& channel : g_pendingChannels) {
            if (AddToTable(channel) != Applied::Done)
                return false;
        }
        if (!g_pendingChannels.empty()) {
            ChannelFile.behind = true;
            ChannelFile.behindReason = kept.channelFile.behindReason;
        }
    }
    if (read.programmes) {
        for (const PlannedChange& change : g_pendingProgrammes) {
            if (ApplyToTable(change) != Applied::Done)
                return false;
        }
        if (!g_pendingProgrammes.empty()) {
            ProgrammeFile.behind = true;
            ProgrammeFile.behindReason = kept.programmeFile.behindReason;
        }
    }
    return true;
}
} // namespace

ProgrammeIdentity IdentityOf(const ProgrammeRecord& programme)
{
    ProgrammeIdentity identity{programme, CaseFoldedKey(NamedChannelID(programme, Channels))};
    identity.record.Channel = 0;
    identity.record.UnknownChannelID.clear();
    return identity;
}

qint16 FindProgramme(const ProgrammeIdentity& identity, qint16 preferred)
{
    return FindProgrammes({identity}, {preferred}).constFirst();
}

QList<qint16> FindProgrammes(const std::vector<ProgrammeIdentity>& identities, const QList<qint16>& preferred)
{
    QList<qint16> found(qsizetype(identities.size()), 0);
    std::vector<bool> taken(std::size_t(Programmes.size()), false);
    const auto same = [](const ProgrammeIdentity& a, const ProgrammeIdentity& b) {
        return a.record == b.record && a.channelID == b.channelID;
    };
    // A table that was not read anew holds each programme in its own slot still.
    bool allInPlace = true;
    for (std::size_t i = 0; i < identities.size(); ++i) {
        const qint16 slot = preferred.at(qsizetype(i));
        if (slot >= 1 && slot < Programmes.size() && !taken[std::size_t(slot)] &&
            same(IdentityOf(Programmes.at(slot)), identities[i])) {
            found[qsizetype(i)] = slot;
            taken[std::size_t(slot)] = true;
        } else {
            allInPlace = false;
        }
    }
    if (allInPlace)
        return found;
    QHash<QString, QList<qint16>> slotsByKey;
    for (qsizetype slot = 1; slot < Programmes.size(); ++slot) {
        if (!taken[std::size_t(slot)])
            slotsByKey[IdentityKey(IdentityOf(Programmes.at(slot)))].append(qint16(slot));
    }
    for (std::size_t i = 0; i < identities.size(); ++i) {
        if (found.at(qsizetype(i)) != 0)
            continue;
        QList<qint16>& candidates = slotsByKey[IdentityKey(identities[i])];
        if (!candidates.isEmpty())
            found[qsizetype(i)] = candidates.takeFirst();
    }
    return found;
}

bool ReadFilesAgain(const FilesOnDisk& changed)
{
    const KeptTables kept;
    try {
        if (changed.channels)
            ReloadChannels();
        if (changed.programmes)
            ReloadProgrammes();
    } catch (...) {
        kept.Restore();
        throw;
    }
    if (MakePendingChangesAgain(changed, kept))
        return true;
    kept.Restore();
    return false;
}

namespace {
// Reads again what another run changed on disk: channels.txt, and progs.txt too when asked, with the
// changes of this run that a failed save left out of them. False when a changed file cannot be read,
// or one of those changes cannot be made on what it holds now.
bool CatchUpWithDisk(bool programmesToo)
{
    FilesOnDisk changed = ChangedOnDisk();
    changed.programmes = changed.programmes && programmesToo;
    try {
        return ReadFilesAgain(changed);
    } catch (const GuideError&) {
        return false;
    }
}

// The file asked for, and the other one too when a failed save left it behind.
bool SaveWithTheOther(const DataFileSave& asked, const DataFileState& other,
                      DataFileSave (*otherSave)(SaveNotice))
{
    return SaveDataFiles(SavesWithTheOther(asked, other, otherSave)).front();
}
} // namespace

bool SaveChannels()
{
    return SaveWithTheOther(ChannelFileSave(SaveNotice::Tell), ProgrammeFile, ProgrammeFileSave);
}

bool SaveProgrammes()
{
    return SaveWithTheOther(ProgrammeFileSave(SaveNotice::Tell), ChannelFile, ChannelFileSave);
}

bool SaveProgrammeChange(const ProgrammeChange& change)
{
    PlannedChange planned;
    for (const qint16 slot : change.removed) {
        planned.removed.push_back(IdentityOf(Programmes.at(slot)));
        planned.places << slot;
    }
    if (change.added)
        planned.added = IdentityOf(*change.added);
    Applied applied = Applied::NotFound;
    SaveDataFiles([&](bool locked) {
        const KeptTables kept;
        if (locked && CatchUpWithDisk(true))
            applied = ApplyToTable(planned);
        // The last resort: the tables as they were take the change, and the save keeps the file on
        // disk as a copy, since the rewrite will not hold what another run put in it.
        if (applied == Applied::NotFound) {
            kept.Restore();
            applied = ApplyToTable(planned);
        }
        if (applied != Applied::Done) {
            kept.Restore();
            return std::vector<DataFileSave>{};
        }
        return SavesWithTheOther(ProgrammeFileSave(SaveNotice::Tell), ChannelFile, ChannelFileSave);
    });
    if (applied != Applied::Done)
        return false;
    if (ProgrammeFile.behind)
        g_pendingProgrammes.push_back(planned);
    NoteWhatWasSaved();
    return true;
}

bool AddChannel(const QString& name, const QString& id, const QString& numberText)
{
    if (ChannelCount() >= MaxTableSlot) {
        ShowMessage(QCoreApplication::translate("DataSaves",
                                                "The channel list is full: %1 can hold at most %2 channels.")
                        .arg(AppTitle)
                        .arg(MaxTableSlot),
                    MessageIcon::Warning);
        return false;
    }
    const std::optional<qint16> number = ToInt16(LeadingNumber(numberText));
    const ChannelRecord channel{number.value_or(0), name, id};
    const std::vector<bool> saved = SaveDataFiles([&](bool locked) {
        const KeptTables kept;
        bool merged = false;
        if (locked && CatchUpWithDisk(false))
            merged = AddToTable(channel) == Applied::Done;
        // The last resort, as for a programme: a channel that clashes with one another run added is
        // added to the table as it was, and the file on disk is kept as a copy.
        if (!merged) {
            kept.Restore();
            Channels.append(channel);
        }
        std::vector<DataFileSave> saves{ChannelFileSave(SaveNotice::Tell)};
        // progs.txt is not read here (the editor that asked for the channel names programmes by their
        // slots): one that another run changed waits for the next programme change, which reads it and
        // makes this run's waiting changes on it, instead of being written over by the table.
        if (ProgrammeFile.behind && !ChangedOnDisk().programmes)
            saves.push_back(ProgrammeFileSave(SaveNotice::Tell));
        return saves;
    });
    if (ChannelFile.behind)
        g_pendingChannels.push_back(channel);
    NoteWhatWasSaved();
    return saved.front();
}

bool MayEndWithFilesBehind()
{
    if (!ChannelFile.behind && !ProgrammeFile.behind)
        return true;
    std::vector<DataFileSave> saves;
    const std::vector<bool> saved = SaveDataFiles([&saves](bool locked) {
        // The changes that wait are made on the files as they are now, as at any other save; where
        // that cannot be done the tables are written, keeping the file found as a copy.
        if (locked) {
            FilesOnDisk changed = ChangedOnDisk();
            changed.channels = changed.channels && ChannelFile.behind;
            changed.programmes = changed.programmes && ProgrammeFile.behind;
            try {
                ReadFilesAgain(changed);
            } catch (const GuideError&) {
            }
        }
        if (ChannelFile.behind)
            saves.push_back(ChannelFileSave(SaveNotice::Quiet));
        if (ProgrammeFile.behind)
            saves.push_back(ProgrammeFileSave(SaveNotice::Quiet));
        return saves;
    });
    NoteWhatWasSaved();
    QStringList lost;
    for (std::size_t i = 0; i < saves.size(); ++i) {
        if (!saved[i])
            lost << QCoreApplication::translate("DataSaves", "\"%1\": %2")
                        .arg(QDir::toNativeSeparators(saves[i].path), saves[i].file->behindReason);
    }
    if (lost.isEmpty())
        return true;
    //: %2 of "%1 could not save your changes to %2: ..."; "these files" when there are more.
    const QString files = lost.size() == 1 ? QCoreApplication::translate("DataSaves", "the file")
                                           : QCoreApplication::translate("DataSaves", "these files");
    return ShowMessage(QCoreApplication::translate(
                           "DataSaves", "%1 could not save your changes to %2:\r\n%3\r\n\r\nIf you quit now, "
                                        "those changes are lost. Quit anyway?")
                           .arg(AppTitle, files, lost.join(QStringLiteral("\r\n"))),
                       MessageIcon::Warning, MessageButtons::YesNo, true) == MessageAnswer::Yes;
}
