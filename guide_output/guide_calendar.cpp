#include "guide_output/guide_calendar.h"

#include "guide/app_info.h"
#include "guide/guide_text.h"
#include "guide/overlap_groups.h"
#include "guide/tables.h"
#include "guide/user_services.h"
#include "guide_files/file_safety.h"
#include "guide_files/guide_records.h"
#include "guide_output/date_grid_m.h"
#include "guide_output/output_file.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QSet>
#include <QTimeZone>
#include <algorithm>
#include <cstdlib>
#include <memory>

#include <libical/ical.h>

namespace {
struct FreeComponent
{
    void operator()(icalcomponent* component) const { icalcomponent_free(component); }
};
// A component of our own until it is added to another, which then owns it (release()).
using Component = std::unique_ptr<icalcomponent, FreeComponent>;

// The user's time zone as libical knows it, and the TZID the file names it by: the system's own name
// ("Europe/London"), which phones know, rather than libical's longer one. No zone when libical does not
// know the system's, or when that is UTC itself: the times are then written in UTC.
struct CalendarZone
{
    icaltimezone* zone = nullptr;
    QByteArray id;
};

CalendarZone UserZone()
{
    const QByteArray id = QTimeZone::systemTimeZoneId();
    icaltimezone* zone = id.isEmpty() ? nullptr : icaltimezone_get_builtin_timezone(id.constData());
    if (!zone || zone == icaltimezone_get_utc_timezone())
        return {};
    return {zone, id};
}

icaltimetype UtcTime(qint64 moment)
{
    return icaltime_from_timet_with_zone(time_t(moment), 0, icaltimezone_get_utc_timezone());
}

// The user's zone as a VTIMEZONE under its system name, with only the rules from the first evening
// on: the zone's history back to 1847 would take 20 kB of every file.
Component ZoneComponent(const CalendarZone& zone, qint32 firstEvening)
{
    Component component(icalcomponent_new_clone(icaltimezone_get_component(zone.zone)));
    icalproperty* tzid = icalcomponent_get_first_property(component.get(), ICAL_TZID_PROPERTY);
    icalproperty_set_tzid(tzid, zone.id.constData());
    // A day early, so that the rule in force at the first evening is kept whatever the zone's offset.
    icaltimezone_truncate_vtimezone(component.get(), UtcTime(EveningMoment(firstEvening - 1, 0)),
                                    icaltime_null_time(), 0);
    return component;
}

bool SameClockTime(const icaltimetype& a, const icaltimetype& b)
{
    return a.year == b.year && a.month == b.month && a.day == b.day && a.hour == b.hour &&
           a.minute == b.minute && a.second == b.second;
}

// A clock time in the zone stands for this moment alone: it reads back as the moment, and no moment up to
// two hours either side (the largest step any zone's clocks take) shows the same time. On the autumn
// night the clocks show 01:30 twice; RFC 5545 then takes the first, other readers the second, so such a
// time is not written as a clock time at all.
bool NamesOnlyThisMoment(const icaltimetype& clock, qint64 moment, icaltimezone* zone)
{
    if (qint64(icaltime_as_timet_with_zone(clock, zone)) != moment)
        return false;
    for (const qint64 step : {-7200, -3600, -1800, 1800, 3600, 7200}) {
        if (SameClockTime(icaltime_from_timet_with_zone(time_t(moment + step), 0, zone), clock))
            return false;
    }
    return true;
}

// DTSTART or DTEND at the moment: the clock time in the user's zone with its TZID, which a phone shows
// as it is and moves with the zone's rules; in UTC where the zone is unknown or the clock time would not
// name this moment alone.
icalproperty* TimeProperty(icalproperty* (*make)(icaltimetype), qint64 moment, const CalendarZone& zone)
{
    if (zone.zone) {
        icaltimetype clock = icaltime_from_timet_with_zone(time_t(moment), 0, zone.zone);
        // libical 3.0 leaves the converted time marked as UTC.
        clock.zone = zone.zone;
        if (NamesOnlyThisMoment(clock, moment, zone.zone)) {
            icalproperty* property = make(clock);
            icalproperty_remove_parameter_by_kind(property, ICAL_TZID_PARAMETER);
            icalproperty_add_parameter(property, icalparameter_new_tzid(zone.id.constData()));
            return property;
        }
    }
    return make(UtcTime(moment));
}

// The programmes of the eight evenings, every one (also those the page has no room for), in order of
// evening and start, and in table order where those are the same.
QList<ProgrammeRecord> ProgrammesOfEvenings(qint32 firstEvening)
{
    QList<ProgrammeRecord> programmes;
    for (int i = 1; i <= ProgrammeCount(); ++i) {
        const ProgrammeRecord& programme = Programmes.at(i);
        if (programme.Date >= firstEvening && programme.Date < firstEvening + GuideEvenings)
            programmes.append(programme);
    }
    std::stable_sort(programmes.begin(), programmes.end(),
                     [](const ProgrammeRecord& a, const ProgrammeRecord& b) {
                         return std::pair(a.Date, a.Start) < std::pair(b.Date, b.Start);
                     });
    return programmes;
}

// The channel as the UID names it: its ID in one letter case, as IDs are compared without regard to it.
// A programme whose channel does not exist yet names the ID its line gave, which the channel will have.
QString ChannelKey(const ProgrammeRecord& programme)
{
    if (programme.Channel > 0 && programme.Channel <= ChannelCount())
        return CaseFoldedKey(Channels.at(programme.Channel).ID);
    if (!programme.UnknownChannelID.isEmpty())
        return CaseFoldedKey(programme.UnknownChannelID);
    return CaseFoldedKey(PlaceholderChannel().ID);
}

// The UIDs of the programmes, in their order. A calendar that imports a file updates the events whose
// UIDs it already has, so the UID is the programme's lasting identity: its channel, evening and start,
// never its slot, which next week's file gives another. Should two programmes share all three, the
// second one's UID adds its name, and a third with the same name its count as well.
QList<QByteArray> ProgrammeUids(const QList<ProgrammeRecord>& programmes)
{
    QList<QByteArray> uids;
    QSet<QString> taken;
    for (const ProgrammeRecord& programme : programmes) {
        QString key =
            QStringLiteral("%1\n%2\n%3").arg(ChannelKey(programme)).arg(programme.Date).arg(programme.Start);
        if (taken.contains(key)) {
            key += QLatin1Char('\n') + programme.Name;
            const QString named = key;
            for (int count = 2; taken.contains(key); ++count)
                key = named + QStringLiteral("\n%1").arg(count);
        }
        taken.insert(key);
        uids.append(QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha1).toHex().left(32) +
                    QByteArrayLiteral("@duskplan"));
    }
    return uids;
}

// A reminder that shows the programme's name a few minutes before it starts.
Component Reminder(const QString& title)
{
    Component alarm(icalcomponent_new_valarm());
    icalcomponent_add_property(alarm.get(), icalproperty_new_action(ICAL_ACTION_DISPLAY));
    icaltriggertype trigger{};
    trigger.time = icaltime_null_time();
    trigger.duration = icaldurationtype_from_int(-ReminderMinutes * 60);
    icalcomponent_add_property(alarm.get(), icalproperty_new_trigger(trigger));
    icalcomponent_add_property(alarm.get(), icalproperty_new_description(title.toUtf8().constData()));
    return alarm;
}

// One programme's event. A programme that ends when it starts has no DTEND: an event with a start time
// alone lasts no time at all (RFC 5545, 3.6.1), where a DTEND must be later. So has one typed to end
// before it starts, and one whose hour the spring night's clocks skip (01:30 to 02:30 is 02:30 to 02:30).
Component ProgrammeEvent(const ProgrammeRecord& programme, const QString& title, const QByteArray& uid,
                         const icaltimetype& stamp, const CalendarZone& zone)
{
    Component event(icalcomponent_new_vevent());
    icalcomponent_add_property(event.get(), icalproperty_new_uid(uid.constData()));
    icalcomponent_add_property(event.get(), icalproperty_new_dtstamp(stamp));
    icalcomponent_add_property(event.get(), icalproperty_new_summary(title.toUtf8().constData()));
    icalcomponent_add_property(
        event.get(), icalproperty_new_location(ProgrammeChannelName(programme).toUtf8().constData()));
    const qint64 start = EveningMoment(programme.Date, programme.Start);
    const qint64 end = EveningMoment(programme.Date, programme.End);
    icalcomponent_add_property(event.get(), TimeProperty(icalproperty_new_dtstart, start, zone));
    if (end > start)
        icalcomponent_add_property(event.get(), TimeProperty(icalproperty_new_dtend, end, zone));
    if (programme.Important)
        icalcomponent_add_component(event.get(), Reminder(title).release());
    return event;
}

// A calendar replaces only an earlier calendar, or an empty file; its first line may follow a byte-order
// mark, and its names may be written in any letter case.
bool IsCalendarStart(const QByteArray& start)
{
    const QByteArray text = start.startsWith("\xEF\xBB\xBF") ? start.mid(3) : start;
    return text.left(15).compare("BEGIN:VCALENDAR", Qt::CaseInsensitive) == 0;
}

QString WhyNoCalendarAt(const QString& path)
{
    const OutputCheck check = CheckOutputPath(path, IsCalendarStart);
    switch (check.refusal) {
    case OutputRefusal::DataFile:
        return QCoreApplication::translate("GuideCalendar",
                                           "\"%1\" is one of %2's own data files or a copy of one, and a "
                                           "calendar written there would take its place. Choose another "
                                           "file name for the calendar.")
            .arg(QDir::toNativeSeparators(path), AppTitle);
    case OutputRefusal::NotAFile:
        return QCoreApplication::translate("GuideCalendar", "\"%1\" is %2, not a file, so no calendar can be "
                                                            "written there. Choose another file name for the "
                                                            "calendar.")
            .arg(QDir::toNativeSeparators(path), check.kind);
    case OutputRefusal::OtherKind:
        return QCoreApplication::translate(
                   "GuideCalendar", "\"%1\" already exists and is not an iCalendar file, so %2 does not "
                                    "replace it. Choose another file name for the calendar.")
            .arg(QDir::toNativeSeparators(path), AppTitle);
    case OutputRefusal::None:
        break;
    }
    return {};
}

void ReportCalendarFailure(const QString& description)
{
    ShowMessage(QCoreApplication::translate("GuideCalendar", "The calendar has not been written: %1")
                    .arg(description),
                MessageIcon::Error);
}
} // namespace

QByteArray GuideCalendar(qint32 firstEvening, const QDateTime& stamp,
                         const QHash<QString, QString>& wholeTitles)
{
    const CalendarZone zone = UserZone();
    Component calendar(icalcomponent_new_vcalendar());
    icalcomponent_add_property(calendar.get(), icalproperty_new_version("2.0"));
    const QString productId = QStringLiteral("-//Quillond//%1 %2//EN").arg(AppTitle, VersionNumberText());
    icalcomponent_add_property(calendar.get(), icalproperty_new_prodid(productId.toUtf8().constData()));
    if (zone.zone)
        icalcomponent_add_component(calendar.get(), ZoneComponent(zone, firstEvening).release());

    const icaltimetype stampTime = UtcTime(stamp.toSecsSinceEpoch());
    const QList<ProgrammeRecord> programmes = ProgrammesOfEvenings(firstEvening);
    const QList<QByteArray> uids = ProgrammeUids(programmes);
    for (qsizetype i = 0; i < programmes.size(); ++i) {
        const ProgrammeRecord& programme = programmes.at(i);
        const QString title = wholeTitles.value(RecordLine(programme), programme.Name);
        icalcomponent_add_component(calendar.get(),
                                    ProgrammeEvent(programme, title, uids.at(i), stampTime, zone).release());
    }

    // libical escapes the texts and folds the lines at 75 bytes, between characters.
    char* text = icalcomponent_as_ical_string_r(calendar.get());
    const QByteArray bytes(text);
    std::free(text);
    return bytes;
}

bool WriteGuideCalendar(const QString& path)
{
    if (const QString why = WhyNoCalendarAt(path); !why.isEmpty()) {
        ReportCalendarFailure(why);
        return false;
    }
    // A record that cannot be read costs the calendar only the whole titles.
    QHash<QString, QString> wholeTitles;
    if (const FoundRecord<ImportedRecord> found = ReadImportedRecord(); found.record) {
        for (auto it = found.record->listing.cbegin(); it != found.record->listing.cend(); ++it) {
            if (!it.value().title.isEmpty())
                wholeTitles.insert(it.key(), it.value().title);
        }
    }
    const QByteArray calendar = GuideCalendar(FirstEvening(), Services().Now(), wholeTitles);
    QString reason;
    int systemCode = 0;
    if (WriteFileWhole(path, calendar, reason, systemCode))
        return true;
    ReportCalendarFailure(QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), reason));
    return false;
}
