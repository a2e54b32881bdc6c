#pragma once
// The guide as a calendar (iCalendar, RFC 5545) for a phone or a desktop calendar: one event for every
// programme of the guide's eight evenings, at its real time, with the channel as its place and a
// reminder on the important ones. Importing next week's file updates the events this week's made, as
// an event keeps its UID from week to week.

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QString>

// How long before an important programme its reminder comes.
constexpr int ReminderMinutes = 5;

// The iCalendar text of the guide's eight evenings from firstEvening, stamped with stamp. A programme
// whose record line wholeTitles holds is named by that title: the guide shortens a name to fit its box
// ("Film: …"), which a calendar has no need to.
QByteArray GuideCalendar(qint32 firstEvening, const QDateTime& stamp,
                         const QHash<QString, QString>& wholeTitles = {});

// Writes the calendar of the guide's eight evenings (from FirstEvening()) into path, whole or not at all,
// with the whole titles of the programmes an import added, as imported.txt has them. Reports its own
// failures through the user services and returns whether the file was written.
bool WriteGuideCalendar(const QString& path);
