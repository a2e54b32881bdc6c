// The guide written as a PDF from the command line, run as a weekly job would run it: the program in
// its own folder beside its data files, with no display and no printer, its messages on standard
// error.

#include "support/pdf_inspection.h"
#include "support/program_folder.h"
#include "support/scripted_services.h"

#include "guide/guide_text.h"
#include "guide_files/folder_lock.h"

#include <QLocale>
#include <QProcess>
#include <QtTest>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <grp.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString DayLabel(qint32 dayNumber)
{
    return QLocale::system().toString(DateFromDayNumber(dayNumber), QStringLiteral("MMM d"));
}

// Whether the page's rows are the eight evenings from first on: both ends shown, their neighbours not.
bool ShowsEveningsFrom(const QString& text, qint32 first)
{
    const auto shows = [&text](qint32 day) {
        return text.contains(QRegularExpression(QStringLiteral("\\b%1\\b").arg(DayLabel(day))));
    };
    return shows(first) && shows(first + 7) && !shows(first - 1) && !shows(first + 8);
}

// A text file whose name or contents mention PDF, and that is no PDF.
const QByteArray NoPdfText = "Planetes!\nPDF-like, but no PDF\n";

const QByteArray NoChannelFileBlock =
    "Duskplan\nNo channel definitions were found, therefore a file with a couple of channels has been "
    "created.\n\nYou should edit this as suitable for your own receiver...\n\n";
// What a command line that cannot be followed prints after its one line.
const QByteArray Usage = "Usage: duskplan                  opens the preview window\n"
                         "       duskplan --pdf FILE [--start first|today|tomorrow|DATE]\n"
                         "       duskplan --ical FILE [--start first|today|tomorrow|DATE]\n"
                         "       duskplan --print [--start first|today|tomorrow|DATE]\n"
                         "       duskplan --import-xmltv FILE [--title TEXT]... [--dry-run]\n"
                         "                [--quiet | --verbose] [--resolve-overlaps] [--keep-all]\n"
                         "                [--no-page-report]\n"
                         "       duskplan --weekly [--now]\n"
                         "       duskplan --help | --version\n"
                         "Run \"duskplan --help\" for the options.\n";
const QByteArray NoProgrammeFileBlock =
    "Duskplan\nCannot locate programme data!\n\nYou must create a file called "
    "'progs.txt' which contains entries for your programmes.\n\n";
// Two listings, each with one programme that the command lines of twoImports() want.
void WriteTwoListings(const ProgramFolder& folder)
{
    for (const auto& [name, title, hour] :
         {std::tuple{"first.xml", "First", 20}, std::tuple{"second.xml", "Second", 21}}) {
        QFile listing(folder.Path(QLatin1String(name)));
        const QByteArray xml =
            QStringLiteral("<tv><programme start=\"20300110%1 +0000\" stop=\"20300110%2 +0000\" "
                           "channel=\"BBC1\"><title>%3</title></programme></tv>")
                .arg(hour * 10000)
                .arg((hour + 1) * 10000)
                .arg(QLatin1String(title))
                .toUtf8();
        if (!listing.open(QIODevice::WriteOnly) || listing.write(xml) != xml.size())
            qFatal("cannot write %s", name);
    }
}

const QList<QStringList> TwoImports{{"--import-xmltv", "first.xml", "--title", "First"},
                                    {"--import-xmltv", "second.xml", "--title", "Second"}};

// An ordinary user without a login, for the runs that root makes as someone else.
constexpr uid_t OrdinaryUser = 65534;

// Gives everything under path to the user.
void GiveTo(const QString& path, uid_t user)
{
    if (lchown(QFile::encodeName(path).constData(), user, user) != 0)
        qFatal("cannot give %s away", qPrintable(path));
    if (QFileInfo(path).isDir() && !QFileInfo(path).isSymLink()) {
        for (const QString& name :
             QDir(path).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
            GiveTo(QDir(path).filePath(name), user);
    }
}
} // namespace

class TestPdfMode : public QObject
{
    Q_OBJECT

  private slots:
    void writesThePrintedPage();
    void writesTheCalendar();
    void startsWithTheEveningAsked_data();
    void startsWithTheEveningAsked();
    void messagesGoToStandardError();
    void fileThatCannotBeWrittenFails();
    void answersWithoutTouchingTheData_data();
    void answersWithoutTouchingTheData();
    void windowWithADisplayThatIsGone();
    void cronJobThatGoesWellPrintsNothing();
    void pdfWhileAnotherRunHoldsTheFolderSaysSoAtOnce();
    void helpGoesToStandardOutput();
    void weeklyJobFromAFreshFolder();
    void followsAListingChangedByAScript();
    void importKilledAtEachRenameKeepsItsProgrammesInTheRecord();
    void resolvesOverlapsWhenAsked();
    void importsAListingFromStandardInput();
    void importKeepsTheUsersNotesOnce();
    void channelFileThatCannotBeReadFails_data();
    void channelFileThatCannotBeReadFails();
    void importThatCannotDoItsJobFails_data();
    void importThatCannotDoItsJobFails();
    void refusesToWriteOverWhatIsNoPdf_data();
    void refusesToWriteOverWhatIsNoPdf();
    void fullDiskLeavesTheOldFile();
    void titlesInAnyScriptFromImportToPdf();
    void twoImportsAtOnceBothLand();
    void twoImportsThroughEveryOddity_data();
    void twoImportsThroughEveryOddity();
};

void TestPdfMode::writesThePrintedPage()
{
    ProgramFolder folder;
    folder.CopyCase(QStringLiteral("printed_guide"));
    const Finished run = folder.Run({"--pdf", "guide.pdf", "--start", "first"});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(run.out, QByteArray());

    const QString pdf = folder.Path(QStringLiteral("guide.pdf"));
    QCOMPARE(PdfPageCount(pdf), 1);
    QCOMPARE(PdfPageSize(pdf), QSizeF(842, 595));
    const QString text = PdfText(pdf);
    for (const char* shown : {"Date", "7pm", "0am", "3am", "Fri", "Nov 23", "Nov 30", "News at Seven",
                              "BBC 1", "Planetes", "Anime Central", "The Long Goodbye", "FilmFour",
                              "Night of Documentaries", "BBC THREE", "Quiz Night", "Meridian North"})
        QVERIFY2(text.contains(QLatin1String(shown)), shown);
    // The ninth evening is not on the page, nor is the preview's notice.
    QVERIFY(!text.contains(QLatin1String("Saturday Film")));
    QVERIFY(!text.contains(QLatin1String("faculative")));
    QVERIFY(!text.contains(QLatin1String("/software/duskplan/")));
}

// The calendar from the command line, as a weekly job writes it beside the PDF: nothing printed, and
// a calendar of last week's replaced; a file that is no calendar is not.
void TestPdfMode::writesTheCalendar()
{
    ProgramFolder folder;
    folder.CopyCase(QStringLiteral("printed_guide"));
    QFile old(folder.Path("week.ics"));
    QVERIFY(old.open(QIODevice::WriteOnly) && old.write("BEGIN:VCALENDAR\r\nEND:VCALENDAR\r\n") > 0);
    old.close();
    const Finished run = folder.Run({"--start", "first", "--ical", "week.ics"});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(run.out, QByteArray());
    const QByteArray calendar = folder.Read("week.ics");
    QVERIFY(calendar.startsWith("BEGIN:VCALENDAR\r\n"));
    // The eight evenings' five programmes; the ninth evening's is not there.
    QCOMPARE(calendar.count("BEGIN:VEVENT"), 5);
    QVERIFY(calendar.contains("SUMMARY:Planetes\r\n"));
    QVERIFY(!calendar.contains("Saturday Film"));

    const QByteArray notes = "my notes\n";
    QFile text(folder.Path("notes.txt"));
    QVERIFY(text.open(QIODevice::WriteOnly) && text.write(notes) == notes.size());
    text.close();
    const Finished refused = folder.Run({"--ical", "notes.txt"});
    QCOMPARE(refused.exitCode, 1);
    QCOMPARE(
        QString::fromLocal8Bit(refused.err),
        QStringLiteral("Duskplan\nThe calendar has not been written: \"notes.txt\" already exists and is not "
                       "an iCalendar file, so Duskplan does not replace it. Choose another file name for the "
                       "calendar.\n\n"));
    QCOMPARE(folder.Read("notes.txt"), notes);
}

void TestPdfMode::startsWithTheEveningAsked_data()
{
    QTest::addColumn<QStringList>("start");
    QTest::addColumn<int>("fromToday"); // the first evening, from N (the clock rounded to a day)
    QTest::addColumn<int>("given");     // or the evening given, a DayNumber

    QTest::newRow("today by default") << QStringList{} << -1 << 0;
    QTest::newRow("today") << QStringList{"--start", "today"} << -1 << 0;
    QTest::newRow("tomorrow") << QStringList{"--start", "tomorrow"} << 0 << 0;
    // Last week's page again, or any other: as the files write dates, or as the user's system does.
    QTest::newRow("a date") << QStringList{"--start", "2007/11/25"} << 0 << 39411;
    QTest::newRow("a date as the system writes it") << QStringList{"--start", "21/11/2007"} << 0 << 39407;
}

void TestPdfMode::startsWithTheEveningAsked()
{
    QFETCH(QStringList, start);
    QFETCH(int, fromToday);
    QFETCH(int, given);

    ProgramFolder folder;
    folder.CopyCase(QStringLiteral("printed_guide"));
    // The program reads the real clock; should noon or midnight pass while it runs, either day is right.
    const qint32 before = given != 0 ? given : RoundedDayNumber(QDateTime::currentDateTime()) + fromToday;
    const Finished run = folder.Run(QStringList{"--pdf", "guide.pdf"} + start);
    const qint32 after = given != 0 ? given : RoundedDayNumber(QDateTime::currentDateTime()) + fromToday;
    QCOMPARE(run.exitCode, 0);

    const QString text = PdfText(folder.Path(QStringLiteral("guide.pdf")));
    QVERIFY2(ShowsEveningsFrom(text, before) || ShowsEveningsFrom(text, after), qPrintable(text));
}

void TestPdfMode::messagesGoToStandardError()
{
    // A first run in an empty folder: the missing programme file is trouble and is told in a block of
    // its own; the channel file made from the example channels only informs, and a job stays quiet
    // about it. The page is written all the same.
    ProgramFolder folder;
    const Finished run = folder.Run({"--pdf", "guide.pdf"});
    QCOMPARE(run.err, NoProgrammeFileBlock);
    QCOMPARE(run.out, QByteArray());
    QCOMPARE(run.exitCode, 0);
    QVERIFY(folder.Exists(QStringLiteral("channels.txt")));
    QCOMPARE(PdfPageCount(folder.Path(QStringLiteral("guide.pdf"))), 1);
}

void TestPdfMode::fileThatCannotBeWrittenFails()
{
    ProgramFolder folder;
    folder.CopyCase(QStringLiteral("printed_guide"));
    const QString path = folder.Path(QStringLiteral("no such folder/guide.pdf"));
    const Finished run = folder.Run({"--pdf", path});
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.out, QByteArray());
    QCOMPARE(QString::fromLocal8Bit(run.err),
             QStringLiteral(
                 "Duskplan\nError while printing - %1: No such file or directory\n\nPrintout abandoned.\n\n")
                 .arg(path));
    QVERIFY(!QFile::exists(path));
}

void TestPdfMode::answersWithoutTouchingTheData_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("out");
    QTest::addColumn<QByteArray>("err");

    QTest::newRow("--version") << QStringList{"--version"} << 0
                               << QByteArray("Duskplan version 0.06, dated 2007/11/23\n") << QByteArray();
    QTest::newRow("--pdf without a file") << QStringList{"--pdf"} << 2 << QByteArray()
                                          << "duskplan: --pdf needs the name of the file to write\n" + Usage;
    QTest::newRow("--start with another word")
        << QStringList{"--pdf", "guide.pdf", "--start", "monday"} << 2 << QByteArray()
        << "duskplan: --start takes first, today, tomorrow or a date (yyyy/mm/dd, or as your system writes "
           "dates), not \"monday\"\n" +
               Usage;
    // What the program does not know is refused, not taken for a start of the windows.
    QTest::newRow("an unknown option")
        << QStringList{"--bogus"} << 2 << QByteArray() << "duskplan: unknown option \"--bogus\"\n" + Usage;
    QTest::newRow("a value joined by =") << QStringList{"--pdf=guide.pdf"} << 2 << QByteArray()
                                         << "duskplan: unknown option \"--pdf=guide.pdf\"\n" + Usage;
    QTest::newRow("--quiet without an import")
        << QStringList{"--pdf", "guide.pdf", "--quiet"} << 2 << QByteArray()
        << "duskplan: unexpected argument \"--quiet\"\n" + Usage;
    // The windows cannot open without a display: it says so, and how to have the guide without one,
    // instead of Qt's abort. The files are not read for a window that cannot open.
    const QByteArray noDisplay =
        "duskplan: the window needs a display, and there is none (DISPLAY is not set).\n"
        "Start Duskplan from a desktop session; \"duskplan --pdf FILE\" writes the guide "
        "without a display.\n";
    QTest::newRow("the window without a display") << QStringList{} << 1 << QByteArray() << noDisplay;
    QTest::newRow("the version box without a display") << QStringList{"/h"} << 1 << QByteArray() << noDisplay;
    // Other text opens the windows as a launcher expects, with one line to say it was ignored.
    QTest::newRow("a file name, for the window") << QStringList{"foo.txt"} << 1 << QByteArray()
                                                 << "duskplan: \"foo.txt\" is not an option and is ignored; "
                                                    "\"duskplan --help\" lists the options.\n" +
                                                        noDisplay;
}

void TestPdfMode::answersWithoutTouchingTheData()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, out);
    QFETCH(QByteArray, err);

    ProgramFolder folder;
    const Finished run = folder.Run(arguments);
    QCOMPARE(run.exitCode, exitCode);
    QCOMPARE(run.out, out);
    QCOMPARE(run.err, err);
    // Nothing is created: these answers need no data.
    QCOMPARE(folder.Names(), QStringList{QStringLiteral("duskplan")});
}

// A display that has gone away (a job started from a closed session) gets the same answer as none.
void TestPdfMode::windowWithADisplayThatIsGone()
{
    ProgramFolder folder;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.insert(QStringLiteral("DISPLAY"), QStringLiteral(":4242"));
    const Finished run = folder.RunIn(environment, {});
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.out, QByteArray());
    QCOMPARE(
        run.err,
        QByteArray("duskplan: the window needs a display, and there is none (the display \":4242\" cannot "
                   "be reached).\nStart Duskplan from a desktop session; \"duskplan --pdf FILE\" writes the "
                   "guide without a display.\n"));
    QCOMPARE(folder.Names(), QStringList{QStringLiteral("duskplan")});
}

// cron starts a job with little more than HOME and PATH: no runtime folder, no display, no locale.
// A job that went well prints nothing, so that cron has nothing to mail.
void TestPdfMode::cronJobThatGoesWellPrintsNothing()
{
    ProgramFolder folder;
    folder.CopyCase(QStringLiteral("printed_guide"));
    QTemporaryDir home;
    QProcessEnvironment bare;
    bare.insert(QStringLiteral("HOME"), home.path());
    bare.insert(QStringLiteral("PATH"), QStringLiteral("/usr/bin:/bin"));
    const Finished run = folder.RunIn(bare, {"--pdf", folder.Path(QStringLiteral("guide.pdf"))});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, QByteArray());
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(PdfPageCount(folder.Path(QStringLiteral("guide.pdf"))), 1);
}

// --pdf while another run holds the folder: the page is written, and while the run waits to note it in
// printed.txt it says on standard error, at once, whom it waits for; once the other run lets go it
// notes the page and ends well.
void TestPdfMode::pdfWhileAnotherRunHoldsTheFolderSaysSoAtOnce()
{
    ProgramFolder folder;
    folder.CopyCase(QStringLiteral("printed_guide"));
    const QString dataFolder = QFileInfo(folder.Path(QStringLiteral("duskplan"))).absolutePath();
    // The system's flock command with a cat that ends when its input is closed.
    QProcess other;
    other.start(QStringLiteral("flock"), {dataFolder, QStringLiteral("cat")});
    QTRY_VERIFY(!FolderLockHolder(dataFolder).isEmpty());

    QProcess run;
    folder.Start(run, {"--pdf", folder.Path(QStringLiteral("guide.pdf"))});
    QByteArray err;
    QTRY_VERIFY_WITH_TIMEOUT((err += run.readAllStandardError()).contains('\n'), 60000);
    QCOMPARE(run.state(), QProcess::Running);
    const QString holder = FolderLockHolder(dataFolder);
    QVERIFY(holder.startsWith(QStringLiteral("process %1 (").arg(other.processId())));
    const QByteArray waiting =
        QStringLiteral("Duskplan: Waiting for %1 to finish with the files in \"%2\" (at "
                       "most 120 seconds).\n")
            .arg(holder, dataFolder)
            .toLocal8Bit();
    QCOMPARE(err, waiting);
    QVERIFY(!folder.Exists(QStringLiteral("printed.txt")));

    other.closeWriteChannel();
    QVERIFY(other.waitForFinished());
    QVERIFY(run.waitForFinished(60000));
    QCOMPARE(run.exitCode(), 0);
    QCOMPARE(err + run.readAllStandardError(), waiting);
    QCOMPARE(PdfPageCount(folder.Path(QStringLiteral("guide.pdf"))), 1);
    QVERIFY(folder.Read(QStringLiteral("printed.txt")).startsWith("Duskplan printed page, version 1\r\n"));
}

void TestPdfMode::helpGoesToStandardOutput()
{
    ProgramFolder folder;
    const Finished run = folder.Run({"--help"});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.err, QByteArray());
    QVERIFY(run.out.startsWith("Usage: duskplan "));
    for (const char* option :
         {"--pdf FILE", "--start WHEN", "first|today|tomorrow|DATE", "--import-xmltv FILE", "--title TEXT",
          "--dry-run", "--quiet", "--version", "/h, -h or /?", "--print", "--weekly [--now]"})
        QVERIFY2(run.out.contains(option), option);
    // The folder the data files are kept in, which is the program's own for this copy.
    QVERIFY2(run.out.contains(
                 "weekly.txt) are in\n  " +
                 QFile::encodeName(QFileInfo(folder.Path(QStringLiteral("duskplan"))).canonicalPath()) +
                 "\n"),
             run.out.constData());
    QVERIFY(!folder.Exists(QStringLiteral("channels.txt")));
}

// The weekly job of the README: a listing imported, then the guide written, in a folder that holds
// nothing but the program, the titles wanted and the listing.
void TestPdfMode::weeklyJobFromAFreshFolder()
{
    ProgramFolder folder;
    for (const auto& [name, bytes] :
         {std::pair{"wanted.txt", QByteArray("Planetes!\nNews at Ten\n")},
          std::pair{"listing.xml", GuideFixture::CaseFile(QStringLiteral("xmltv_import"), "listing.xml")}}) {
        QFile file(folder.Path(QLatin1String(name)));
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    }

    // A dry run lists what it would add and writes no programme file. Start-up has created the
    // channel file, as every first run does.
    const Finished dryRun = folder.Run({"--import-xmltv", "listing.xml", "--dry-run"});
    QCOMPARE(dryRun.exitCode, 0);
    QVERIFY2(dryRun.err.startsWith(NoChannelFileBlock + NoProgrammeFileBlock), dryRun.err.constData());
    const QByteArray planned = "2007/11/23  programme ANIM, 19h30-20h00, \"Planetes\"!\n"
                               "2007/11/23  programme BBC1, 22h00-22h45, \"News at Ten\"\n";
    QVERIFY2(dryRun.out.startsWith(planned), dryRun.out.constData());
    QCOMPARE(dryRun.out.count('\n'), 8);
    QVERIFY(!folder.Exists(QStringLiteral("progs.txt")));

    const Finished import = folder.Run({"--import-xmltv", "listing.xml"});
    QCOMPARE(import.exitCode, 0);
    QCOMPARE(import.out, QByteArray());
    QVERIFY2(import.err.startsWith(NoProgrammeFileBlock), import.err.constData());
    QVERIFY2(
        import.err.endsWith(
            "\nadded: 8\nremoved: 0\nalready there: 0\ndropped: 3 (1 too short, 1 without an end time, 1 "
            "with a time that cannot be read)\nnames shortened: 0\non unmapped channels: 0\n"
            "(--verbose lists each programme dropped or shortened to fit the guide)\n\n"),
        import.err.constData());

    const Finished pdf = folder.Run({"--pdf", "guide.pdf", "--start", "first"});
    QCOMPARE(pdf.exitCode, 0);
    QCOMPARE(pdf.err, QByteArray());
    const QString text = PdfText(folder.Path(QStringLiteral("guide.pdf")));
    for (const char* shown : {"Nov 23", "Nov 30", "Planetes", "Anime Central", "News at Ten", "BBC 1"})
        QVERIFY2(text.contains(QLatin1String(shown)), shown);

    // Run again, as a daily job would: nothing more is added, and the file is left as it was. The
    // listing's programme that is too short is only counted in the summary, which closes every other
    // run; quiet, the run leaves the summary out, so cron has nothing to mail.
    const QByteArray before = folder.Read(QStringLiteral("progs.txt"));
    const Finished loud = folder.Run({"--import-xmltv", "listing.xml"});
    const Finished quiet = folder.Run({"--import-xmltv", "listing.xml", "--quiet"});
    QCOMPARE(loud.exitCode, 0);
    QCOMPARE(quiet.exitCode, 0);
    QCOMPARE(quiet.out, QByteArray());
    QVERIFY2(loud.err.startsWith("Duskplan\nImport of the listing"), loud.err.constData());
    QVERIFY2(loud.err.contains("\ndropped: 3 (1 too short, "), loud.err.constData());
    QCOMPARE(quiet.err, QByteArray());
    QCOMPARE(folder.Read(QStringLiteral("progs.txt")), before);

    // A listing that cannot be read fails the job, so that the guide is not printed from stale data;
    // that is said also when quiet.
    QFile::resize(folder.Path(QStringLiteral("listing.xml")), 2000);
    const Finished broken = folder.Run({"--import-xmltv", "listing.xml", "--quiet"});
    QCOMPARE(broken.exitCode, 1);
    QVERIFY2(broken.err.contains("cannot be read at line "), broken.err.constData());
}

// A week's listing imported and printed; then the broadcaster moves Planetes and cancels Alien (a sed
// script changes the listing), and the next import follows it and says that the sheet is out of date.
void TestPdfMode::followsAListingChangedByAScript()
{
    ProgramFolder folder;
    const QString fixture = QStringLiteral("follow_listing");
    for (const char* name : {"channels.txt", "wanted.txt", "listing.xml"}) {
        QFile file(folder.Path(QLatin1String(name)));
        const QByteArray bytes = GuideFixture::CaseFile(fixture, QLatin1String(name));
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    }
    QVERIFY(QFile(folder.Path(QStringLiteral("progs.txt"))).open(QIODevice::WriteOnly));

    QCOMPARE(folder.Run({"--import-xmltv", "listing.xml", "--quiet"}).exitCode, 0);
    QVERIFY(
        folder.Read(QStringLiteral("progs.txt")).contains("  programme ANIM, 23h30-00h15, \"Planetes\"!"));
    const Finished pdf = folder.Run({"--pdf", "guide.pdf", "--start", "first"});
    QCOMPARE(pdf.exitCode, 0);
    QCOMPARE(pdf.err, QByteArray());
    QVERIFY(folder.Read(QStringLiteral("printed.txt")).contains("\r\nfirst evening: 2007/11/22\r\n"));

    QCOMPARE(QProcess::execute(QStringLiteral("sed"), {QStringLiteral("-i"), QStringLiteral("-f"),
                                                       QFINDTESTDATA("data/follow_listing/change.sed"),
                                                       folder.Path(QStringLiteral("listing.xml"))}),
             0);
    const Finished changed = folder.Run({"--import-xmltv", "listing.xml"});
    QCOMPARE(changed.exitCode, 0);
    for (const char* told :
         {"Moved (the old time is taken out of the guide):\n\t\"Planetes\" on Anime Central: Thu 22 Nov "
          "23:30-00:15, now Thu 22 Nov 22:00-22:45\n",
          "No longer in the listing (taken out of the guide):\n\t\"Alien\" on Anime Central: Fri 23 Nov "
          "21:00-22:00\n",
          " is out of date (its evenings are Thu 22 Nov to Thu 29 Nov). What changed on it:\n",
          "\tremoved: \"Alien\" on Anime Central, Fri 23 Nov 21:00-22:00\n",
          "\tadded: \"Planetes\" on Anime Central, Thu 22 Nov 22:00-22:45\n", "\nadded: 1\nremoved: 2\n"})
        QVERIFY2(changed.err.contains(told), changed.err.constData());
    const QByteArray programmes = folder.Read(QStringLiteral("progs.txt"));
    QVERIFY(programmes.contains("  programme ANIM, 22h00-22h45, \"Planetes\"!"));
    QVERIFY(!programmes.contains("23h30-00h15") && !programmes.contains("Alien"));

    // The same listing again changes nothing, and a quiet job has nothing to mail.
    const QByteArray record = folder.Read(QStringLiteral("imported.txt"));
    const Finished again = folder.Run({"--import-xmltv", "listing.xml", "--quiet"});
    QCOMPARE(again.exitCode, 0);
    QCOMPARE(again.err, QByteArray());
    QCOMPARE(folder.Read(QStringLiteral("progs.txt")), programmes);
    QCOMPARE(folder.Read(QStringLiteral("imported.txt")), record);
}

namespace {
// The record lines of the programmes of a programme file as the program writes it: each programme line
// after its block's date.
QStringList ProgrammeRecordLines(const QByteArray& programmes)
{
    QStringList lines;
    QString date;
    for (const QString& line : QString::fromUtf8(programmes).split(QStringLiteral("\r\n"))) {
        if (line.startsWith(QLatin1String("DATE ")))
            date = line.mid(5);
        else if (line.startsWith(QLatin1String("  programme ")))
            lines << date + line;
    }
    return lines;
}
} // namespace

// The listing changed by the script, imported by a real run that is killed (by strace, with SIGKILL) as
// it puts its first, second, third... file into place: however far it got, every programme of progs.txt
// is in imported.txt, and the next import ends exactly where a run that was never stopped ends.
void TestPdfMode::importKilledAtEachRenameKeepsItsProgrammesInTheRecord()
{
    const QString strace = QStandardPaths::findExecutable(QStringLiteral("strace"));
    QVERIFY2(!strace.isEmpty(), "strace is missing: ./setup.sh deps test installs it");
    ProgramFolder folder;
    for (const char* name : {"channels.txt", "wanted.txt", "listing.xml"}) {
        QFile file(folder.Path(QLatin1String(name)));
        const QByteArray bytes =
            GuideFixture::CaseFile(QStringLiteral("follow_listing"), QLatin1String(name));
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    }
    QVERIFY(QFile(folder.Path(QStringLiteral("progs.txt"))).open(QIODevice::WriteOnly));
    QCOMPARE(folder.Run({"--import-xmltv", "listing.xml", "--quiet"}).exitCode, 0);
    QCOMPARE(QProcess::execute(QStringLiteral("sed"), {QStringLiteral("-i"), QStringLiteral("-f"),
                                                       QFINDTESTDATA("data/follow_listing/change.sed"),
                                                       folder.Path(QStringLiteral("listing.xml"))}),
             0);
    const QByteArray programmesBefore = folder.Read(QStringLiteral("progs.txt"));
    const QByteArray recordBefore = folder.Read(QStringLiteral("imported.txt"));
    const auto restore = [&] {
        for (const auto& [name, bytes] :
             {std::pair{"progs.txt", programmesBefore}, std::pair{"imported.txt", recordBefore}}) {
            QFile file(folder.Path(QLatin1String(name)));
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
                    file.write(bytes) == bytes.size());
        }
    };
    QCOMPARE(folder.Run({"--import-xmltv", "listing.xml", "--quiet"}).exitCode, 0);
    const QByteArray programmesAfter = folder.Read(QStringLiteral("progs.txt"));
    QVERIFY(programmesAfter != programmesBefore);

    int renames = 1;
    for (;; ++renames) {
        restore();
        QProcess run;
        run.setProcessEnvironment(folder.JobEnvironment());
        run.setWorkingDirectory(folder.Path(QString()));
        run.start(strace,
                  {"-f", "-o", "/dev/null", "-e", "trace=renameat", "-e",
                   QStringLiteral("inject=renameat:signal=KILL:when=%1").arg(renames),
                   folder.Path(QStringLiteral("duskplan")), "--import-xmltv", "listing.xml", "--quiet"});
        QVERIFY(run.waitForFinished(60000));
        // strace ends as its program did: killed, or done when it made fewer renames than that.
        if (run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0)
            break;
        const QByteArray record = folder.Read(QStringLiteral("imported.txt"));
        for (const QString& line : ProgrammeRecordLines(folder.Read(QStringLiteral("progs.txt"))))
            QVERIFY2(
                record.contains("\r\n" + line.toUtf8() + "\t"),
                qPrintable(
                    QStringLiteral("killed at rename %1: %2 is not in the record").arg(renames).arg(line)));
        QCOMPARE(folder.Run({"--import-xmltv", "listing.xml", "--quiet"}).exitCode, 0);
        QCOMPARE(folder.Read(QStringLiteral("progs.txt")), programmesAfter);
    }
    // The record before progs.txt, progs.txt, and the record after.
    QCOMPARE(renames, 4);
}

// The import with --resolve-overlaps, as a job runs it: on Tuesday a new Alien clashes with a new
// Planetes and gives way to Thursday's airing, and the guide then shows each programme once.
void TestPdfMode::resolvesOverlapsWhenAsked()
{
    ProgramFolder folder;
    const QString overlaps = QStringLiteral("xmltv_overlaps");
    for (const char* name : {"channels.txt", "progs.txt", "wanted.txt", "listing.xml"}) {
        QFile file(folder.Path(QLatin1String(name)));
        const QByteArray bytes = GuideFixture::CaseFile(overlaps, QLatin1String(name));
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    }
    QVERIFY(folder.Run({"--help"}).out.contains("--resolve-overlaps"));

    const Finished import = folder.Run({"--import-xmltv", "listing.xml", "--resolve-overlaps"});
    QCOMPARE(import.exitCode, 0);
    QVERIFY2(import.err.contains("\tAlien 23:15-01:00: left out, Thu 17 Dec 21:00-22:55 on FilmFour taken "
                                 "instead\n"),
             import.err.constData());
    QVERIFY2(import.err.contains("\nadded: 4\n"), import.err.constData());
    const QByteArray written = folder.Read(QStringLiteral("progs.txt"));
    QVERIFY(written.contains("programme FLM4, 21h00-22h55, \"Alien\""));
    QVERIFY(!written.contains("programme FLM4, 23h15-01h00, \"Alien\""));
    QVERIFY(written.contains("programme ANIM, 23h30-00h30, \"Planetes\""));
    // What was there before stays, clash or not.
    QVERIFY(written.contains("programme BBC1, 22h00-23h00, \"Quiz\""));

    const Finished pdf = folder.Run({"--pdf", "guide.pdf", "--start", "first"});
    QCOMPARE(pdf.exitCode, 0);
    const QString text = PdfText(folder.Path(QStringLiteral("guide.pdf")));
    QCOMPARE(text.count(QStringLiteral("Alien")), 1);
}

// "-" reads the listing from standard input, as from zcat or a grabber; gzip's trailing zeros too.
void TestPdfMode::importsAListingFromStandardInput()
{
    ProgramFolder folder;
    for (const auto& [name, bytes] :
         {std::pair{"wanted.txt", QByteArray("Planetes!\nNews at Ten\n")},
          std::pair{"channels.txt", GuideFixture::CaseFile(QStringLiteral("xmltv_import"), "channels.txt")},
          std::pair{"progs.txt", GuideFixture::CaseFile(QStringLiteral("xmltv_import"), "progs.txt")}}) {
        QFile file(folder.Path(QLatin1String(name)));
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    }
    QProcess process;
    folder.Start(process, {"--import-xmltv", "-", "--dry-run"});
    QVERIFY(process.waitForStarted());
    process.write(GuideFixture::CaseFile(QStringLiteral("xmltv_gz"), "listing.xml.gz") +
                  QByteArray(1024, '\0'));
    process.closeWriteChannel();
    QVERIFY(process.waitForFinished(60000));
    const QByteArray err = process.readAllStandardError();
    QCOMPARE(process.exitCode(), 0);
    QVERIFY2(err.contains("Import of the listing \"-\""), err.constData());
    const QByteArray out = process.readAllStandardOutput();
    QVERIFY2(out.contains("2007/11/24  programme ANIM, 23h30-00h15, \"Planetes\"!\n"), out.constData());
}

// A progs.txt the household wrote by hand, with notes of its own: the first import that rewrites it keeps
// it as progs.txt.bak and says so even with --quiet (the notes are gone from progs.txt); the next
// import has nothing of the user's to lose, and says nothing.
void TestPdfMode::importKeepsTheUsersNotesOnce()
{
    ProgramFolder folder;
    const QByteArray handWritten = "; the recorder is the one in the loft\r\nDATE 2007/11/23\r\n{\r\n"
                                   "  ; programme BBC1, 20h00-21h00, \"Maybe\"\r\n"
                                   "  programme BBC1, 19h00-20h00, \"News at Seven\"\r\n}\r\n";
    for (const auto& [name, bytes] :
         {std::pair{"wanted.txt",
                    GuideFixture::CaseFile(QStringLiteral("window_follows_files"), "wanted.txt")},
          std::pair{"listing.xml",
                    GuideFixture::CaseFile(QStringLiteral("window_follows_files"), "listing.xml")},
          std::pair{"channels.txt",
                    GuideFixture::CaseFile(QStringLiteral("window_follows_files"), "channels.txt")},
          std::pair{"progs.txt", handWritten}}) {
        QFile file(folder.Path(QLatin1String(name)));
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    }
    const Finished first = folder.Run({"--import-xmltv", "listing.xml", "--quiet"});
    QCOMPARE(first.exitCode, 0);
    QCOMPARE(folder.Read(QStringLiteral("progs.txt.bak")), handWritten);
    QCOMPARE(first.err,
             QStringLiteral("Duskplan\nThe file \"%1\" has lines that Duskplan did not read when it "
                            "started (the first is line 1), so they are not in Duskplan's lists and "
                            "will not be in the rewritten file.\n\nThe original file has been kept "
                            "as \"%1.bak\".\n\n")
                 .arg(folder.Path(QStringLiteral("progs.txt")))
                 .toUtf8());
    QVERIFY(!folder.Read(QStringLiteral("progs.txt")).contains("loft"));

    // Another rewrite, which adds a title wanted for this run.
    const Finished second = folder.Run({"--import-xmltv", "listing.xml", "--title", "Casualty", "--quiet"});
    QCOMPARE(second.exitCode, 0);
    QCOMPARE(second.err, QByteArray());
    QVERIFY(folder.Read(QStringLiteral("progs.txt")).contains("\"Casualty\""));
    QCOMPARE(folder.Read(QStringLiteral("progs.txt.bak")), handWritten);
    QVERIFY(!folder.Exists(QStringLiteral("progs.txt.1.bak")));
}

// A channel file that cannot be read leaves every programme without its channel: the import would
// count them all as on unmapped channels, the page would name no channel. Both say so and fail.
void TestPdfMode::channelFileThatCannotBeReadFails_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("why");
    QTest::newRow("a folder") << "folder" << QByteArray("it is a folder, not a file");
    QTest::newRow("a line it cannot read") << "bad line" << QByteArray("Line 3 of channels.txt");
    if (geteuid() != 0)
        QTest::newRow("no permission to read") << "mode 000" << QByteArray("Permission denied");
}

void TestPdfMode::channelFileThatCannotBeReadFails()
{
    QFETCH(QString, kind);
    QFETCH(QByteArray, why);

    ProgramFolder folder;
    const QByteArray programmes = GuideFixture::CaseFile(QStringLiteral("xmltv_import"), "progs.txt");
    for (const auto& [name, bytes] :
         {std::pair{"wanted.txt", QByteArray("Planetes!\nNews at Ten\n")},
          std::pair{"listing.xml", GuideFixture::CaseFile(QStringLiteral("xmltv_import"), "listing.xml")},
          std::pair{"progs.txt", programmes}}) {
        QFile file(folder.Path(QLatin1String(name)));
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    }
    const QString channels = folder.Path(QStringLiteral("channels.txt"));
    if (kind == QLatin1String("folder")) {
        QVERIFY(QDir().mkdir(channels));
    } else {
        QFile file(channels);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("CHANNELS\r\n{\r\n   1 \"BBC1\r\n}\r\n");
        file.close();
        if (kind == QLatin1String("mode 000"))
            QVERIFY(file.setPermissions({}));
    }
    const QByteArray says =
        "The channel file \"" + channels.toLocal8Bit() + "\" could not be read to its end";

    for (const QStringList& options : {QStringList{}, QStringList{"--dry-run"}}) {
        const Finished run = folder.Run(QStringList{"--import-xmltv", "listing.xml"} + options);
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains(why) && run.err.contains(says) &&
                     run.err.contains("Nothing has been imported.") &&
                     !run.err.contains("on unmapped channels"),
                 run.err.constData());
        QCOMPARE(folder.Read(QStringLiteral("progs.txt")), programmes);
    }

    const Finished pdf = folder.Run({"--pdf", "guide.pdf"});
    QCOMPARE(pdf.exitCode, 1);
    QVERIFY2(pdf.err.contains(why) && pdf.err.contains("The guide has not been written: the " + says.mid(4)),
             pdf.err.constData());
    QVERIFY(!folder.Exists(QStringLiteral("guide.pdf")));

    const Finished calendar = folder.Run({"--ical", "week.ics"});
    QCOMPARE(calendar.exitCode, 1);
    QVERIFY2(calendar.err.contains(why) &&
                 calendar.err.contains("The calendar has not been written: the " + says.mid(4)),
             calendar.err.constData());
    QVERIFY(!folder.Exists(QStringLiteral("week.ics")));
    QFile::setPermissions(channels, QFile::ReadOwner | QFile::WriteOwner);
}

void TestPdfMode::importThatCannotDoItsJobFails_data()
{
    QTest::addColumn<QByteArray>("programmes");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QByteArray>("why");

    QByteArray full = "DATE 2007/01/01\r\n{\r\n";
    for (int i = 0; i < 32766; ++i)
        full += "  programme BBC1, 20h00-21h00, \"Old\"\r\n";
    full += "}\r\n";
    // A programme file that start-up stops in is not rewritten from the part it read.
    const QByteArray stops = "DATE someday\r\n{\r\n  programme BBC1, 20h00-21h00, \"Kept\"\r\n}\r\n";
    QTest::newRow("programme file not read whole")
        << stops << QStringList{}
        << QByteArray("could not be read to its end, so the import does not rewrite it");
    QTest::newRow("room for one programme of eight") << full << QStringList{} << QByteArray("\nadded: 1\n");
    QTest::newRow("room for one, dry run")
        << full << QStringList{"--dry-run"} << QByteArray("\nto be added: 1\n");
}

void TestPdfMode::importThatCannotDoItsJobFails()
{
    QFETCH(QByteArray, programmes);
    QFETCH(QStringList, options);
    QFETCH(QByteArray, why);

    ProgramFolder folder;
    for (const auto& [name, bytes] :
         {std::pair{"wanted.txt", QByteArray("Planetes!\nNews at Ten\n")},
          std::pair{"listing.xml", GuideFixture::CaseFile(QStringLiteral("xmltv_import"), "listing.xml")},
          std::pair{"channels.txt", GuideFixture::CaseFile(QStringLiteral("xmltv_import"), "channels.txt")},
          std::pair{"progs.txt", programmes}}) {
        QFile file(folder.Path(QLatin1String(name)));
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    }
    const Finished run = folder.Run(QStringList{"--import-xmltv", "listing.xml"} + options);
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains(why), run.err.constData());
    if (programmes.size() < 1000) {
        QCOMPARE(folder.Read(QStringLiteral("progs.txt")), programmes);
        QVERIFY(!folder.Exists(QStringLiteral("progs.txt.bak")));
    } else {
        QVERIFY2(run.err.contains("the programme list being full)"), run.err.constData());
    }
}

void TestPdfMode::refusesToWriteOverWhatIsNoPdf_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("made"); // what is at the target before the run
    QTest::addColumn<QString>("why");

    const QString ownFile = "is one of Duskplan's own data files or a copy of one, and a PDF written there "
                            "would take its place.";
    QTest::newRow("the programme file") << "progs.txt"
                                        << "" << ownFile;
    QTest::newRow("the channel file") << "channels.txt"
                                      << "" << ownFile;
    QTest::newRow("a copy of the programme file") << "progs.txt.bak"
                                                  << "copy" << ownFile;
    QTest::newRow("a later copy, not made yet") << "channels.txt.2.bak"
                                                << "" << ownFile;
    QTest::newRow("the programme file by another path") << "../%1/progs.txt"
                                                        << "" << ownFile;
    QTest::newRow("a link to the programme file") << "guide.pdf"
                                                  << "link" << ownFile;
    QTest::newRow("a second name of the programme file") << "guide.pdf"
                                                         << "hard link" << ownFile;
    QTest::newRow("a folder") << "guide.pdf"
                              << "folder"
                              << "is a folder, not a file, so no PDF can be written there.";
    QTest::newRow("a pipe") << "guide.pdf"
                            << "pipe"
                            << "is a pipe, not a file, so no PDF can be written there.";
    // A name mistyped or completed wrongly on the command line: only an earlier PDF is replaced.
    const QString noPdf = "already exists and is not a PDF file, so Duskplan does not replace it.";
    QTest::newRow("the wanted list") << "wanted.txt"
                                     << "text" << noPdf;
    QTest::newRow("the program itself") << "duskplan"
                                        << "" << noPdf;
    QTest::newRow("a file that only mentions PDF") << "notes.pdf"
                                                   << "text" << noPdf;
    // A device of its own, as a mistaken program could replace a shared one such as /dev/null.
    QTest::newRow("a device") << "guide.pdf"
                              << "device"
                              << "is a device, not a file, so no PDF can be written there.";
}

void TestPdfMode::refusesToWriteOverWhatIsNoPdf()
{
    QFETCH(QString, target);
    QFETCH(QString, made);
    QFETCH(QString, why);

    ProgramFolder folder;
    folder.CopyCase(QStringLiteral("printed_guide"));
    if (target.contains("%1"))
        target = target.arg(QFileInfo(folder.Path("progs.txt")).dir().dirName());
    const QString madeAt = folder.Path("guide.pdf");
    if (made == "copy")
        QVERIFY(QFile::copy(folder.Path("progs.txt"), folder.Path("progs.txt.bak")));
    else if (made == "link")
        QVERIFY(QFile::link(folder.Path("progs.txt"), madeAt));
    else if (made == "hard link")
        QCOMPARE(::link(QFile::encodeName(folder.Path("progs.txt")).constData(),
                        QFile::encodeName(madeAt).constData()),
                 0);
    else if (made == "folder")
        QVERIFY(QDir().mkdir(madeAt));
    else if (made == "text") {
        QFile text(folder.Path(target));
        QVERIFY(text.open(QIODevice::WriteOnly) && text.write(NoPdfText) == NoPdfText.size());
    } else if (made == "pipe")
        QCOMPARE(mkfifo(QFile::encodeName(madeAt).constData(), 0600), 0);
    else if (made == "device" &&
             mknod(QFile::encodeName(madeAt).constData(), S_IFCHR | 0600, makedev(1, 3)) != 0)
        QSKIP("making a device needs root");
    const QStringList names = folder.Names();

    const Finished run = folder.Run({"--pdf", target});
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.out, QByteArray());
    QCOMPARE(
        QString::fromLocal8Bit(run.err),
        QStringLiteral("Duskplan\nError while printing - \"%1\" %2 Choose another file name for the PDF.\n\n"
                       "Printout abandoned.\n\n")
            .arg(target, why));
    QCOMPARE(folder.Names(), names); // nothing made, nothing left behind
    if (made == "text")
        QCOMPARE(ReadAll(folder.Path(target)), NoPdfText);
    for (const char* name : {"channels.txt", "progs.txt"})
        QCOMPARE(ReadAll(folder.Path(name)), GuideFixture::CaseFile("printed_guide", name));
}

// A full disk, as a size limit of 8 kB makes it: the PDF cannot be written whole, and the file that
// was there stays as it was.
void TestPdfMode::fullDiskLeavesTheOldFile()
{
    ProgramFolder folder;
    folder.CopyCase(QStringLiteral("printed_guide"));
    const QString pdf = folder.Path("guide.pdf");
    QFile old(pdf);
    QVERIFY(old.open(QIODevice::WriteOnly) && old.write("%PDF-1.4 last week's guide") == 26);
    old.close();
    const QStringList names = folder.Names();

    const Finished run = folder.Run({"--pdf", "guide.pdf"}, [] {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{8192, 8192};
        setrlimit(RLIMIT_FSIZE, &limit);
    });
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(QString::fromLocal8Bit(run.err),
             "Duskplan\nError while printing - guide.pdf: File too large\n\nPrintout abandoned.\n\n");
    QCOMPARE(ReadAll(pdf), QByteArray("%PDF-1.4 last week's guide"));
    QCOMPARE(folder.Names(), names);
}

// A fresh folder, a listing with Polish, Greek and Chinese titles imported, the guide written as a PDF:
// every title is printed as the listing wrote it.
void TestPdfMode::titlesInAnyScriptFromImportToPdf()
{
    ProgramFolder folder;
    const QStringList titles{QStringLiteral("\u015awiat wed\u0142ug Kiepskich"),
                             QStringLiteral("\u03a9\u03bc\u03ad\u03b3\u03b1"),
                             QStringLiteral("\u65b0\u95fb\u8054\u64ad")};
    QString listing = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<tv>\n";
    for (int i = 0; i < titles.size(); ++i)
        listing += QStringLiteral("  <programme start=\"%1 +0000\" stop=\"%2 +0000\" channel=\"BBC1\">"
                                  "<title>%3</title></programme>\n")
                       .arg(QString::number(20071123 + i) + "190000",
                            QString::number(20071123 + i) + "220000", titles.at(i));
    listing += "</tv>\n";
    QFile file(folder.Path("listing.xml"));
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(listing.toUtf8()) > 0);
    file.close();

    QStringList arguments{"--import-xmltv", "listing.xml"};
    for (const QString& title : titles)
        arguments << "--title" << title;
    const Finished import = folder.Run(arguments);
    QCOMPARE(import.exitCode, 0);
    QVERIFY2(import.err.contains("\nadded: 3\n"), import.err.constData());

    const Finished pdf = folder.Run({"--pdf", "guide.pdf", "--start", "first"});
    QCOMPARE(pdf.exitCode, 0);
    // The guide's boxes break a long name over lines: the words are looked for one by one.
    const QString text = PdfText(folder.Path(QStringLiteral("guide.pdf")));
    for (const QString& title : titles) {
        for (const QString& word : title.split(' '))
            QVERIFY2(text.contains(word), qPrintable(word + " not in: " + text));
    }
}

// Two imports started while a third run holds the folder: each waits, then reads progs.txt only once
// it has the folder, so neither loses what the other (or the third run) saved.
void TestPdfMode::twoImportsAtOnceBothLand()
{
    ProgramFolder folder;
    QVERIFY(QFile::copy(QStringLiteral(DUSKPLAN_TEST_DATA "/printed_guide/channels.txt"),
                        folder.Path("channels.txt")));
    const QByteArray empty = "; programme data file\r\n";
    QFile progs(folder.Path("progs.txt"));
    QVERIFY(progs.open(QIODevice::WriteOnly) && progs.write(empty) == empty.size());
    progs.close();
    WriteTwoListings(folder);

    // The third run's hold on the folder, not handed down to the runs started below, whose copies would
    // go on holding the lock.
    const int held = open(QFile::encodeName(QFileInfo(folder.Path("progs.txt")).absolutePath()).constData(),
                          O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    QVERIFY(held >= 0);
    QCOMPARE(flock(held, LOCK_EX), 0);
    QProcess first;
    QProcess second;
    folder.Start(first, {"--import-xmltv", "first.xml", "--title", "First"});
    folder.Start(second, {"--import-xmltv", "second.xml", "--title", "Second"});
    // Each names the run it waits for: this test.
    const QByteArray waiting =
        QStringLiteral("Duskplan: Waiting for process %1 (%2) to finish with the files in")
            .arg(QCoreApplication::applicationPid())
            .arg(QCoreApplication::arguments().join(' '))
            .toLocal8Bit();
    for (QProcess* process : {&first, &second}) {
        process->setReadChannel(QProcess::StandardError);
        QByteArray said;
        while (!said.contains(waiting) && process->waitForReadyRead(60000))
            said += process->readAllStandardError();
        QVERIFY2(said.contains(waiting), said.constData());
    }
    // The third run saves while both wait: a run that had read the file before it waited would lose this.
    const QByteArray meanwhile =
        "DATE 2030/01/10\r\n{\r\n  programme BBC1, 22h00-23h00, \"Saved meanwhile\"\r\n}\r\n";
    QVERIFY(progs.open(QIODevice::WriteOnly) && progs.write(meanwhile) == meanwhile.size());
    progs.close();
    close(held);

    for (QProcess* process : {&first, &second}) {
        QVERIFY(process->waitForFinished(60000));
        QCOMPARE(process->exitCode(), 0);
    }
    const QByteArray result = folder.Read("progs.txt");
    for (const char* programme :
         {"programme BBC1, 20h00-21h00, \"First\"", "programme BBC1, 21h00-22h00, \"Second\"",
          "programme BBC1, 22h00-23h00, \"Saved meanwhile\""})
        QVERIFY2(result.contains(programme), result.constData());
    QVERIFY(!folder.Exists("progs.txt.bak"));
}

// What a careless hand, an earlier run under sudo or another user may have left in the folder, with two
// imports at once: they both land, or both refuse a link that another user made, and nothing is written
// through it. Each row runs as the test's user and, when that is root, as an ordinary user too.
void TestPdfMode::twoImportsThroughEveryOddity_data()
{
    QTest::addColumn<QString>("oddity");
    QTest::addColumn<bool>("asOrdinaryUser");
    QTest::addColumn<bool>("lands");
    for (const bool asOrdinaryUser : {false, true}) {
        const char* who = asOrdinaryUser ? "as an ordinary user" : "as the test's user";
        for (const auto& [oddity, lands] :
             {std::pair{"lock file that is a folder", true},
              std::pair{"lock file that is a dangling link", true},
              std::pair{"lock file that is a pipe", true}, std::pair{"lock file of root's, mode 0600", true},
              std::pair{"programme file a link of another user's", false},
              std::pair{"channel file a dangling link of another user's", false},
              std::pair{"programme file a link of the user's own", true}})
            QTest::addRow("%s, %s", oddity, who) << QString::fromLatin1(oddity) << asOrdinaryUser << lands;
    }
}

void TestPdfMode::twoImportsThroughEveryOddity()
{
    QFETCH(QString, oddity);
    QFETCH(bool, asOrdinaryUser);
    QFETCH(bool, lands);
    const bool root = geteuid() == 0;
    if (asOrdinaryUser && !root)
        QSKIP("only root can run the program as another user");
    if (oddity.contains("of another user's") && !root && !asOrdinaryUser)
        QSKIP("only root can make a link that belongs to another user");
    const uid_t runner = asOrdinaryUser ? OrdinaryUser : geteuid();

    ProgramFolder folder;
    QTemporaryDir elsewhere; // where a link leads
    const QString channelLink = oddity == "channel file a dangling link of another user's"
                                    ? elsewhere.filePath("channels.txt")
                                    : QString();
    if (channelLink.isEmpty())
        QVERIFY(QFile::copy(QStringLiteral(DUSKPLAN_TEST_DATA "/printed_guide/channels.txt"),
                            folder.Path("channels.txt")));
    else
        QVERIFY(QFile::link(channelLink, folder.Path("channels.txt")));
    WriteTwoListings(folder);
    const QByteArray empty = "; programme data file\r\n";
    const QString target = elsewhere.filePath("progs.txt");
    QString progs = folder.Path("progs.txt");
    const QByteArray lock = QFile::encodeName(folder.Path(".duskplan.lock"));
    if (oddity == "lock file that is a folder")
        QVERIFY(QDir().mkdir(folder.Path(".duskplan.lock")));
    else if (oddity == "lock file that is a dangling link")
        QVERIFY(QFile::link(folder.Path("nowhere"), folder.Path(".duskplan.lock")));
    else if (oddity == "lock file that is a pipe")
        QCOMPARE(mkfifo(lock.constData(), 0600), 0);
    else if (oddity == "lock file of root's, mode 0600") {
        QFile file(folder.Path(".duskplan.lock"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner));
    } else if (oddity.startsWith("programme file a link")) {
        QVERIFY(QFile::link(target, progs));
        progs = target;
    }
    QFile file(progs);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(empty) == empty.size());
    file.close();
    if (asOrdinaryUser) {
        GiveTo(folder.Path("."), OrdinaryUser);
        // What root left behind stays root's.
        if (oddity == "lock file of root's, mode 0600")
            QCOMPARE(chown(lock.constData(), 0, 0), 0);
    }
    if (oddity == "programme file a link of the user's own")
        GiveTo(elsewhere.path(), runner);
    const QString othersLink = oddity == "programme file a link of another user's" ? folder.Path("progs.txt")
                               : !channelLink.isEmpty() ? folder.Path("channels.txt")
                                                        : QString();
    if (!othersLink.isEmpty()) {
        const uid_t other = asOrdinaryUser ? 0 : 4321;
        QCOMPARE(lchown(QFile::encodeName(othersLink).constData(), other, other), 0);
    }

    const auto asRunner = [asOrdinaryUser] {
        if (asOrdinaryUser &&
            (setgroups(0, nullptr) != 0 || setgid(OrdinaryUser) != 0 || setuid(OrdinaryUser) != 0))
            _exit(99);
    };
    QProcess first;
    QProcess second;
    folder.Start(first, TwoImports.at(0), asRunner);
    folder.Start(second, TwoImports.at(1), asRunner);
    for (QProcess* process : {&first, &second}) {
        QVERIFY(process->waitForFinished(60000));
        const QByteArray err = process->readAllStandardError();
        QVERIFY2(process->exitCode() == (lands ? 0 : 1), err.constData());
        // Refused, and said so; a run that ends here promises no second try.
        if (!lands) {
            QVERIFY2(err.contains("is a link that belongs to another user"), err.constData());
            QVERIFY2(!err.contains("tries again"), err.constData());
        }
    }
    const QByteArray result = ReadAll(progs);
    if (!lands) {
        QCOMPARE(result, empty);
        if (!channelLink.isEmpty())
            QVERIFY(!QFile::exists(channelLink));
        return;
    }
    for (const char* programme :
         {"programme BBC1, 20h00-21h00, \"First\"", "programme BBC1, 21h00-22h00, \"Second\""})
        QVERIFY2(result.contains(programme), result.constData());
    QVERIFY(!folder.Exists("progs.txt.bak"));
    // A file the import rewrote is still the runner's, and a link still a link.
    struct stat status = {};
    QCOMPARE(stat(QFile::encodeName(progs).constData(), &status), 0);
    QCOMPARE(status.st_uid, runner);
    QCOMPARE(QFileInfo(folder.Path("progs.txt")).isSymLink(), oddity.startsWith("programme file a link"));
}

QTEST_GUILESS_MAIN(TestPdfMode)
#include "tst_pdf_mode.moc"
