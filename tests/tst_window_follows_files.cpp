// The open window follows its data files: another run's import or a hand edit is read again and shown,
// not while the editor is open, never for the window's own saves; and a store, edit or delete made in
// the window lands in the file as it is on disk, keeping what the other run wrote.

#include "support/editor_driving.h"
#include "support/scripted_services.h"
#include "support/window_driving.h"

#include "app/catch_all.h"
#include "app/follow_files.h"
#include "app/start_up.h"
#include "app/window_wiring.h"
#include "guide/guide_text.h"
#include "guide/tables.h"
#include "guide_files/data_saves.h"
#include "guide_files/file_state.h"
#include "guide_files/file_watcher.h"
#include "guide_files/folder_lock.h"
#include "guide_files/guide_records.h"
#include "guide_output/frm_preview.h"
#include "guide_output/page_picture.h"
#include "programme_ui/frm_prog_edit.h"
#include "programme_ui/frm_prog_list.h"
#include "programme_ui/programme_m.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>
#include <functional>
#include <sys/stat.h>

namespace {
constexpr qint32 Nov23 = 39409; // Friday 23 November 2007, "today" in these tests
constexpr qint32 Nov25 = 39411;

const QString Case = QStringLiteral("window_follows_files");

// The guide open on the case's files, as the program starts.
void OpenGuide(GuideFixture& f)
{
    f.CopyCase(Case);
    f.services.now = QDateTime(QDate(2007, 11, 23), QTime(12, 0));
    QVERIFY(Main(QString()));
    QCOMPARE(ProgrammeCount(), qint16(3));
}

frmProgList& OpenList()
{
    QTest::mouseClick(frmPreview::Loaded()->btnEdit, Qt::LeftButton);
    return *frmProgList::Loaded();
}

// The real program, as cron runs it, importing the case's listing into the same folder.
void ImportAsAnotherRun(const GuideFixture& f)
{
    const QString program = f.Path("duskplan");
    if (!QFile::exists(program))
        QVERIFY(QFile::copy(QStringLiteral(DUSKPLAN_PROGRAM), program));
    QProcess process;
    process.setWorkingDirectory(f.folder.path());
    process.start(program, {"--import-xmltv", "listing.xml", "--quiet"});
    QVERIFY(process.waitForFinished(60000));
    QVERIFY2(process.exitCode() == 0, process.readAllStandardError().constData());
}

// The programme lines of progs.txt, as they stand on disk.
QStringList ProgrammeLines(const GuideFixture& f)
{
    QStringList lines;
    for (const QString& line : QString::fromLatin1(f.ReadFile("progs.txt")).split("\r\n")) {
        if (line.startsWith("  programme "))
            lines << line;
    }
    return lines;
}

// What another run leaves in progs.txt: the window's three programmes, less one it deleted and with one
// it added before them, so that the programmes kept are in other slots than the window's.
QByteArray OtherRunsFile()
{
    return CrLfLines({"DATE 2007/11/22", "{", "  programme BBC1, 19h00-20h00, \"Doctor Who\"", "}", "",
                      "DATE 2007/11/23", "{", "  programme BBC1, 19h00-20h00, \"News at Seven\"",
                      "  programme ANIM, 23h30-00h15, \"Planetes\"!", "}"});
}

const QString TheirDoctorWho = QStringLiteral("  programme BBC1, 19h00-20h00, \"Doctor Who\"");

MessageSpec KeptAsCopy(const GuideFixture& f, const QString& name)
{
    return MessageSpec{
        QStringLiteral("The file \"%1\" has been changed by another program since Duskplan read "
                       "or saved it, so those changes are not in Duskplan's lists and will "
                       "not be in the rewritten file.\r\n\r\nThe file as it was found has been "
                       "kept as \"%2\".")
            .arg(f.Path(name), f.Path(name + ".bak")),
        MessageIcon::Warning, MessageButtons::Ok, false, "Duskplan"};
}

MessageSpec DeleteQuestion(const QString& name)
{
    return MessageSpec{QStringLiteral("Are you sure you want to delete \"%1\"?").arg(name),
                       MessageIcon::Question, MessageButtons::YesNo, true, "Duskplan"};
}

void SettleUnloads()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// Another process that holds the folder's lock until released: the system's flock command, with a cat
// that ends when its input is closed (killing flock alone would leave its child holding the lock).
class LockHolder
{
  public:
    explicit LockHolder(const QString& folder)
    {
        m_process.start(QStringLiteral("flock"), {folder, QStringLiteral("cat")});
        for (int tries = 0; tries < 500 && FolderLockHolder(folder).isEmpty(); ++tries)
            QThread::msleep(10);
    }
    ~LockHolder() { Release(); }
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;

    void Release()
    {
        m_process.closeWriteChannel();
        m_process.waitForFinished();
    }

  private:
    QProcess m_process;
};

int GuideDrawings()
{
    return frmPreview::Loaded()->picPreview->Surface().OutputCount();
}
} // namespace

class TestWindowFollowsFiles : public QObject
{
    Q_OBJECT

  private slots:
    // A scheduled import runs while the household has the programme list open on one of its own
    // programmes: the list and the guide show the imported programmes, the same programme stays
    // selected although its slot moved, and deleting it keeps every imported programme in progs.txt.
    void importWhileTheWindowIsOpenIsShownAndKept()
    {
        GuideFixture f;
        OpenGuide(f);
        FollowDataFiles();
        frmProgList& list = OpenList();
        ClickNode(list.plist, FindNode(list.plist, "prog_3"));
        QCOMPARE(list.NodeID, QString("prog_3"));
        const int drawings = GuideDrawings();

        ImportAsAnotherRun(f);
        QTRY_COMPARE(ProgrammeCount(), qint16(6));
        QCOMPARE(ProgrammeKeys(list.plist).size(), 6);
        QVERIFY(GuideDrawings() > drawings);
        // "Gardeners" on the 25th comes after the imported Doctor Who of the 24th now.
        QCOMPARE(Programmes.at(4).Name, QString("Gardeners"));
        QCOMPARE(list.NodeID, QString("prog_4"));
        QCOMPARE(frmProgList::NodeKey(list.plist->currentItem()), QString("prog_4"));
        QVERIFY(list.btnDelete->isEnabled());
        // The branches stay as the user left them: the day opened by the click and today's stay open.
        QVERIFY(FindNode(list.plist, "day_20071125")->isExpanded());
        QVERIFY(FindNode(list.plist, "day_20071123")->isExpanded());
        QCOMPARE(f.services.Texts(), QStringList{});

        f.services.answers << MessageAnswer::Yes;
        QTest::mouseClick(list.btnDelete, Qt::LeftButton);
        QCOMPARE(f.services.messages, QList<MessageSpec>{DeleteQuestion("Gardeners")});
        QCOMPARE(ProgrammeLines(f), QStringList({"  programme BBC1, 19h00-20h00, \"News at Seven\"",
                                                 "  programme ANIM, 23h30-00h15, \"Planetes\"!",
                                                 "  programme BBC1, 19h00-20h00, \"Doctor Who\"",
                                                 "  programme BBC1, 19h00-20h00, \"Doctor Who\"",
                                                 "  programme BBC2, 21h00-22h30, \"Film Club\""}));
        QVERIFY(!QFile::exists(f.Path("progs.txt.bak")));
    }

    // The window has not read the other run's change yet (the watch has not told it, or the editor
    // was open) when the user stores, edits or deletes: the change is made to the file as it is on
    // disk. Where the programme to change is gone from the file, the window's table is written and
    // the other run's file is kept as a copy, with its message.
    void changeLandsInTheFileAsItIsOnDisk_data()
    {
        QTest::addColumn<std::function<void()>>("change");
        QTest::addColumn<QList<MessageAnswer>>("answers");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<bool>("keptAsCopy");
        const std::function<void()> store = [] { QTest::mouseClick(Editor().btnAccept, Qt::LeftButton); };

        QTest::newRow("delete") << std::function<void()>([] { DeleteProgramme(1); })
                                << QList<MessageAnswer>{MessageAnswer::Yes}
                                << QStringList{TheirDoctorWho, "  programme ANIM, 23h30-00h15, \"Planetes\"!"}
                                << false;
        QTest::newRow("edit") << std::function<void()>([store] {
            EditProgramme(2);
            FillEditor("Planetes", "23:00", "23:45", Nov23, "Anime Central");
            store();
        }) << QList<MessageAnswer>{}
                              << QStringList{TheirDoctorWho,
                                             "  programme BBC1, 19h00-20h00, \"News at Seven\"",
                                             "  programme ANIM, 23h00-23h45, \"Planetes\"!"}
                              << false;
        QTest::newRow("new programme") << std::function<void()>([store] {
            NewProgramme();
            FillEditor("Late Film", "23:00", "01:00", Nov25, "BBC 2");
            store();
        }) << QList<MessageAnswer>{}
                                       << QStringList{TheirDoctorWho,
                                                      "  programme BBC1, 19h00-20h00, \"News at Seven\"",
                                                      "  programme ANIM, 23h30-00h15, \"Planetes\"!",
                                                      "  programme BBC2, 23h00-01h00, \"Late Film\""}
                                       << false;
        QTest::newRow("delete a day") << std::function<void()>([] {
            DeleteProgrammes({1, 2}, "Friday 23rd");
        }) << QList<MessageAnswer>{MessageAnswer::Yes}
                                      << QStringList{TheirDoctorWho} << false;
        QTest::newRow("edit of a programme the other run deleted")
            << std::function<void()>([store] {
                   EditProgramme(3);
                   FillEditor("Gardeners", "20:30", "21:30", Nov25, "BBC 2");
                   store();
               })
            << QList<MessageAnswer>{}
            << QStringList{"  programme BBC1, 19h00-20h00, \"News at Seven\"",
                           "  programme ANIM, 23h30-00h15, \"Planetes\"!",
                           "  programme BBC2, 20h30-21h30, \"Gardeners\""}
            << true;
        // The programme is gone already: nothing is deleted twice, and the other run's file stays whole.
        QTest::newRow("delete of a programme the other run deleted")
            << std::function<void()>([] { DeleteProgramme(3); }) << QList<MessageAnswer>{MessageAnswer::Yes}
            << QStringList{TheirDoctorWho, "  programme BBC1, 19h00-20h00, \"News at Seven\"",
                           "  programme ANIM, 23h30-00h15, \"Planetes\"!"}
            << false;
        QTest::newRow("delete of two, one of them deleted by the other run")
            << std::function<void()>([] {
                   DeleteProgrammes({2, 3}, "these programmes");
               })
            << QList<MessageAnswer>{MessageAnswer::Yes}
            << QStringList{TheirDoctorWho, "  programme BBC1, 19h00-20h00, \"News at Seven\""} << false;
    }

    void changeLandsInTheFileAsItIsOnDisk()
    {
        QFETCH(std::function<void()>, change);
        QFETCH(QList<MessageAnswer>, answers);
        QFETCH(QStringList, expected);
        QFETCH(bool, keptAsCopy);
        GuideFixture f;
        OpenGuide(f);
        OpenList();
        f.WriteFile("progs.txt", OtherRunsFile());
        f.services.answers = answers;
        f.services.messages.clear();

        change();
        SettleUnloads();
        QCOMPARE(ProgrammeLines(f), expected);
        // The window shows what was saved.
        QCOMPARE(ProgrammeKeys(frmProgList::Loaded()->plist).size(), expected.size());
        QCOMPARE(QFile::exists(f.Path("progs.txt.bak")), keptAsCopy);
        const QList<MessageSpec> told = f.services.messages.mid(answers.size());
        QCOMPARE(told, keptAsCopy ? QList<MessageSpec>{KeptAsCopy(f, "progs.txt")} : QList<MessageSpec>{});
        if (keptAsCopy)
            QCOMPARE(f.ReadFile("progs.txt.bak"), OtherRunsFile());
        // The file is the window's own now: nothing more to read.
        QVERIFY(!ChangedOnDisk().Any());
    }

    // A file the other run left unreadable cannot take the change: the window's table is written and
    // the file found is kept as a copy, with its message.
    void unreadableFileOnDiskIsKeptAsACopy()
    {
        GuideFixture f;
        OpenGuide(f);
        OpenList();
        const QByteArray broken =
            CrLfLines({"DATE 2007/11/23", "{", "  programme BBC1, half past seven, \"?\"", "}"});
        f.WriteFile("progs.txt", broken);
        f.services.messages.clear();
        f.services.answers << MessageAnswer::Yes;
        DeleteProgramme(1);
        QCOMPARE(f.services.messages,
                 QList<MessageSpec>({DeleteQuestion("News at Seven"), KeptAsCopy(f, "progs.txt")}));
        QCOMPARE(f.ReadFile("progs.txt.bak"), broken);
        QCOMPARE(ProgrammeLines(f), QStringList({"  programme ANIM, 23h30-00h15, \"Planetes\"!",
                                                 "  programme BBC2, 21h00-22h00, \"Gardeners\""}));
        QCOMPARE(ProgrammeCount(), qint16(2));
    }

    // For a moment progs.txt cannot be read (another program swaps in a copy it is writing, or a pipe):
    // the window says so once and keeps its lists, so that the next change cannot write what was read
    // of that copy. Once the file is back, the change lands in it with nothing lost and no copy kept.
    void momentOfAnUnreadableFileLosesNothing_data()
    {
        QTest::addColumn<QByteArray>("swappedIn"); // empty for a pipe
        QTest::addColumn<QString>("reason");
        QTest::newRow("UTF-16 copy")
            << QByteArray("\xff\xfe"
                          "D\0A\0T\0E\0",
                          10)
            << "Cannot read \"%1\": it is written in UTF-16, an encoding Duskplan cannot read. Save it as "
               "UTF-8 or Windows-1252 text.";
        QTest::newRow("pipe") << QByteArray() << "Cannot read \"%1\": it is a pipe, not a file";
        QTest::newRow("line cut short")
            << CrLfLines({"DATE 2007/11/23", "{", "  programme BBC1, 19h00-20h00, \"News at Seven\"",
                          "  programme ANIM, 23h30"})
            << "Line 4 of progs.txt cannot be read (the name needs two double quotes around it): programme "
               "ANIM, 23h30";
    }

    void momentOfAnUnreadableFileLosesNothing()
    {
        QFETCH(QByteArray, swappedIn);
        QFETCH(QString, reason);
        GuideFixture f;
        OpenGuide(f);
        OpenList();
        const QByteArray original = f.ReadFile("progs.txt");
        const QString path = f.Path("progs.txt");
        QVERIFY(QFile::rename(path, f.Path("progs.txt.orig")));
        if (swappedIn.isEmpty())
            QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        else
            f.WriteFile("progs.txt", swappedIn);
        f.services.messages.clear();

        QVERIFY(ReadChangedDataFiles());
        const MessageSpec cannotRead{
            QStringLiteral("The file \"%1\" has changed, but Duskplan cannot read it now:\r\n%2\r\n\r\n"
                           "Duskplan keeps the lists it had and reads the file again when it changes.")
                .arg(path, reason.contains("%1") ? reason.arg(path) : reason),
            MessageIcon::Warning, MessageButtons::Ok, false, "Duskplan"};
        QCOMPARE(f.services.Texts(), QStringList{cannotRead.text});
        QCOMPARE(f.services.messages, QList<MessageSpec>{cannotRead});
        QCOMPARE(ProgrammeCount(), qint16(3));
        QCOMPARE(ProgrammeKeys(frmProgList::Loaded()->plist).size(), 3);
        // The same unreadable file is told once.
        QVERIFY(ReadChangedDataFiles());
        QCOMPARE(f.services.messages.size(), 1);

        QVERIFY(QFile::remove(path));
        QVERIFY(QFile::rename(f.Path("progs.txt.orig"), path));
        QVERIFY(ReadChangedDataFiles());
        QVERIFY(!ChangedOnDisk().Any());
        NewProgramme();
        FillEditor("Late Film", "23:00", "01:00", Nov25, "BBC 2");
        QTest::mouseClick(Editor().btnAccept, Qt::LeftButton);
        SettleUnloads();
        QCOMPARE(ProgrammeLines(f), QStringList({"  programme BBC1, 19h00-20h00, \"News at Seven\"",
                                                 "  programme ANIM, 23h30-00h15, \"Planetes\"!",
                                                 "  programme BBC2, 21h00-22h00, \"Gardeners\"",
                                                 "  programme BBC2, 23h00-01h00, \"Late Film\""}));
        QVERIFY(!QFile::exists(f.Path("progs.txt.bak")));
        QCOMPARE(f.services.messages.size(), 1);
        QVERIFY(original != f.ReadFile("progs.txt"));
    }

    // A change the window could not save (the user stopped waiting for another run) waits as that one
    // change: once the other run has rewritten progs.txt, the window shows both, and the next save
    // makes the waiting change on the file as the other run left it, with no copy kept. The other
    // run's programmes stay, and the one it took out stays out.
    void changeLeftByAFailedSaveLandsInTheOtherRunsFile_data()
    {
        QTest::addColumn<std::function<void()>>("change");
        QTest::addColumn<bool>("realImport"); // else the other run leaves OtherRunsFile()
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QByteArray>("channelLine"); // a line channels.txt then holds
        const std::function<void()> store = [] {
            QTest::mouseClick(Editor().btnAccept, Qt::LeftButton);
            // The editor stays open after a failed save; the user closes it, the change is kept.
            QTest::mouseClick(Editor().btnCancel, Qt::LeftButton);
        };
        const QString news = "  programme BBC1, 19h00-20h00, \"News at Seven\"";
        const QString planetes = "  programme ANIM, 23h30-00h15, \"Planetes\"!";
        const QString quiz = "  programme BBC2, 22h00-22h30, \"Quiz\"";
        QTest::newRow("added") << std::function<void()>([store] {
            NewProgramme();
            FillEditor("Late Film", "23:00", "01:00", Nov25, "BBC 2");
            store();
        }) << false
                               << QStringList{TheirDoctorWho, news, planetes, quiz,
                                              "  programme BBC2, 23h00-01h00, \"Late Film\""}
                               << QByteArray("\"BBC2\"");
        QTest::newRow("edited") << std::function<void()>([store] {
            EditProgramme(2);
            FillEditor("Planetes", "23:00", "23:45", Nov23, "Anime Central");
            store();
        }) << false << QStringList{TheirDoctorWho, news, "  programme ANIM, 23h00-23h45, \"Planetes\"!", quiz}
                                << QByteArray("\"BBC2\"");
        QTest::newRow("deleted") << std::function<void()>([] { DeleteProgramme(1); }) << false
                                 << QStringList{TheirDoctorWho, planetes, quiz} << QByteArray("\"BBC2\"");
        QTest::newRow("new channel") << std::function<void()>([] {
            QVERIFY(!AddChannel("Film Four", "FLM4", "11"));
        }) << false << QStringList{TheirDoctorWho, news, planetes, quiz}
                                     << QByteArray("11 \"FLM4\", \"Film Four\"");
        QTest::newRow("deleted, then a real import")
            << std::function<void()>([] { DeleteProgramme(1); }) << true
            << QStringList{planetes,
                           "  programme BBC1, 19h00-20h00, \"Doctor Who\"",
                           "  programme BBC2, 21h00-22h00, \"Gardeners\"",
                           quiz,
                           "  programme BBC1, 19h00-20h00, \"Doctor Who\"",
                           "  programme BBC2, 21h00-22h30, \"Film Club\""}
            << QByteArray("\"BBC2\"");
    }

    void changeLeftByAFailedSaveLandsInTheOtherRunsFile()
    {
        QFETCH(std::function<void()>, change);
        QFETCH(bool, realImport);
        QFETCH(QStringList, expected);
        QFETCH(QByteArray, channelLine);
        GuideFixture f;
        OpenGuide(f);
        OpenList();
        {
            LockHolder other(f.folder.path());
            f.services.stopWaiting = true;
            f.services.answers << MessageAnswer::Yes;
            change();
            SettleUnloads();
            QCOMPARE(f.services.waits.size(), 1);
            QVERIFY(ProgrammeFile.behind || ChannelFile.behind);
        }
        f.services.stopWaiting = false;
        if (realImport)
            ImportAsAnotherRun(f);
        else
            f.WriteFile("progs.txt", OtherRunsFile());
        // The other run also added a channel, which the waiting channel must not undo.
        f.WriteFile("channels.txt",
                    CrLfLines({"CHANNELS", "{", "   1 \"BBC1\", \"BBC 1\"", "   2 \"BBC2\", \"BBC 2\"",
                               "   3 \"ITV1\"", "  14 \"ANIM\", \"Anime Central\"", "}"}));
        const QByteArray theirs = f.ReadFile("progs.txt");
        f.services.messages.clear();
        QVERIFY(ReadChangedDataFiles());
        // The window shows the other run's programmes with the waiting change made on them.
        QCOMPARE(ProgrammeCount(), qint16(expected.size() - 1));

        NewProgramme();
        FillEditor("Quiz", "22:00", "22:30", Nov25, "BBC 2");
        QTest::mouseClick(Editor().btnAccept, Qt::LeftButton);
        SettleUnloads();
        QCOMPARE(f.services.Texts().join("\n---\n"), QString());
        QCOMPARE(ProgrammeLines(f), expected);
        QVERIFY(f.ReadFile("channels.txt").contains(channelLine));
        QVERIFY(f.ReadFile("channels.txt").contains("\"ITV1\""));
        QVERIFY(!QFile::exists(f.Path("progs.txt.bak")));
        QVERIFY(!QFile::exists(f.Path("channels.txt.bak")));
        QVERIFY(!ProgrammeFile.behind);
        QVERIFY(!ChannelFile.behind);
        QVERIFY(f.ReadFile("progs.txt") != theirs);
    }

    // While the editor is open the reading waits; the programme stored then lands beside the other
    // run's, and once the editor is closed there is nothing left to read.
    void readingWaitsWhileTheEditorIsOpen()
    {
        GuideFixture f;
        OpenGuide(f);
        FollowDataFiles();
        frmProgList& list = OpenList();
        DoubleClickNode(list.plist, FindNode(list.plist, "prog_3"));
        QVERIFY(frmProgEdit::Loaded());
        const int drawings = GuideDrawings();

        DataFileWatcher watch;
        QSignalSpy told(&watch, &DataFileWatcher::FilesMayHaveChanged);
        f.WriteFile("progs.txt",
                    OtherRunsFile() + CrLfLines({"", "DATE 2007/11/25", "{",
                                                 "  programme BBC2, 21h00-22h00, \"Gardeners\"", "}"}));
        QTRY_VERIFY(told.count() > 0);
        QVERIFY(!ReadChangedDataFiles());
        QCOMPARE(ProgrammeCount(), qint16(3));
        QCOMPARE(GuideDrawings(), drawings);

        Editor().txtStart->setText("21:30");
        Editor().txtEnd->setText("22:30");
        QTest::mouseClick(Editor().btnAccept, Qt::LeftButton);
        SettleUnloads();
        QVERIFY(!frmProgEdit::Loaded());
        QCOMPARE(ProgrammeLines(f),
                 QStringList({TheirDoctorWho, "  programme BBC1, 19h00-20h00, \"News at Seven\"",
                              "  programme ANIM, 23h30-00h15, \"Planetes\"!",
                              "  programme BBC2, 21h30-22h30, \"Gardeners\""}));
        QCOMPARE(ProgrammeCount(), qint16(4));
        QVERIFY(!ChangedOnDisk().Any());
        QCOMPARE(f.services.Texts(), QStringList{});
    }

    // A reading that waited for the editor runs once it is closed.
    void waitingReadingRunsOnceTheEditorIsClosed()
    {
        GuideFixture f;
        OpenGuide(f);
        FollowDataFiles();
        frmProgList& list = OpenList();
        DoubleClickNode(list.plist, FindNode(list.plist, "prog_1"));
        QVERIFY(frmProgEdit::Loaded());
        f.WriteFile("progs.txt", OtherRunsFile());
        QVERIFY(!ReadChangedDataFiles());
        QCOMPARE(ProgrammeCount(), qint16(3));

        QTest::mouseClick(Editor().btnCancel, Qt::LeftButton);
        SettleUnloads();
        QTRY_COMPARE(ProgrammeCount(), qint16(3));
        QTRY_COMPARE(Programmes.at(1).Name, QString("Doctor Who"));
        QVERIFY(list.isVisible());
        QCOMPARE(FindNode(list.plist, "prog_1")->text(0), QString("19:00-20:00 : \"Doctor Who\" on BBC 1"));
        QVERIFY(!ChangedOnDisk().Any());
    }

    // The window's own saves are no change on disk: nothing is read again, the guide is not drawn.
    void ownSavesAreNotReadAgain()
    {
        GuideFixture f;
        OpenGuide(f);
        FollowDataFiles();
        frmProgList& list = OpenList();
        const int drawings = GuideDrawings();
        DataFileWatcher watch;
        QSignalSpy told(&watch, &DataFileWatcher::FilesMayHaveChanged);

        f.services.answers << MessageAnswer::Yes;
        DeleteProgramme(3);
        QVERIFY(AddChannel("Film Four", "FLM4", "11"));
        QTRY_VERIFY(told.count() > 0);
        QVERIFY(!ChangedOnDisk().Any());
        QVERIFY(ReadChangedDataFiles());
        QCOMPARE(GuideDrawings(), drawings);
        QCOMPARE(ProgrammeKeys(list.plist), QStringList({"prog_1", "prog_2"}));
        QCOMPARE(f.services.messages, QList<MessageSpec>{DeleteQuestion("Gardeners")});
    }

    // Another run prints the page (a scheduled --pdf) while the guide is open: the guide's word on the
    // printed page follows printed.txt when it changes, as a save puts it in place, and when it is gone.
    void printedPageOfAnotherRunIsShown()
    {
        GuideFixture f;
        OpenGuide(f);
        FollowDataFiles();
        QCOMPARE(PrintedPageNotice(), QString());
        const int drawings = GuideDrawings();
        const QString outOfDate = QStringLiteral("The printed page of %1 is out of date.")
                                      .arg(PrintedWhenText(QDateTime(QDate(2007, 11, 22), QTime(18, 2))));

        // A page that showed one programme of the three.
        f.WriteFile(
            "printed.txt.new",
            CrLfLines({"Duskplan printed page, version 1", "first evening: 2007/11/23",
                       "printed: 2007/11/22 18:02:00",
                       "2007/11/23  programme BBC1, 19h00-20h00, \"News at Seven\"", "end: 1 programmes"}));
        QVERIFY(::rename(QFile::encodeName(f.Path("printed.txt.new")).constData(),
                         QFile::encodeName(f.Path("printed.txt")).constData()) == 0);
        QTRY_COMPARE(PrintedPageNotice(), outOfDate);
        QTRY_VERIFY(GuideDrawings() > drawings);

        QVERIFY(QFile::remove(f.Path("printed.txt")));
        QTRY_COMPARE(PrintedPageNotice(), QString());
        QCOMPARE(f.services.Texts(), QStringList{});
    }

    // channels.txt edited by hand while the guide is open: the channels are read again, and every
    // programme keeps its channel by ID although the channels moved to other slots; a channel that is
    // gone leaves its ID with the programme.
    void channelFileEditedByHand()
    {
        GuideFixture f;
        OpenGuide(f);
        FollowDataFiles();
        frmProgList& list = OpenList();
        f.WriteFile("channels.txt",
                    CrLfLines({"CHANNELS", "{", "  11 \"FLM4\", \"Film Four\"", "   1 \"BBC1\", \"BBC One\"",
                               "   2 \"BBC2\", \"BBC Two\"", "}"}));
        QTRY_COMPARE(Channels.at(2).Name, QString("BBC One"));
        QCOMPARE(ChannelCount(), qint16(3));
        QCOMPARE(Programmes.at(1).Channel, qint16(2));
        QCOMPARE(Programmes.at(2).Channel, qint16(0));
        QCOMPARE(Programmes.at(2).UnknownChannelID, QString("ANIM"));
        QCOMPARE(Programmes.at(3).Channel, qint16(3));
        QVERIFY(FindNode(list.plist, "prog_1")->text(0).endsWith("on BBC One"));
        QCOMPARE(f.services.Texts(), QStringList{});
        // The next save writes the gone channel's ID back as it was.
        f.services.answers << MessageAnswer::Yes;
        DeleteProgramme(1);
        QCOMPARE(ProgrammeLines(f), QStringList({"  programme ANIM, 23h30-00h15, \"Planetes\"!",
                                                 "  programme BBC2, 21h00-22h00, \"Gardeners\""}));
    }

    // A channel added in the window while another run added its own: both are in channels.txt, and
    // the very same channel is not written twice.
    void channelAddedBesideAnotherRunsChannel_data()
    {
        QTest::addColumn<QString>("othersLine");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("another channel")
            << "  11 \"FLM4\", \"Film Four\""
            << QStringList{"   1 \"BBC1\", \"BBC 1\"", "   2 \"BBC2\", \"BBC 2\"",
                           "  14 \"ANIM\", \"Anime Central\"", "  11 \"FLM4\", \"Film Four\"",
                           "   7 \"ITV3\""};
        QTest::newRow("the same channel")
            << "   7 \"ITV3\""
            << QStringList{"   1 \"BBC1\", \"BBC 1\"", "   2 \"BBC2\", \"BBC 2\"",
                           "  14 \"ANIM\", \"Anime Central\"", "   7 \"ITV3\""};
    }

    void channelAddedBesideAnotherRunsChannel()
    {
        QFETCH(QString, othersLine);
        QFETCH(QStringList, expected);
        GuideFixture f;
        OpenGuide(f);
        f.WriteFile("channels.txt",
                    CrLfLines({"CHANNELS", "{", "   1 \"BBC1\", \"BBC 1\"", "   2 \"BBC2\", \"BBC 2\"",
                               "  14 \"ANIM\", \"Anime Central\"", othersLine, "}"}));
        QVERIFY(AddChannel("ITV3", "ITV3", "7"));
        QStringList lines;
        for (const QString& line : QString::fromLatin1(f.ReadFile("channels.txt")).split("\r\n")) {
            if (line.startsWith("  "))
                lines << line;
        }
        QCOMPARE(lines, expected);
        QCOMPARE(ChannelCount(), qint16(expected.size()));
        QVERIFY(!QFile::exists(f.Path("channels.txt.bak")));
        QCOMPARE(f.services.Texts(), QStringList{});
        // The programmes still name their channels.
        QCOMPARE(Channels.at(Programmes.at(2).Channel).ID, QString("ANIM"));
    }
};

QTEST_MAIN(TestWindowFollowsFiles)
#include "tst_window_follows_files.moc"
