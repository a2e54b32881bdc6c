// The weekly job: its settings file as a user writes it, when a run is due, and the real program doing a
// week's job from a grabber's listing, as the timer's service runs it.

#include "support/cups_printer.h"
#include "support/program_folder.h"

#include "app/weekly_job.h"

#include <QtTest>
#include <sys/stat.h>

namespace {
const QString Folder = QStringLiteral("/home/me/Duskplan");
const QString Home = QStringLiteral("/home/me");

WeeklySettings Settings(int weekday, QTime time)
{
    WeeklySettings settings;
    settings.weekday = weekday;
    settings.time = time;
    return settings;
}

QDateTime London(int year, int month, int day, int hour, int minute)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute));
}

void WriteFile(const QString& path, const QByteArray& bytes,
               QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    file.close();
    file.setPermissions(permissions);
}

QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A folder ready for the week's job: the import test's channels, wanted titles and listing, a programme
// file (a first import says that it had none), and the channel the household does not receive skipped,
// so that a run that goes well has nothing to say.
void SetUpWeek(const ProgramFolder& folder)
{
    for (const QString& name :
         {QStringLiteral("channels.txt"), QStringLiteral("progs.txt"), QStringLiteral("listing.xml")})
        WriteFile(folder.Path(name), GuideFixture::CaseFile(QStringLiteral("xmltv_import"), name));
    WriteFile(folder.Path(QStringLiteral("wanted.txt")),
              GuideFixture::CaseFile(QStringLiteral("xmltv_import"), QStringLiteral("wanted.txt")) +
                  "\nskip dave.example.uk\n");
}
} // namespace

class TestWeeklyJob : public QObject
{
    Q_OBJECT

  private slots:
    void readsTheSettings_data();
    void readsTheSettings();
    void refusesFaultySettings_data();
    void refusesFaultySettings();
    void findsTheLastScheduledMoment_data();
    void findsTheLastScheduledMoment();
    void knowsWhenARunIsDue_data();
    void knowsWhenARunIsDue();
    void recordReadsBackAsWritten();
    void doesTheWeekFromAGrabber();
    void grabberThatFailsImportsNothing();
    void settingsThatOthersMayChangeRunNothing_data();
    void settingsThatOthersMayChangeRunNothing();
    void writesSettingsToFillIn();
    void printsOnceThePageIsWritten();
    void saysWhenThereIsNoPrinter();
};

void TestWeeklyJob::readsTheSettings_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<WeeklySettings>("expected");

    WeeklySettings fromTemplate;
    fromTemplate.pdf = Folder + QStringLiteral("/guide.pdf");
    fromTemplate.calendar = Folder + QStringLiteral("/guide.ics");
    QTest::newRow("the file as it is written for the user") << WeeklySettingsTemplate() << fromTemplate;

    WeeklySettings every = Settings(7, QTime(9, 5));
    every.listing = Home + QStringLiteral("/tv/listing.xml");
    every.start = QStringLiteral("tomorrow");
    every.pdf = QStringLiteral("/srv/guide.pdf");
    every.calendar = Folder + QStringLiteral("/cal/guide.ics");
    every.print = true;
    QTest::newRow("every setting, in any case and spacing")
        << QByteArray("  WHEN =  sun 9:05 \n# a comment\n\nlisting=~/tv/listing.xml\nStart = Tomorrow\n"
                      "pdf = /srv/../srv/guide.pdf\ncalendar = cal/guide.ics\nprint = YES\n")
        << every;
    QTest::newRow("written on Windows, with a byte-order mark")
        << QByteArray("\xEF\xBB\xBFwhen = Monday 06.30\r\nlisting = ~/tv/listing.xml\r\nprint = yes\r\n")
        << [&] {
               WeeklySettings settings = Settings(1, QTime(6, 30));
               settings.listing = every.listing;
               settings.print = true;
               return settings;
           }();

    // A job started by systemd may not run in the language the file was written in.
    QTest::newRow("a German weekday, whole")
        << QByteArray("when = Freitag 18:30\n") << Settings(5, QTime(18, 30));
    QTest::newRow("a German weekday, short") << QByteArray("when = mi 7:00\n") << Settings(3, QTime(7, 0));

    WeeklySettings grabber;
    grabber.grabber = QStringLiteral("tv_grab_example --days 8 --quiet | sed 's/a=b/c/'");
    QTest::newRow("a grabber's command line, kept whole")
        << QByteArray("grabber = tv_grab_example --days 8 --quiet | sed 's/a=b/c/'\npdf =\n") << grabber;
}

void TestWeeklyJob::readsTheSettings()
{
    QFETCH(QByteArray, text);
    QFETCH(WeeklySettings, expected);

    QStringList errors;
    const std::optional<WeeklySettings> settings = ReadWeeklySettings(text, Folder, Home, errors);
    QCOMPARE(errors, QStringList());
    QVERIFY(settings);
    QCOMPARE(settings->weekday, expected.weekday);
    QCOMPARE(settings->time, expected.time);
    QCOMPARE(settings->listing, expected.listing);
    QCOMPARE(settings->grabber, expected.grabber);
    QCOMPARE(settings->start, expected.start);
    QCOMPARE(settings->pdf, expected.pdf);
    QCOMPARE(settings->calendar, expected.calendar);
    QCOMPARE(settings->print, expected.print);
}

void TestWeeklyJob::refusesFaultySettings_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QStringList>("errors");

    const QString names = QStringLiteral("when, listing, grabber, start, pdf, calendar, print");
    QTest::newRow("a misspelt name")
        << QByteArray("when = Friday 18:00\npritn = yes\n")
        << QStringList{QStringLiteral("line 2: \"pritn\" is not a setting; the settings are ") + names};
    QTest::newRow("no equals sign") << QByteArray("pdf guide.pdf\n")
                                    << QStringList{
                                           "line 1: \"pdf guide.pdf\" is not written \"name = value\""};
    QTest::newRow("every faulty line at once")
        << QByteArray("when = Fryday 18:00\nstart = monday\nprint = maybe\nwhen = Friday 25:00\n")
        << QStringList{
               "line 1: when takes a weekday and a time, such as \"Friday 18:00\", not \"Fryday 18:00\"",
               "line 2: start takes first, today or tomorrow, not \"monday\"",
               "line 3: print takes yes or no, not \"maybe\"", "line 4: when is given twice"};
    QTest::newRow("a time not on the 24-hour clock")
        << QByteArray("when = Friday 6pm\n")
        << QStringList{
               "line 1: when takes a weekday and a time, such as \"Friday 18:00\", not \"Friday 6pm\""};
    QTest::newRow("an hour that is not")
        << QByteArray("when = Friday 24:00\n")
        << QStringList{
               "line 1: when takes a weekday and a time, such as \"Friday 18:00\", not \"Friday 24:00\""};
    QTest::newRow("a listing from a file and a command")
        << QByteArray("listing = a.xml\ngrabber = tv_grab\n")
        << QStringList{"listing and grabber go against each other: the listing comes from a file or from a "
                       "command, not both"};
}

void TestWeeklyJob::refusesFaultySettings()
{
    QFETCH(QByteArray, text);
    QFETCH(QStringList, errors);

    QStringList found;
    QVERIFY(!ReadWeeklySettings(text, Folder, Home, found));
    QCOMPARE(found, errors);
}

void TestWeeklyJob::findsTheLastScheduledMoment_data()
{
    QTest::addColumn<int>("weekday");
    QTest::addColumn<QTime>("time");
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QDateTime>("expected");

    // Friday 18 December 2026.
    QTest::newRow("the same day, after the time")
        << 5 << QTime(18, 0) << London(2026, 12, 18, 18, 0) << London(2026, 12, 18, 18, 0);
    QTest::newRow("the same day, before the time")
        << 5 << QTime(18, 0) << London(2026, 12, 18, 17, 59) << London(2026, 12, 11, 18, 0);
    QTest::newRow("a later weekday") << 5 << QTime(18, 0) << London(2026, 12, 21, 9, 0)
                                     << London(2026, 12, 18, 18, 0);
    QTest::newRow("Sunday, seen from Monday")
        << 7 << QTime(23, 30) << London(2026, 12, 14, 0, 10) << London(2026, 12, 13, 23, 30);
    // The clocks went back at 02:00 on Sunday 25 October 2026: the week is seven calendar days, not 168
    // hours, so the job keeps its hour on the clock.
    QTest::newRow("a week with a clock change")
        << 1 << QTime(7, 0) << London(2026, 10, 26, 6, 30) << London(2026, 10, 19, 7, 0);
    QTest::newRow("the Monday after it")
        << 1 << QTime(7, 0) << London(2026, 11, 2, 6, 30) << London(2026, 10, 26, 7, 0);
}

void TestWeeklyJob::findsTheLastScheduledMoment()
{
    QFETCH(int, weekday);
    QFETCH(QTime, time);
    QFETCH(QDateTime, now);
    QFETCH(QDateTime, expected);

    QCOMPARE(LastScheduledMoment(Settings(weekday, time), now), expected);
}

void TestWeeklyJob::knowsWhenARunIsDue_data()
{
    QTest::addColumn<QDateTime>("done");
    QTest::addColumn<QDateTime>("tried");
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<bool>("due");

    // The job is set for Friday 18:00; Friday 18 December 2026.
    const QDateTime never;
    const QDateTime lastWeek = London(2026, 12, 11, 18, 3);
    const QDateTime friday = London(2026, 12, 18, 18, 0);
    QTest::newRow("never run: at once") << never << never << London(2026, 12, 14, 10, 0) << true;
    QTest::newRow("done last week, before the time") << lastWeek << lastWeek << friday.addSecs(-60) << false;
    QTest::newRow("done last week, at the time") << lastWeek << lastWeek << friday << true;
    QTest::newRow("done last week, the computer off till Sunday")
        << lastWeek << lastWeek << London(2026, 12, 20, 11, 0) << true;
    QTest::newRow("done this week") << friday.addSecs(120) << friday.addSecs(120) << friday.addSecs(900)
                                    << false;
    // Run by hand on the Friday afternoon: the evening's run still comes.
    QTest::newRow("run by hand before the time")
        << friday.addSecs(-3600) << friday.addSecs(-3600) << friday.addSecs(900) << true;
    QTest::newRow("failed this week, less than an hour ago")
        << lastWeek << friday.addSecs(60) << friday.addSecs(3600) << false;
    QTest::newRow("failed this week, an hour ago")
        << lastWeek << friday.addSecs(60) << friday.addSecs(3660) << true;
    // A clock set back after a try must not keep the job from ever trying again.
    QTest::newRow("tried in what is now the future")
        << lastWeek << friday.addSecs(7200) << friday.addSecs(900) << true;
}

void TestWeeklyJob::knowsWhenARunIsDue()
{
    QFETCH(QDateTime, done);
    QFETCH(QDateTime, tried);
    QFETCH(QDateTime, now);
    QFETCH(bool, due);

    QCOMPARE(WeeklyJobDue(Settings(5, QTime(18, 0)), {done, tried}, now), due);
}

void TestWeeklyJob::recordReadsBackAsWritten()
{
    const WeeklyRecord record{London(2026, 12, 18, 18, 0), London(2026, 12, 18, 18, 15)};
    const WeeklyRecord read = ReadWeeklyRecord(WeeklyRecordText(record));
    QCOMPARE(read.done, record.done);
    QCOMPARE(read.tried, record.tried);
    // A record that cannot be read counts as no run: the job runs rather than never.
    const WeeklyRecord unreadable = ReadWeeklyRecord("done yesterday\ngarbage\n");
    QVERIFY(!unreadable.done.isValid());
    QVERIFY(WeeklyJobDue(Settings(5, QTime(18, 0)), unreadable, record.done));
}

// The service's run with nothing to tell: the grabber's listing imported as an import of the same listing
// imports it, the page written, nothing on standard error; the next check finds nothing due.
void TestWeeklyJob::doesTheWeekFromAGrabber()
{
    ProgramFolder byHand;
    SetUpWeek(byHand);
    QCOMPARE(byHand.Run({"--import-xmltv", byHand.Path(QStringLiteral("listing.xml")), "--quiet"}).exitCode,
             0);

    ProgramFolder folder;
    SetUpWeek(folder);
    WriteFile(folder.Path(QStringLiteral("weekly.txt")),
              "when = Friday 18:00\ngrabber = cat listing.xml\nstart = first\npdf = out/guide.pdf\n"
              "calendar = out/guide.ics\n");
    QVERIFY(QDir().mkpath(folder.Path(QStringLiteral("out"))));

    const Finished run = folder.Run({"--weekly"});
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.out.startsWith("Duskplan's weekly job is done:\n"
                                "  the listing of \"cat listing.xml\" imported\n  the guide written to " +
                                folder.Path(QStringLiteral("out/guide.pdf")).toUtf8() +
                                "\n  its calendar written to " +
                                folder.Path(QStringLiteral("out/guide.ics")).toUtf8() + "\nNext run: Fri "),
             run.out.constData());
    QCOMPARE(ReadFile(folder.Path(QStringLiteral("progs.txt"))),
             ReadFile(byHand.Path(QStringLiteral("progs.txt"))));
    QVERIFY(ReadFile(folder.Path(QStringLiteral("out/guide.pdf"))).startsWith("%PDF-"));
    // The calendar holds the same evenings as the page, which start with the first programme's.
    const QByteArray calendar = ReadFile(folder.Path(QStringLiteral("out/guide.ics")));
    QVERIFY(calendar.startsWith("BEGIN:VCALENDAR"));
    QVERIFY2(calendar.contains("SUMMARY:Planetes"), calendar.constData());
    // The page shortens a name to its box; the calendar has room for the listing's whole title.
    QVERIFY(ReadFile(folder.Path(QStringLiteral("progs.txt"))).contains("\"Tom & \x85\""));
    QVERIFY2(calendar.contains("SUMMARY:Tom & Jerry Show\r\n"), calendar.constData());
    const WeeklyRecord record = ReadWeeklyRecord(ReadFile(folder.Path(QStringLiteral("weekly-done.txt"))));
    QVERIFY(record.done.isValid());
    QCOMPARE(record.tried, record.done);

    // Checked again a quarter of an hour later: nothing is due, nothing is run or said.
    QVERIFY(QFile::remove(folder.Path(QStringLiteral("out/guide.pdf"))));
    const Finished check = folder.Run({"--weekly"});
    QCOMPARE(check.exitCode, 0);
    QCOMPARE(check.out + check.err, QByteArray());
    QVERIFY(!folder.Exists(QStringLiteral("out/guide.pdf")));
    // --now runs it whether due or not. The next week's listing has cancelled a programme of the page
    // written last, which a page written at once replaces: nothing needs the user.
    const QByteArray listing = ReadFile(folder.Path(QStringLiteral("listing.xml")));
    WriteFile(folder.Path(QStringLiteral("listing.xml")),
              QByteArray(listing).replace("Tom &amp; Jerry Show", "The Weather"));
    const Finished now = folder.Run({"--weekly", "--now"});
    QCOMPARE(now.err, QByteArray());
    QCOMPARE(now.exitCode, 0);
    QVERIFY(ReadFile(folder.Path(QStringLiteral("out/guide.pdf"))).startsWith("%PDF-"));
    QVERIFY(!ReadFile(folder.Path(QStringLiteral("progs.txt"))).contains("\"Tom & \x85\""));
}

// A grabber that fails part-way has written part of a listing: none of it is imported, no page is
// written from a guide that lacks the week, and the job tries again an hour later, not at each check.
void TestWeeklyJob::grabberThatFailsImportsNothing()
{
    ProgramFolder folder;
    SetUpWeek(folder);
    WriteFile(folder.Path(QStringLiteral("weekly.txt")),
              "when = Friday 18:00\ngrabber = head -c 300 listing.xml; echo 'no route to host' >&2; exit 3\n"
              "pdf = guide.pdf\n");

    const Finished run = folder.Run({"--weekly"});
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.out, QByteArray());
    QCOMPARE(
        QString::fromUtf8(run.err),
        QStringLiteral("no route to host\nDuskplan's weekly job\nThe grabber \"head -c 300 listing.xml; echo "
                       "'no route to host' >&2; exit 3\" failed (exit code 3). Nothing has been imported, "
                       "and the guide has not been written; the job tries again in an hour.\n\n"));
    QCOMPARE(ReadFile(folder.Path(QStringLiteral("progs.txt"))),
             GuideFixture::CaseFile(QStringLiteral("xmltv_import"), QStringLiteral("progs.txt")));
    QVERIFY(!folder.Exists(QStringLiteral("guide.pdf")));
    const WeeklyRecord record = ReadWeeklyRecord(ReadFile(folder.Path(QStringLiteral("weekly-done.txt"))));
    QVERIFY(!record.done.isValid());
    QVERIFY(record.tried.isValid());

    const Finished check = folder.Run({"--weekly"});
    QCOMPARE(check.exitCode, 0);
    QCOMPARE(check.out + check.err, QByteArray());
}

// weekly.txt names a command that the job runs: one that another user may have written, or may put in
// its place, is not run.
void TestWeeklyJob::settingsThatOthersMayChangeRunNothing_data()
{
    QTest::addColumn<bool>("folderShared");
    QTest::newRow("the file writable by its group") << false;
    QTest::newRow("the folder writable by its group") << true;
}

void TestWeeklyJob::settingsThatOthersMayChangeRunNothing()
{
    QFETCH(bool, folderShared);

    ProgramFolder folder;
    SetUpWeek(folder);
    const QString settings = folder.Path(QStringLiteral("weekly.txt"));
    const QFile::Permissions own = QFile::ReadOwner | QFile::WriteOwner;
    WriteFile(settings, "grabber = touch ran; cat listing.xml\n",
              folderShared ? own : own | QFile::ReadGroup | QFile::WriteGroup);
    const QString folderPath = QFileInfo(settings).absolutePath();
    if (folderShared)
        QVERIFY(QFile::setPermissions(folderPath, own | QFile::ExeOwner | QFile::ReadGroup |
                                                      QFile::WriteGroup | QFile::ExeGroup));

    const Finished run = folder.Run({"--weekly", "--now"});
    QCOMPARE(run.exitCode, 1);
    const QString expected =
        folderShared
            ? QStringLiteral(
                  "Other users than you may put another file in the place of %1, as they may write "
                  "to its folder, and it names a command that the job runs as you, so the job does "
                  "not run. Make the folder yours and writable by you alone: chmod go-w \"%2\"")
                  .arg(settings, folderPath)
            : QStringLiteral("%1 may be changed by other users than you, and it names a command that the job "
                             "runs as you, so the job does not run. Make it yours and writable by you alone: "
                             "chmod go-w \"%1\"")
                  .arg(settings);
    QCOMPARE(QString::fromUtf8(run.err), QStringLiteral("Duskplan's weekly job\n") + expected + "\n\n");
    QVERIFY(!folder.Exists(QStringLiteral("ran")));
    QCOMPARE(ReadFile(folder.Path(QStringLiteral("progs.txt"))),
             GuideFixture::CaseFile(QStringLiteral("xmltv_import"), QStringLiteral("progs.txt")));
    QVERIFY(!folder.Exists(QStringLiteral("weekly-done.txt")));
}

// A first run without settings writes a file to fill in and says where, doing nothing else.
void TestWeeklyJob::writesSettingsToFillIn()
{
    ProgramFolder folder;
    const Finished run = folder.Run({"--weekly"});
    QCOMPARE(run.exitCode, 1);
    const QString settings = folder.Path(QStringLiteral("weekly.txt"));
    QCOMPARE(
        QString::fromUtf8(run.err),
        QStringLiteral("Duskplan's weekly job\nThe weekly job had no settings yet, so it did nothing. A "
                       "settings file has been written for you to fill in: %1\nSay in it when the job runs "
                       "and where the listing comes from, then run \"%2 --weekly --now\" to try it.\n\n")
            .arg(settings, folder.Path(QStringLiteral("duskplan"))));
    QCOMPARE(ReadFile(settings), WeeklySettingsTemplate());
    QCOMPARE(folder.Names(), (QStringList{"duskplan", "weekly.txt"}));
}

// Printing is the last step, taken only once the PDF is written: a run tried again after a failure must
// not print the page a second time. Run against the private CUPS server (see tests/CMakeLists.txt).
void TestWeeklyJob::printsOnceThePageIsWritten()
{
    // The run without a printer names a server that is not there.
    if (!QFileInfo::exists(qEnvironmentVariable("CUPS_SERVER")))
        QSKIP("this run has no printer: tst_weekly_job_printing prints");
    const CupsPrinter printer;
    if (!printer.Unavailable().isEmpty())
        QSKIP(qPrintable(printer.Unavailable()));
    QVERIFY(printer.WaitUntilIdle());
    ProgramFolder folder;
    SetUpWeek(folder);
    const QString settings = folder.Path(QStringLiteral("weekly.txt"));
    WriteFile(settings,
              "listing = listing.xml\nstart = first\npdf = no such folder/guide.pdf\nprint = yes\n");
    const QStringList before = printer.JobFiles();

    const Finished failed = folder.Run({"--weekly", "--now"});
    QCOMPARE(failed.exitCode, 1);
    QVERIFY2(failed.err.contains("No such file or directory"), failed.err.constData());
    QVERIFY(printer.WaitUntilIdle());
    QCOMPARE(printer.JobFiles(), before);
    QVERIFY(!folder.Exists(QStringLiteral("printed.txt")));

    WriteFile(settings, "listing = listing.xml\nstart = first\npdf = guide.pdf\nprint = yes\n");
    const Finished printed = folder.Run({"--weekly", "--now"});
    QCOMPARE(printed.err, QByteArray());
    QCOMPARE(printed.exitCode, 0);
    QVERIFY2(printed.out.contains("\n  the guide printed\n"), printed.out.constData());
    QVERIFY(printer.WaitUntilIdle());
    QCOMPARE(printer.JobFiles().size(), before.size() + 1);
    // The page is noted as printed, as the window's Print notes it.
    QVERIFY(ReadFile(folder.Path(QStringLiteral("printed.txt"))).contains("first evening: "));
}

void TestWeeklyJob::saysWhenThereIsNoPrinter()
{
    ProgramFolder folder;
    SetUpWeek(folder);
    WriteFile(folder.Path(QStringLiteral("weekly.txt")), "pdf = guide.pdf\nprint = yes\n");

    const Finished run = folder.Run({"--weekly", "--now"});
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.out, QByteArray());
    QCOMPARE(run.err,
             QByteArray("Duskplan\nThe guide has not been printed: no default printer is set up on this "
                        "system.\n\n"));
    QVERIFY(folder.Exists(QStringLiteral("guide.pdf")));
    QVERIFY(!ReadWeeklyRecord(ReadFile(folder.Path(QStringLiteral("weekly-done.txt")))).done.isValid());
}

QTEST_GUILESS_MAIN(TestWeeklyJob)
#include "tst_weekly_job.moc"
