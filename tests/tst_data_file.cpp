// What the program promises about the user's data files: what it refuses to read, the copies it keeps
// before rewriting a file it could not read whole, and saves that keep a file's mode and that a power
// cut cannot undo.

#include "guide/guide_error.h"
#include "guide/guide_text.h"
#include "guide/tables.h"
#include "guide_files/channel_file.h"
#include "guide_files/data_file.h"
#include "guide_files/data_saves.h"
#include "guide_files/file_safety.h"
#include "guide_files/large_block.h"
#include "guide_files/programme_file.h"
#include "support/file_limit.h"
#include "support/scripted_services.h"

#include <QtTest>
#include <dlfcn.h>
#include <fcntl.h>
#include <malloc.h>
#include <sys/file.h>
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
    void linesAreTheLinesOfTheWholeText_data();
    void linesAreTheLinesOfTheWholeText();
    void largeTableIsFilledInHugePages_data();
    void largeTableIsFilledInHugePages();
    void olderCopiesAreNeverOverwritten();
    void copyKeepsThePermissions_data();
    void copyKeepsThePermissions();
    void saveSyncsTheFolder();
    void saveThroughALinkSyncsTheTargetsFolder();
    void rewriteByRootKeepsOwnerAndGroup();
    void copyIsNeverWrittenThroughALink();
    void fileBecomesUtf8WhenItMust_data();
    void fileBecomesUtf8WhenItMust();
    void channelFileBecomesUtf8ForAGreekChannel();
    void changeMadeElsewhereIsKeptBeforeTheRewrite();
    void failedSaveIsTriedAgainAtTheNextChange();
    void endingWithAFileBehindAsksFirst_data();
    void endingWithAFileBehindAsksFirst();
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

// A file is cut into lines from its bytes and each line decoded on its own: that must give the lines of
// the whole file decoded at once, in every encoding, with marks and wrong bytes wherever they stand.
void TestDataFile::linesAreTheLinesOfTheWholeText_data()
{
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray mark = "\xef\xbb\xbf";
    QByteArray highBytes;
    for (int b = 0x80; b < 0x100; ++b)
        highBytes += char(b);
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("a mark alone") << mark;
    QTest::newRow("two marks alone") << mark + mark;
    QTest::newRow("ASCII, CR LF") << QByteArray("CHANNELS\r\n{\r\n   1 \"BBC1\", \"BBC 1\"\r\n}\r\n");
    QTest::newRow("CR, LF, CR LF, CR CR LF, blank lines") << QByteArray("a\rb\nc\r\nd\r\r\ne\n\n\r\n");
    QTest::newRow("code page, every high byte on a line") << "x\r\n" + highBytes + "\r\n" + highBytes;
    QTest::newRow("UTF-8") << QByteArray("Am\xc3\xa9lie\r\n\xe6\x96\xb0\xe9\x97\xbb\n\xf0\x9f\x93\xba\r");
    QTest::newRow("UTF-8 with a mark") << mark + "Am\xc3\xa9lie\r\nb";
    QTest::newRow("a mark, then another") << mark + mark + "Am\xc3\xa9lie\r\nb";
    QTest::newRow("UTF-8, a mark at a line's start") << "\xc3\xa9\r\n" + mark + "b\r\n" + mark + mark + "c";
    QTest::newRow("a mark, and a mark at a line's start") << mark + "a\r\n" + mark + "\xc3\xa9";
    QTest::newRow("blanks around lines, tabs and UTF-8 no-break spaces kept")
        << QByteArray("  a  \r\n \t b\t \r\n   \r\n\xc2\xa0"
                      "c\xc2\xa0 \n");
    QTest::newRow("blanks around lines, code page no-break spaces kept") << QByteArray("  a  \r\n \xa0"
                                                                                       "d\xa0 \n\xe9 ");
    QTest::newRow("a mark, then blanks") << mark + "  a \r\n " + mark + " \xc3\xa9 ";
    QTest::newRow("a mark, then bytes that are not UTF-8")
        << mark + "Am\xe9lie\r\n\xe2\x82\r\n\xc3\n\xe2\x82\xac\n\xff";
    // A file of a megabyte or more is read into a block of its own: the same lines from it.
    const qsizetype megabyte = 1024 * 1024;
    QByteArray lines;
    for (int i = 0; lines.size() < megabyte; ++i)
        lines += "  programme BBC1, 19h00-20h00, \"Am\xc3\xa9lie " + QByteArray::number(i) + "\"\r\n";
    QTest::newRow("a megabyte exactly, code page") << QByteArray(megabyte - 2, 'x') + "\r\xe9";
    QTest::newRow("a megabyte exactly, ending in a lone CR") << QByteArray(megabyte - 1, 'x') + "\r";
    QTest::newRow("a byte short of a megabyte") << QByteArray(megabyte - 3, 'x') + "\r\xe9";
    QTest::newRow("UTF-8, over a megabyte") << lines;
    QTest::newRow("UTF-8 with a mark, over a megabyte") << mark + lines;
    QTest::newRow("UTF-8 with a mark, over a megabyte, a wrong byte at the end") << mark + lines + "\xff";
    QTest::newRow("code page, over a megabyte, NULs")
        << lines + QByteArray(100, '\0') + "\xe9\r\n" + QByteArray(10, '\0');
    QTest::newRow("UTF-8, over a megabyte, NULs")
        << lines + QByteArray(100, '\0') + "\r\n" + QByteArray(10, '\0');
    QTest::newRow("a mark alone on the first of two megabytes")
        << mark + "\r\n" + QByteArray(2 * megabyte, ' ');
    // Line ends are looked for a word at a time: each kind at every place of a word.
    for (int before = 0; before <= 9; ++before) {
        const QByteArray first(before, 'x');
        const QByteArray second(9 - before, 'y');
        QTest::addRow("line ends after %d bytes", before)
            << first + "\r\n" + second + "\rz\n" + first + "\r\r\n";
        QTest::addRow("UTF-8 line ends after %d bytes", before)
            << first + "\xc3\xa9\n" + second + "\r\xe2\x82\xac" + first;
        QTest::addRow("a mark, and line ends after %d bytes", before) << mark + first + "\n" + second + "\r";
    }
}

void TestDataFile::linesAreTheLinesOfTheWholeText()
{
    QFETCH(QByteArray, bytes);
    GuideFixture f;
    f.WriteFile("lines.txt", bytes);
    TextEncoding encoding = TextEncoding::Utf8;
    const DataLines lines = ReadDataFile(f.Path("lines.txt"), QStringLiteral("test"), encoding);
    QCOMPARE(encoding, DetectEncoding(bytes));
    QStringList read;
    QStringList trimmed;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        read.append(lines.at(i));
        trimmed.append(lines.TrimmedAt(i));
    }
    const QStringList whole = SplitLines(DecodeText(bytes, encoding));
    QCOMPARE(read, whole);
    QStringList wholeTrimmed;
    for (const QString& line : whole)
        wholeTrimmed.append(TrimBlanks(line));
    QCOMPARE(trimmed, wholeTrimmed);
}

namespace {
// The transparent huge pages, in kB, of the mapping that holds «address» (from /proc/self/smaps), or
// -1 when that cannot be told.
qint64 HugePageKilobytesAt(const void* address)
{
    QFile smaps(QStringLiteral("/proc/self/smaps"));
    if (!smaps.open(QIODevice::ReadOnly))
        return -1;
    const auto where = quintptr(address);
    bool inside = false;
    for (const QByteArray& line : smaps.readAll().split('\n')) {
        const qsizetype dash = line.indexOf('-');
        const qsizetype space = line.indexOf(' ');
        bool startRead = false;
        bool endRead = false;
        const quintptr start = dash > 0 ? line.left(dash).toULongLong(&startRead, 16) : 0;
        const quintptr end =
            space > dash ? line.mid(dash + 1, space - dash - 1).toULongLong(&endRead, 16) : 0;
        if (startRead && endRead)
            inside = start <= where && where < end;
        else if (inside && line.startsWith("AnonHugePages:"))
            return line.mid(14).trimmed().split(' ').first().toLongLong();
    }
    return -1;
}
} // namespace

// A full programme file fills megabytes of table that the program has never used: its room is taken
// in whole huge pages, and the first of them is one although the allocator has already written into
// it. The table keeps what it held and never moves as it fills. A table that a copy still shares (an
// undo, a check, while a second file is read) gets room of its own, and the copy is left as it was.
void TestDataFile::largeTableIsFilledInHugePages_data()
{
    QTest::addColumn<bool>("shared");
    QTest::newRow("new table") << false;
    QTest::newRow("table a copy shares") << true;
}

void TestDataFile::largeTableIsFilledInHugePages()
{
    QFETCH(bool, shared);
    // Large blocks straight from the system, as at the program's start: glibc would otherwise serve
    // them from its heap once an earlier row has given one back.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    const QList<ProgrammeRecord> held{ProgrammeRecord{}, ProgrammeRecord{39409, 1200, 1260, 1, "Kept", true}};
    QList<ProgrammeRecord> table = held;
    table.detach();
    QList<ProgrammeRecord> copy;
    if (shared) {
        ReserveForFilling(table, MaxTableSlot + 1, MaxTableSlot - 1);
        copy = table;
    }
    ReserveForFilling(table, MaxTableSlot + 1, MaxTableSlot - 1);
    QCOMPARE(table, held);
    QVERIFY(table.capacity() >= MaxTableSlot + 1);
    const ProgrammeRecord* const room = table.constData();
    while (table.size() <= MaxTableSlot)
        table.append({39409, 1200, 1260, 1, "Filled", false});
    QCOMPARE(table.constData(), room);
    if (shared) {
        QCOMPARE(copy, held);
        QVERIFY(copy.constData() != room);
    }

    QFile enabled(QStringLiteral("/sys/kernel/mm/transparent_hugepage/enabled"));
    const auto data = quintptr(room);
    if (!enabled.open(QIODevice::ReadOnly) || data % (2 << 20) > 64)
        QSKIP("This system has no huge pages, or does not place large allocations on their boundary");
    // Where they are switched off, the table is made of small pages as before.
    if (enabled.readAll().contains("[never]"))
        QCOMPARE(HugePageKilobytesAt(room), 0);
    else
        QVERIFY(HugePageKilobytesAt(room) >= 2048);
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

void TestDataFile::saveThroughALinkSyncsTheTargetsFolder()
{
    GuideFixture f;
    QTemporaryDir elsewhere;
    f.WriteFile("channels.txt", GoodChannels);
    const QString target = elsewhere.filePath("my-programmes.txt");
    QVERIFY(QFile::link(target, f.Path("progs.txt")));
    LoadChannels();
    LoadProgrammes(); // no file behind the link yet
    Programmes.append({39409, 1200, 1260, 1, "New", false});
    SyncedPaths().clear();
    QVERIFY(SaveProgrammes());
    // The file was written in the link's target's folder, and stays reached through the link.
    QVERIFY(QFileInfo(f.Path("progs.txt")).isSymLink());
    QVERIFY(QFile::exists(target));
    const QString targetFolder = QFileInfo(elsewhere.path()).canonicalFilePath();
    QVERIFY2(SyncedPaths().contains(targetFolder), qPrintable(SyncedPaths().join(", ")));
}

void TestDataFile::rewriteByRootKeepsOwnerAndGroup()
{
    if (geteuid() != 0)
        QSKIP("only root can give a file to another user");
    GuideFixture f;
    f.WriteFile("channels.txt", GoodChannels);
    f.WriteFile("progs.txt", StoppingProgrammes("Kept"));
    const QByteArray path = QFile::encodeName(f.Path("progs.txt"));
    QCOMPARE(chown(path.constData(), 4321, 8765), 0);
    QCOMPARE(chmod(path.constData(), 0600), 0);
    LoadChannels();
    QVERIFY_THROWS_EXCEPTION(GuideError, LoadProgrammes());
    QVERIFY(SaveProgrammes());
    for (const QByteArray& written : {path, path + ".bak"}) {
        struct stat status = {};
        QCOMPARE(stat(written.constData(), &status), 0);
        QCOMPARE(status.st_uid, uid_t(4321));
        QCOMPARE(status.st_gid, gid_t(8765));
        QCOMPARE(int(status.st_mode & 07777), 0600);
    }
}

void TestDataFile::copyIsNeverWrittenThroughALink()
{
    GuideFixture f;
    const QString path = f.Path("progs.txt");
    QVERIFY(QFile::link(path, path + ".bak"));
    const QByteArray original = StoppingProgrammes("Only in the original");
    // The link reads the same bytes as the file itself, yet holds no copy of it.
    QCOMPARE(StartStopAndSave(f, original), QStringList{KeptText(path, path + ".1.bak")});
    QCOMPARE(f.ReadFile("progs.txt.1.bak"), original);
    QVERIFY(QFileInfo(path + ".bak").isSymLink());
    QVERIFY(!f.ReadFile("progs.txt").contains("Only in the original"));
}

void TestDataFile::fileBecomesUtf8WhenItMust_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("utf8");
    QTest::newRow("Polish") << QStringLiteral("\u015awiat wed\u0142ug Kiepskich") << true;
    QTest::newRow("Greek") << QStringLiteral("\u03a9\u03bc\u03ad\u03b3\u03b1") << true;
    QTest::newRow("Chinese") << QStringLiteral("\u65b0\u95fb\u8054\u64ad") << true;
    QTest::newRow("an emoji") << QStringLiteral("Film \U0001F3AC") << true;
    QTest::newRow("sharp s before the ellipsis") << QStringLiteral("Stra\u00df\u2026") << true;
    QTest::newRow("Western European stays in the code page") << QStringLiteral("Am\u00e9lie \u20ac") << false;
}

// A Windows-1252 file is rewritten as UTF-8, without a mark and with its CR LF line ends, when the code
// page cannot carry a name or its bytes would read back as other text; the name then reads back as it
// was stored.
void TestDataFile::fileBecomesUtf8WhenItMust()
{
    QFETCH(QString, name);
    QFETCH(bool, utf8);
    GuideFixture f;
    f.WriteFile("channels.txt", GoodChannels);
    f.WriteFile("progs.txt",
                CrLfLines({"DATE 2007/11/23", "{", "  programme BBC1, 20h00-21h00, \"Plain\"", "}"}));
    LoadChannels();
    LoadProgrammes();
    QCOMPARE(ProgrammeFile.encoding, TextEncoding::CodePage);
    Programmes.append({39409, 1200, 1680, 1, name, false});
    QVERIFY(SaveProgrammes());
    const QByteArray bytes = f.ReadFile("progs.txt");
    QVERIFY(!bytes.startsWith("\xef\xbb\xbf"));
    QCOMPARE(bytes.count("\r\n"), bytes.count('\n'));
    QVERIFY(bytes.contains("\"" + (utf8 ? name.toUtf8() : EncodeCodePage(name)) + "\""));

    f.StartAgain();
    LoadChannels();
    LoadProgrammes();
    QCOMPARE(ProgrammeCount(), 2);
    QCOMPARE(Programmes.at(1).Name, QStringLiteral("Plain"));
    QCOMPARE(Programmes.at(2).Name, name);
    QCOMPARE(ProgrammeFile.encoding, utf8 ? TextEncoding::Utf8 : TextEncoding::CodePage);
    QCOMPARE(f.services.Texts(), QStringList{});
}

void TestDataFile::channelFileBecomesUtf8ForAGreekChannel()
{
    GuideFixture f;
    f.WriteFile("channels.txt", GoodChannels);
    LoadChannels();
    QVERIFY(AddChannel("\u0395\u03a1\u03a4 \u03a9\u03bc\u03ad\u03b3\u03b1", "\u0395\u03a1\u03a41", "7"));
    const QByteArray line =
        QStringLiteral(
            "   7 \"\u0395\u03a1\u03a41\", \"\u0395\u03a1\u03a4 \u03a9\u03bc\u03ad\u03b3\u03b1\"\r\n")
            .toUtf8();
    QVERIFY2(f.ReadFile("channels.txt").contains(line), f.ReadFile("channels.txt").constData());
    f.StartAgain();
    LoadChannels();
    QCOMPARE(ChannelCount(), 2);
    QCOMPARE(Channels.at(2).Name, QStringLiteral("\u0395\u03a1\u03a4 \u03a9\u03bc\u03ad\u03b3\u03b1"));
    QCOMPARE(ChannelWithID("\u03b5\u03c1\u03c41"), qint16(2)); // found in any letter case
    QCOMPARE(f.services.Texts(), QStringList{});
}

// Another program (a scheduled import, another window) wrote the file after this run read it: its
// version is kept as a copy, named in a message, before this run's tables replace it.
void TestDataFile::changeMadeElsewhereIsKeptBeforeTheRewrite()
{
    GuideFixture f;
    f.WriteFile("channels.txt", GoodChannels);
    f.WriteFile("progs.txt",
                CrLfLines({"DATE 2007/11/23", "{", "  programme BBC1, 20h00-21h00, \"Ours\"", "}"}));
    LoadChannels();
    LoadProgrammes();
    // A save of this run's own is no change made elsewhere.
    QVERIFY(SaveProgrammes());
    QCOMPARE(f.services.Texts(), QStringList{});

    const QByteArray theirs =
        CrLfLines({"DATE 2007/11/23", "{", "  programme BBC1, 21h00-22h00, \"Imported meanwhile\"", "}"});
    f.WriteFile("progs.txt", theirs);
    Programmes.append({39409, 1320, 1380, 1, "Added here", false});
    QVERIFY(SaveProgrammes());
    const QString path = f.Path("progs.txt");
    QCOMPARE(
        f.services.Texts(),
        QStringList{QStringLiteral("The file \"%1\" has been changed by another program since Duskplan read "
                                   "or saved it, so those changes are not in Duskplan's lists and will "
                                   "not be in the rewritten file.\r\n\r\nThe file as it was found has been "
                                   "kept as \"%1.bak\".")
                        .arg(path)});
    QCOMPARE(f.ReadFile("progs.txt.bak"), theirs);
    QVERIFY(f.ReadFile("progs.txt").contains("Added here"));

    // From then on the file is this run's again.
    f.services.messages.clear();
    Programmes.removeLast();
    QVERIFY(SaveProgrammes());
    QCOMPARE(f.services.Texts(), QStringList{});
    QVERIFY(!QFile::exists(path + ".1.bak"));
}

// The channel file that could not be saved is saved with the next programme change, and the other
// way round.
void TestDataFile::failedSaveIsTriedAgainAtTheNextChange()
{
    GuideFixture f;
    f.WriteFile("channels.txt", GoodChannels);
    LoadChannels();
    LoadProgrammes();
    {
        const FileSizeLimit full(16);
        QVERIFY(!AddChannel("Greek", "ERT1", "2"));
    }
    QVERIFY(ChannelFile.behind);
    QCOMPARE(ChannelFile.behindReason, QStringLiteral("File too large"));
    QVERIFY(!f.ReadFile("channels.txt").contains("ERT1"));
    QVERIFY2(f.services.messages.last().text.contains("tries again to save it at your next change"),
             qPrintable(f.services.messages.last().text));

    f.services.messages.clear();
    Programmes.append({39409, 1200, 1260, 2, "On ERT", false});
    QVERIFY(SaveProgrammes());
    QVERIFY(f.ReadFile("channels.txt").contains("\"ERT1\", \"Greek\""));
    QVERIFY(f.ReadFile("progs.txt").contains("programme ERT1, 20h00-21h00, \"On ERT\""));
    QVERIFY(!ChannelFile.behind);
    QCOMPARE(f.services.Texts(), QStringList{});
}

void TestDataFile::endingWithAFileBehindAsksFirst_data()
{
    QTest::addColumn<bool>("diskStillFull");
    QTest::addColumn<QList<MessageAnswer>>("answers");
    QTest::addColumn<bool>("mayEnd");
    QTest::newRow("the last try works") << false << QList<MessageAnswer>{} << true;
    QTest::newRow("it fails again, and the user stays")
        << true << QList<MessageAnswer>{MessageAnswer::No} << false;
    QTest::newRow("it fails again, and the user quits")
        << true << QList<MessageAnswer>{MessageAnswer::Yes} << true;
}

void TestDataFile::endingWithAFileBehindAsksFirst()
{
    QFETCH(bool, diskStillFull);
    QFETCH(QList<MessageAnswer>, answers);
    QFETCH(bool, mayEnd);
    GuideFixture f;
    f.WriteFile("channels.txt", GoodChannels);
    LoadChannels();
    LoadProgrammes();
    QVERIFY(MayEndWithFilesBehind()); // nothing is behind
    {
        const FileSizeLimit full(16);
        Programmes.append({39409, 1200, 1260, 1, "Unsaved", false});
        QVERIFY(!SaveProgrammes());
    }
    f.services.messages.clear();
    f.services.answers = answers;
    std::optional<FileSizeLimit> full;
    if (diskStillFull)
        full.emplace(16);
    QCOMPARE(MayEndWithFilesBehind(), mayEnd);
    full.reset();
    if (!diskStillFull) {
        QCOMPARE(f.services.Texts(), QStringList{});
        QVERIFY(f.ReadFile("progs.txt").contains("Unsaved"));
        return;
    }
    QCOMPARE(f.services.messages,
             (QList<MessageSpec>{
                 {QStringLiteral("Duskplan could not save your changes to the file:\r\n\"%1\": File "
                                 "too large\r\n\r\nIf you quit now, those changes are lost. Quit "
                                 "anyway?")
                      .arg(f.Path("progs.txt")),
                  MessageIcon::Warning, MessageButtons::YesNo, true, "Duskplan"}}));
    QVERIFY(ProgrammeFile.behind);
}

QTEST_GUILESS_MAIN(TestDataFile)
#include "tst_data_file.moc"
