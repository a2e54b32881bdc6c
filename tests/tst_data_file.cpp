// What the program promises about the user's data files: what it refuses to read, the copies it keeps
// before rewriting a file it could not read whole, and saves that keep a file's mode and that a power
// cut cannot undo.

#include "guide_data/channel_file.h"
#include "guide_data/file_safety.h"
#include "guide_data/guide_error.h"
#include "guide_data/programme_file.h"
#include "guide_data/tables.h"
#include "support/scripted_services.h"

#include <QtTest>
#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// The folders and files the program has synced to disk, by the path of what was synced.
QStringList& SyncedPaths()
{
    static QStringList paths;
    return paths;
}
} // namespace

// Every fsync of the program passes through here on its way to the system, so that a test can see
// what was synced.
extern "C" int fsync(int descriptor)
{
    using Fsync = int (*)(int);
    static const auto real = reinterpret_cast<Fsync>(dlsym(RTLD_NEXT, "fsync"));
    const QString link = QFile::symLinkTarget(QStringLiteral("/proc/self/fd/%1").arg(descriptor));
    SyncedPaths().append(link);
    return real(descriptor);
}

namespace {
const QByteArray GoodChannels = "CHANNELS\r\n{\r\n   1 \"BBC1\", \"BBC 1\"\r\n}\r\n";

// A programme file that stops loading at its second programme: the third is only in the file.
QByteArray StoppingProgrammes(const QString& name)
{
    return CrLfLines({"DATE 2007/11/23", "{", "  programme BBC1, 20h00-21h00, \"One\"",
                      "  programme BBC1, 2000, \"Bad\"",
                      QStringLiteral("  programme BBC1, 21h00-22h00, \"%1\"").arg(name), "}"});
}

QString KeptText(const QString& path, const QString& backup)
{
    return QStringLiteral("The file \"%1\" could not be read completely when Duskplan started, so what came "
                          "after the line that could not be read is not in Duskplan's lists and will not be "
                          "in the rewritten file.\r\n\r\nThe original file has been kept as \"%2\".")
        .arg(path, backup);
}

// One start-up that stops in progs.txt and one save after it. Returns the warnings of the save.
QStringList StartStopAndSave(GuideFixture& f, const QByteArray& programmes)
{
    ResetGuideState();
    f.WriteFile("channels.txt", GoodChannels);
    f.WriteFile("progs.txt", programmes);
    LoadChannels();
    try {
        LoadProgrammes();
    } catch (const GuideError&) {
    }
    f.services.messages.clear();
    if (!SaveProgrammes())
        return {QStringLiteral("the save failed")};
    return f.services.Texts();
}

void MakeFifo(const QString& path)
{
    if (mkfifo(QFile::encodeName(path).constData(), 0600) != 0)
        qFatal("cannot make a pipe");
}
} // namespace

class TestDataFile : public QObject
{
    Q_OBJECT

  private slots:
    void refusesWhatItCannotHold_data();
    void refusesWhatItCannotHold();
    void fileAtTheLimitIsRead();
    void olderCopiesAreNeverOverwritten();
    void copyKeepsThePermissions_data();
    void copyKeepsThePermissions();
    void saveSyncsTheFolder();
};

void TestDataFile::refusesWhatItCannotHold_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("why");
    QTest::addColumn<bool>("copied"); // whether a copy can be kept, so that the first rewrite goes ahead

    for (const char* name : {"channels.txt", "progs.txt"}) {
        QTest::addRow("%s: a pipe", name) << name << "pipe"
                                          << "it is a pipe, not a file" << false;
        QTest::addRow("%s: a link to an endless device", name) << name << "device"
                                                               << "it is a device, not a file" << false;
        QTest::addRow("%s: a folder", name) << name << "folder"
                                            << "it is a folder, not a file" << false;
        QTest::addRow("%s: larger than 64 MB", name)
            << name << "large"
            << "it is 65 MB, more than a data file can be (64 MB)" << true;
    }
}

void TestDataFile::refusesWhatItCannotHold()
{
    QFETCH(QString, fileName);
    QFETCH(QString, what);
    QFETCH(QString, why);
    QFETCH(bool, copied);
    GuideFixture f;
    f.WriteFile("channels.txt", GoodChannels);
    const QString path = f.Path(fileName);
    QFile::remove(path);
    if (what == "pipe")
        MakeFifo(path);
    else if (what == "device")
        QVERIFY(QFile::link("/dev/urandom", path));
    else if (what == "folder")
        QVERIFY(QDir().mkdir(path));
    else {
        QFile large(path);
        QVERIFY(large.open(QIODevice::WriteOnly) && large.write("CHANNELS\r\n{\r\n") == 13);
        QVERIFY(large.resize(MaxDataFileSize + 1));
    }

    const bool channels = fileName == "channels.txt";
    try {
        channels ? LoadChannels() : LoadProgrammes();
        QFAIL("the file was read");
    } catch (const GuideError& error) {
        QCOMPARE(error.Description(), QStringLiteral("Cannot read \"%1\": %2").arg(path, why));
        QCOMPARE(error.Number(), ErrorNumber::FileAccess);
    }
    QCOMPARE(channels ? ChannelCount() : ProgrammeCount(), 0);
    QCOMPARE(f.services.messages.size(), 0);

    // Not read, so the first rewrite keeps the original first; where no copy can be made, the file is
    // left alone.
    if (!channels)
        Programmes.append({39409, 1200, 1260, 0, "New", false});
    QCOMPARE(channels ? AddChannel("New", "NEWC", "") : SaveProgrammes(), copied);
    QCOMPARE(f.services.messages.size(), 1);
    const QString& text = f.services.messages.first().text;
    if (copied) {
        QCOMPARE(text, KeptText(path, path + ".bak"));
        QCOMPARE(QFileInfo(path + ".bak").size(), MaxDataFileSize + 1);
        QVERIFY(QFileInfo(path).size() < 1000);
    } else {
        QCOMPARE(text,
                 QStringLiteral("The file \"%1\" could not be read completely when Duskplan started, and "
                                "a copy of it could not be kept as \"%1.bak\":\r\n%2\r\n\r\nThe file has "
                                "not been rewritten, so nothing in it is lost. Your change is kept while "
                                "Duskplan runs.")
                     .arg(path, why));
        QCOMPARE(NonRegularKind(path), QStringLiteral("a ") + what);
        QVERIFY(!QFile::exists(path + ".bak"));
    }
}

void TestDataFile::fileAtTheLimitIsRead()
{
    GuideFixture f;
    QFile file(f.Path("channels.txt"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(file.write(GoodChannels) == GoodChannels.size());
    QVERIFY(file.resize(MaxDataFileSize)); // the rest is one long line of NUL characters after the block
    file.close();
    LoadChannels();
    QCOMPARE(ChannelCount(), 1);
    QCOMPARE(f.services.messages.size(), 0);
}

void TestDataFile::olderCopiesAreNeverOverwritten()
{
    GuideFixture f;
    const QString path = f.Path("progs.txt");
    const QByteArray first = StoppingProgrammes("Only in the first");
    const QByteArray second = StoppingProgrammes("Only in the second");

    QCOMPARE(StartStopAndSave(f, first), QStringList{KeptText(path, path + ".bak")});
    QCOMPARE(StartStopAndSave(f, second), QStringList{KeptText(path, path + ".1.bak")});
    QCOMPARE(f.ReadFile("progs.txt.bak"), first);
    QCOMPARE(f.ReadFile("progs.txt.1.bak"), second);

    // A file whose copy exists already is not copied again: the message names the copy.
    QCOMPARE(StartStopAndSave(f, first), QStringList{KeptText(path, path + ".bak")});
    QCOMPARE(StartStopAndSave(f, second), QStringList{KeptText(path, path + ".1.bak")});
    QVERIFY(!QFile::exists(path + ".2.bak"));

    // Something else under the next name is no copy of this file, and is left as it is.
    QVERIFY(QDir().mkdir(path + ".2.bak"));
    f.WriteFile("progs.txt.3.bak", "an unrelated file");
    const QByteArray third = StoppingProgrammes("Only in the third");
    QCOMPARE(StartStopAndSave(f, third), QStringList{KeptText(path, path + ".4.bak")});
    QCOMPARE(f.ReadFile("progs.txt.4.bak"), third);
    QCOMPARE(f.ReadFile("progs.txt.3.bak"), QByteArray("an unrelated file"));
    QCOMPARE(f.ReadFile("progs.txt.bak"), first);
}

void TestDataFile::copyKeepsThePermissions_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("private") << 0600;
    QTest::newRow("shared with the group") << 0640;
    QTest::newRow("read-only") << 0444;
}

void TestDataFile::copyKeepsThePermissions()
{
    QFETCH(int, mode);
    GuideFixture f;
    f.WriteFile("channels.txt", GoodChannels);
    f.WriteFile("progs.txt", StoppingProgrammes("Kept"));
    const QByteArray path = QFile::encodeName(f.Path("progs.txt"));
    QCOMPARE(chmod(path.constData(), mode_t(mode)), 0);
    LoadChannels();
    QVERIFY_THROWS_EXCEPTION(GuideError, LoadProgrammes());
    QVERIFY(SaveProgrammes());
    struct stat status = {};
    QCOMPARE(stat((path + ".bak").constData(), &status), 0);
    QCOMPARE(int(status.st_mode & 07777), mode);
    QCOMPARE(f.ReadFile("progs.txt.bak"), StoppingProgrammes("Kept"));
    // The rewritten file keeps its mode too.
    QCOMPARE(stat(path.constData(), &status), 0);
    QCOMPARE(int(status.st_mode & 07777), mode);
}

void TestDataFile::saveSyncsTheFolder()
{
    GuideFixture f;
    f.WriteFile("channels.txt", GoodChannels);
    LoadChannels();
    const QString folder = QFileInfo(f.folder.path()).canonicalFilePath();
    SyncedPaths().clear();
    QVERIFY(AddChannel("New", "NEWC", ""));
    QVERIFY2(SyncedPaths().contains(folder), qPrintable(SyncedPaths().join(", ")));
    SyncedPaths().clear();
    Programmes.append({39409, 1200, 1260, 1, "New", false});
    QVERIFY(SaveProgrammes());
    QVERIFY2(SyncedPaths().contains(folder), qPrintable(SyncedPaths().join(", ")));
}

QTEST_GUILESS_MAIN(TestDataFile)
#include "tst_data_file.moc"
