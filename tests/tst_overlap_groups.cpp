// Which programmes of an evening overlap, and the lanes they share the evening's row in: the rule the
// guide, the editor and the listing import all go by.

#include "support/scripted_services.h"

#include "guide/overlap_groups.h"
#include "guide/tables.h"

#include <QtTest>

namespace {
constexpr qint32 Dec15 = 46371; // Tuesday 15 December 2026

ProgrammeRecord At(qint32 start, qint32 end, qint32 date = Dec15)
{
    return ProgrammeRecord{date, start, end, 1, QStringLiteral("P"), false};
}

// Programmes with these start and end times on one evening, those listed in nextEvening on the next.
QList<ProgrammeRecord> Evening(const QList<QPoint>& times, const QList<int>& nextEvening = {})
{
    QList<ProgrammeRecord> programmes;
    for (int i = 0; i < times.size(); ++i)
        programmes << At(times.at(i).x(), times.at(i).y(), nextEvening.contains(i) ? Dec15 + 1 : Dec15);
    return programmes;
}
} // namespace

class TestOverlapGroups : public QObject
{
    Q_OBJECT

  private slots:
    void overlap_data();
    void overlap();
    void lanes_data();
    void lanes();
    void groupsInOrderOfDateAndStart();
    void channelNameOfAProgramme();
};

void TestOverlapGroups::overlap_data()
{
    QTest::addColumn<QPoint>("a");
    QTest::addColumn<QPoint>("b");
    QTest::addColumn<bool>("sameEvening");
    QTest::addColumn<bool>("overlaps");

    QTest::newRow("one inside the other") << QPoint(1260, 1380) << QPoint(1290, 1320) << true << true;
    QTest::newRow("one minute shared") << QPoint(1260, 1321) << QPoint(1320, 1380) << true << true;
    QTest::newRow("one ends as the other starts")
        << QPoint(1260, 1320) << QPoint(1320, 1380) << true << false;
    QTest::newRow("same times, another evening")
        << QPoint(1260, 1320) << QPoint(1260, 1320) << false << false;
    QTest::newRow("across midnight") << QPoint(1395, 1500) << QPoint(1410, 1470) << true << true;
    // Only the guide's minutes count: before 7pm and after 4am nothing is drawn to clash.
    QTest::newRow("shared before 7pm and in the guide")
        << QPoint(1000, 1150) << QPoint(1100, 1200) << true << true;
    QTest::newRow("shared only before 7pm") << QPoint(1000, 1140) << QPoint(1100, 1200) << true << false;
    QTest::newRow("shared only after 4am") << QPoint(1600, 1680) << QPoint(1680, 1750) << true << false;
    QTest::newRow("an end typed before its start")
        << QPoint(1380, 1260) << QPoint(1200, 1440) << true << false;
    QTest::newRow("no minute at all") << QPoint(1300, 1300) << QPoint(1200, 1440) << true << false;
}

void TestOverlapGroups::overlap()
{
    QFETCH(QPoint, a);
    QFETCH(QPoint, b);
    QFETCH(bool, sameEvening);
    QFETCH(bool, overlaps);
    const ProgrammeRecord first = At(a.x(), a.y());
    const ProgrammeRecord second = At(b.x(), b.y(), sameEvening ? Dec15 : Dec15 + 1);
    QCOMPARE(ProgrammesOverlap(first, second), overlaps);
    QCOMPARE(ProgrammesOverlap(second, first), overlaps);
}

void TestOverlapGroups::lanes_data()
{
    QTest::addColumn<QList<QPoint>>("times");
    QTest::addColumn<QList<int>>("nextEvening"); // the programmes on the following evening
    QTest::addColumn<QList<QPoint>>("places");   // lane and lane count of each programme

    const QList<int> oneEvening;
    QTest::newRow("alone") << QList<QPoint>{{1260, 1320}} << oneEvening << QList<QPoint>{{0, 1}};
    QTest::newRow("two") << QList<QPoint>{{1260, 1380}, {1320, 1440}} << oneEvening
                         << QList<QPoint>{{0, 2}, {1, 2}};
    QTest::newRow("three at once") << QList<QPoint>{{1260, 1380}, {1290, 1380}, {1320, 1350}} << oneEvening
                                   << QList<QPoint>{{0, 3}, {1, 3}, {2, 3}};
    // A overlaps B, B overlaps C, A does not overlap C: C takes A's lane again.
    QTest::newRow("chain") << QList<QPoint>{{1260, 1320}, {1290, 1380}, {1350, 1440}} << oneEvening
                           << QList<QPoint>{{0, 2}, {1, 2}, {0, 2}};
    QTest::newRow("a long chain still needs two")
        << QList<QPoint>{{1140, 1200}, {1180, 1260}, {1240, 1320}, {1300, 1380}, {1360, 1440}} << oneEvening
        << QList<QPoint>{{0, 2}, {1, 2}, {0, 2}, {1, 2}, {0, 2}};
    // Lanes go by start, not by the order of the table.
    QTest::newRow("later in the table, earlier on")
        << QList<QPoint>{{1320, 1440}, {1260, 1380}} << oneEvening << QList<QPoint>{{1, 2}, {0, 2}};
    QTest::newRow("equal starts keep the table's order")
        << QList<QPoint>{{1260, 1320}, {1260, 1380}} << oneEvening << QList<QPoint>{{0, 2}, {1, 2}};
    // The topmost free lane: the third starts after the first has ended, below the still running second.
    QTest::newRow("a freed lane is taken again") << QList<QPoint>{{1260, 1290}, {1260, 1440}, {1300, 1330}}
                                                 << oneEvening << QList<QPoint>{{0, 2}, {1, 2}, {0, 2}};
    // Each group counts its own lanes: three here does not make the pair later that evening thinner.
    QTest::newRow("groups of one evening apart")
        << QList<QPoint>{{1200, 1260}, {1200, 1260}, {1200, 1260}, {1320, 1380}, {1350, 1410}, {1500, 1560}}
        << oneEvening << QList<QPoint>{{0, 3}, {1, 3}, {2, 3}, {0, 2}, {1, 2}, {0, 1}};
    QTest::newRow("touching is no overlap")
        << QList<QPoint>{{1260, 1320}, {1320, 1380}} << oneEvening << QList<QPoint>{{0, 1}, {0, 1}};
    QTest::newRow("same times on two evenings")
        << QList<QPoint>{{1260, 1320}, {1260, 1320}} << QList<int>{1} << QList<QPoint>{{0, 1}, {0, 1}};
    // A programme with no minute in the guide neither joins nor splits a group.
    QTest::newRow("a programme without a minute in the guide")
        << QList<QPoint>{{1260, 1380}, {1000, 1100}, {1300, 1200}, {1320, 1440}} << oneEvening
        << QList<QPoint>{{0, 2}, {0, 1}, {0, 1}, {1, 2}};
}

void TestOverlapGroups::lanes()
{
    QFETCH(QList<QPoint>, times);
    QFETCH(QList<int>, nextEvening);
    QFETCH(QList<QPoint>, places);
    const std::vector<OverlapPlace> found = PlaceInLanes(Evening(times, nextEvening));
    QCOMPARE(int(found.size()), places.size());
    for (int i = 0; i < places.size(); ++i) {
        QVERIFY2(found[size_t(i)].lane == places.at(i).x() && found[size_t(i)].lanes == places.at(i).y(),
                 qPrintable(QStringLiteral("programme %1: lane %2 of %3")
                                .arg(i)
                                .arg(found[size_t(i)].lane)
                                .arg(found[size_t(i)].lanes)));
    }
}

void TestOverlapGroups::groupsInOrderOfDateAndStart()
{
    // The table's order: a pair on the second evening, a lone one, then a chain and a pair on the
    // first evening, mixed up.
    QList<ProgrammeRecord> programmes;
    programmes << At(1300, 1400, Dec15 + 1) << At(1140, 1200) << At(1500, 1560) << At(1320, 1380, Dec15 + 1)
               << At(1260, 1320) << At(1290, 1350) << At(1530, 1600) << At(1340, 1400);
    const std::vector<std::vector<int>> groups = OverlapGroups(programmes);
    const std::vector<std::vector<int>> expected{{4, 5, 7}, {2, 6}, {0, 3}};
    QCOMPARE(groups, expected);
}

void TestOverlapGroups::channelNameOfAProgramme()
{
    GuideFixture fixture;
    Channels << ChannelRecord{14, QStringLiteral("Anime Central"), QStringLiteral("ANIM")};
    ProgrammeRecord programme = At(1410, 1455);
    QCOMPARE(ProgrammeTimesText(programme), QStringLiteral("23:30-00:15"));
    QCOMPARE(ProgrammeChannelName(programme), QStringLiteral("Anime Central"));
    programme.Channel = 0;
    QCOMPARE(ProgrammeChannelName(programme), QStringLiteral("{ch??}"));
    programme.Channel = 2;
    QCOMPARE(ProgrammeChannelName(programme), QStringLiteral("{ch??}"));
}

QTEST_GUILESS_MAIN(TestOverlapGroups)
#include "tst_overlap_groups.moc"
