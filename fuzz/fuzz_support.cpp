/*
 * Gives each fuzz run a known start and checks what the loaders leave behind. FreshRun installs
 * the recording services, resets the guide state and empties one temporary folder shared by all
 * runs. The targets then write files there, load them, and call CheckTables and
 * CheckSaveAndReload. Every broken rule goes through Fail, which prints the reason and aborts.
 */
#include "fuzz_support.h"

#include "guide/guide_error.h"
#include "guide/guide_text.h"
#include "guide/tables.h"
#include "guide_files/channel_file.h"
#include "guide_files/data_file.h"
#include "guide_files/data_saves.h"
#include "guide_files/programme_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {
// In memory where the system has such a folder: every save syncs to disk, which on a disk would
// make a run of thousands of saves crawl.
QTemporaryDir& Folder()
{
    // Made on the first call and kept for the life of the process, so each run reuses it and
    // FreshRun must empty it.
    static QTemporaryDir folder(QDir(QStringLiteral("/dev/shm")).exists()
                                    ? QStringLiteral("/dev/shm/duskplan-fuzz-XXXXXX")
                                    : QDir::tempPath() + QStringLiteral("/duskplan-fuzz-XXXXXX"));
    return folder;
}

QString Describe(const ProgrammeRecord& p)
{
    // The name and the mark go in through one two-argument arg, so a name holding "%6" is not
    // substituted again.
    return QStringLiteral("%1 %2-%3 slot %4 \"%5\"%6")
        .arg(p.Date)
        .arg(p.Start)
        .arg(p.End)
        .arg(p.Channel)
        .arg(p.Name, p.Important ? QStringLiteral("!") : QString());
}

QString Describe(const ChannelRecord& c)
{
    return QStringLiteral("%1 \"%2\" \"%3\"").arg(c.Number).arg(c.ID, c.Name);
}

template <typename Record>
void CompareTables(const char* what, const QVector<Record>& before, const QVector<Record>& after)
{
    if (before.size() != after.size())
        Fail(QStringLiteral("%1: %2 slots before, %3 after saving and reloading")
                 .arg(QLatin1String(what))
                 .arg(before.size())
                 .arg(after.size()));
    for (qsizetype i = 0; i < before.size(); ++i) {
        // Records are compared through their Describe texts, so only the fields written there
        // count.
        if (Describe(before.at(i)) != Describe(after.at(i)))
            Fail(QStringLiteral("%1, slot %2: %3 before, %4 after saving and reloading")
                     .arg(QLatin1String(what))
                     .arg(i)
                     .arg(Describe(before.at(i)), Describe(after.at(i))));
    }
}
} // namespace

// Each box is kept for the targets to inspect, and the default answer lets the code that asked
// carry on without a user.
MessageAnswer RecordingServices::Message(const MessageSpec& message)
{
    messages.append(message);
    return DefaultAnswer(message);
}

QDateTime RecordingServices::Now()
{
    // A fixed moment, so that runs give the same result whatever the real clock says.
    return QDateTime(QDate(2007, 11, 23), QTime(20, 0));
}

RecordingServices& FreshRun()
{
    static RecordingServices services;
    SetServices(&services);
    services.messages.clear();
    ResetGuideState();
    SetAppFolder(Folder().path());
    // Every run starts with an empty folder: copies kept by the last run would be found again.
    QDir folder(Folder().path());
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System))
        folder.remove(name);
    return services;
}

void WriteDataFile(const QString& name, const QByteArray& bytes)
{
    QFile file(AppFilePath(name));
    // A short write fails too, or the loaders would read bytes other than those the fuzzer gave.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        Fail(QStringLiteral("cannot write %1").arg(name));
}

void LoadBoth()
{
    // Each load has its own try, so a channel file that throws still leaves the programme file to
    // be read.
    try {
        LoadChannels();
    } catch (const GuideError&) {
    }
    try {
        LoadProgrammes();
    } catch (const GuideError&) {
    }
}

void CheckTables()
{
    if (Channels.isEmpty() || Channels.at(0).ID != QStringLiteral("{ch??}") ||
        Channels.at(0).Name != QStringLiteral("{ch??}") || Channels.at(0).Number != 0)
        Fail(QStringLiteral("slot 0 is not the placeholder channel"));
    if (ChannelCount() > MaxTableSlot || ProgrammeCount() > MaxTableSlot || Programmes.isEmpty())
        Fail(QStringLiteral("a table is over its limit"));
    for (int slot = 1; slot <= ProgrammeCount(); ++slot) {
        const ProgrammeRecord& p = Programmes.at(slot);
        const qint32 duration = p.End - p.Start;
        // The limit is 8 characters per 30 minutes, so a 45-minute programme allows 45 / 30 * 8 =
        // 12 characters. A longer name must end in an ellipsis.
        const bool fits = CharacterCount(p.Name) <= duration / 30.0f * 8.0f || p.Name.endsWith(QChar(0x2026));
        if (p.Start < GuideStart || p.End > GuideEnd || duration < 15 || p.Channel < 0 ||
            p.Channel > ChannelCount() || !fits)
            Fail(QStringLiteral("programme %1 breaks the table's rules: %2").arg(slot).arg(Describe(p)));
    }
}

void CheckSaveAndReload()
{
    RecordingServices& services = *static_cast<RecordingServices*>(&Services());
    const QVector<ChannelRecord> channels = Channels;
    // The file is written ordered by date, then start; ties keep their order.
    QVector<ProgrammeRecord> programmes = Programmes;
    // The sort starts at slot 1, so the placeholder stays first.
    std::stable_sort(programmes.begin() + 1, programmes.end(),
                     [](const ProgrammeRecord& a, const ProgrammeRecord& b) {
                         return a.Date != b.Date ? a.Date < b.Date : a.Start < b.Start;
                     });
    if (!SaveChannels() || !SaveProgrammes())
        Fail(QStringLiteral("a save failed"));
    // Whatever encoding the rewrite chose (a Windows-1252 file becomes UTF-8 when it must), the
    // tables read back exactly as they were.

    const QString folder = AppFolder();
    ResetGuideState();
    SetAppFolder(folder);
    // Boxes from the first load and the save are dropped, so only a box shown by the reload fails
    // the check.
    services.messages.clear();
    try {
        // Both loads share one try, so any error from a saved file is a failure.
        LoadChannels();
        LoadProgrammes();
    } catch (const GuideError& error) {
        Fail(QStringLiteral("a saved file does not load again: ") + error.Description());
    }
    if (!services.messages.isEmpty())
        Fail(QStringLiteral("reloading the saved files shows a box: ") + services.messages.first().text);
    CompareTables("channels", channels, Channels);
    CompareTables("programmes", programmes, Programmes);
}

void Fail(const QString& why)
{
    // abort makes the fuzzer report a crash and keep the input that caused it.
    std::fprintf(stderr, "\n%s\n", why.toLocal8Bit().constData());
    std::abort();
}
