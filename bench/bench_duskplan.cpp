// Loading and saving the programme file at 1,000 and 8,000 programmes and at the table's limit.
// Run: build/bench/bench_duskplan   (peak memory is printed after the timings)

#include "guide_data/channel_file.h"
#include "guide_data/programme_file.h"
#include "guide_data/tables.h"
#include "guide_data/user_services.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

namespace {
class SilentServices : public UserServices
{
public:
    MessageAnswer Message(const MessageSpec&) override { return MessageAnswer::Yes; }
    QDateTime Now() override { return QDateTime(QDate(2007, 11, 23), QTime(20, 0)); }
    void EndProgram() override {}
    QString SaveFileName(const QString&, const QString&, const QString&) override { return {}; }
};

// A table of count programmes spread over many evenings, with names that need no shortening.
void FillTable(int count)
{
    ResetGuideState();
    LoadChannels();
    for (int i = 0; i < count; ++i) {
        const qint32 start = 1140 + (i * 37) % 480;
        Programmes.append(ProgrammeRecord{39409 + (i * 7919) % 3650, start, start + 45,
                                          qint16(1 + i % ChannelCount()), QStringLiteral("Programme %1").arg(i % 1000),
                                          i % 5 == 0});
    }
}

long PeakKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

void BM_SaveProgrammes(benchmark::State& state)
{
    FillTable(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(SaveProgrammes());
    state.SetComplexityN(state.range(0));
    state.counters["file_kB"] = double(QFile(AppFilePath(QStringLiteral("progs.txt"))).size()) / 1024;
}

void BM_LoadProgrammes(benchmark::State& state)
{
    FillTable(int(state.range(0)));
    SaveProgrammes();
    for (auto _ : state) {
        Programmes.resize(1);
        LoadProgrammes();
    }
    if (ProgrammeCount() != state.range(0))
        state.SkipWithError("the programme file did not read back whole");
    state.SetComplexityN(state.range(0));
}

BENCHMARK(BM_SaveProgrammes)->Arg(1000)->Arg(8000)->Arg(32767)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_LoadProgrammes)->Arg(1000)->Arg(8000)->Arg(32767)->Unit(benchmark::kMillisecond)->Complexity();
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    SilentServices services;
    SetServices(&services);
    QTemporaryDir folder;
    SetAppFolder(folder.path());
    const long before = PeakKilobytes();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("peak memory: %ld kB at start, %ld kB after the full table (+%ld kB)\n", before, PeakKilobytes(),
                PeakKilobytes() - before);
    SetServices(nullptr);
    return 0;
}
