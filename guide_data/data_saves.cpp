#include "guide_data/data_saves.h"

#include "guide_data/app_info.h"
#include "guide_data/channel_file.h"
#include "guide_data/data_follow.h"
#include "guide_data/data_text.h"
#include "guide_data/guide_error.h"
#include "guide_data/programme_file.h"
#include "guide_data/save_transaction.h"
#include "guide_data/user_services.h"

#include <QCoreApplication>
#include <QDir>
#include <QStringList>
#include <algorithm>
#include <vector>

namespace {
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

} // namespace

void ReadFilesAgain(const FilesOnDisk& changed)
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
}

namespace {
// Reads again what another run changed on disk: channels.txt, and progs.txt too when asked. False
// when a changed file cannot be read, or holds less than its table because a save of this run failed
// (reading it would lose that change).
bool CatchUpWithDisk(bool programmesToo)
{
    FilesOnDisk changed = ChangedOnDisk();
    changed.programmes = changed.programmes && programmesToo;
    if ((changed.channels && ChannelFile.behind) || (changed.programmes && ProgrammeFile.behind))
        return false;
    try {
        ReadFilesAgain(changed);
    } catch (const GuideError&) {
        return false;
    }
    return true;
}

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
    return applied == Applied::Done;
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
        if (locked && CatchUpWithDisk(false)) {
            const qint16 sameID = ChannelWithID(id);
            if (sameID != 0 && SameNameIgnoringCase(Channels.at(sameID).Name, name)) {
                merged = true; // another run added the very same channel
            } else if (sameID == 0 && ChannelWithName(name) == 0 && ChannelCount() < MaxTableSlot) {
                Channels.append(channel);
                merged = true;
            }
        }
        // The last resort, as for a programme: a channel that clashes with one another run added is
        // added to the table as it was, and the file on disk is kept as a copy.
        if (!merged) {
            kept.Restore();
            Channels.append(channel);
        }
        return SavesWithTheOther(ChannelFileSave(SaveNotice::Tell), ProgrammeFile, ProgrammeFileSave);
    });
    return saved.front();
}

bool MayEndWithFilesBehind()
{
    std::vector<DataFileSave> saves;
    if (ChannelFile.behind)
        saves.push_back(ChannelFileSave(SaveNotice::Quiet));
    if (ProgrammeFile.behind)
        saves.push_back(ProgrammeFileSave(SaveNotice::Quiet));
    const std::vector<bool> saved = SaveDataFiles(saves);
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
