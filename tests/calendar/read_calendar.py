#!/usr/bin/python3
"""The calendars that the real duskplan --ical writes, read by a parser of its own: python3-icalendar.

Two weeks are written from the fixture folder, as a weekly job would write them, the second starting
on the fourth evening of the first. Each must hold its evenings' programmes at their real times in
London, the channel as the place and a reminder on the important ones; the programmes the two weeks
share must have the same UIDs in both, so that importing the second updates what the first made.

    read_calendar.py PROGRAM FIXTURE_FOLDER
Exit status 0 when all is as it should be, 1 when not, 77 when python3-icalendar is not installed.
"""

import datetime
import os
import shutil
import subprocess
import sys
import tempfile

try:
    import icalendar
except ImportError:
    print("python3-icalendar is not installed: the calendar is not read", file=sys.stderr)
    sys.exit(77)

LONDON = "Europe/London"
failures = []


def check(condition, what):
    if not condition:
        failures.append(what)


def write_calendar(folder, name, start):
    """Runs the program in its own folder, as a job without a desktop, and reads the file it wrote."""
    environment = {key: value for key, value in os.environ.items()
                   if key not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
    environment.update(TZ=LONDON, LC_ALL="en_GB.UTF-8", LANG="en_GB.UTF-8")
    run = subprocess.run([os.path.join(folder, "duskplan"), "--ical", name, "--start", start],
                         cwd=folder, env=environment, capture_output=True, timeout=60)
    check(run.returncode == 0, f"--start {start}: exit code {run.returncode}")
    check(run.stdout == b"" and run.stderr == b"",
          f"--start {start} printed {run.stdout!r} {run.stderr!r}")
    with open(os.path.join(folder, name), "rb") as file:
        return icalendar.Calendar.from_ical(file.read())


def events_by_name(calendar):
    return {str(event["SUMMARY"]): event for event in calendar.walk("VEVENT")}


def london_time(event, name):
    """The event's DTSTART or DTEND as London's clock shows it: (date and time, offset in hours)."""
    moment = event.decoded(name)
    # pytz's zones come with icalendar 4.0; the UTC times are turned into London's with the same.
    import pytz
    local = moment.astimezone(pytz.timezone(LONDON))
    return local.replace(tzinfo=None), local.utcoffset().total_seconds() / 3600


def main():
    program, fixture = sys.argv[1], sys.argv[2]
    with tempfile.TemporaryDirectory() as folder:
        shutil.copy(program, os.path.join(folder, "duskplan"))
        for name in ("channels.txt", "progs.txt"):
            shutil.copy(os.path.join(fixture, name), folder)
        first = write_calendar(folder, "week1.ics", "2026/10/22")
        second = write_calendar(folder, "week2.ics", "2026/10/26")

    week1 = events_by_name(first)
    week2 = events_by_name(second)
    check(sorted(week1) == ["Clock Change Special", "Late Film; Noir, part 1", "Night Documentary",
                            "Question Time", "Shared Monday", "Shared Thursday"],
          f"the first week's events: {sorted(week1)}")
    check(sorted(week2) == ["Last Evening", "Night Documentary", "Second Week Only", "Shared Monday",
                            "Shared Thursday"],
          f"the second week's events: {sorted(week2)}")
    check(len(first.walk("VEVENT")) == 6 and len(second.walk("VEVENT")) == 5, "events counted twice")

    # After midnight: the evening of 27 October, 01:15 on the clock, is 28 October at 01:15 GMT.
    night = week1["Night Documentary"]
    check(london_time(night, "DTSTART") == (datetime.datetime(2026, 10, 28, 1, 15), 0.0),
          f"Night Documentary starts {london_time(night, 'DTSTART')}")
    check(london_time(night, "DTEND") == (datetime.datetime(2026, 10, 28, 2, 30), 0.0),
          f"Night Documentary ends {london_time(night, 'DTEND')}")
    # Across midnight in summer time, on the channel's own name.
    film = week1["Late Film; Noir, part 1"]
    check(london_time(film, "DTSTART") == (datetime.datetime(2026, 10, 23, 23, 30), 1.0),
          f"the late film starts {london_time(film, 'DTSTART')}")
    check(london_time(film, "DTEND") == (datetime.datetime(2026, 10, 24, 1, 30), 1.0),
          f"the late film ends {london_time(film, 'DTEND')}")
    check(str(film["LOCATION"]) == "Channel 4", f"the late film's place: {film['LOCATION']}")
    check(str(night["LOCATION"]) == "BBC One", f"the documentary's place: {night['LOCATION']}")
    # The night the clocks go back: 01:30 is the first of the two, in summer time; 03:00 is GMT's.
    change = week1["Clock Change Special"]
    check(london_time(change, "DTSTART") == (datetime.datetime(2026, 10, 25, 1, 30), 1.0),
          f"the clock change's programme starts {london_time(change, 'DTSTART')}")
    check(london_time(change, "DTEND") == (datetime.datetime(2026, 10, 25, 3, 0), 0.0),
          f"the clock change's programme ends {london_time(change, 'DTEND')}")

    # A reminder on the important programmes only.
    for week, events in (("first", week1), ("second", week2)):
        for name, event in events.items():
            alarms = event.walk("VALARM")
            important = name in ("Night Documentary", "Shared Thursday")
            check(len(alarms) == (1 if important else 0), f"{name} in the {week} week: {len(alarms)} alarms")
            for alarm in alarms:
                check(str(alarm["ACTION"]) == "DISPLAY", f"{name}'s alarm: {alarm['ACTION']}")
                check(alarm.decoded("TRIGGER") == datetime.timedelta(minutes=-5),
                      f"{name}'s alarm comes {alarm.decoded('TRIGGER')} before")
                check(str(alarm["DESCRIPTION"]) == name, f"{name}'s alarm says {alarm['DESCRIPTION']}")

    # The programmes the weeks share keep their UIDs, and only those.
    uids1 = {str(event["UID"]): name for name, event in week1.items()}
    uids2 = {str(event["UID"]): name for name, event in week2.items()}
    check(len(uids1) == 6 and len(uids2) == 5, "two events of one week share a UID")
    shared = sorted(uids1[uid] for uid in uids1.keys() & uids2.keys())
    check(shared == ["Night Documentary", "Shared Monday", "Shared Thursday"], f"shared UIDs: {shared}")
    for uid in uids1.keys() & uids2.keys():
        check(uids1[uid] == uids2[uid], f"the UID {uid} names {uids1[uid]} and {uids2[uid]}")

    for failure in failures:
        print(failure, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
