#include "guide_data/data_follow.h"

#include "guide_data/app_info.h"
#include "guide_data/channel_file.h"
#include "guide_data/data_file.h"
#include "guide_data/programme_file.h"

#include <QFileInfo>
#include <QFileSystemWatcher>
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

QString FoldedID(const QString& id)
{
    return id.toCaseFolded();
}

// The channel ID a programme names, by the table it was read or made with.
QString NamedChannelID(const ProgrammeRecord& programme, const QVector<ChannelRecord>& channels)
{
    if (programme.Channel == 0)
        return programme.UnknownChannelID;
    return channels.at(programme.Channel).ID;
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
    ProgrammeIdentity identity{programme, FoldedID(NamedChannelID(programme, Channels))};
    identity.record.Channel = 0;
    identity.record.UnknownChannelID.clear();
    return identity;
}

qint16 FindProgramme(const ProgrammeIdentity& identity, qint16 preferred, const std::vector<bool>& taken)
{
    const auto holds = [&](qsizetype slot) {
        if (slot < 1 || slot >= Programmes.size() || (std::size_t(slot) < taken.size() && taken[slot]))
            return false;
        const ProgrammeIdentity other = IdentityOf(Programmes.at(slot));
        return other.record == identity.record && other.channelID == identity.channelID;
    };
    if (holds(preferred))
        return preferred;
    for (qsizetype slot = 1; slot < Programmes.size(); ++slot) {
        if (holds(slot))
            return qint16(slot);
    }
    return 0;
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
    for (const QString& path : {ChannelFilePath(), ProgrammeFilePath()}) {
        if (QFileInfo::exists(path))
            m_watcher->addPath(path);
    }
}

void DataFileWatcher::Changed()
{
    m_settle.start();
}
