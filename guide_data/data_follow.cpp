#include "guide_data/data_follow.h"

#include "guide_data/app_info.h"
#include "guide_data/channel_file.h"
#include "guide_data/data_file.h"
#include "guide_data/data_text.h"
#include "guide_data/guide_records.h"
#include "guide_data/programme_file.h"

#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QHash>
#include <optional>

namespace {
// Long enough for a save's copy, write and rename to pass as one change; short enough that the guide
// seems to follow at once.
constexpr int SettleMilliseconds = 300;

// A file this run never read whole has nothing to compare with, as for the check before a save.
bool ChangedSince(const QString& path, const DataFileState& file)
{
    if (!file.diskKnown)
        return false;
    const std::optional<QByteArray> onDisk = HashOnDisk(path);
    return !onDisk || *onDisk != file.diskHash;
}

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
} // namespace

FilesOnDisk ChangedOnDisk()
{
    return {ChangedSince(ChannelFilePath(), ChannelFile), ChangedSince(ProgrammeFilePath(), ProgrammeFile)};
}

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

void ReloadProgrammes()
{
    Programmes = {ProgrammeRecord{}};
    ProgrammesLoadIncomplete = false;
    ProgrammeFile = DataFileState{};
    LoadProgrammes();
}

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

DataFileWatcher::DataFileWatcher(QObject* parent) : QObject(parent), m_watcher(new QFileSystemWatcher(this))
{
    m_settle.setSingleShot(true);
    m_settle.setInterval(SettleMilliseconds);
    connect(m_watcher, &QFileSystemWatcher::directoryChanged, this, &DataFileWatcher::Changed);
    connect(m_watcher, &QFileSystemWatcher::fileChanged, this, &DataFileWatcher::Changed);
    connect(&m_settle, &QTimer::timeout, this, [this] {
        Watch();
        emit FilesMayHaveChanged();
    });
    Watch();
}

// A file put in place by a rename is a new file, which the watcher does not know yet: the files are
// watched afresh after every change, and a file that is missing once it exists.
void DataFileWatcher::Watch()
{
    if (!m_watcher->files().isEmpty())
        m_watcher->removePaths(m_watcher->files());
    if (m_watcher->directories().isEmpty() && QFileInfo::exists(AppFolder()))
        m_watcher->addPath(AppFolder());
    // printed.txt for the preview's word on the printed page, which an edit in place may change.
    for (const QString& path : {ChannelFilePath(), ProgrammeFilePath(), PrintedRecordPath()}) {
        if (QFileInfo::exists(path))
            m_watcher->addPath(path);
    }
}

void DataFileWatcher::Changed()
{
    m_settle.start();
}
