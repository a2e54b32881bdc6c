// What a listing import says about wanted programmes that overlap on one evening, and
// --resolve-overlaps, on a small listing (tests/data/xmltv_overlaps/): on Tuesday a new programme
// clashes with one already in progs.txt and two new ones clash with each other; every title comes
// again later in the week, one of those airings against a programme already in progs.txt.

#include "support/scripted_services.h"

#include "guide/tables.h"
#include "guide_files/channel_file.h"
#include "guide_files/guide_records.h"
#include "guide_files/programme_file.h"
#include "listing_import/xmltv_import.h"

#include <QtTest>

namespace {
const QString Case = QStringLiteral("xmltv_overlaps");

void LoadCase(GuideFixture& f)
{
    f.CopyCase(Case);
    LoadChannels();
    LoadProgrammes();
    QCOMPARE(f.services.Texts(), QStringList{});
}

XmltvImportResult Import(const GuideFixture& f, bool resolve, bool dryRun = false)
{
    return ImportXmltv({f.Path(QStringLiteral("listing.xml")), {}, dryRun, resolve});
}

QStringList AddedText(const XmltvImportResult& result)
{
    QStringList lines;
    for (const ProgrammeRecord& programme : result.added)
        lines << RecordLine(programme);
    return lines;
}

// The programmes that were there before, as start-up read them.
QStringList TableText()
{
    QStringList lines;
    for (int slot = 1; slot <= ProgrammeCount(); ++slot)
        lines << RecordLine(Programmes.at(slot));
    return lines;
}

const QStringList ThereBefore{
    QStringLiteral("2026/12/11  programme BBC1, 20h00-21h00, \"Film Club\""),
    QStringLiteral("2026/12/11  programme ITV1, 20h30-21h30, \"Darts\""),
    QStringLiteral("2026/12/15  programme BBC1, 21h30-22h00, \"News\""),
    QStringLiteral("2026/12/16  programme BBC1, 22h00-23h00, \"Quiz\""),
};

// In listing order.
const QStringList EveryNewOne{
    QStringLiteral("2026/12/15  programme ITV1, 21h00-22h00, \"Lake Stories\""),
    QStringLiteral("2026/12/15  programme FLM4, 23h15-01h00, \"Alien\""),
    QStringLiteral("2026/12/15  programme ANIM, 23h30-00h30, \"Planetes\""),
    QStringLiteral("2026/12/16  programme BBC1, 19h00-19h30, \"News\""),
    QStringLiteral("2026/12/16  programme ITV1, 20h00-21h00, \"Lake Stories\""),
    QStringLiteral("2026/12/16  programme ANIM, 22h30-23h00, \"Planetes\""),
    QStringLiteral("2026/12/17  programme FLM4, 21h00-22h55, \"Alien\""),
};

// The clashing new ones give way to a repeat; News and Quiz were there before and stay.
const QStringList ResolvedNewOnes{
    QStringLiteral("2026/12/15  programme ANIM, 23h30-00h30, \"Planetes\""),
    QStringLiteral("2026/12/16  programme BBC1, 19h00-19h30, \"News\""),
    QStringLiteral("2026/12/16  programme ITV1, 20h00-21h00, \"Lake Stories\""),
    QStringLiteral("2026/12/17  programme FLM4, 21h00-22h55, \"Alien\""),
};

const QString ReportHeading =
    QStringLiteral("Wanted programmes that overlap on one evening share its row in the guide:\r\n");
const QString TuesdayNews = QStringLiteral(
    "Tue 15 Dec: \"Lake Stories\" 21:00-22:00 on ITV1, \"News\" 21:30-22:00 on BBC 1 (already in progs.txt)");
const QString TuesdayLate = QStringLiteral(
    "Tue 15 Dec: \"Alien\" 23:15-01:00 on FilmFour, \"Planetes\" 23:30-00:30 on Anime Central");
const QString WednesdayQuiz = QStringLiteral(
    "Wed 16 Dec: \"Quiz\" 22:00-23:00 on BBC 1 (already in progs.txt), \"Planetes\" 22:30-23:00 on Anime "
    "Central");

const QString Report = ReportHeading + TuesdayNews +
                       "\r\n\tLake Stories: also Wed 16 Dec 20:00-21:00 on ITV1"
                       "\r\n\tNews: also Wed 16 Dec 19:00-19:30 on BBC 1\r\n" +
                       TuesdayLate +
                       "\r\n\tAlien: also Thu 17 Dec 21:00-22:55 on FilmFour"
                       "\r\n\tPlanetes: no other airing in the listing without an overlap\r\n" +
                       WednesdayQuiz + "\r\n\tPlanetes: no other airing in the listing without an overlap";

// Tuesday's Alien gives way first, which frees Tuesday's Planetes for Wednesday's to take.
const QString ResolvedReport =
    ReportHeading + TuesdayNews +
    "\r\n\tLake Stories 21:00-22:00: left out, Wed 16 Dec 20:00-21:00 on ITV1 taken instead"
    "\r\n\tNews: also Wed 16 Dec 19:00-19:30 on BBC 1\r\n" +
    TuesdayLate +
    "\r\n\tAlien 23:15-01:00: left out, Thu 17 Dec 21:00-22:55 on FilmFour taken instead"
    "\r\n\tPlanetes: no other airing in the listing without an overlap\r\n" +
    WednesdayQuiz +
    "\r\n\tPlanetes 22:30-23:00: left out, Tue 15 Dec 23:30-00:30 on Anime Central taken instead";

QString Counts(const QString& added)
{
    const QString removed = added.startsWith(QLatin1String("to be")) ? QStringLiteral("to be removed: 0")
                                                                     : QStringLiteral("removed: 0");
    return QStringLiteral("wanted: 8\r\n%1\r\n%2\r\nalready there: 1\r\n").arg(added, removed);
}
} // namespace

class TestImportOverlaps : public QObject
{
    Q_OBJECT

  private slots:
    void namesEveryGroupAndOtherAirings();
    void resolveTakesAnotherAiring_data();
    void resolveTakesAnotherAiring();
    void resolveAgainChangesNothing();
    void noOverlapNoReport();
    void titlesInOtherScriptsAreTheirOwn();
};

void TestImportOverlaps::namesEveryGroupAndOtherAirings()
{
    GuideFixture f;
    LoadCase(f);
    const XmltvImportResult result = Import(f, false);
    QVERIFY(result.done);
    QCOMPARE(AddedText(result), EveryNewOne);
    QCOMPARE(TableText(), ThereBefore + EveryNewOne);

    // The old clash on the 11th has no part in the listing and is not named; the report comes just
    // before the counts.
    QCOMPARE(f.services.Texts().size(), 2);
    QCOMPARE(f.services.Texts().first(), Report);
    QCOMPARE(f.services.messages.first().icon, MessageIcon::Information);
    QVERIFY(f.services.Texts().last().contains(Counts("added: 7")));
}

void TestImportOverlaps::resolveTakesAnotherAiring_data()
{
    QTest::addColumn<bool>("dryRun");
    QTest::newRow("written") << false;
    QTest::newRow("dry run") << true;
}

void TestImportOverlaps::resolveTakesAnotherAiring()
{
    QFETCH(bool, dryRun);
    GuideFixture f;
    LoadCase(f);
    const XmltvImportResult result = Import(f, true, dryRun);
    QVERIFY(result.done);
    QCOMPARE(AddedText(result), ResolvedNewOnes);
    QCOMPARE(f.services.Texts().size(), 2);
    QCOMPARE(f.services.Texts().first(), ResolvedReport);
    QVERIFY(f.services.Texts().last().contains(Counts(dryRun ? "to be added: 4" : "added: 4")));
    if (dryRun) {
        QCOMPARE(TableText(), ThereBefore);
        QCOMPARE(f.ReadFile("progs.txt"), GuideFixture::CaseFile(Case, "progs.txt"));
        return;
    }
    QCOMPARE(TableText(), ThereBefore + ResolvedNewOnes);
    // The file holds what the table holds, and reads back so.
    f.StartAgain();
    LoadChannels();
    LoadProgrammes();
    QCOMPARE(ProgrammeCount(), qint16(8));
    for (const QString& line : ThereBefore + ResolvedNewOnes)
        QVERIFY2(TableText().contains(line), qPrintable(line));
}

void TestImportOverlaps::resolveAgainChangesNothing()
{
    GuideFixture f;
    LoadCase(f);
    QVERIFY(Import(f, true).done);
    const QByteArray written = f.ReadFile("progs.txt");

    // The next day's run with the same listing: the clashing airings are new again, and give way again.
    f.StartAgain();
    f.services.messages.clear();
    LoadChannels();
    LoadProgrammes();
    const XmltvImportResult again = Import(f, true);
    QVERIFY(again.done);
    QCOMPARE(again.added.size(), 0);
    QCOMPARE(ProgrammeCount(), qint16(8));
    QCOMPARE(f.ReadFile("progs.txt"), written);
    QVERIFY(f.services.Texts().first().contains(
        "Alien 23:15-01:00: left out, Thu 17 Dec 21:00-22:55 on FilmFour taken instead"));
    QVERIFY(f.services.Texts().last().contains(
        Counts("added: 0").replace("already there: 1", "already there: 5")));
}

void TestImportOverlaps::noOverlapNoReport()
{
    GuideFixture f;
    LoadCase(f);
    // Only Alien is wanted now: neither of its airings clashes with anything.
    f.WriteFile(QStringLiteral("wanted.txt"), "Alien\r\n");
    const XmltvImportResult result = ImportXmltv({f.Path(QStringLiteral("listing.xml")), {}, false, true});
    QVERIFY(result.done);
    QCOMPARE(f.services.Texts().size(), 1);
    QVERIFY(f.services.Texts().first().startsWith(QStringLiteral("Import of the listing")));
}

// Two titles of one length in a script the old code page lacks are two titles: the one that clashes
// is not given another title's airing in its place.
void TestImportOverlaps::titlesInOtherScriptsAreTheirOwn()
{
    GuideFixture f;
    f.WriteFile(QStringLiteral("channels.txt"), "CHANNELS\r\n{\r\n   1 \"BBC1\"\r\n   2 \"BBC2\"\r\n}\r\n");
    f.WriteFile(QStringLiteral("progs.txt"), "");
    f.WriteFile(QStringLiteral("wanted.txt"), QStringLiteral("北京\r\n上海\r\nNews\r\n").toUtf8());
    f.WriteFile(QStringLiteral("listing.xml"),
                QStringLiteral("<tv><channel id=\"b1\"><display-name>BBC1</display-name></channel>"
                               "<channel id=\"b2\"><display-name>BBC2</display-name></channel>"
                               "<programme start=\"20300110210000\" stop=\"20300110220000\" channel=\"b1\">"
                               "<title>北京</title></programme>"
                               "<programme start=\"20300110213000\" stop=\"20300110223000\" channel=\"b2\">"
                               "<title>News</title></programme>"
                               "<programme start=\"20300111200000\" stop=\"20300111210000\" channel=\"b1\">"
                               "<title>上海</title></programme></tv>")
                    .toUtf8());
    LoadChannels();
    LoadProgrammes();
    f.services.messages.clear();
    const XmltvImportResult result = Import(f, true);
    QVERIFY(result.done);
    QCOMPARE(result.added.size(), 3);
    const QString report = f.services.Texts().first();
    QVERIFY2(report.contains(QStringLiteral("北京: no other airing")), qPrintable(report));
    QVERIFY2(!report.contains(QStringLiteral("taken instead")), qPrintable(report));
    const QString written = QString::fromUtf8(f.ReadFile(QStringLiteral("progs.txt")));
    for (const char* name : {"北京", "上海", "News"})
        QVERIFY2(written.contains(QStringLiteral("\"%1\"").arg(QString::fromUtf8(name))),
                 qPrintable(written));
}

QTEST_GUILESS_MAIN(TestImportOverlaps)
#include "tst_import_overlaps.moc"
