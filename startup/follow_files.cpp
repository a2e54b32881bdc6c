#include "startup/follow_files.h"

#include "guide_data/data_follow.h"
#include "guide_data/folder_lock.h"
#include "guide_data/run_state.h"
#include "guide_data/tables.h"
#include "programme_ui/frm_prog_edit.h"
#include "programme_ui/frm_prog_list.h"
#include "programme_ui/programme_m.h"
#include "shell/application.h"
#include "startup/initialise.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>

namespace {
// How often a reading that waits for a dialog tries again.
constexpr int RetryMilliseconds = 250;

QPointer<DataFileWatcher> g_watcher;
QPointer<QTimer> g_retry;
bool g_reading = false;

[[maybe_unused]] const bool g_resetRegistered = AddRunStateReset([] {
    delete g_watcher;
    delete g_retry;
    g_reading = false;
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

// A file that holds less than its table, because a save of this run failed, is not read again: the
// table holds the user's change, and the next save keeps the other version as a copy.
void ReadAgain(const FilesOnDisk& changed)
{
    if (changed.channels && !ChannelFile.behind)
        RunStartupStep(ReloadChannels);
    if (changed.programmes && !ProgrammeFile.behind)
        RunStartupStep(ReloadProgrammes);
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
    if (!ChangedOnDisk().Any())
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
    RunStartupStep(DrawGuide);
    if (listShown)
        RunStartupStep([&view] { RestoreTreeView(view); });
    g_reading = false;
    return true;
}
