// The command line: the options of a run without windows, and how they live beside the version
// switch of the windows' command line.

#include "support/scripted_services.h"

#include "app/catch_all.h"
#include "app/command_line.h"
#include "app/start_up.h"
#include "app/window_wiring.h"
#include "guide_files/programme_file.h"
#include "shell/app_folder.h"
#include "shell/help.h"

#include <QtTest>

// Data-driven Qt Test cases for the command-line parser and for choosing the data and help
// folders. Each `_data` slot fills a table of rows, and the slot of the same name fetches the
// columns and checks the results of `ParseCommandLine`, `AsksForVersion`, `IgnoredArgumentsNote`,
// `ArgumentsFrom`, `ChooseAppFolder` and `ChooseHelpFolder`. The folder cases change HOME and
// XDG_DATA_HOME and the global application folder through `SetAppFolder` and `SetUpAppFolder`, so
// each one builds a `HomeGuard` before touching the environment. The help cases compare
// `UsageText` and the packaged man page against options the parser is first shown to accept. The
// two metatype declarations let `CommandKind` and `AppFolderKind` be used as test-table columns.
Q_DECLARE_METATYPE(CommandKind)
Q_DECLARE_METATYPE(AppFolderKind)

namespace {
// HOME and XDG_DATA_HOME as they were before a case changed them.
class HomeGuard
{
  public:
    // Runs when a case ends and puts the saved values back. XDG_DATA_HOME is unset again, rather
    // than set to an empty value, when it was not set before, so later cases see the same
    // environment the guard found.
    ~HomeGuard()
    {
        qputenv("HOME", m_home);
        if (m_hadDataHome)
            qputenv("XDG_DATA_HOME", m_dataHome);
        else
            qunsetenv("XDG_DATA_HOME");
    }

  private:
    // Default member initializers run at construction, in declaration order, so the guard must be
    // built before a case calls qputenv or qunsetenv, or it would save the changed values.
    QByteArray m_home = qgetenv("HOME");
    QByteArray m_dataHome = qgetenv("XDG_DATA_HOME");
    // Kept apart from the saved text because the destructor must know whether to set the variable
    // or unset it.
    bool m_hadDataHome = qEnvironmentVariableIsSet("XDG_DATA_HOME");
};

// Gives an empty array when the file cannot be opened, so a missing file reads the same as an
// empty one. The man-page check relies on its section search failing on empty text rather than on
// an error from here.
QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

// Each private slot is a test case that QtTest runs. Each slot ending in `_data` supplies the rows
// for the slot of the same name, which then runs once per row.
class TestCommandLine : public QObject
{
    Q_OBJECT

  private slots:
    void readsTheArguments_data();
    void readsTheArguments();
    void readsTheImportOptions_data();
    void readsTheImportOptions();
    void readsResolveOverlaps_data();
    void readsResolveOverlaps();
    void refusesWhatItCannotFollow_data();
    void refusesWhatItCannotFollow();
    void opensTheWindowsForOtherText_data();
    void opensTheWindowsForOtherText();
    void joinsArgumentsAsGiven();
    void leavesQtItsOwnOptions_data();
    void leavesQtItsOwnOptions();
    void choosesTheApplicationFolder_data();
    void choosesTheApplicationFolder();
    void makesTheUsersDataFolderAtFirstStart();
    void saysWhyTheDataFolderCannotBeUsed_data();
    void saysWhyTheDataFolderCannotBeUsed();
    void helpAndManualExplainEveryOption_data();
    void helpAndManualExplainEveryOption();
    void helpFitsATerminal();
};

// Rows for command lines that parse without error, each paired with the kind, paths and start mode
// expected, and with whether the same text would open the version box.
void TestCommandLine::readsTheArguments_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<CommandKind>("kind");
    QTest::addColumn<QString>("pdfPath");
    QTest::addColumn<QString>("icalPath");
    // Compared as an int against `request.startMode`. In these rows `first` gives 0, `today` and
    // no `--start` give 1, `tomorrow` gives 2, and any accepted date gives 3.
    QTest::addColumn<int>("startMode");
    // Every command line goes either to our options or to the windows, never to both.
    QTest::addColumn<bool>("versionSwitch");

    // A default QString, the path expected when its option is not given. It compares equal to an
    // empty path.
    const QString none;
    // With no arguments, the windows open and no version switch is seen.
    QTest::newRow("nothing") << QStringList{} << CommandKind::Windows << none << none << 1 << false;
    QTest::newRow("--help") << QStringList{"--help"} << CommandKind::Help << none << none << 1 << false;
    QTest::newRow("--version") << QStringList{"--version"} << CommandKind::Version << none << none << 1
                               << false;
    // Leaving out `--start` gives the same mode, 1, as writing `--start today`.
    QTest::newRow("--pdf alone starts today")
        << QStringList{"--pdf", "guide.pdf"} << CommandKind::Pdf << "guide.pdf" << none << 1 << false;
    QTest::newRow("--start first") << QStringList{"--pdf", "/tmp/a b.pdf", "--start", "first"}
                                   << CommandKind::Pdf << "/tmp/a b.pdf" << none << 0 << false;
    // `--start` may come before or after the file option; only the pair matters.
    QTest::newRow("--start tomorrow before --pdf") << QStringList{"--start", "tomorrow", "--pdf", "g.pdf"}
                                                   << CommandKind::Pdf << "g.pdf" << none << 2 << false;
    QTest::newRow("--start today") << QStringList{"--pdf", "g.pdf", "--start", "today"} << CommandKind::Pdf
                                   << "g.pdf" << none << 1 << false;
    // A date in yyyy/mm/dd form is accepted and gives mode 3. The date itself is not among the
    // fields this case checks.
    QTest::newRow("--start a date") << QStringList{"--pdf", "g.pdf", "--start", "2026/12/18"}
                                    << CommandKind::Pdf << "g.pdf" << none << 3 << false;
    QTest::newRow("--ical alone starts today")
        << QStringList{"--ical", "week.ics"} << CommandKind::Ical << none << "week.ics" << 1 << false;
    QTest::newRow("--ical, --start first") << QStringList{"--ical", "/tmp/a b.ics", "--start", "first"}
                                           << CommandKind::Ical << none << "/tmp/a b.ics" << 0 << false;
    QTest::newRow("--start tomorrow before --ical") << QStringList{"--start", "tomorrow", "--ical", "w.ics"}
                                                    << CommandKind::Ical << none << "w.ics" << 2 << false;
    QTest::newRow("--ical, --start a date") << QStringList{"--ical", "w.ics", "--start", "2026/12/18"}
                                            << CommandKind::Ical << none << "w.ics" << 3 << false;
    // The system's own date form is accepted as well, giving the same mode as the yyyy/mm/dd row.
    QTest::newRow("--ical, --start as the system writes a date")
        << QStringList{"--ical", "w.ics", "--start", "18/12/2026"} << CommandKind::Ical << none << "w.ics"
        << 3 << false;
    QTest::newRow("--print") << QStringList{"--print"} << CommandKind::Print << none << none << 1 << false;
    // `--start` also goes with `--print`, which takes no file, so both paths stay empty.
    QTest::newRow("--print from tomorrow")
        << QStringList{"--start", "tomorrow", "--print"} << CommandKind::Print << none << none << 2 << false;
    QTest::newRow("--weekly") << QStringList{"--weekly"} << CommandKind::Weekly << none << none << 1 << false;
    // `--now` is accepted only after `--weekly`; the test derives the expected `now` flag from
    // whether the literal word appears.
    QTest::newRow("--weekly --now") << QStringList{"--weekly", "--now"} << CommandKind::Weekly << none << none
                                    << 1 << false;
    // The file name is taken as it stands, even when it looks like an option.
    QTest::newRow("file named like an option")
        << QStringList{"--pdf", "--help"} << CommandKind::Pdf << "--help" << none << 1 << false;
    // The word after `--ical` becomes the calendar's name even when it is `--start`, so no start
    // is read and the mode stays at 1.
    QTest::newRow("calendar named like an option")
        << QStringList{"--ical", "--start"} << CommandKind::Ical << none << "--start" << 1 << false;
    // The classic switches keep opening the version box.
    QTest::newRow("/h") << QStringList{"/h"} << CommandKind::Windows << none << none << 1 << true;
    // Upper and lower case both count for the version switch, and each of these rows still opens
    // the windows.
    QTest::newRow("-H") << QStringList{"-H"} << CommandKind::Windows << none << none << 1 << true;
    QTest::newRow("-h") << QStringList{"-h"} << CommandKind::Windows << none << none << 1 << true;
    QTest::newRow("/?") << QStringList{"/?"} << CommandKind::Windows << none << none << 1 << true;
    // Shows that only the second character is looked at: the first character here is a plain
    // letter, yet the row still counts as the version switch.
    QTest::newRow("x?") << QStringList{"x?"} << CommandKind::Windows << none << none << 1 << true;
    QTest::newRow("-help") << QStringList{"-help"} << CommandKind::Windows << none << none << 1 << true;
    // Text after the switch does not stop it from being seen.
    QTest::newRow("/h with more") << QStringList{"/h", "foo.txt"} << CommandKind::Windows << none << none << 1
                                  << true;
}

// Parses each row once, checks every field the row names, and requires an empty error for all of
// them.
void TestCommandLine::readsTheArguments()
{
    QFETCH(QStringList, arguments);
    QFETCH(CommandKind, kind);
    QFETCH(QString, pdfPath);
    QFETCH(QString, icalPath);
    QFETCH(int, startMode);
    QFETCH(bool, versionSwitch);

    const CommandLineRequest request = ParseCommandLine(arguments);
    QCOMPARE(request.kind, kind);
    QCOMPARE(request.pdfPath, pdfPath);
    QCOMPARE(request.icalPath, icalPath);
    QCOMPARE(int(request.startMode), startMode);
    // Only --now runs the weekly job whether it is due or not.
    QCOMPARE(request.now, arguments.contains(QStringLiteral("--now")));
    QVERIFY(request.error.isEmpty());
    // `AsksForVersion` gets one string, joined with single spaces. For "--help" the second
    // character is '-', so it is false. For "/h foo.txt" the second character is 'h', so it is
    // true.
    QCOMPARE(AsksForVersion(arguments.join(QLatin1Char(' '))), versionSwitch);
}

// Rows for `--import-xmltv` with its companion options, given in various orders.
void TestCommandLine::readsTheImportOptions_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("listingPath");
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<bool>("dryRun");
    QTest::addColumn<bool>("quiet");

    QTest::newRow("listing alone") << QStringList{"--import-xmltv", "tv.xml"} << "tv.xml" << QStringList{}
                                   << false << false;
    // Options may come before `--import-xmltv`. Titles are kept in the order given, and characters
    // such as '!' and '*' are kept as written.
    QTest::newRow("titles in order, dry run first")
        << QStringList{"--dry-run",    "--title", "Planetes!", "--import-xmltv",
                       "/tmp/a b.xml", "--title", "Star Trek*"}
        << "/tmp/a b.xml" << QStringList{"Planetes!", "Star Trek*"} << true << false;
    QTest::newRow("quiet") << QStringList{"--import-xmltv", "tv.xml", "--quiet"} << "tv.xml" << QStringList{}
                           << false << true;
    QTest::newRow("quiet first") << QStringList{"--quiet", "--import-xmltv", "tv.xml"} << "tv.xml"
                                 << QStringList{} << false << true;
    // Values are taken as they stand, even when they look like options, ours or Qt's.
    QTest::newRow("title named like an option")
        << QStringList{"--import-xmltv", "--dry-run", "--title", "--help"} << "--dry-run"
        << QStringList{"--help"} << false << false;
    // A title that looks like a Qt option is still taken as the title rather than being left for
    // Qt.
    QTest::newRow("title named like Qt's option")
        << QStringList{"--import-xmltv", "tv.xml", "--title", "-style"} << "tv.xml" << QStringList{"-style"}
        << false << false;
}

// Every row must give an import request with no error, no verbose flag and no version switch. Each
// joined line starts with "--", so its second character is '-' and `AsksForVersion` is false.
void TestCommandLine::readsTheImportOptions()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, listingPath);
    QFETCH(QStringList, titles);
    QFETCH(bool, dryRun);
    QFETCH(bool, quiet);

    const CommandLineRequest request = ParseCommandLine(arguments);
    QCOMPARE(request.kind, CommandKind::ImportXmltv);
    QCOMPARE(request.listingPath, listingPath);
    QCOMPARE(request.titles, titles);
    QCOMPARE(request.dryRun, dryRun);
    QCOMPARE(request.quiet, quiet);
    // None of these rows gives `--verbose`, so the flag must stay off.
    QVERIFY(!request.verbose);
    QVERIFY(request.error.isEmpty());
    QVERIFY(!AsksForVersion(arguments.join(QLatin1Char(' '))));
}

// Rows for `--resolve-overlaps`, `--verbose` and `--no-page-report`, alone, first, last, or taken
// as a title's text. Every row uses the listing `tv.xml`.
void TestCommandLine::readsResolveOverlaps_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("resolve");
    QTest::addColumn<bool>("dryRun");
    QTest::addColumn<QStringList>("titles");

    QTest::newRow("not given") << QStringList{"--import-xmltv", "tv.xml"} << false << false << QStringList{};
    QTest::newRow("after the listing")
        << QStringList{"--import-xmltv", "tv.xml", "--resolve-overlaps"} << true << false << QStringList{};
    QTest::newRow("first, with a dry run")
        << QStringList{"--resolve-overlaps", "--dry-run", "--import-xmltv", "tv.xml"} << true << true
        << QStringList{};
    // First, it makes the whole line ours: "--title" is not taken for Qt's own "-title".
    QTest::newRow("first, with a title")
        << QStringList{"--resolve-overlaps", "--import-xmltv", "tv.xml", "--title", "News"} << true << false
        << QStringList{"News"};
    // After `--title` the word is a title, so overlap resolving stays off.
    QTest::newRow("as a title") << QStringList{"--import-xmltv", "tv.xml", "--title", "--resolve-overlaps"}
                                << false << false << QStringList{"--resolve-overlaps"};
    // --verbose is read the same way: first, last, or as a title's text.
    QTest::newRow("verbose first") << QStringList{"--verbose", "--import-xmltv", "tv.xml", "--dry-run"}
                                   << false << true << QStringList{};
    QTest::newRow("verbose as a title") << QStringList{"--import-xmltv", "tv.xml", "--title", "--verbose"}
                                        << false << false << QStringList{"--verbose"};
    // `--no-page-report` may follow `--quiet`; its flag is derived in the test rather than taken
    // from a column.
    QTest::newRow("no page report") << QStringList{"--import-xmltv", "tv.xml", "--quiet", "--no-page-report"}
                                    << false << false << QStringList{};
    QTest::newRow("no page report first")
        << QStringList{"--no-page-report", "--import-xmltv", "tv.xml"} << false << false << QStringList{};
}

// Besides the column values, it checks the listing path shared by all rows and derives the
// expected verbose and no-page-report flags from the arguments themselves.
void TestCommandLine::readsResolveOverlaps()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, resolve);
    QFETCH(bool, dryRun);
    QFETCH(QStringList, titles);

    const CommandLineRequest request = ParseCommandLine(arguments);
    QCOMPARE(request.kind, CommandKind::ImportXmltv);
    QCOMPARE(request.listingPath, QStringLiteral("tv.xml"));
    QCOMPARE(request.resolveOverlaps, resolve);
    QCOMPARE(request.dryRun, dryRun);
    QCOMPARE(request.titles, titles);
    // Verbose is expected only when `--verbose` comes first. That holds because in these rows it
    // appears only first or as a title.
    QCOMPARE(request.verbose, arguments.first() == "--verbose");
    // Expected when the option is present and not swallowed as a title's text.
    QCOMPARE(request.noPageReport, arguments.contains("--no-page-report") &&
                                       !request.titles.contains(QStringLiteral("--no-page-report")));
}

// Rows that must be refused, each with the exact error text the parser must give.
void TestCommandLine::refusesWhatItCannotFollow_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("error");

    QTest::newRow("--pdf without a file")
        << QStringList{"--pdf"} << "--pdf needs the name of the file to write";
    // An empty file name counts as no name at all.
    QTest::newRow("--pdf with an empty name")
        << QStringList{"--pdf", ""} << "--pdf needs the name of the file to write";
    // `--start` without a file option or `--print` is an error, not a request to open the windows.
    QTest::newRow("--start without --pdf")
        << QStringList{"--start", "today"} << "--start goes with --pdf FILE, --ical FILE or --print";
    QTest::newRow("--ical without a file")
        << QStringList{"--ical"} << "--ical needs the name of the file to write";
    QTest::newRow("--ical with an empty name")
        << QStringList{"--ical", ""} << "--ical needs the name of the file to write";
    QTest::newRow("--ical, --start without a value")
        << QStringList{"--ical", "w.ics", "--start"} << "--start needs first, today, tomorrow or a date";
    // Words other than first, today or tomorrow are refused, and the bad value is quoted back in
    // the message.
    QTest::newRow("--ical, --start with another word")
        << QStringList{"--ical", "w.ics", "--start", "monday"}
        << "--start takes first, today, tomorrow or a date (yyyy/mm/dd, or as your system writes dates), not "
           "\"monday\"";
    // Repeating a file option is refused rather than letting the last one win.
    QTest::newRow("two calendars") << QStringList{"--ical", "a.ics", "--ical", "b.ics"}
                                   << "--ical is given twice";
    QTest::newRow("--ical, two starts")
        << QStringList{"--start", "first", "--ical", "a.ics", "--start", "today"} << "--start is given twice";
    // `--ical` and `--pdf` cannot be mixed; whichever comes second is reported as an unexpected
    // argument.
    QTest::newRow("--ical and --pdf")
        << QStringList{"--ical", "a.ics", "--pdf", "g.pdf"} << "unexpected argument \"--pdf\"";
    QTest::newRow("--pdf and --ical") << QStringList{"--pdf", "g.pdf", "--start", "first", "--ical", "a.ics"}
                                      << "unexpected argument \"--ical\"";
    // Import options are not accepted alongside `--ical`.
    QTest::newRow("--ical with an import option")
        << QStringList{"--ical", "a.ics", "--quiet"} << "unexpected argument \"--quiet\"";
    QTest::newRow("import with --ical")
        << QStringList{"--import-xmltv", "a.xml", "--ical", "a.ics"} << "unexpected argument \"--ical\"";
    // `--start` is taken as the calendar's name, so `today` is the stray argument. The message
    // says how the option was read so the user can see the slip.
    QTest::newRow("an option where the calendar's name belongs")
        << QStringList{"--ical", "--start", "today", "w.ics"}
        << "unexpected argument \"today\" (\"--start\" was taken as the name of the calendar file, as it "
           "follows --ical)";
    // Our options are refused when other text comes before them.
    QTest::newRow("--ical after other text")
        << QStringList{"x", "--ical", "w.ics"} << "--ical must come first";
    // The name=value form is not supported, so the whole word is an unknown option.
    QTest::newRow("--ical joined by =") << QStringList{"--ical=w.ics"} << "unknown option \"--ical=w.ics\"";
    QTest::newRow("--print with a file")
        << QStringList{"--print", "g.pdf"} << "unexpected argument \"g.pdf\"";
    // `--print` and `--pdf` cannot be mixed, in either order.
    QTest::newRow("--print and --pdf")
        << QStringList{"--print", "--pdf", "g.pdf"} << "unexpected argument \"--pdf\"";
    QTest::newRow("--pdf and --print")
        << QStringList{"--pdf", "g.pdf", "--print"} << "unexpected argument \"--print\"";
    // `--now` without `--weekly` is refused.
    QTest::newRow("--now alone") << QStringList{"--now"} << "--now goes with --weekly";
    QTest::newRow("--weekly with a start")
        << QStringList{"--weekly", "--start", "today"} << "unexpected argument \"--start\"";
    // A second `--now` is reported as unexpected rather than as given twice.
    QTest::newRow("--weekly --now twice")
        << QStringList{"--weekly", "--now", "--now"} << "unexpected argument \"--now\"";
    QTest::newRow("--start without a value")
        << QStringList{"--pdf", "g.pdf", "--start"} << "--start needs first, today, tomorrow or a date";
    // Matching is case-sensitive: a capitalized word is refused like any other.
    QTest::newRow("--start with another word")
        << QStringList{"--pdf", "g.pdf", "--start", "Today"}
        << "--start takes first, today, tomorrow or a date (yyyy/mm/dd, or as your system writes dates), not "
           "\"Today\"";
    // A date with no such day is refused with the same message as an unknown word.
    QTest::newRow("--start with no such day")
        << QStringList{"--pdf", "g.pdf", "--start", "2026/02/30"}
        << "--start takes first, today, tomorrow or a date (yyyy/mm/dd, or as your system writes dates), not "
           "\"2026/02/30\"";
    QTest::newRow("two files") << QStringList{"--pdf", "a.pdf", "--pdf", "b.pdf"} << "--pdf is given twice";
    QTest::newRow("two starts") << QStringList{"--pdf", "a.pdf", "--start", "first", "--start", "today"}
                                << "--start is given twice";
    // A file option takes exactly one following word.
    QTest::newRow("a stray argument")
        << QStringList{"--pdf", "a.pdf", "b.pdf"} << "unexpected argument \"b.pdf\"";
    QTest::newRow("--import-xmltv without a file")
        << QStringList{"--import-xmltv"} << "--import-xmltv needs the name of the listing";
    // Each import-only option used without `--import-xmltv` gets this one shared message, which
    // lists all of them.
    QTest::newRow("--title without --import-xmltv")
        << QStringList{"--title", "Planetes"}
        << "--title, --dry-run, --quiet, --verbose, --resolve-overlaps, --keep-all and --no-page-report go "
           "with "
           "--import-xmltv FILE";
    QTest::newRow("--dry-run alone") << QStringList{"--dry-run"}
                                     << "--title, --dry-run, --quiet, --verbose, --resolve-overlaps, "
                                        "--keep-all and --no-page-report go with --import-xmltv FILE";
    QTest::newRow("--title without a title")
        << QStringList{"--import-xmltv", "tv.xml", "--title"} << "--title needs a title";
    QTest::newRow("two listings") << QStringList{"--import-xmltv", "a.xml", "--import-xmltv", "b.xml"}
                                  << "--import-xmltv is given twice";
    QTest::newRow("two dry runs") << QStringList{"--import-xmltv", "a.xml", "--dry-run", "--dry-run"}
                                  << "--dry-run is given twice";
    QTest::newRow("--resolve-overlaps alone")
        << QStringList{"--resolve-overlaps"}
        << "--title, --dry-run, --quiet, --verbose, --resolve-overlaps, "
           "--keep-all and --no-page-report go with --import-xmltv FILE";
    // Every flag that may be given once reports a repeat by its own name.
    QTest::newRow("--no-page-report twice")
        << QStringList{"--import-xmltv", "a.xml", "--no-page-report", "--no-page-report"}
        << "--no-page-report is given twice";
    QTest::newRow("--resolve-overlaps twice")
        << QStringList{"--import-xmltv", "a.xml", "--resolve-overlaps", "--resolve-overlaps"}
        << "--resolve-overlaps is given twice";
    // File options cannot be mixed with an import.
    QTest::newRow("import with --pdf")
        << QStringList{"--import-xmltv", "a.xml", "--pdf", "g.pdf"} << "unexpected argument \"--pdf\"";
    // An option written where the file's name belongs is taken for the name, and the slip is said.
    QTest::newRow("an option where the listing's name belongs")
        << QStringList{"--import-xmltv", "--title", "T9", "l2.xml"}
        << "unexpected argument \"T9\" (\"--title\" was taken as the listing's file name, as it follows "
           "--import-xmltv)";
    QTest::newRow("an option where the PDF file's name belongs")
        << QStringList{"--pdf", "--start", "today", "g.pdf"}
        << "unexpected argument \"today\" (\"--start\" was taken as the name of the PDF file, as it follows "
           "--pdf)";
    // `--help` and `--version` must stand alone.
    QTest::newRow("--help with more") << QStringList{"--help", "me"} << "--help takes no arguments";
    // Nothing we do not know opens the windows as if it had not been given.
    QTest::newRow("--pfd misspelt") << QStringList{"--pfd", "g.pdf"} << "unknown option \"--pfd\"";
    // Option names are case-sensitive, so this is not taken as `--help`.
    QTest::newRow("--HELP") << QStringList{"--HELP"} << "unknown option \"--HELP\"";
    QTest::newRow("--bogus") << QStringList{"--bogus"} << "unknown option \"--bogus\"";
    QTest::newRow("value joined by =") << QStringList{"--pdf=g.pdf"} << "unknown option \"--pdf=g.pdf\"";
    // A known option after other text is told to come first; an unknown one after other text is
    // reported as unknown.
    QTest::newRow("ours after other text") << QStringList{"x", "--pdf", "g.pdf"} << "--pdf must come first";
    QTest::newRow("unknown after other text")
        << QStringList{"foo.txt", "--bogus"} << "unknown option \"--bogus\"";
    // An option Qt takes, with its value, does not hide a misspelt option of ours that follows it.
    QTest::newRow("Qt's option, then ours misspelt")
        << QStringList{"-style", "fusion", "--bogus"} << "unknown option \"--bogus\"";
    QTest::newRow("--quiet alone") << QStringList{"--quiet"}
                                   << "--title, --dry-run, --quiet, --verbose, --resolve-overlaps, "
                                      "--keep-all and --no-page-report go with --import-xmltv FILE";
    QTest::newRow("two quiets") << QStringList{"--import-xmltv", "a.xml", "--quiet", "--quiet"}
                                << "--quiet is given twice";
    QTest::newRow("--verbose alone") << QStringList{"--verbose"}
                                     << "--title, --dry-run, --quiet, --verbose, --resolve-overlaps, "
                                        "--keep-all and --no-page-report go with --import-xmltv FILE";
    // Giving both flags is refused as a conflict.
    QTest::newRow("quiet and verbose") << QStringList{"--import-xmltv", "a.xml", "--verbose", "--quiet"}
                                       << "--quiet and --verbose go against each other";
    QTest::newRow("--version with more")
        << QStringList{"--version", "--pdf"} << "--version takes no arguments";
}

// Compares the exact error text, so any change in the parser's wording must be made in these rows
// too.
void TestCommandLine::refusesWhatItCannotFollow()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, error);

    const CommandLineRequest request = ParseCommandLine(arguments);
    QCOMPARE(request.kind, CommandKind::Invalid);
    QCOMPARE(request.error, error);
}

// Only the second character counts for the version switch; any other text that is no option written
// the long way opens the windows, as a launcher that passes a file expects, and one line says it was
// ignored.
void TestCommandLine::opensTheWindowsForOtherText_data()
{
    // Rows whose text is not one of our long options and so opens the windows, each with the note
    // printed about ignored arguments.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("note"); // empty: none

    QTest::newRow("nothing") << QStringList{} << "";
    // When the version switch is seen, nothing is reported as ignored.
    QTest::newRow("the version switch") << QStringList{"/h", "foo.txt"} << "";
    // The ignored text is quoted and the user is pointed to the help option. The note ends with a
    // newline so it can be written out as it stands.
    QTest::newRow("a file name") << QStringList{"foo.txt"}
                                 << "duskplan: \"foo.txt\" is not an option and is ignored; \"duskplan "
                                    "--help\" lists the options.\n";
    // One character has no second one for the version switch to look at.
    QTest::newRow("h alone") << QStringList{"h"}
                             << "duskplan: \"h\" is not an option and is ignored; \"duskplan --help\" lists "
                                "the options.\n";
    QTest::newRow("? alone") << QStringList{"?"}
                             << "duskplan: \"?\" is not an option and is ignored; \"duskplan --help\" lists "
                                "the options.\n";
    // Several ignored arguments are listed in one note, each quoted, with plural wording.
    QTest::newRow("a single dash") << QStringList{"-x", "two words"}
                                   << "duskplan: \"-x\" \"two words\" are not an option and are ignored; "
                                      "\"duskplan --help\" lists the options.\n";
    // An empty argument is still reported, shown as an empty pair of quotes.
    QTest::newRow("an empty argument") << QStringList{""}
                                       << "duskplan: \"\" is not an option and is ignored; \"duskplan "
                                          "--help\" lists the options.\n";
    // Without its value, `-platform` is not left to Qt and is reported as ignored.
    QTest::newRow("Qt's option without its value")
        << QStringList{"-platform"}
        << "duskplan: \"-platform\" is not an option and is ignored; \"duskplan --help\" lists the "
           "options.\n";
}

// Each row must open the windows with a null error, and the note built from the request must match
// the row exactly, including being empty where none is expected.
void TestCommandLine::opensTheWindowsForOtherText()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, note);

    const CommandLineRequest request = ParseCommandLine(arguments);
    QCOMPARE(request.kind, CommandKind::Windows);
    QCOMPARE(request.error, QString());
    QCOMPARE(IgnoredArgumentsNote(request), note);
}

// `ArgumentsFrom` drops the program path in argv[0] and returns the rest in order, keeping spaces
// and non-ASCII characters in one argument. With a count of 1, nothing remains.
void TestCommandLine::joinsArgumentsAsGiven()
{
    const char* argv[] = {"/opt/duskplan/duskplan", "--pdf", "Woche 47 – Gäste.pdf", "--start", "first"};
    QCOMPARE(ArgumentsFrom(5, argv),
             (QStringList{"--pdf", QStringLiteral("Woche 47 – Gäste.pdf"), "--start", "first"}));
    QCOMPARE(ArgumentsFrom(1, argv), QStringList{});
}

// Rows that mix Qt's own options, which Qt removes before the windows start, with our options or
// the version switch.
void TestCommandLine::leavesQtItsOwnOptions_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<CommandKind>("kind");

    QTest::newRow("-platform NAME") << QStringList{"-platform", "offscreen"} << CommandKind::Windows;
    // The two-dash spelling of Qt's option is also left to Qt and is not refused as unknown.
    QTest::newRow("--platform NAME") << QStringList{"--platform", "xcb"} << CommandKind::Windows;
    // Qt's option with its value joined by '=' is left alone too.
    QTest::newRow("-style=NAME") << QStringList{"-style=fusion"} << CommandKind::Windows;
    // `-display` takes `:1` as its value, so the value is not reported as stray text.
    QTest::newRow("-reverse and -display")
        << QStringList{"-reverse", "-display", ":1"} << CommandKind::Windows;
    // The version switch is looked for in what Qt leaves, as the windows see it.
    QTest::newRow("-platform, then /h")
        << QStringList{"-platform", "offscreen", "/h"} << CommandKind::Windows;
    // Our option after Qt's options is still read and is not told to come first.
    QTest::newRow("-platform, then --pdf")
        << QStringList{"-platform", "offscreen", "--pdf", "g.pdf"} << CommandKind::Pdf;
}

// Only the kind and an empty error are checked; any note about ignored text is not checked here.
void TestCommandLine::leavesQtItsOwnOptions()
{
    QFETCH(QStringList, arguments);
    QFETCH(CommandKind, kind);

    const CommandLineRequest request = ParseCommandLine(arguments);
    QCOMPARE(request.kind, kind);
    QCOMPARE(request.error, QString());
}

// Rows for the data folder and the help folder, given how the program was installed and what
// XDG_DATA_HOME and HOME hold.
void TestCommandLine::choosesTheApplicationFolder_data()
{
    QTest::addColumn<AppFolderKind>("kind");
    QTest::addColumn<QString>("dataHome");
    QTest::addColumn<QString>("home");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("helpFolder");

    const AppFolderKind own = AppFolderKind::ProgramFolder;
    const AppFolderKind user = AppFolderKind::PerUser;
    // A copy in a folder of its own keeps its data there, whoever's home it is.
    QTest::newRow("program's folder") << own << "/home/ann/.data"
                                      << "/home/ann"
                                      << "/home/ann/Duskplan"
                                      << "/home/ann/Duskplan";
    // With the program-folder kind, the data and help folders are the program's own folder even
    // when both variables are empty.
    QTest::newRow("program's folder, no home") << own << ""
                                               << ""
                                               << "/home/ann/Duskplan"
                                               << "/home/ann/Duskplan";
    // An installed copy never keeps data beside the program, even for root.
    QTest::newRow("per user, XDG_DATA_HOME unset") << user << ""
                                                   << "/home/ann"
                                                   << "/home/ann/.local/share/Duskplan"
                                                   << "/usr/share/duskplan";
    // A trailing slash on XDG_DATA_HOME does not produce a doubled slash in the result.
    QTest::newRow("per user, XDG_DATA_HOME set") << user << "/srv/ann-data/"
                                                 << "/home/ann"
                                                 << "/srv/ann-data/Duskplan"
                                                 << "/usr/share/duskplan";
    // A relative XDG_DATA_HOME is ignored and HOME is used instead.
    QTest::newRow("per user, relative XDG_DATA_HOME counts as unset") << user << "data"
                                                                      << "/home/ann"
                                                                      << "/home/ann/.local/share/Duskplan"
                                                                      << "/usr/share/duskplan";
    QTest::newRow("root") << user << ""
                          << "/root"
                          << "/root/.local/share/Duskplan"
                          << "/usr/share/duskplan";
    // With no usable home, the data folder is empty, which callers must treat as having nowhere to
    // keep data; the help folder is unaffected.
    QTest::newRow("per user, no home") << user << ""
                                       << ""
                                       << ""
                                       << "/usr/share/duskplan";
    // A relative HOME gives no data folder, just as an empty one does.
    QTest::newRow("per user, relative home") << user << ""
                                             << "ann"
                                             << ""
                                             << "/usr/share/duskplan";
}

void TestCommandLine::choosesTheApplicationFolder()
{
    QFETCH(AppFolderKind, kind);
    QFETCH(QString, dataHome);
    QFETCH(QString, home);
    QFETCH(QString, folder);
    QFETCH(QString, helpFolder);

    // Where ./setup.sh run puts the program, or where the package does.
    const QString program = kind == AppFolderKind::ProgramFolder ? "/home/ann/Duskplan" : "/usr/bin";
    // The environment values are passed in as arguments, so this case needs no `HomeGuard`.
    QCOMPARE(ChooseAppFolder(kind, program, dataHome, home), folder);
    QCOMPARE(ChooseHelpFolder(kind, program), helpFolder);
}

// Runs the real setup against a temporary HOME: the first call must create the data folder and an
// empty programme list, and a second call must leave an existing list untouched.
void TestCommandLine::makesTheUsersDataFolderAtFirstStart()
{
    QTemporaryDir home;
    GuideFixture fixture;
    // Built after the temporary folder and the fixture, so it is destroyed first and restores the
    // environment while those still exist.
    const HomeGuard guard;
    qputenv("HOME", home.path().toLocal8Bit());
    // Unset so the folder is derived from HOME alone.
    qunsetenv("XDG_DATA_HOME");
    const QString folder = home.filePath(QStringLiteral(".local/share/Duskplan"));
    const QString programmes = QDir(folder).filePath(QStringLiteral("progs.txt"));

    // An empty string means success; otherwise the string is the reason shown to the user.
    QCOMPARE(SetUpAppFolder(QStringLiteral("/usr/bin"), AppFolderKind::PerUser), QString());
    QCOMPARE(AppFolder(), folder);
    QCOMPARE(HelpFolder(), QStringLiteral("/usr/share/duskplan"));
    // A new user's programme list is there, and empty, so that their first start reads it quietly.
    QCOMPARE(QFileInfo(programmes).size(), 0);
    // Reading the empty list must post no messages through the fixture's services.
    LoadProgrammes();
    QCOMPARE(fixture.services.messages.size(), 0);

    // Later starts find the folder and leave what is in it alone.
    QFile file(programmes);
    // Writes known bytes so the second setup can be shown not to overwrite or truncate the file.
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write("DATE 2007/11/23\r\n{\r\n}\r\n") > 0);
    file.close();
    QCOMPARE(SetUpAppFolder(QStringLiteral("/usr/bin"), AppFolderKind::PerUser), QString());
    QCOMPARE(ReadFile(programmes), QByteArray("DATE 2007/11/23\r\n{\r\n}\r\n"));
}

// Rows where the data folder cannot be made, each with the reason expected. A %1 in the reason
// stands for the temporary home path used in that row.
void TestCommandLine::saysWhyTheDataFolderCannotBeUsed_data()
{
    QTest::addColumn<QString>("home");
    QTest::addColumn<QString>("reason");

    // No home at all: HOME is set to an empty value and XDG_DATA_HOME is unset, so there is no
    // folder to derive.
    QTest::newRow("no home")
        << QString()
        << "Duskplan cannot find a folder to keep its data in: neither XDG_DATA_HOME nor "
           "HOME names one.";
    // HOME names a plain file, so no folder can be made beneath it.
    QTest::newRow("home is a file") << "file"
                                    << "Duskplan cannot create its data folder \"%1/.local/share/Duskplan\": "
                                       "Not a directory.";
    // The home exists, but the data folder's own path is already taken by a file.
    QTest::newRow("data folder is a file")
        << "home"
        << "Duskplan cannot create its data folder \"%1/.local/share/Duskplan\": Not a directory.";
}

// The failed setup must return the reason and leave the previous application folder in place.
void TestCommandLine::saysWhyTheDataFolderCannotBeUsed()
{
    QFETCH(QString, home);
    QFETCH(QString, reason);

    QTemporaryDir temporary;
    // The row's name is made into a path inside the temporary folder, or left empty for the
    // no-home row.
    const QString homePath = home.isEmpty() ? QString() : temporary.filePath(home);
    if (home == QLatin1String("file")) {
        QFile file(homePath);
        QVERIFY(file.open(QIODevice::WriteOnly));
    } else if (home == QLatin1String("home")) {
        QVERIFY(QDir().mkpath(homePath + QStringLiteral("/.local/share")));
        QFile file(homePath + QStringLiteral("/.local/share/Duskplan"));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    GuideFixture fixture;
    const HomeGuard guard;
    // Sets a known folder first so the check below can prove that a failed setup changes nothing.
    SetAppFolder(QStringLiteral("/before"));
    qputenv("HOME", homePath.toLocal8Bit());
    qunsetenv("XDG_DATA_HOME");

    // The reason is filled in only when it has a placeholder, so the no-home reason is compared as
    // written.
    QCOMPARE(SetUpAppFolder(QStringLiteral("/usr/bin"), AppFolderKind::PerUser),
             reason.contains(QLatin1String("%1")) ? reason.arg(homePath) : reason);
    QCOMPARE(AppFolder(), QStringLiteral("/before"));
}

// Rows pairing each option with a command line that uses it, so each option is first shown to be
// one the parser accepts.
void TestCommandLine::helpAndManualExplainEveryOption_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("option");
    // A command line that uses the option, so that the option is known to be one the parser takes.
    QTest::newRow("--pdf") << QStringList{"--pdf", "guide.pdf"} << "--pdf";
    QTest::newRow("--ical") << QStringList{"--ical", "week.ics"} << "--ical";
    QTest::newRow("--start") << QStringList{"--pdf", "guide.pdf", "--start", "first"} << "--start";
    QTest::newRow("--import-xmltv") << QStringList{"--import-xmltv", "listing.xml"} << "--import-xmltv";
    QTest::newRow("--title") << QStringList{"--import-xmltv", "listing.xml", "--title", "News"} << "--title";
    QTest::newRow("--dry-run") << QStringList{"--import-xmltv", "listing.xml", "--dry-run"} << "--dry-run";
    QTest::newRow("--quiet") << QStringList{"--import-xmltv", "listing.xml", "--quiet"} << "--quiet";
    QTest::newRow("--verbose") << QStringList{"--import-xmltv", "listing.xml", "--verbose"} << "--verbose";
    QTest::newRow("--resolve-overlaps")
        << QStringList{"--import-xmltv", "listing.xml", "--resolve-overlaps"} << "--resolve-overlaps";
    QTest::newRow("--help") << QStringList{"--help"} << "--help";
    QTest::newRow("--version") << QStringList{"--version"} << "--version";
}

// Checks that the help text and the man page each give the option one entry of its own.
void TestCommandLine::helpAndManualExplainEveryOption()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, option);
    QVERIFY(ParseCommandLine(arguments).kind != CommandKind::Invalid);

    // --help: a line of its own that starts with the option and says what it does.
    const QStringList lines = UsageText(QStringLiteral("/data")).split(QLatin1Char('\n'));
    // Matches two spaces, the option, an optional upper-case value name, spaces and then text. A
    // line such as "  --pdf FILE  Write..." matches, but a line that only mentions the option
    // elsewhere does not.
    const QRegularExpression optionLine(
        QStringLiteral("^  %1( [A-Z]+)? +\\S").arg(QRegularExpression::escape(option)));
    // Exactly one: a missing entry and a repeated one both fail.
    QCOMPARE(lines.filter(optionLine).size(), 1);

    // The man page: an entry of its own under OPTIONS (roff writes each dash as \-).
    const QString manual =
        QString::fromUtf8(ReadFile(QStringLiteral(DUSKPLAN_TEST_DATA "/../../packaging/duskplan.1")));
    // The search for the entry is limited to the OPTIONS section, which runs up to the next
    // section heading.
    const qsizetype options = manual.indexOf(QStringLiteral("\n.SH OPTIONS\n"));
    const qsizetype optionsEnd = manual.indexOf(QStringLiteral("\n.SH "), options + 1);
    // Also fails when the page cannot be read, because an empty text has no section to find.
    QVERIFY(options > 0 && optionsEnd > options);
    QString roffOption = option;
    roffOption.replace(QLatin1Char('-'), QStringLiteral("\\-"));
    // Matches a tagged-paragraph entry whose bold or bold-italic line begins with the option and
    // is followed by a space or the end of the line, so `--title` cannot be matched by a longer
    // option.
    const QRegularExpression entry(
        QStringLiteral("\n\\.TP\n\\.BI? %1[ \n]").arg(QRegularExpression::escape(roffOption)));
    QVERIFY2(entry.match(manual.mid(options, optionsEnd - options)).hasMatch(), qPrintable(option));
}

// The help text must state its exit codes, and no line may be longer than 80 characters. The
// length is counted in UTF-16 units.
void TestCommandLine::helpFitsATerminal()
{
    const QString text = UsageText(QStringLiteral("/data"));
    QVERIFY(text.contains(QStringLiteral("Exit codes: 0 done, 1 not done")));
    for (const QString& line : text.split(QLatin1Char('\n')))
        QVERIFY2(line.size() <= 80, qPrintable(line));
}

// Runs the cases under a non-GUI application, so no display is needed.
QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_command_line.moc"
