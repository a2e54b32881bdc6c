#pragma once
// Module ProgrammeM, data side: reading a time the user typed for a programme's start or end.

#include <QString>

// Reads a typed time into an EveningMinute from 1140 (7pm) to 1799. Lenient about form: any single
// non-digit may separate hours from minutes (21:30, 21h30, 9.30, 9 30), the minutes may be left out,
// and 12-hour times are taken as the evening or the night after it. A time may end in am or pm, in
// any case ("8pm", "8.30pm", "8:30 PM"), which then says which half of the day its hour is in. Times outside
// the guide's hours are clipped with a warning; which is "start" for the start rule, anything else for the
// end rule. Every problem is told to the user at once and gives -1; nothing is thrown.
qint16 ParseEveningTime(const QString& text, const QString& which);

// "start" or "end" as the messages about a time name it, in the user's language; any other word as
// it stands.
QString TimeName(const QString& which);

// "HH" of an EveningMinute: hours past midnight are written as the morning's hours (1530 gives "01").
QString EveningHourText(qint32 eveningMinute);
