// The save transaction: what every system call that fails leaves behind, the folder's lock and the
// wait for another run, the boxes that wait until the lock is given back, and the links of other
// users that no save writes through.

#include "guide/guide_error.h"
#include "guide/tables.h"
#include "guide_files/channel_file.h"
#include "guide_files/data_saves.h"
#include "guide_files/file_state.h"
#include "guide_files/folder_lock.h"
#include "guide_files/guide_records.h"
#include "guide_files/programme_file.h"
#include "support/fault_injection.h"
#include "support/file_limit.h"
#include "support/scripted_services.h"

#include <QProcess>
#include <QtTest>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
const QString OneRecordLine = QStringLiteral("2007/11/23  programme ANIM, 23h30-00h15, \"Planetes\"!");

const QByteArray GoodChannels = "CHANNELS\r\n{\r\n   1 \"BBC1\", \"BBC 1\"\r\n}\r\n";
const QByteArray OldProgrammes =
    CrLfLines({"DATE 2007/11/23", "{", "  programme BBC1, 20h00-21h00, \"Old\"", "}"});
const QByteArray TheirProgrammes =
    CrLfLines({"DATE 2007/11/23", "{", "  programme BBC1, 21h00-22h00, \"Saved by another run\"", "}"});

// A run that has read its files and added a programme; with theirsMeanwhile, another program has
// rewritten progs.txt since, so that the save keeps that version as a copy first.
void ReadAndChange(GuideFixture& f, bool theirsMeanwhile)
{
    f.WriteFile("channels.txt", GoodChannels);
    f.WriteFile("progs.txt", OldProgrammes);
    LoadChannels();
    LoadProgrammes();
    if (theirsMeanwhile)
        f.WriteFile("progs.txt", TheirProgrammes);
    Programmes.append({39409, 1320, 1380, 1, "New", false});
}

QString Canonical(const QString& path)
{
    return QFileInfo(path).canonicalFilePath();
}

// Files the save may have left beside the data files: its own new bytes, or a copy's, under a name of
// their own.
QStringList StrayFiles(const QString& folder)
{
    QStringList stray;
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (!QStringList{"channels.txt", "progs.txt", "progs.txt.bak", "imported.txt"}.contains(name))
            stray << name;
    }
    return stray;
}

// Another process that holds the folder's lock: the system's flock command, sleeping meanwhile.
class OtherRun
{
  public:
    OtherRun(const QString& folder, const QString& seconds)
    {
        m_process.start(QStringLiteral("flock"), {folder, QStringLiteral("sleep"), seconds});
        for (int tries = 0; tries < 500 && FolderLockHolder(folder).isEmpty(); ++tries)
            QThread::msleep(10);
    }
    ~OtherRun()
    {
        m_process.kill();
        m_process.waitForFinished();
    }
    OtherRun(const OtherRun&) = delete;
    OtherRun& operator=(const OtherRun&) = delete;

    qint64 Pid() const { return m_process.processId(); }

  private:
    QProcess m_process;
};

// Whether another process could take the folder's lock at this moment.
bool LockIsFree(const QString& folder)
{
    const int other = open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const bool free = other >= 0 && flock(other, LOCK_EX | LOCK_NB) == 0;
    if (other >= 0)
        close(other);
    return free;
}
} // namespace

class TestSaveTransaction : public QObject
{
    Q_OBJECT

  private slots:
    void everySystemCallThatFailsLeavesTheOldFileOrTheNew_data();
    void everySystemCallThatFailsLeavesTheOldFileOrTheNew();
    void everyFailingCallLeavesARecordOldOrNew_data();
    void everyFailingCallLeavesARecordOldOrNew();
    void waitNamesTheRunThatHoldsTheFolder_data();
    void waitNamesTheRunThatHoldsTheFolder();
    void runHoldsItsOwnLockAsOftenAsItLikes();
    void boxesWaitUntilTheLockIsGivenBack();
    void fileSystemWithoutLocksIsToldOnce();
    void withoutLocksAnotherRunsSaveInTheMiddleIsKept();
    void leftoverOfAKilledSaveIsRemoved();
    void quittingWithNothingBehindDoesNotWait();
    void linkOfAnotherUserIsNeverWrittenThrough_data();
    void linkOfAnotherUserIsNeverWrittenThrough();
};

// Every call the save makes on the folder's files is recorded in one save, and each fails in a save of
// its own.
void TestSaveTransaction::everySystemCallThatFailsLeavesTheOldFileOrTheNew_data()
{
    QTest::addColumn<bool>("theirsMeanwhile");
    QTest::addColumn<int>("failing");
    QTest::addColumn<QString>("function");
    for (const bool theirsMeanwhile : {false, true}) {
        GuideFixture f;
        ReadAndChange(f, theirsMeanwhile);
        WatchCalls(Canonical(f.folder.path()));
        const bool saved = SaveProgrammes();
        const QStringList calls = CallsMade();
        StopWatchingCalls();
        if (!saved || calls.size() < 10)
            qFatal("the save to record failed, or made too few calls: %s", qPrintable(calls.join(", ")));
        for (int i = 0; i < calls.size(); ++i) {
            const QString call = calls.at(i).section(QLatin1Char(' '), 0, 0) + QLatin1Char(' ') +
                                 QFileInfo(calls.at(i).section(QLatin1Char(' '), 1)).fileName();
            QTest::addRow("%s, call %d: %s", theirsMeanwhile ? "copy kept first" : "plain save", i,
                          qPrintable(call))
                << theirsMeanwhile << i << call.section(QLatin1Char(' '), 0, 0);
        }
    }
}

void TestSaveTransaction::everySystemCallThatFailsLeavesTheOldFileOrTheNew()
{
    QFETCH(bool, theirsMeanwhile);
    QFETCH(int, failing);
    QFETCH(QString, function);
    GuideFixture f;
    ReadAndChange(f, theirsMeanwhile);
    const QByteArray before = f.ReadFile("progs.txt");
    WatchCalls(Canonical(f.folder.path()));
    FailCall(failing, EIO);
    const bool saved = SaveProgrammes();
    const int calls = int(CallsMade().size());
    StopWatchingCalls();
    QVERIFY2(calls > failing, "the call that was to fail never came");
    const QByteArray after = f.ReadFile("progs.txt");
    QCOMPARE(StrayFiles(f.folder.path()), QStringList{});
    QCOMPARE(ProgrammeFile.behind, !saved);
    const QString told = f.services.messages.isEmpty() ? QString() : f.services.messages.constLast().text;
    QVERIFY2(saved || told.contains("could not"), qPrintable(told));
    // Whatever was being written, the copy or the file: a write or a sync that failed fails the save.
    if (QStringList{"write", "fdatasync", "fsync", "renameat", "fchmod"}.contains(function))
        QVERIFY(!saved);
    // A copy, once there, is the version found on disk, whole. A save that could not read that version
    // to compare it keeps a copy too.
    if (QFile::exists(f.Path("progs.txt.bak")))
        QCOMPARE(f.ReadFile("progs.txt.bak"), before);

    // The next save, with nothing failing, writes the new file; the one above left the old one or that.
    f.services.messages.clear();
    QVERIFY(SaveProgrammes());
    const QByteArray wanted = f.ReadFile("progs.txt");
    QVERIFY(wanted.contains("\"New\""));
    // What the user was told of a failed save is what the file holds.
    if (saved)
        QCOMPARE(after, wanted);
    else if (after == wanted)
        QVERIFY2(told.contains("The file holds your change, but a power cut could still undo it"),
                 qPrintable(told));
    else
        QVERIFY2(after == before && (told.contains("The file still holds what it held before") ||
                                     told.contains("The file has not been rewritten")),
                 qPrintable(told));
    QVERIFY(!ProgrammeFile.behind);
    if (theirsMeanwhile)
        QCOMPARE(f.ReadFile("progs.txt.bak"), before);
    QCOMPARE(StrayFiles(f.folder.path()), QStringList{});
}

// The records beside the data files are saved the same way: whichever call fails (as when the run is
// killed there), the record read next is the old one or the new one, whole, and never a damaged one.
void TestSaveTransaction::everyFailingCallLeavesARecordOldOrNew_data()
{
    QTest::addColumn<int>("failing");
    GuideFixture f;
    f.WriteFile("imported.txt", ImportedRecordText({}).toUtf8());
    WatchCalls(Canonical(f.folder.path()));
    const QString why = SaveRecord(ImportedRecordPath(), ImportedRecordText({OneRecordLine}));
    const QStringList calls = CallsMade();
    StopWatchingCalls();
    if (!why.isEmpty() || calls.size() < 5)
        qFatal("the record's save failed, or made too few calls: %s", qPrintable(calls.join(", ")));
    for (int i = 0; i < calls.size(); ++i)
        QTest::addRow("call %d: %s", i, qPrintable(QFileInfo(calls.at(i)).fileName())) << i;
}

void TestSaveTransaction::everyFailingCallLeavesARecordOldOrNew()
{
    QFETCH(int, failing);
    GuideFixture f;
    f.WriteFile("imported.txt", ImportedRecordText({}).toUtf8());
    WatchCalls(Canonical(f.folder.path()));
    FailCall(failing, EIO);
    const QString why = SaveRecord(ImportedRecordPath(), ImportedRecordText({OneRecordLine}));
    StopWatchingCalls();
    const FoundRecord<ImportedRecord> found = ReadImportedRecord();
    QCOMPARE(found.problem, QString());
    QVERIFY(found.record);
    const QSet<QString> written{OneRecordLine};
    QVERIFY(found.record->lines.isEmpty() || found.record->lines == written);
    // A record the save reports as written is the new one.
    if (why.isEmpty())
        QCOMPARE(found.record->lines, written);
    QCOMPARE(StrayFiles(f.folder.path()), QStringList{});
}

void TestSaveTransaction::waitNamesTheRunThatHoldsTheFolder_data()
{
    QTest::addColumn<QString>("otherRunsFor"); // seconds
    QTest::addColumn<int>("waitMs");
    QTest::addColumn<bool>("userStops");
    QTest::addColumn<QString>("reason"); // %1 the other run, %2 the folder; empty when the save works
    QTest::newRow("the other run finishes in time") << "0.3" << 30000 << false << "";
    QTest::newRow("the other run outlasts the wait")
        << "30" << 200 << false << "%1 has been working on the files in \"%2\" for more than 0.2 seconds";
    QTest::newRow("the user stops waiting")
        << "30" << 30000 << true << "you stopped waiting for %1 to finish with the files in \"%2\"";
}

void TestSaveTransaction::waitNamesTheRunThatHoldsTheFolder()
{
    QFETCH(QString, otherRunsFor);
    QFETCH(int, waitMs);
    QFETCH(bool, userStops);
    QFETCH(QString, reason);
    GuideFixture f;
    ReadAndChange(f, false);
    const QString folder = f.folder.path();
    const OtherRun other(folder, otherRunsFor);
    const QString holder = QStringLiteral("process %1 (%2 %3 sleep %4)")
                               .arg(other.Pid())
                               .arg(QStandardPaths::findExecutable("flock"), folder, otherRunsFor);
    QCOMPARE(FolderLockHolder(folder), holder);
    SetFolderLockWait(std::chrono::milliseconds(waitMs));
    f.services.stopWaiting = userStops;

    const bool saved = SaveProgrammes();
    QCOMPARE(
        f.services.waits,
        QStringList{QStringLiteral("Waiting for %1 to finish with the files in \"%2\" (at most %3 seconds).")
                        .arg(holder, folder, QString::number(waitMs / 1000.0))});
    QCOMPARE(saved, reason.isEmpty());
    if (saved) {
        QCOMPARE(f.services.Texts(), QStringList{});
        QVERIFY(f.ReadFile("progs.txt").contains("\"New\""));
        return;
    }
    QCOMPARE(f.services.Texts(),
             QStringList{
                 QStringLiteral("Duskplan could not save the file \"%1\":\r\n%2\r\n\r\nThe file still holds "
                                "what it held before. Your change is kept while Duskplan runs, and "
                                "Duskplan tries again to save it at your next change.")
                     .arg(f.Path("progs.txt"), reason.arg(holder, folder))});
    QCOMPARE(f.ReadFile("progs.txt"), OldProgrammes);
    QVERIFY(ProgrammeFile.behind);
}

void TestSaveTransaction::runHoldsItsOwnLockAsOftenAsItLikes()
{
    GuideFixture f;
    ReadAndChange(f, false);
    {
        const FolderLock outer;
        const FolderLock inner;
        QVERIFY(outer.IsHeld() && inner.IsHeld());
        QVERIFY(SaveProgrammes());
        QVERIFY(!LockIsFree(f.folder.path()));
    }
    // Once every hold of the run has gone, another process can lock the folder at once.
    QVERIFY(LockIsFree(f.folder.path()));
    QVERIFY(f.ReadFile("progs.txt").contains("\"New\""));
    // No lock file is left in the folder.
    QCOMPARE(QDir(f.folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             (QStringList{"channels.txt", "progs.txt"}));
}

// A run that holds the lock (as an import does from its read of progs.txt to its save) shows every box
// once it has given the lock back, in the order they came, so that no other run waits while a person
// reads one.
void TestSaveTransaction::boxesWaitUntilTheLockIsGivenBack()
{
    class LockProbe : public ScriptedServices
    {
      public:
        QString folder;
        QList<bool> lockFree;
        MessageAnswer Message(const MessageSpec& message) override
        {
            lockFree << LockIsFree(folder);
            return ScriptedServices::Message(message);
        }
    };
    GuideFixture f;
    LockProbe probe;
    probe.folder = f.folder.path();
    SetServices(&probe);
    f.WriteFile("progs.txt",
                CrLfLines({"DATE 2007/11/23", "{", "  programme BBC1, 08h00-09h00, \"Morning\"", "}"}));
    {
        const FolderLock lock;
        LoadChannels();   // creates channels.txt, and says so
        LoadProgrammes(); // "Morning" is on too early
        Programmes.append({39409, 1200, 1260, 1, "Full disk", false});
        const FileSizeLimit full(16);
        QVERIFY(!SaveProgrammes());
        QCOMPARE(probe.messages.size(), 0);
    }
    SetServices(&f.services);
    QCOMPARE(probe.lockFree, (QList<bool>{true, true, true, true}));
    QCOMPARE(probe.messages.size(), 4);
    QVERIFY(probe.messages.at(0).text.startsWith("No channel definitions were found"));
    // The question was answered with its default (No: the time stays 8am) while the lock was held.
    QVERIFY(probe.messages.at(1).text.contains("did you mean 20hXX?"));
    QCOMPARE(probe.messages.at(1).buttons, MessageButtons::YesNo);
    QVERIFY(probe.messages.at(2).text.contains("is on too early"));
    QVERIFY(probe.messages.at(3).text.contains("could not save the file"));
    QVERIFY(ProgrammeFile.behind);
}

// Where the file system has no locks (a network file system without its lock service), saves go on
// without one, guarded by the check of the file on disk; the user is told once in a run.
void TestSaveTransaction::fileSystemWithoutLocksIsToldOnce()
{
    GuideFixture f;
    ReadAndChange(f, false);
    WatchCalls(Canonical(f.folder.path()));
    FailEveryCall("flock", ENOLCK);
    QVERIFY(SaveProgrammes());
    QCOMPARE(
        f.services.Texts(),
        QStringList{QStringLiteral("The files in \"%1\" cannot be locked (No locks available): their file "
                                   "system offers no locks, so Duskplan cannot make sure that no other run "
                                   "of it saves at the same time.\r\n\r\nDuskplan saves without a lock, and "
                                   "before each save checks that the file is still as it read or saved it; "
                                   "a file that another program has changed is kept as a copy first.")
                        .arg(f.folder.path())});
    f.services.messages.clear();
    f.WriteFile("progs.txt", TheirProgrammes);
    QVERIFY(SaveProgrammes());
    StopWatchingCalls();
    QCOMPARE(f.services.messages.size(), 1);
    QVERIFY(f.services.messages.first().text.contains("has been changed by another program"));
    QCOMPARE(f.ReadFile("progs.txt.bak"), TheirProgrammes);
}

// Without locks, another run's save can land between this one's check of the file and its write; the
// file is checked again right before the new one takes its place, and the other version is kept.
void TestSaveTransaction::withoutLocksAnotherRunsSaveInTheMiddleIsKept()
{
    GuideFixture f;
    ReadAndChange(f, false);
    WatchCalls(Canonical(f.folder.path()));
    FailEveryCall("flock", ENOLCK);
    BeforeCall("fdatasync", [&f] { f.WriteFile("progs.txt", TheirProgrammes); });
    const bool saved = SaveProgrammes();
    StopWatchingCalls();
    QVERIFY(saved);
    QVERIFY(f.ReadFile("progs.txt").contains("\"New\""));
    QCOMPARE(f.ReadFile("progs.txt.bak"), TheirProgrammes);
    QCOMPARE(f.services.messages.size(), 2); // no locks; the copy
    QVERIFY(f.services.messages.at(1).text.contains("has been changed by another program"));
    QCOMPARE(StrayFiles(f.folder.path()), QStringList{});
}

// A save killed before its new file took the old one's place leaves that file behind; the next save
// clears it away.
void TestSaveTransaction::leftoverOfAKilledSaveIsRemoved()
{
    GuideFixture f;
    ReadAndChange(f, false);
    f.WriteFile(".progs.txt.0123abcd", "half a file");
    f.WriteFile(".progs.txt.notmine", "a name the program never gives");
    QVERIFY(SaveProgrammes());
    QCOMPARE(StrayFiles(f.folder.path()), QStringList{".progs.txt.notmine"});
}

void TestSaveTransaction::quittingWithNothingBehindDoesNotWait()
{
    GuideFixture f;
    ReadAndChange(f, false);
    const OtherRun other(f.folder.path(), "30");
    QVERIFY(MayEndWithFilesBehind());
    QCOMPARE(f.services.waits, QStringList{});
}

void TestSaveTransaction::linkOfAnotherUserIsNeverWrittenThrough_data()
{
    QTest::addColumn<QString>("name");  // the data file that is a link
    QTest::addColumn<bool>("dangling"); // the link leads to nothing yet
    QTest::addColumn<bool>("ours");     // the link belongs to the user who runs the program
    QTest::newRow("the programme file, another user's link to a file") << "progs.txt" << false << false;
    QTest::newRow("the programme file, another user's link to nothing") << "progs.txt" << true << false;
    QTest::newRow("the channel file, another user's link to nothing") << "channels.txt" << true << false;
    QTest::newRow("the programme file, the user's own link to a file") << "progs.txt" << false << true;
    QTest::newRow("the channel file, the user's own link to nothing") << "channels.txt" << true << true;
}

void TestSaveTransaction::linkOfAnotherUserIsNeverWrittenThrough()
{
    QFETCH(QString, name);
    QFETCH(bool, dangling);
    QFETCH(bool, ours);
    if (!ours && geteuid() != 0)
        QSKIP("only root can make a link that belongs to another user");
    GuideFixture f;
    QTemporaryDir elsewhere;
    const QString target = elsewhere.filePath("target.txt");
    const QByteArray victim = "a file of someone else's\n";
    if (!dangling) {
        QFile file(target);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(victim) == victim.size());
    }
    const QString link = f.Path(name);
    QVERIFY(QFile::link(target, link));
    const uid_t other = 4321;
    if (!ours)
        QCOMPARE(lchown(QFile::encodeName(link).constData(), other, other), 0);
    if (name == "progs.txt")
        f.WriteFile("channels.txt", GoodChannels);

    bool saved = false;
    try {
        LoadChannels();
        LoadProgrammes();
        Programmes.append({39409, 1320, 1380, 1, "New", false});
        saved = SaveProgrammes() && SaveChannels();
    } catch (const GuideError& error) {
        f.services.messages.append(
            {error.Description(), MessageIcon::Error, MessageButtons::Ok, false, AppTitle});
    }
    QCOMPARE(saved, ours);
    QVERIFY(QFileInfo(link).isSymLink());
    if (ours) {
        QVERIFY(f.ReadFile(name).contains(name == "progs.txt" ? "\"New\"" : "BBC1"));
        return;
    }
    if (dangling)
        QVERIFY(!QFile::exists(target));
    else
        QCOMPARE(f.ReadFile(name), victim);
    const QString refusal =
        QStringLiteral("\"%1\" is a link that belongs to another user (number 4321) and "
                       "leads to \"%2\": Duskplan reads, copies and writes through no link but one of its "
                       "user's own")
            .arg(link, target);
    QVERIFY2(f.services.Texts().join("\n").contains(refusal), qPrintable(f.services.Texts().join("\n---\n")));
}

QTEST_GUILESS_MAIN(TestSaveTransaction)
#include "tst_save_transaction.moc"
