#include "guide/evening_time.h"

#include "guide/guide_text.h"
#include "guide/user_services.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QLocale>
#include <optional>

namespace {
constexpr int FirstEveningHour = 19; // 7pm, where the guide begins
constexpr int LastStartHour = 29;
constexpr int LastEndHour = 28; // 4am, where the guide ends

bool IsDigit(QChar c)
{
    return c.unicode() >= '0' && c.unicode() <= '9';
}

void Warn(const QString& text)
{
    ShowMessage(text, MessageIcon::Warning);
}

QString NotUnderstood(const QString& which, int part)
{
    return QCoreApplication::translate(
               "EveningTime",
               "Unable to make sense of the %1 time. [%2]\r\nPlease specify it like 9.30 or 21h30...")
        .arg(TimeName(which))
        .arg(part);
}

// The user's own number conversion, so that "9." or "9," reads as 9 where that is the decimal
// separator; a letter anywhere spoils it.
std::optional<qint16> ToNumber(const QString& text)
{
    bool ok = false;
    const double value = QLocale::system().toDouble(text, &ok);
    if (!ok)
        return std::nullopt;
    return ToInt16(value);
}

struct TimeParts
{
    QString hourText;
    QString minuteText; // null when no separator was found
};

// The separator is the first non-digit after the first character, except that the scan never
// looks at the last character: "21h" and "9." have no separator, and their last character stays
// part of the hour, for the number conversion to accept or refuse.
TimeParts SplitAtSeparator(const QString& text)
{
    const qsizetype n = text.size();
    qsizetype p = 1; // 0-based position of the scan
    while (p < n - 1 && IsDigit(text.at(p)))
        ++p;
    if (n == 1 || p >= n - 1)
        return TimeParts{text, QString()};
    return TimeParts{text.left(p), text.mid(p + 1)};
}

enum class HalfOfDay { None, Am, Pm };

// "8pm", "8.30pm", "8:30 PM": the clock as the guide's header writes it. Takes the mark, in any
// case and with any blanks before it, off the text.
HalfOfDay TakeHalfOfDay(QString& text)
{
    const QString mark = text.right(2).toLower();
    if (mark != QLatin1String("am") && mark != QLatin1String("pm"))
        return HalfOfDay::None;
    text = TrimBlanks(text.chopped(2));
    return mark == QLatin1String("am") ? HalfOfDay::Am : HalfOfDay::Pm;
}

// A clock hour with am or pm names one time of day: the evening is that evening, midnight to 6:59am
// the night after it, and the daytime (7am to 6:59pm) lies past the guide's end, so that a start
// there is clipped to 7pm and an end to 4am.
int EveningHourOnTheClock(int hour, HalfOfDay half)
{
    const int dayHour = hour % 12 + (half == HalfOfDay::Pm ? 12 : 0);
    return dayHour >= FirstEveningHour ? dayHour : dayHour + 24;
}

// 0 to 6 are the small hours after midnight, 7 to 18 are taken on a 12-hour clock: 9 is 9pm and
// 13 is 1am, never 1pm, since no programme in the guide starts in the afternoon.
int EveningHour(int hour)
{
    if (hour <= 6)
        hour += 24;
    if (hour < FirstEveningHour)
        hour += 12;
    return hour;
}
} // namespace

QString TimeName(const QString& which)
{
    //: Stands for %1 in the messages about a typed time ("The %1 time has not been given."); a
    //: language that makes one word of "start time" puts the whole word here and leaves "time" out there.
    if (which == QLatin1String("start"))
        return QCoreApplication::translate("EveningTime", "start");
    //: See "start".
    if (which == QLatin1String("end"))
        return QCoreApplication::translate("EveningTime", "end");
    return which;
}

qint16 ParseEveningTime(const QString& text, const QString& which)
{
    const QString trimmed = TrimBlanks(text);
    if (trimmed.isEmpty()) {
        ShowMessage(QCoreApplication::translate("EveningTime", "The %1 time has not been given.")
                        .arg(TimeName(which)),
                    MessageIcon::None);
        return -1;
    }
    if (!IsDigit(trimmed.at(0))) {
        Warn(QCoreApplication::translate(
                 "EveningTime",
                 "The %1 time is incorrectly specified. \r\nIt should be <hour><sep><minute>, such as "
                 "9.30 or 21h30 for half past nine (pm).")
                 .arg(TimeName(which)));
        return -1;
    }

    QString time = trimmed;
    const HalfOfDay half = TakeHalfOfDay(time);
    const TimeParts parts = SplitAtSeparator(time);
    const std::optional<qint16> hour = ToNumber(parts.hourText);
    if (!hour) {
        Warn(NotUnderstood(which, 1));
        return -1;
    }
    std::optional<qint16> minute = qint16(0);
    if (!parts.minuteText.isNull()) {
        minute = ToNumber(parts.minuteText);
        if (!minute) {
            Warn(NotUnderstood(which, 2));
            return -1;
        }
    }
    // The guide's header writes midnight as "0am", so that form is read as "12am" is.
    const bool headersMidnight = half == HalfOfDay::Am && *hour == 0;
    if (half != HalfOfDay::None && (*hour < 1 || *hour > 12) && !headersMidnight) {
        Warn(QCoreApplication::translate(
                 "EveningTime",
                 "The %1 time hours are bogus - should be in the range 1 to 12 before am or pm!")
                 .arg(TimeName(which)));
        return -1;
    }
    if (*hour < 0 || *hour > 23) {
        Warn(QCoreApplication::translate("EveningTime",
                                         "The %1 time hours are bogus - should be in the range 0 to 23!")
                 .arg(TimeName(which)));
        return -1;
    }

    int eveningHour = half == HalfOfDay::None ? EveningHour(*hour) : EveningHourOnTheClock(*hour, half);
    // Only the hour is looked at: a start from 4am to 5:59am and an end at 4:30am get through,
    // although they lie at or past the guide's end.
    if (which == QLatin1String("start")) {
        if (eveningHour < FirstEveningHour || eveningHour > LastStartHour) {
            Warn(QCoreApplication::translate(
                "EveningTime",
                "This programme starts too early, the grid only shows programming after 7pm. "
                "Therefore this programme will be clipped to begin at 7pm. This does not affect "
                "the final printout."));
            eveningHour = FirstEveningHour;
            minute = 0;
        }
    } else if (eveningHour > LastEndHour) {
        Warn(QCoreApplication::translate(
            "EveningTime", "This programme goes on too long, the grid only goes up to 4am. Therefore this "
                           "programme will be clipped to finish at 4am. This does not affect the final "
                           "printout."));
        eveningHour = LastEndHour;
        minute = 0;
    }

    if (*minute < 0 || *minute > 59) {
        Warn(QCoreApplication::translate("EveningTime",
                                         "The %1 time minutes are bogus - should be in the range 0 to 59!")
                 .arg(TimeName(which)));
        return -1;
    }
    return qint16(eveningHour * 60 + *minute);
}

QString EveningHourText(qint32 eveningMinute)
{
    qint32 hour = eveningMinute / 60;
    if (hour > 23)
        hour -= 24;
    if (hour < 0 || hour > 99)
        return QString::number(hour);
    const QChar digits[2] = {QLatin1Char(char('0' + hour / 10)), QLatin1Char(char('0' + hour % 10))};
    return QString(digits, 2);
}

QString EveningClockText(qint32 eveningMinute)
{
    qint32 hours = eveningMinute / 60;
    if (hours > 23)
        hours -= 24;
    const qint32 minutes = eveningMinute % 60;
    if (hours < 0 || hours > 99 || minutes < 0)
        return TwoDigits(hours) + QLatin1Char(':') + TwoDigits(minutes);
    const QChar text[5] = {QLatin1Char(char('0' + hours / 10)), QLatin1Char(char('0' + hours % 10)),
                           QLatin1Char(':'), QLatin1Char(char('0' + minutes / 10)),
                           QLatin1Char(char('0' + minutes % 10))};
    return QString(text, 5);
}

QString EveningText(qint32 date)
{
    return QLocale::system().toString(DateFromDayNumber(date),
                                      //: The date format of an evening in the import's messages.
                                      QCoreApplication::translate("ImportOverlaps", "ddd d MMM"));
}

QString ClockText(qint64 moment)
{
    // A moment beyond what the clock can show (a listing may say the year 10000) has no time of day.
    const QTime time = QDateTime::fromSecsSinceEpoch(moment).time();
    if (!time.isValid())
        return QString();
    return EveningClockText(time.hour() * 60 + time.minute());
}
