#include "guide_files/file_watcher.h"

#include "guide/app_info.h"
#include "guide_files/channel_file.h"
#include "guide_files/file_state.h"
#include "guide_files/guide_records.h"
#include "guide_files/programme_file.h"
#include "guide_files/save_transaction.h"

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

} // namespace

FilesOnDisk ChangedOnDisk()
{
    return {ChangedSince(ChannelFilePath(), ChannelFile), ChangedSince(ProgrammeFilePath(), ProgrammeFile)};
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
