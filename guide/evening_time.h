#pragma once
// Evening times: reading a time the user typed for a programme's start or end, and every text an
// evening's time or date is written in, so that "23:30" and "Fri 30 Nov" are each made in one place.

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
// "23:30" of an EveningMinute, as the windows and every message write a programme's time; hours past
// midnight are the morning's hours (1530 gives "01:30").
QString EveningClockText(qint32 eveningMinute);
// "01:30": a listing's moment (seconds since 1970) on the user's clock.
QString ClockText(qint64 moment);
// "Fri 30 Nov": an evening, in the user's language, as the import's messages name it.
QString EveningText(qint32 date);
