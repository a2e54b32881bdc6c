// Loading and saving the programme file at 1,000 and 8,000 programmes and at the table's limit, and
// the guide written as a PDF by the program itself from a full table, and the guide drawn on the
// preview's page for a typical week, with a full table and with one crowded evening of overlaps.
// Run: build/bench/bench_duskplan   (peak memory is printed after the timings; without a display the
// page is drawn offscreen)
//      build/bench/bench_duskplan --write-listing FOLDER   writes the import's listing with its
//      wanted.txt and channels.txt, to measure the program's own peak memory with /usr/bin/time
//      build/bench/bench_duskplan --write-full-guide FOLDER   writes channels.txt and a full progs.txt
//      whose typical week starts with this evening, for bench/cold_start.sh
//      build/bench/bench_duskplan --write-full-channels FOLDER   writes a channels.txt of 32767
//      channels, the first ten those of the full guide

#include "guide/guide_text.h"
#include "guide/overlap_groups.h"
#include "guide/tables.h"
#include "guide/user_services.h"
#include "guide_files/channel_file.h"
#include "guide_files/data_saves.h"
#include "guide_files/programme_file.h"
#include "guide_output/date_grid_m.h"
#include "guide_output/guide_page.h"
#include "guide_output/page_picture.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimeZone>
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
                                          qint16(1 + i % ChannelCount()),
                                          QStringLiteral("Programme %1").arg(i % 1000), i % 5 == 0});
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

// Both tables at their limit: 32767 channels, and 32767 programmes spread over them, a few on a
// channel the table lacks. Each programme line looks its channel ID up among all the channels.
void BM_LoadFullTables(benchmark::State& state)
{
    ResetGuideState();
    QByteArray channels = "CHANNELS\r\n{\r\n";
    for (int i = 1; i <= MaxTableSlot; ++i)
        channels += QStringLiteral("%1 \"%2\", \"Channel %3\"\r\n")
                        .arg(i % 1000)
                        .arg(i, 4, 16, QLatin1Char('0'))
                        .arg(i)
                        .toLatin1();
    channels += "}\r\n";
    QByteArray programmes = "DATE 2007/11/23\r\n{\r\n";
    for (int i = 1; i <= MaxTableSlot; ++i)
        programmes +=
            QStringLiteral("  programme %1, 20h00-21h00, \"Show %2\"\r\n")
                .arg(i % 100 == 0 ? QStringLiteral("NONE")
                                  : QStringLiteral("%1").arg(MaxTableSlot + 1 - i, 4, 16, QLatin1Char('0')))
                .arg(i % 1000)
                .toLatin1();
    programmes += "}\r\n";
    for (const auto& [name, bytes] : {std::pair{QStringLiteral("channels.txt"), channels},
                                      std::pair{QStringLiteral("progs.txt"), programmes}}) {
        QFile file(AppFilePath(name));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
            state.SkipWithError("cannot write the files");
            return;
        }
    }
    for (auto _ : state) {
        ResetGuideState();
        LoadChannels();
        LoadProgrammes();
    }
    if (ChannelCount() != MaxTableSlot || ProgrammeCount() != MaxTableSlot)
        state.SkipWithError("the files did not read back whole");
    QFile::remove(AppFilePath(QStringLiteral("channels.txt")));
    QFile::remove(AppFilePath(QStringLiteral("progs.txt")));
}

// The table at its limit, with the eight evenings that "--start first" prints booked from 7pm to 4am
// in half-hour programmes on every channel in turn, and the rest spread over ten years after them.
// Every name fits half an hour, so that loading shortens none.
void FillFullWeek()
{
    constexpr int BookedEvenings = 8;
    constexpr int SlotsPerEvening = 18;
    ResetGuideState();
    LoadChannels();
    for (int i = 0; i < MaxTableSlot; ++i) {
        const bool booked = i < BookedEvenings * SlotsPerEvening;
        const qint32 date = booked ? 39409 + i / SlotsPerEvening : 39409 + BookedEvenings + (i * 7919) % 3650;
        const qint32 start = booked ? 1140 + (i % SlotsPerEvening) * 30 : 1140 + (i * 37) % 480;
        Programmes.append(ProgrammeRecord{date, start, start + 30, qint16(1 + i % ChannelCount()),
                                          QStringLiteral("Show %1").arg(i % 1000), i % 5 == 0});
    }
}

// duskplan --pdf as a weekly job runs it: the whole process, from its start to its end, in a folder
// of its own beside its data files, with no display.
void BM_PdfMode(benchmark::State& state)
{
    QTemporaryDir folder;
    const QString previousFolder = AppFolder();
    SetAppFolder(folder.path());
    FillFullWeek();
    const bool saved = SaveProgrammes();
    SetAppFolder(previousFolder);
    const QString program = folder.filePath(QStringLiteral("duskplan"));
    if (!saved || !QFile::copy(QStringLiteral(DUSKPLAN_PROGRAM), program) ||
        !QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)) {
        state.SkipWithError("cannot set up the program's folder");
        return;
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        environment.remove(QString::fromLatin1(name));
    const QString pdf = folder.filePath(QStringLiteral("guide.pdf"));
    for (auto _ : state) {
        QProcess process;
        process.setProcessEnvironment(environment);
        process.start(program,
                      {QStringLiteral("--pdf"), pdf, QStringLiteral("--start"), QStringLiteral("first")});
        if (!process.waitForFinished(60000) || process.exitCode() != 0) {
            state.SkipWithError("duskplan --pdf failed");
            return;
        }
        // Only Qt's own notices may appear; a message from the data would mean the table is not as meant.
        const QByteArray messages = process.readAllStandardError();
        if (messages.startsWith("Duskplan\n") || messages.contains("\nDuskplan\n")) {
            state.SkipWithError("duskplan --pdf reported a message about its data");
            return;
        }
    }
    state.counters["pdf_kB"] = double(QFile(pdf).size()) / 1024;
    state.counters["progs_kB"] = double(QFile(folder.filePath(QStringLiteral("progs.txt"))).size()) / 1024;
}

// A listing as a grabber writes it for 100 channels over 14 days: about 40,000 programmes of 20 to 90
// minutes with descriptions, credits and categories, about 20 MB. The titles come from a pool of 2,000;
// wanted.txt asks for 50 of them (ten by the beginning of their title), and channels.txt holds the
// 100 channels under their display names.
void WriteListingCase(const QString& folder)
{
    constexpr int ChannelTotal = 100;
    constexpr int Days = 14;
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE tv SYSTEM \"xmltv.dtd\">\n"
                     "<tv generator-info-name=\"bench/1.0\">\n";
    QByteArray channels = "CHANNELS\r\n{\r\n";
    for (int c = 1; c <= ChannelTotal; ++c) {
        xml += QStringLiteral(
                   "  <channel id=\"ch%1.example.org\">\n    <display-name>Channel %1</display-name>\n"
                   "    <display-name>%1</display-name>\n  </channel>\n")
                   .arg(c)
                   .toUtf8();
        channels += QStringLiteral("%1 \"C%2\", \"Channel %1\"\r\n")
                        .arg(c, 4)
                        .arg(c, 3, 10, QLatin1Char('0'))
                        .toLatin1();
    }
    channels += "}\r\n";
    const QDateTime first(QDate(2007, 11, 23), QTime(6, 0), QTimeZone::utc());
    int programme = 0;
    for (int c = 1; c <= ChannelTotal; ++c) {
        QDateTime start = first;
        while (start < first.addDays(Days)) {
            const QDateTime stop = start.addSecs(60 * (20 + (programme * 37) % 61));
            const int title = (programme * 7919 + c) % 2000;
            xml += QStringLiteral(
                       "  <programme start=\"%1 +0000\" stop=\"%2 +0000\" channel=\"ch%3.example.org\">\n"
                       "    <title lang=\"en\">Title %4 &amp; Friends</title>\n"
                       "    <sub-title>Episode %5</sub-title>\n"
                       "    <desc lang=\"en\">%6</desc>\n"
                       "    <credits><director>Director %7</director><actor>Actor %8</actor>"
                       "<actor>Actor %9</actor></credits>\n"
                       "    <category>Drama</category>\n"
                       "    <episode-num system=\"xmltv_ns\">1.%5.0/1</episode-num>\n"
                       "  </programme>\n")
                       .arg(start.toString(QStringLiteral("yyyyMMddhhmmss")),
                            stop.toString(QStringLiteral("yyyyMMddhhmmss")), QString::number(c),
                            QString::number(title), QString::number(programme % 26),
                            QStringLiteral("A description of this showing, long enough to be like the "
                                           "ones real listings carry for most of their programmes."),
                            QString::number(programme % 300), QString::number(programme % 500),
                            QString::number((programme * 3) % 500))
                       .toUtf8();
            start = stop;
            ++programme;
        }
    }
    xml += "</tv>\n";
    QByteArray wanted = "; fifty wanted titles\r\n";
    for (int i = 0; i < 50; ++i)
        wanted += i < 10 ? QStringLiteral("Title %1 &*\r\n").arg(i * 40 + 1).toLatin1()
                         : QStringLiteral("title %1 & friends%2\r\n")
                               .arg(i * 40)
                               .arg(i % 3 == 0 ? "!" : "")
                               .toLatin1();
    for (const auto& [name, bytes] : {std::pair{"listing.xml", xml}, std::pair{"channels.txt", channels},
                                      std::pair{"wanted.txt", wanted}}) {
        QFile file(QDir(folder).filePath(QLatin1String(name)));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write %s", name);
    }
}

// duskplan --import-xmltv as a daily job runs it, the whole process, into an empty programme list:
// reading the 20 MB listing, matching, fitting and saving progs.txt. (A child's peak memory as the
// system counts it includes this process's own at the fork, so it is measured apart, by hand.)
void BM_XmltvImport(benchmark::State& state)
{
    QTemporaryDir folder;
    WriteListingCase(folder.path());
    const QString program = folder.filePath(QStringLiteral("duskplan"));
    if (!QFile::copy(QStringLiteral(DUSKPLAN_PROGRAM), program) ||
        !QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)) {
        state.SkipWithError("cannot set up the program's folder");
        return;
    }
    const QString progs = folder.filePath(QStringLiteral("progs.txt"));
    QByteArray summary;
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(progs);
        QFile(progs).open(QIODevice::WriteOnly);
        state.ResumeTiming();
        QProcess process;
        process.start(program,
                      {QStringLiteral("--import-xmltv"), folder.filePath(QStringLiteral("listing.xml"))});
        if (!process.waitForFinished(60000) || process.exitCode() != 0) {
            state.SkipWithError("duskplan --import-xmltv failed");
            return;
        }
        summary = process.readAllStandardError();
    }
    state.counters["listing_MB"] = double(QFile(folder.filePath(QStringLiteral("listing.xml"))).size()) / 1e6;
    const QRegularExpression count(QStringLiteral("(programmes read|wanted|added): (\\d+)"));
    for (auto match = count.globalMatch(QString::fromUtf8(summary)); match.hasNext();) {
        const QRegularExpressionMatch found = match.next();
        state.counters[found.captured(1).toStdString()] = found.captured(2).toDouble();
    }
}

// A typical week: the eight evenings from firstEvening hold 60 programmes of half an hour to an hour
// and a half, with names short and long; the rest of a table of count programmes lies on later days.
// Every programme is long enough for its name, so that loading the table shortens none.
void FillGuide(int count, qint32 firstEvening)
{
    static const QStringList names{QStringLiteral("News"),
                                   QStringLiteral("Panorama"),
                                   QStringLiteral("The Long Goodbye"),
                                   QStringLiteral("Gardeners' World"),
                                   QStringLiteral("Match of the Day"),
                                   QStringLiteral("Newsnight"),
                                   QStringLiteral("Planetes"),
                                   QStringLiteral("Rivers of Europe"),
                                   QStringLiteral("Quiz"),
                                   QStringLiteral("Weather")};
    constexpr int TypicalWeek = 60;
    ResetGuideState();
    PageWidth = 297;
    PageHeight = 210;
    LoadChannels();
    for (int i = 0; i < count; ++i) {
        const bool inGuide = i < TypicalWeek;
        const qint32 date = inGuide ? firstEvening + i % 8 : firstEvening + 8 + (i * 7919) % 3650;
        const qint32 start = 1140 + (i / 8 % 8) * 65;
        const QString& name = names.at(i % names.size());
        const qint32 longEnough = qint32((name.size() * 30 + 7) / 8);
        const qint32 end = std::min(1680, start + std::max(longEnough, 30 + (i * 13) % 60));
        Programmes.append(
            ProgrammeRecord{date, start, end, qint16(1 + i % ChannelCount()), name, i % 7 == 0});
    }
}

// What the preview does for every start option and every return from the programme list.
void BM_DrawDateGrid(benchmark::State& state)
{
    FillGuide(int(state.range(0)), 39409);
    StartMode = 1; // the services' clock says 23 November 2007, 8pm: the guide starts that evening
    PagePicture page;
    page.SetPageSize(QSizeF(PageWidth, PageHeight), 96);
    for (auto _ : state) {
        DrawGuidePage(page.Surface());
        page.Surface().End();
    }
    state.counters["outputs"] = double(page.Surface().OutputCount()) / double(state.iterations());
}

// Overlapping programmes: count programmes of an hour on one evening, a new one every few minutes,
// so that each clashes with a dozen or more and the evening's row is shared between many lanes.
QList<ProgrammeRecord> CrowdedEvening(int count, qint32 evening)
{
    QList<ProgrammeRecord> crowd;
    for (int i = 0; i < count; ++i) {
        const qint32 start = 1140 + (i * 7) % 480;
        crowd << ProgrammeRecord{evening, start, start + 60, qint16(1 + i % 5), QStringLiteral("Quiz"),
                                 false};
    }
    return crowd;
}

// The lanes alone, as the renderer asks for them: up to a full table on one evening.
void BM_PlaceInLanes(benchmark::State& state)
{
    const QList<ProgrammeRecord> crowd = CrowdedEvening(int(state.range(0)), 39409);
    for (auto _ : state)
        benchmark::DoNotOptimize(PlaceInLanes(crowd));
}

// The preview's page with one crowded evening.
void BM_DrawCrowdedEvening(benchmark::State& state)
{
    FillGuide(0, 39409);
    for (const ProgrammeRecord& programme : CrowdedEvening(int(state.range(0)), 39409))
        Programmes.append(programme);
    StartMode = 1;
    PagePicture page;
    page.SetPageSize(QSizeF(PageWidth, PageHeight), 96);
    for (auto _ : state) {
        DrawGuidePage(page.Surface());
        page.Surface().End();
    }
}

// The full table in folder, with its typical week where the program opens today: the first evening
// that "Today" shows now.
int WriteFullGuide(const QString& folder)
{
    QDir().mkpath(folder);
    SetAppFolder(folder);
    FillGuide(MaxTableSlot, RoundedDayNumber(QDateTime::currentDateTime()) - 1);
    return SaveProgrammes() ? 0 : 1;
}

// The channel table at its limit in folder: the default channels, which the full guide's programmes
// are on, and after them channels up to the table's last slot.
int WriteFullChannels(const QString& folder)
{
    QDir().mkpath(folder);
    SetAppFolder(folder);
    ResetGuideState();
    LoadChannels();
    for (int slot = ChannelCount() + 1; slot <= MaxTableSlot; ++slot)
        Channels.append(ChannelRecord{qint16(slot % 1000), QStringLiteral("Channel %1").arg(slot),
                                      QStringLiteral("%1").arg(slot, 4, 36, QLatin1Char('0')).toUpper()});
    return SaveChannels() ? 0 : 1;
}

BENCHMARK(BM_DrawDateGrid)->Arg(60)->Arg(32767)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlaceInLanes)->Arg(1000)->Arg(32767)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawCrowdedEvening)->Arg(8)->Arg(60)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveProgrammes)->Arg(1000)->Arg(8000)->Arg(32767)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_LoadProgrammes)->Arg(1000)->Arg(8000)->Arg(32767)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_LoadFullTables)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_XmltvImport)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);
BENCHMARK(BM_PdfMode)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);
} // namespace

int main(int argc, char** argv)
{
    // The page is drawn with the screen's fonts; without a display, on an offscreen one.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    SilentServices services;
    SetServices(&services);
    if (argc == 3 && qstrcmp(argv[1], "--write-listing") == 0) {
        QDir().mkpath(QString::fromLocal8Bit(argv[2]));
        WriteListingCase(QString::fromLocal8Bit(argv[2]));
        SetServices(nullptr);
        return 0;
    }
    if (argc == 3 && qstrcmp(argv[1], "--write-full-channels") == 0) {
        const int result = WriteFullChannels(QString::fromLocal8Bit(argv[2]));
        SetServices(nullptr);
        return result;
    }
    if (argc == 3 && qstrcmp(argv[1], "--write-full-guide") == 0) {
        const int result = WriteFullGuide(QString::fromLocal8Bit(argv[2]));
        SetServices(nullptr);
        return result;
    }
    QTemporaryDir folder;
    SetAppFolder(folder.path());
    const long before = PeakKilobytes();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("peak memory: %ld kB at start, %ld kB after the full table (+%ld kB)\n", before,
                PeakKilobytes(), PeakKilobytes() - before);
    SetServices(nullptr);
    return 0;
}
