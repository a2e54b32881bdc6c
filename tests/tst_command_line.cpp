// The command line: the options of a run without windows, and how they live beside the version
// switch of the windows' command line.

#include "shell/command_line.h"
#include "shell/initialise.h"

#include <QtTest>

Q_DECLARE_METATYPE(CommandKind)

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
    void joinsArgumentsAsGiven();
};

void TestCommandLine::readsTheArguments_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<CommandKind>("kind");
    QTest::addColumn<QString>("pdfPath");
    QTest::addColumn<int>("startMode");
    // Every command line goes either to our options or to the windows, never to both.
    QTest::addColumn<bool>("versionSwitch");

    const QString none;
    QTest::newRow("nothing") << QStringList{} << CommandKind::Windows << none << 1 << false;
    QTest::newRow("--help") << QStringList{"--help"} << CommandKind::Help << none << 1 << false;
    QTest::newRow("--version") << QStringList{"--version"} << CommandKind::Version << none << 1 << false;
    QTest::newRow("--pdf alone starts today")
        << QStringList{"--pdf", "guide.pdf"} << CommandKind::Pdf << "guide.pdf" << 1 << false;
    QTest::newRow("--start first") << QStringList{"--pdf", "/tmp/a b.pdf", "--start", "first"}
                                   << CommandKind::Pdf << "/tmp/a b.pdf" << 0 << false;
    QTest::newRow("--start tomorrow before --pdf")
        << QStringList{"--start", "tomorrow", "--pdf", "g.pdf"} << CommandKind::Pdf << "g.pdf" << 2 << false;
    QTest::newRow("--start today") << QStringList{"--pdf", "g.pdf", "--start", "today"} << CommandKind::Pdf
                                   << "g.pdf" << 1 << false;
    // The file name is taken as it stands, even when it looks like an option.
    QTest::newRow("file named like an option")
        << QStringList{"--pdf", "--help"} << CommandKind::Pdf << "--help" << 1 << false;
    // The classic switches keep opening the version box.
    QTest::newRow("/h") << QStringList{"/h"} << CommandKind::Windows << none << 1 << true;
    QTest::newRow("-H") << QStringList{"-H"} << CommandKind::Windows << none << 1 << true;
    QTest::newRow("-h") << QStringList{"-h"} << CommandKind::Windows << none << 1 << true;
    QTest::newRow("/?") << QStringList{"/?"} << CommandKind::Windows << none << 1 << true;
    QTest::newRow("x?") << QStringList{"x?"} << CommandKind::Windows << none << 1 << true;
    QTest::newRow("-help") << QStringList{"-help"} << CommandKind::Windows << none << 1 << true;
    // Only our options are ours: any other text starts the windows as it always did.
    QTest::newRow("--pfd misspelt") << QStringList{"--pfd", "g.pdf"} << CommandKind::Windows << none << 1
                                    << false;
    QTest::newRow("--HELP") << QStringList{"--HELP"} << CommandKind::Windows << none << 1 << false;
    QTest::newRow("option after the first")
        << QStringList{"x", "--pdf", "g.pdf"} << CommandKind::Windows << none << 1 << false;
    QTest::newRow("h alone") << QStringList{"h"} << CommandKind::Windows << none << 1 << false;
}

void TestCommandLine::readsTheArguments()
{
    QFETCH(QStringList, arguments);
    QFETCH(CommandKind, kind);
    QFETCH(QString, pdfPath);
    QFETCH(int, startMode);
    QFETCH(bool, versionSwitch);

    const CommandLineRequest request = ParseCommandLine(arguments);
    QCOMPARE(request.kind, kind);
    QCOMPARE(request.pdfPath, pdfPath);
    QCOMPARE(int(request.startMode), startMode);
    QVERIFY(request.error.isEmpty());
    QCOMPARE(AsksForVersion(arguments.join(QLatin1Char(' '))), versionSwitch);
}

void TestCommandLine::readsTheImportOptions_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("listingPath");
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<bool>("dryRun");

    QTest::newRow("listing alone") << QStringList{"--import-xmltv", "tv.xml"} << "tv.xml" << QStringList{}
                                   << false;
    QTest::newRow("titles in order, dry run first")
        << QStringList{"--dry-run",    "--title", "Planetes!", "--import-xmltv",
                       "/tmp/a b.xml", "--title", "Star Trek*"}
        << "/tmp/a b.xml" << QStringList{"Planetes!", "Star Trek*"} << true;
    // Values are taken as they stand, even when they look like options.
    QTest::newRow("title named like an option")
        << QStringList{"--import-xmltv", "--dry-run", "--title", "--help"} << "--dry-run"
        << QStringList{"--help"} << false;
}

void TestCommandLine::readsTheImportOptions()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, listingPath);
    QFETCH(QStringList, titles);
    QFETCH(bool, dryRun);

    const CommandLineRequest request = ParseCommandLine(arguments);
    QCOMPARE(request.kind, CommandKind::ImportXmltv);
    QCOMPARE(request.listingPath, listingPath);
    QCOMPARE(request.titles, titles);
    QCOMPARE(request.dryRun, dryRun);
    QVERIFY(request.error.isEmpty());
    QVERIFY(!AsksForVersion(arguments.join(QLatin1Char(' '))));
}

void TestCommandLine::readsResolveOverlaps_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("resolve");
    QTest::addColumn<bool>("dryRun");

    QTest::newRow("not given") << QStringList{"--import-xmltv", "tv.xml"} << false << false;
    QTest::newRow("after the listing")
        << QStringList{"--import-xmltv", "tv.xml", "--resolve-overlaps"} << true << false;
    QTest::newRow("first, with a dry run")
        << QStringList{"--resolve-overlaps", "--dry-run", "--import-xmltv", "tv.xml"} << true << true;
    QTest::newRow("as a title") << QStringList{"--import-xmltv", "tv.xml", "--title", "--resolve-overlaps"}
                                << false << false;
}

void TestCommandLine::readsResolveOverlaps()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, resolve);
    QFETCH(bool, dryRun);

    const CommandLineRequest request = ParseCommandLine(arguments);
    QCOMPARE(request.kind, CommandKind::ImportXmltv);
    QCOMPARE(request.listingPath, QStringLiteral("tv.xml"));
    QCOMPARE(request.resolveOverlaps, resolve);
    QCOMPARE(request.dryRun, dryRun);
}

void TestCommandLine::refusesWhatItCannotFollow_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("error");

    QTest::newRow("--pdf without a file")
        << QStringList{"--pdf"} << "--pdf needs the name of the file to write";
    QTest::newRow("--pdf with an empty name")
        << QStringList{"--pdf", ""} << "--pdf needs the name of the file to write";
    QTest::newRow("--start without --pdf")
        << QStringList{"--start", "today"} << "--start goes with --pdf FILE";
    QTest::newRow("--start without a value")
        << QStringList{"--pdf", "g.pdf", "--start"} << "--start needs first, today or tomorrow";
    QTest::newRow("--start with another word") << QStringList{"--pdf", "g.pdf", "--start", "Today"}
                                               << "--start takes first, today or tomorrow, not \"Today\"";
    QTest::newRow("two files") << QStringList{"--pdf", "a.pdf", "--pdf", "b.pdf"} << "--pdf is given twice";
    QTest::newRow("two starts") << QStringList{"--pdf", "a.pdf", "--start", "first", "--start", "today"}
                                << "--start is given twice";
    QTest::newRow("a stray argument")
        << QStringList{"--pdf", "a.pdf", "b.pdf"} << "unexpected argument \"b.pdf\"";
    QTest::newRow("--import-xmltv without a file")
        << QStringList{"--import-xmltv"} << "--import-xmltv needs the name of the listing";
    QTest::newRow("--title without --import-xmltv")
        << QStringList{"--title", "Planetes"}
        << "--title, --dry-run and --resolve-overlaps go with --import-xmltv FILE";
    QTest::newRow("--dry-run alone")
        << QStringList{"--dry-run"}
        << "--title, --dry-run and --resolve-overlaps go with --import-xmltv FILE";
    QTest::newRow("--title without a title")
        << QStringList{"--import-xmltv", "tv.xml", "--title"} << "--title needs a title";
    QTest::newRow("two listings") << QStringList{"--import-xmltv", "a.xml", "--import-xmltv", "b.xml"}
                                  << "--import-xmltv is given twice";
    QTest::newRow("two dry runs") << QStringList{"--import-xmltv", "a.xml", "--dry-run", "--dry-run"}
                                  << "--dry-run is given twice";
    QTest::newRow("--resolve-overlaps alone")
        << QStringList{"--resolve-overlaps"}
        << "--title, --dry-run and --resolve-overlaps go with --import-xmltv FILE";
    QTest::newRow("--resolve-overlaps twice")
        << QStringList{"--import-xmltv", "a.xml", "--resolve-overlaps", "--resolve-overlaps"}
        << "--resolve-overlaps is given twice";
    QTest::newRow("import with --pdf")
        << QStringList{"--import-xmltv", "a.xml", "--pdf", "g.pdf"} << "unexpected argument \"--pdf\"";
    QTest::newRow("--help with more") << QStringList{"--help", "me"} << "--help takes no arguments";
    QTest::newRow("--version with more")
        << QStringList{"--version", "--pdf"} << "--version takes no arguments";
}

void TestCommandLine::refusesWhatItCannotFollow()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, error);

    const CommandLineRequest request = ParseCommandLine(arguments);
    QCOMPARE(request.kind, CommandKind::Invalid);
    QCOMPARE(request.error, error);
}

void TestCommandLine::joinsArgumentsAsGiven()
{
    const char* argv[] = {"/opt/duskplan/duskplan", "--pdf", "Woche 47 – Gäste.pdf", "--start", "first"};
    QCOMPARE(ArgumentsFrom(5, argv),
             (QStringList{"--pdf", QStringLiteral("Woche 47 – Gäste.pdf"), "--start", "first"}));
    QCOMPARE(ArgumentsFrom(1, argv), QStringList{});
}

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_command_line.moc"
