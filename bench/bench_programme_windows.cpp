// The programme list and the editor with a full table (32,767 programmes over about eleven years):
// the tree rebuilt after a deletion or a store, the list opened from the guide's "&Edit", and a
// programme stored from the editor's button to the list shown on its day.

#include "guide/tables.h"
#include "guide_files/channel_file.h"
#include "programme_ui/frm_prog_edit.h"
#include "programme_ui/frm_prog_list.h"
#include "programme_ui/programme_m.h"

#include <QApplication>
#include <QPushButton>
#include <QTreeWidget>
#include <benchmark/benchmark.h>

namespace {
// A full table of programmes of 45 minutes each, about eight to an evening over eleven years.
void FillFullTable()
{
    ResetGuideState();
    LoadChannels();
    Programmes.reserve(MaxTableSlot + 1);
    for (int i = 0; i < MaxTableSlot; ++i) {
        const qint32 start = 1140 + (i % 8) * 60;
        Programmes.append(ProgrammeRecord{39409 + i / 8, start, start + 45, qint16(1 + i % ChannelCount()),
                                          QStringLiteral("Programme %1").arg(i % 1000), i % 5 == 0});
    }
}

// Drawn on the screen, as the user sees it.
void Settle()
{
    QCoreApplication::processEvents();
}

void BM_FillProgrammeTree(benchmark::State& state)
{
    FillFullTable();
    FillProgrammeTree(0);
    Settle();
    for (auto _ : state) {
        FillProgrammeTree(39409 + 2000);
        Settle();
    }
    state.counters["nodes"] = double(MaxTableSlot);
    delete frmProgList::Loaded();
}

// "&Edit" in the guide: the list window loaded, its tree built and the window shown and painted.
void BM_OpenProgrammeList(benchmark::State& state)
{
    FillFullTable();
    for (auto _ : state) {
        FillProgrammeTree(0);
        frmProgList::Load().show();
        Settle();
        state.PauseTiming();
        delete frmProgList::Loaded();
        Settle();
        state.ResumeTiming();
    }
}

// "&Update" in the editor: the checks, the programme file saved, the tree rebuilt on the programme's
// day and the list shown.
void BM_AcceptProgramme(benchmark::State& state)
{
    FillFullTable();
    FillProgrammeTree(0);
    for (auto _ : state) {
        state.PauseTiming();
        frmProgList::Load().hide();
        EditProgramme(16001); // "Programme 0", a name that fits its 45 minutes
        Settle();
        state.ResumeTiming();
        frmProgEdit::Loaded()->btnAccept->click();
        Settle();
        state.PauseTiming();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    delete frmProgList::Loaded();
}

BENCHMARK(BM_FillProgrammeTree)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenProgrammeList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AcceptProgramme)->Unit(benchmark::kMillisecond);
} // namespace
