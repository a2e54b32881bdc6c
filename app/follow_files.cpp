#include "app/follow_files.h"

#include "app/catch_all.h"
#include "app/window_wiring.h"
#include "guide/app_info.h"
#include "guide/guide_error.h"
#include "guide/run_state.h"
#include "guide/tables.h"
#include "guide/user_services.h"
#include "guide_files/channel_file.h"
#include "guide_files/data_file.h"
#include "guide_files/data_saves.h"
#include "guide_files/file_watcher.h"
#include "guide_files/folder_lock.h"
#include "guide_files/guide_records.h"
#include "guide_files/programme_file.h"
#include "guide_files/save_transaction.h"
#include "programme_ui/frm_prog_edit.h"
#include "programme_ui/frm_prog_list.h"
#include "programme_ui/programme_m.h"
#include "shell/application.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QPointer>
#include <QTimer>
#include <optional>

namespace {
// How often a reading that waits for a dialog tries again.
constexpr int RetryMilliseconds = 250;

QPointer<DataFileWatcher> g_watcher;
QPointer<QTimer> g_retry;
bool g_reading = false;

// What a data file held when it last could not be read again (nothing when it could not even be
// hashed), so that the same unreadable file is told once, not at every change in the folder.
struct FailedReading
{
    std::optional<QByteArray> onDisk;
};
std::optional<FailedReading> g_channelsFailed;
std::optional<FailedReading> g_programmesFailed;

[[maybe_unused]] const bool g_resetRegistered = AddRunStateReset([] {
    delete g_watcher;
    delete g_retry;
    g_reading = false;
    g_channelsFailed.reset();
    g_programmesFailed.reset();
});

// The editor, the new-channel dialog and every message box hold entries or questions that refer to
// the tables as they are now; a save of this run is working on them.
bool SomethingOpenInTheWay()
{
    return g_reading || ShuttingDown || frmProgEdit::Loaded() || QApplication::activeModalWidget() ||
           QApplication::activePopupWidget() || FolderLockHeldExclusively();
}

void TryAgainLater()
{
    if (!g_retry) {
        g_retry = new QTimer;
        g_retry->setSingleShot(true);
        g_retry->setInterval(RetryMilliseconds);
        QObject::connect(g_retry, &QTimer::timeout, [] { ReadChangedDataFiles(); });
    }
    g_retry->start();
}

// The windows keep what they showed, so that nothing is lost while the file cannot be read; the
// watcher reads it again once it changes once more.
void ReadOneAgain(const QString& path, const FilesOnDisk& which, std::optional<FailedReading>& failed)
{
    const std::optional<QByteArray> onDisk = HashOnDisk(path);
    if (failed && failed->onDisk == onDisk)
        return;
    try {
        // A change of this run that cannot be made on the file now leaves the tables as they were; the
        // next save keeps the file found as a copy, and says so.
        ReadFilesAgain(which);
        failed.reset();
    } catch (const GuideError& error) {
        failed = FailedReading{onDisk};
        ShowMessage(QCoreApplication::translate(
                        "FollowFiles", "The file \"%1\" has changed, but %2 cannot read it now:\r\n%3\r\n\r\n"
                                       "%2 keeps the lists it had and reads the file again when it changes.")
                        .arg(QDir::toNativeSeparators(path), AppTitle, error.Description()),
                    MessageIcon::Warning);
    }
}

// A file that a failed save of this run left behind its table is read as well: the changes that wait
// for it are made once more on what it holds now, so that the window shows both runs' work.
void ReadAgain(const FilesOnDisk& changed)
{
    if (changed.channels)
        ReadOneAgain(ChannelFilePath(), {true, false}, g_channelsFailed);
    if (changed.programmes)
        ReadOneAgain(ProgrammeFilePath(), {false, true}, g_programmesFailed);
}
} // namespace

void FollowDataFiles()
{
    delete g_watcher;
    g_watcher = new DataFileWatcher;
    QObject::connect(g_watcher, &DataFileWatcher::FilesMayHaveChanged, [] { ReadChangedDataFiles(); });
    // A change between the reading at start-up and the start of the watch is not lost.
    QTimer::singleShot(0, g_watcher, [] { ReadChangedDataFiles(); });
}

bool ReadChangedDataFiles()
{
    const FilesOnDisk changed = ChangedOnDisk();
    // A file that is what was read last is readable again: should it turn unreadable once more, that
    // is news.
    if (!changed.channels)
        g_channelsFailed.reset();
    if (!changed.programmes)
        g_programmesFailed.reset();
    // A page printed by another run changes only the word above the guide, which nothing open refers to.
    if (ReadPrintedPageRecordIfChanged() && !changed.Any())
        RunUnderCatchAll(RedrawGuide);
    if (!changed.Any())
        return true;
    if (SomethingOpenInTheWay()) {
        TryAgainLater();
        return false;
    }
    g_reading = true;
    const frmProgList* list = frmProgList::Loaded();
    const bool listShown = list && list->isVisible();
    const TreeView view = listShown ? KeepTreeView() : TreeView{};
    // Asked once more now: the files may have changed again while the view was kept.
    ReadAgain(ChangedOnDisk());
    RunUnderCatchAll(RedrawGuide);
    if (listShown)
        RunUnderCatchAll([&view] { RestoreTreeView(view); });
    g_reading = false;
    return true;
}
