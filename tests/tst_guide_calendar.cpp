// The guide as an iCalendar file, read back with libical itself: each programme's event at its real
// time in London (the CTest environment's zone), across both of 2026's clock-change nights, its
// reminder, its texts, and a UID that stays the same from one week's file to the next.

#include "support/fault_injection.h"
#include "support/scripted_services.h"

#include "guide/guide_text.h"
#include "guide/tables.h"
#include "guide_output/guide_calendar.h"

#include <QtTest>
#include <cerrno>
#include <memory>

#include <libical/ical.h>

namespace {
// Deleter that lets a parsed calendar free itself through libical when the Component goes out of
// scope; the event and alarm pointers the tests take from it belong to that calendar and are only
// valid while it lives.
struct FreeComponent
{
    void operator()(icalcomponent* component) const { icalcomponent_free(component); }
};
using Component = std::unique_ptr<icalcomponent, FreeComponent>;

// 2026/12/18, the evening most rows are on.
const QDate Evening(2026, 12, 18);
// The name the checks expect as LOCATION for programmes on channel number 1, the default channel
// in AddProgramme.
const QString OwnChannel = QStringLiteral("BBC One");

// Fills the global Channels table the calendar looks names up in; call it after the fixture is
// made and before adding programmes.
void AddChannels()
{
    Channels.append({1, OwnChannel, QStringLiteral("BBC1")});
    Channels.append({4, QStringLiteral("BBC Four"), QStringLiteral("BBC4")});
}

// The start and end are minutes from midnight of the given date, so values past 1440 run into the
// next calendar day: 1530 is 01:30 the next morning. A failed QVERIFY here only returns from this
// helper, so the test is marked failed but the caller carries on.
void AddProgramme(const QDate& date, qint32 start, qint32 end, const QString& name, bool important = false,
                  qint16 channel = 1)
{
    QVERIFY(AppendProgramme(ProgrammeRecord(DayNumberFromDate(date), start, end, channel, name, important)));
}

// Returns an empty Component when libical cannot parse the text, which is what QVERIFY(calendar)
// checks for.
Component Parsed(const QByteArray& text)
{
    return Component(icalparser_parse_string(text.constData()));
}

// Collects the calendar's top-level VEVENTs in file order through libical's first/next cursor,
// which is kept inside the calendar, so no other walk over the same calendar may run during this
// loop.
QList<icalcomponent*> Events(icalcomponent* calendar)
{
    QList<icalcomponent*> events;
    for (icalcomponent* event = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT); event;
         event = icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT))
        events.append(event);
    return events;
}

// The moment a DTSTART or DTEND stands for, as libical reads it with the file's own VTIMEZONE.
QDateTime MomentOf(const icaltimetype& time)
{
    // A value with TZID carries the zone libical built from the file's own VTIMEZONE; one written
    // with Z, or with no zone at all, is read as UTC.
    const time_t seconds =
        icaltime_as_timet_with_zone(time, time.zone ? time.zone : icaltimezone_get_utc_timezone());
    // Returned in UTC so it compares exactly with the moments built by Utc().
    return QDateTime::fromSecsSinceEpoch(qint64(seconds), QTimeZone::utc());
}

QString TextOf(icalcomponent* component, icalproperty_kind kind)
{
    icalproperty* property = icalcomponent_get_first_property(component, kind);
    // A missing property gives a null QString, so a missing SUMMARY or DESCRIPTION fails against
    // any non-empty name.
    return property ? QString::fromUtf8(icalvalue_get_text(icalproperty_get_value(property))) : QString();
}

// The first line of the first event that starts so.
QByteArray LineStarting(const QByteArray& text, const QByteArray& start)
{
    // The search starts at the first VEVENT so that the DTSTART lines inside the VTIMEZONE's rules
    // are never matched. Folded lines are not joined, so only the first physical line is compared.
    for (const QByteArray& line : text.mid(text.indexOf("BEGIN:VEVENT")).split('\n')) {
        if (line.startsWith(start))
            return line.chopped(1); // the CR
    }
    // An empty result means no such line, which is how a row asks for no DTEND.
    return {};
}

// Each UID's value in file order, without "UID:" and the trailing CR, read from the raw text so
// that the exact bytes are compared.
QList<QByteArray> UidsOf(const QByteArray& text)
{
    QList<QByteArray> uids;
    for (const QByteArray& line : text.split('\n')) {
        if (line.startsWith("UID:"))
            uids.append(line.mid(4).chopped(1));
    }
    return uids;
}

QDateTime Utc(int year, int month, int day, int hour, int minute)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute), QTimeZone::utc());
}

// A minimal calendar put at the target as last week's file, to be replaced by a good write and to
// stay whole after a failed one.
const QByteArray OldCalendar = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:last week\r\nEND:VCALENDAR\r\n";
} // namespace

// Every expected local time and UTC moment assumes the system zone is Europe/London; initTestCase
// runs first and checks that.
class TestGuideCalendar : public QObject
{
    Q_OBJECT

  private slots:
    void initTestCase();
    void eventAtItsRealTime_data();
    void eventAtItsRealTime();
    void calendarNamesItselfAndItsZone();
    void utcTimesWhereTheZoneIsUnknown();
    void holdsEveryProgrammeOfTheEightEvenings();
    void sameProgrammeKeepsItsUidFromWeekToWeek();
    void otherProgrammesHaveOtherUids();
    void programmesAtTheSameTimeOnOneChannelHaveTheirOwnUids();
    void writesOverAnEarlierCalendarOnly_data();
    void writesOverAnEarlierCalendarOnly();
    void failedWriteLeavesTheOldCalendar();
};

void TestGuideCalendar::initTestCase()
{
    // If this fails, QtTest runs none of the other test functions, so wrong-zone results never
    // appear as calendar failures.
    QCOMPARE(QTimeZone::systemTimeZoneId(), QByteArray("Europe/London"));
}

// Each row gives the evening, start and end in minutes from that evening's midnight, the expected
// UTC moments, and the exact DTSTART and DTEND lines the file must hold.
void TestGuideCalendar::eventAtItsRealTime_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<bool>("important");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QDateTime>("startsAt");
    QTest::addColumn<QDateTime>("endsAt"); // invalid: no DTEND
    QTest::addColumn<QByteArray>("startLine");
    QTest::addColumn<QByteArray>("endLine"); // empty: none

    const QString news = QStringLiteral("News");
    // In December London keeps GMT, so 1260 minutes, 21:00 on the clock, is 21:00 UTC.
    QTest::newRow("an evening programme, in winter")
        << Evening << 1260 << 1320 << false << news << Utc(2026, 12, 18, 21, 0) << Utc(2026, 12, 18, 22, 0)
        << QByteArray("DTSTART;TZID=Europe/London:20261218T210000")
        << QByteArray("DTEND;TZID=Europe/London:20261218T220000");
    // In July London keeps BST, UTC+1: 21:00 on the clock is 20:00 UTC, and 1290 is 21:30, or
    // 20:30 UTC.
    QTest::newRow("an evening programme, in summer time")
        << QDate(2026, 7, 10) << 1260 << 1290 << false << news << Utc(2026, 7, 10, 20, 0)
        << Utc(2026, 7, 10, 20, 30) << QByteArray("DTSTART;TZID=Europe/London:20260710T210000")
        << QByteArray("DTEND;TZID=Europe/London:20260710T213000");
    // 1530 is 01:30 on the calendar's next day.
    QTest::newRow("after midnight, on the next day")
        << Evening << 1530 << 1590 << false << news << Utc(2026, 12, 19, 1, 30) << Utc(2026, 12, 19, 2, 30)
        << QByteArray("DTSTART;TZID=Europe/London:20261219T013000")
        << QByteArray("DTEND;TZID=Europe/London:20261219T023000");
    // 1410 is 23:30 on the 18th and 1470 is 24:30, written as 00:30 on the 19th.
    QTest::newRow("across midnight") << Evening << 1410 << 1470 << false << news << Utc(2026, 12, 18, 23, 30)
                                     << Utc(2026, 12, 19, 0, 30)
                                     << QByteArray("DTSTART;TZID=Europe/London:20261218T233000")
                                     << QByteArray("DTEND;TZID=Europe/London:20261219T003000");
    // London's clocks go forward at 01:00 GMT on 29 March 2026: 00:30 to 03:00 on the clock is 90 minutes.
    const QDate spring(2026, 3, 28);
    // From the evening of the 28th, 1470 is 00:30 GMT on the 29th (00:30 UTC) and 1620 is 03:00
    // BST, which is 02:00 UTC.
    QTest::newRow("spring night, across the change")
        << spring << 1470 << 1620 << false << news << Utc(2026, 3, 29, 0, 30) << Utc(2026, 3, 29, 2, 0)
        << QByteArray("DTSTART;TZID=Europe/London:20260329T003000")
        << QByteArray("DTEND;TZID=Europe/London:20260329T030000");
    // 01:30 does not exist that night: it is read in the offset before the change, 02:30 BST, and so is
    // 02:30 itself. The programme lasts no time, so it has no DTEND.
    QTest::newRow("spring night, the hour that is skipped")
        << spring << 1530 << 1590 << false << news << Utc(2026, 3, 29, 1, 30) << QDateTime()
        << QByteArray("DTSTART;TZID=Europe/London:20260329T023000") << QByteArray();
    // The clocks go back at 01:00 GMT on 25 October 2026: 01:00 to 02:00 comes twice. The first is meant,
    // written in UTC so that no reader can take the other.
    const QDate autumn(2026, 10, 24);
    // 1530 is 01:30 on the 25th; the BST reading is 00:30 UTC and goes out with Z. 1590, 02:30,
    // comes only once and is GMT, so the end keeps its TZID form.
    QTest::newRow("autumn night, the hour that comes twice")
        << autumn << 1530 << 1590 << false << news << Utc(2026, 10, 25, 0, 30) << Utc(2026, 10, 25, 2, 30)
        << QByteArray("DTSTART:20261025T003000Z") << QByteArray("DTEND;TZID=Europe/London:20261025T023000");
    // 1440 is midnight BST, 23:00 UTC on the 24th, and 1620 is 03:00 GMT: three hours on the
    // clock, four in real time.
    QTest::newRow("autumn night, across the change")
        << autumn << 1440 << 1620 << false << news << Utc(2026, 10, 24, 23, 0) << Utc(2026, 10, 25, 3, 0)
        << QByteArray("DTSTART;TZID=Europe/London:20261025T000000")
        << QByteArray("DTEND;TZID=Europe/London:20261025T030000");
    // Only important programmes get an alarm; this row checks its action, trigger and text.
    QTest::newRow("important: a reminder")
        << Evening << 1200 << 1260 << true << QStringLiteral("Planetes") << Utc(2026, 12, 18, 20, 0)
        << Utc(2026, 12, 18, 21, 0) << QByteArray("DTSTART;TZID=Europe/London:20261218T200000")
        << QByteArray("DTEND;TZID=Europe/London:20261218T210000");
    // Equal start and end give a programme that lasts no time, so there is no DTEND, as in the
    // skipped-hour row.
    QTest::newRow("ends as it starts")
        << Evening << 1200 << 1200 << false << news << Utc(2026, 12, 18, 20, 0) << QDateTime()
        << QByteArray("DTSTART;TZID=Europe/London:20261218T200000") << QByteArray();
    // Characters that iCalendar escapes, quotes, other scripts, and more than one line's 75 bytes.
    QTest::newRow("a name to escape and fold")
        << Evening << 1200 << 1260 << true
        << QStringLiteral("Tatort \u2013 M\u00fcnster; \"Der Fall\", a\\b \u65b0\u95fb\u8054\u64ad "
                          "\u65b0\u95fb\u8054\u64ad \u65b0\u95fb\u8054\u64ad and a title as long as a "
                          "listing's can be, longer than one line")
        << Utc(2026, 12, 18, 20, 0) << Utc(2026, 12, 18, 21, 0)
        << QByteArray("DTSTART;TZID=Europe/London:20261218T200000")
        << QByteArray("DTEND;TZID=Europe/London:20261218T210000");
}

void TestGuideCalendar::eventAtItsRealTime()
{
    QFETCH(QDate, date);
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(bool, important);
    QFETCH(QString, name);
    QFETCH(QDateTime, startsAt);
    QFETCH(QDateTime, endsAt);
    QFETCH(QByteArray, startLine);
    QFETCH(QByteArray, endLine);

    GuideFixture fixture;
    AddChannels();
    AddProgramme(date, start, end, name, important);
    // The calendar starts at the row's own date, and the fixture's clock gives its DTSTAMP.
    const QByteArray text = GuideCalendar(DayNumberFromDate(date), fixture.services.now);

    // Every line ends in CR LF and takes at most 75 bytes; a folded line goes on after a blank.
    QVERIFY(text.endsWith("END:VCALENDAR\r\n"));
    // Splitting on LF leaves an empty piece after the final CR LF; taking only as many pieces as
    // there are LFs keeps that piece out of the checks.
    for (const QByteArray& line : text.split('\n').mid(0, text.count('\n'))) {
        QVERIFY2(line.endsWith('\r'), line.constData());
        // The CR is not counted toward the 75-byte limit.
        QVERIFY2(line.size() - 1 <= 75, line.constData());
    }
    // The raw lines are compared because parsing would hide whether a time was written in UTC or
    // with a TZID.
    QCOMPARE(LineStarting(text, "DTSTART"), startLine);
    QCOMPARE(LineStarting(text, "DTEND"), endLine);

    const Component calendar = Parsed(text);
    QVERIFY(calendar);
    const QList<icalcomponent*> events = Events(calendar.get());
    QCOMPARE(events.size(), 1);
    icalcomponent* event = events.first();
    QCOMPARE(TextOf(event, ICAL_SUMMARY_PROPERTY), name);
    QCOMPARE(TextOf(event, ICAL_LOCATION_PROPERTY), OwnChannel);
    QCOMPARE(MomentOf(icalcomponent_get_dtstart(event)), startsAt);
    icalproperty* dtend = icalcomponent_get_first_property(event, ICAL_DTEND_PROPERTY);
    // DTEND must be there exactly when the row gives a valid end moment.
    QCOMPARE(dtend != nullptr, endsAt.isValid());
    if (dtend)
        QCOMPARE(MomentOf(icalcomponent_get_dtend(event)), endsAt);
    // The one home of the evening's clock: the event is where the import's moment is.
    QCOMPARE(startsAt.toSecsSinceEpoch(), EveningMoment(DayNumberFromDate(date), start));

    icalcomponent* alarm = icalcomponent_get_first_component(event, ICAL_VALARM_COMPONENT);
    // The alarm must be there exactly when the row marks the programme important.
    QCOMPARE(alarm != nullptr, important);
    if (alarm) {
        QCOMPARE(icalproperty_get_action(icalcomponent_get_first_property(alarm, ICAL_ACTION_PROPERTY)),
                 ICAL_ACTION_DISPLAY);
        const icaltriggertype trigger =
            icalproperty_get_trigger(icalcomponent_get_first_property(alarm, ICAL_TRIGGER_PROPERTY));
        // The trigger runs backwards from the start by ReminderMinutes: a value of 10 gives -600
        // seconds.
        QCOMPARE(icaldurationtype_as_int(trigger.duration), -ReminderMinutes * 60);
        QCOMPARE(TextOf(alarm, ICAL_DESCRIPTION_PROPERTY), name);
    }
}

void TestGuideCalendar::calendarNamesItselfAndItsZone()
{
    GuideFixture fixture;
    AddChannels();
    AddProgramme(Evening, 1200, 1260, QStringLiteral("News"));
    // A QDateTime made without a zone is local time, so 18:15:30 BST on 10 July is the 17:15:30Z
    // expected in DTSTAMP below.
    fixture.services.now = QDateTime(QDate(2026, 7, 10), QTime(18, 15, 30)); // BST
    const QByteArray text = GuideCalendar(DayNumberFromDate(Evening), fixture.services.now);

    QVERIFY(text.startsWith("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Quillond//Duskplan 0.06//EN\r\n"));
    QCOMPARE(LineStarting(text, "DTSTAMP"), QByteArray("DTSTAMP:20260710T171530Z"));
    // A time zone component is written for the system zone, and libical must also read it back as
    // a VTIMEZONE.
    QVERIFY(text.contains("\r\nBEGIN:VTIMEZONE\r\nTZID:Europe/London\r\n"));
    const Component calendar = Parsed(text);
    QVERIFY(icalcomponent_get_first_component(calendar.get(), ICAL_VTIMEZONE_COMPONENT));
}

// A zone that libical does not know: the times are written in UTC, without a VTIMEZONE.
void TestGuideCalendar::utcTimesWhereTheZoneIsUnknown()
{
    GuideFixture fixture;
    AddChannels();
    AddProgramme(Evening, 1260, 1530, QStringLiteral("News"));
    // TZ is saved and replaced with a POSIX zone whose name libical's built-in zones lack; the
    // system zone ID is read before TZ is put back, because that ID follows TZ.
    const QByteArray zone = qgetenv("TZ");
    qputenv("TZ", "UTC0Nowhere");
    const QByteArray text = GuideCalendar(DayNumberFromDate(Evening), fixture.services.now);
    const QByteArray id = QTimeZone::systemTimeZoneId();
    // TZ is put back before any check can return early, so a failing check cannot leave later
    // tests in the wrong zone.
    qputenv("TZ", zone);
    QCOMPARE(QTimeZone::systemTimeZoneId(), QByteArray("Europe/London"));

    // Confirms the test's premise: libical really has no zone under the ID the calendar saw.
    QVERIFY2(!icaltimezone_get_builtin_timezone(id.constData()), id.constData());
    QVERIFY(!text.contains("VTIMEZONE"));
    QVERIFY(!text.contains("TZID"));
    QVERIFY(text.contains("\r\nDTSTART:"));
    QVERIFY(text.contains("\r\nDTEND:"));
    const Component calendar = Parsed(text);
    icalcomponent* event = Events(calendar.get()).first();
    QVERIFY(icaltime_is_utc(icalcomponent_get_dtstart(event)));
    // 1260 to 1530 is 270 minutes, and with both ends in UTC the difference is real time.
    QCOMPARE(MomentOf(icalcomponent_get_dtend(event)).toSecsSinceEpoch() -
                 MomentOf(icalcomponent_get_dtstart(event)).toSecsSinceEpoch(),
             270 * 60);
}

// The calendar covers the first evening and the seven after it: the evening before and the ninth
// are left out, and the eighth is kept.
void TestGuideCalendar::holdsEveryProgrammeOfTheEightEvenings()
{
    GuideFixture fixture;
    AddChannels();
    const qint32 first = DayNumberFromDate(Evening);
    AddProgramme(Evening.addDays(-1), 1200, 1260, QStringLiteral("The evening before"));
    AddProgramme(Evening.addDays(8), 1200, 1260, QStringLiteral("The evening after"));
    AddProgramme(Evening.addDays(7), 1200, 1260, QStringLiteral("The eighth evening"));
    // More than the page has lanes for, and one on a channel that is not in the table.
    for (int i = 0; i < 6; ++i)
        AddProgramme(Evening, 1200, 1260, QStringLiteral("Crowded %1").arg(i), false, qint16(i % 2 + 1));
    AddProgramme(Evening, 1300, 1360, QStringLiteral("Far away"), false, 0);

    const Component calendar = Parsed(GuideCalendar(first, fixture.services.now));
    QStringList names;
    QStringList locations;
    for (icalcomponent* event : Events(calendar.get())) {
        names << TextOf(event, ICAL_SUMMARY_PROPERTY);
        locations << TextOf(event, ICAL_LOCATION_PROPERTY);
    }
    // Events come in evening and start order, and rows with the same start keep the order they
    // were added in.
    QCOMPARE(names, QStringList({"Crowded 0", "Crowded 1", "Crowded 2", "Crowded 3", "Crowded 4", "Crowded 5",
                                 "Far away", "The eighth evening"}));
    // i % 2 + 1 takes channels 1 and 2 in turn, so the locations alternate between the two
    // expected names.
    QCOMPARE(locations, QStringList({OwnChannel, "BBC Four", OwnChannel, "BBC Four", OwnChannel, "BBC Four",
                                     "{ch??}", OwnChannel}));
}

// The UID must not depend on the record's slot, name, end, importance, the case of the channel ID,
// the calendar's first evening or the time it was made; the test varies all of these.
void TestGuideCalendar::sameProgrammeKeepsItsUidFromWeekToWeek()
{
    GuideFixture fixture;
    AddChannels();
    const qint32 first = DayNumberFromDate(Evening);
    AddProgramme(Evening.addDays(3), 1530, 1590, QStringLiteral("Shared"));
    const QList<QByteArray> thisWeek = UidsOf(GuideCalendar(first, fixture.services.now));

    // Next week's file, made later, from another table in which the programme has another slot, a new
    // name and an end of its own, and its channel's ID is written in another case.
    fixture.StartAgain();
    // The same channel number, with its ID written in small letters.
    Channels.append({1, OwnChannel, QStringLiteral("bbc1")});
    AddProgramme(Evening.addDays(2), 1200, 1260, QStringLiteral("Before it"));
    AddProgramme(Evening.addDays(3), 1530, 1620, QStringLiteral("Shared, renamed"), true);
    // This week's file starts on the shared evening, so "Before it", a day earlier, falls outside
    // it and only one UID is expected.
    const QList<QByteArray> nextWeek = UidsOf(GuideCalendar(first + 3, fixture.services.now.addDays(7)));

    QCOMPARE(thisWeek.size(), 1);
    QVERIFY(thisWeek.first().endsWith("@duskplan"));
    QCOMPARE(nextWeek.size(), 1);
    QCOMPARE(nextWeek.first(), thisWeek.first());
}

// Each of the last three differs from the first in exactly one of channel, evening or start, and
// all four UIDs must differ.
void TestGuideCalendar::otherProgrammesHaveOtherUids()
{
    GuideFixture fixture;
    AddChannels();
    AddProgramme(Evening, 1200, 1260, QStringLiteral("News"));
    AddProgramme(Evening, 1200, 1260, QStringLiteral("News"), false, 2);  // another channel
    AddProgramme(Evening.addDays(1), 1200, 1260, QStringLiteral("News")); // another evening
    AddProgramme(Evening, 1230, 1260, QStringLiteral("News"));            // another start
    const QList<QByteArray> uids = UidsOf(GuideCalendar(DayNumberFromDate(Evening), fixture.services.now));
    QCOMPARE(uids.size(), 4);
    QCOMPARE(QSet<QByteArray>(uids.begin(), uids.end()).size(), 4);
}

void TestGuideCalendar::programmesAtTheSameTimeOnOneChannelHaveTheirOwnUids()
{
    GuideFixture fixture;
    AddChannels();
    const qint32 first = DayNumberFromDate(Evening);
    AddProgramme(Evening, 1200, 1260, QStringLiteral("First"));
    const QList<QByteArray> alone = UidsOf(GuideCalendar(first, fixture.services.now));
    // Two identical rows on one channel at the same start as "First": all three must still have
    // distinct UIDs.
    AddProgramme(Evening, 1200, 1230, QStringLiteral("Second"));
    AddProgramme(Evening, 1200, 1230, QStringLiteral("Second"));
    const QByteArray text = GuideCalendar(first, fixture.services.now);
    const QList<QByteArray> uids = UidsOf(text);

    QCOMPARE(uids.size(), 3);
    QCOMPARE(QSet<QByteArray>(uids.begin(), uids.end()).size(), 3);
    QCOMPARE(uids.first(), alone.first()); // the first keeps the UID it has alone
    // A calendar made a day later gives the same UIDs in the same order.
    QCOMPARE(UidsOf(GuideCalendar(first, fixture.services.now.addDays(1))), uids);
    const Component calendar = Parsed(text);
    QCOMPARE(Events(calendar.get()).size(), 3);
}

void TestGuideCalendar::writesOverAnEarlierCalendarOnly_data()
{
    QTest::addColumn<QString>("target");
    // A null value means no file is there beforehand; "folder" makes a directory at the target.
    QTest::addColumn<QByteArray>("before"); // the file there before; "folder" for a folder
    QTest::addColumn<QString>("why");       // empty: written

    QTest::newRow("a new file") << "week.ics" << QByteArray() << QString();
    QTest::newRow("an earlier calendar") << "week.ics" << OldCalendar << QString();
    // The header is accepted in small letters and after a byte-order mark.
    QTest::newRow("an earlier calendar in small letters, after a byte-order mark")
        << "week.ics"
        << QByteArray("\xEF\xBB\xBF"
                      "begin:vcalendar\r\nend:vcalendar\r\n")
        << QString();
    // An empty file may be written over; it differs from the null "new file" row.
    QTest::newRow("an empty file") << "week.ics" << QByteArray("") << QString();
    // The target is the programme data file, which the test writes itself, so the setup below
    // skips writing to it.
    QTest::newRow("the programme file")
        << "progs.txt" << QByteArray()
        << "is one of Duskplan's own data files or a copy of one, and a calendar written there would take "
           "its place. Choose another file name for the calendar.";
    QTest::newRow("a folder") << "week.ics" << QByteArray("folder")
                              << "is a folder, not a file, so no calendar can be written there. Choose "
                                 "another file name for the calendar.";
    // A file that starts with another kind of BEGIN block counts as not an iCalendar file.
    QTest::newRow("a text")
        << "notes.ics" << QByteArray("BEGIN:VCARD\r\nmy notes\r\n")
        << "already exists and is not an iCalendar file, so Duskplan does not replace it. "
           "Choose another file name for the calendar.";
}

void TestGuideCalendar::writesOverAnEarlierCalendarOnly()
{
    QFETCH(QString, target);
    QFETCH(QByteArray, before);
    QFETCH(QString, why);

    GuideFixture fixture;
    AddChannels();
    StartMode = 3;
    // The written file is compared with GuideCalendar for StartEvening, so the calendar is
    // expected to start there.
    StartEvening = DayNumberFromDate(Evening);
    AddProgramme(Evening, 1200, 1260, QStringLiteral("News"));
    // Gives the programme-file row an existing data file at its target.
    fixture.WriteFile(QStringLiteral("progs.txt"), "DATE 2026/12/18\r\n");
    const QString path = fixture.Path(target);
    if (before == "folder")
        QVERIFY(QDir().mkdir(path));
    else if (!before.isNull() && target != "progs.txt")
        fixture.WriteFile(target, before);
    // Read before the write, so that a refusal can be shown to leave the target unchanged.
    const QByteArray kept = fixture.ReadFile(target);

    const bool written = WriteGuideCalendar(path);
    QCOMPARE(written, why.isEmpty());
    if (written) {
        QCOMPARE(fixture.services.messages.size(), 0);
        // A good write holds exactly what GuideCalendar gives for the same evening and clock.
        QCOMPARE(fixture.ReadFile(target), GuideCalendar(StartEvening, fixture.services.now));
        return;
    }
    QCOMPARE(fixture.services.messages.size(), 1);
    const MessageSpec& message = fixture.services.messages.first();
    QCOMPARE(message.icon, MessageIcon::Error);
    // The path is quoted and written with the platform's separators, and is followed by the row's
    // reason.
    QCOMPARE(message.text, QStringLiteral("The calendar has not been written: \"%1\" %2")
                               .arg(QDir::toNativeSeparators(path), why));
    // On a refusal the earlier content, or the absence of a file, stays as it was.
    QCOMPARE(fixture.ReadFile(target), kept);
}

// A disk that fills while the calendar is written: the earlier calendar stays whole, and nothing is left
// beside it.
void TestGuideCalendar::failedWriteLeavesTheOldCalendar()
{
    GuideFixture fixture;
    AddChannels();
    AddProgramme(Evening, 1200, 1260, QStringLiteral("News"));
    fixture.WriteFile(QStringLiteral("week.ics"), OldCalendar);
    // Hidden files are listed as well, so that a half-written file left in the folder under any
    // name shows up in the comparison below.
    const QStringList names = QDir(fixture.folder.path()).entryList(QDir::Files | QDir::Hidden);

    // Until StopWatchingCalls, "write" calls under the folder are set up to fail with ENOSPC.
    WatchCalls(fixture.folder.path());
    FailEveryCall("write", ENOSPC);
    const bool written = WriteGuideCalendar(fixture.Path(QStringLiteral("week.ics")));
    // Stopped right after the call, before any check can return early and leave the failures on
    // for later tests.
    StopWatchingCalls();

    QVERIFY(!written);
    QCOMPARE(fixture.services.messages.size(), 1);
    // Here the path comes unquoted and is followed by ": " and the system's error text, unlike the
    // refusal messages above.
    QVERIFY2(fixture.services.messages.first().text.startsWith(
                 QStringLiteral("The calendar has not been written: %1: ").arg(fixture.Path("week.ics"))),
             qPrintable(fixture.services.messages.first().text));
    QCOMPARE(fixture.services.messages.first().icon, MessageIcon::Error);
    QCOMPARE(fixture.ReadFile(QStringLiteral("week.ics")), OldCalendar);
    // No file was added beside the old calendar.
    QCOMPARE(QDir(fixture.folder.path()).entryList(QDir::Files | QDir::Hidden), names);
}

// Runs the tests with a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestGuideCalendar)
#include "tst_guide_calendar.moc"
