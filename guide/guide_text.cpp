#include "guide/guide_text.h"

#include <QLocale>
#include <QRegularExpression>
#include <QTimeZone>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace {
const QDate DayZero(1899, 12, 30);
}

QString TrimBlanks(const QString& text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first) == QLatin1Char(' '))
        ++first;
    while (last > first && text.at(last - 1) == QLatin1Char(' '))
        --last;
    return text.mid(first, last - first);
}

bool IsBlankOrComment(const QString& line)
{
    const QString text = line.trimmed();
    return text.isEmpty() || text.startsWith(QLatin1Char(';'));
}

double LeadingNumber(QStringView text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    auto isDigit = [&](qsizetype at) {
        return at < n && text.at(at).unicode() >= '0' && text.at(at).unicode() <= '9';
    };
    while (i < n && (text.at(i) == QLatin1Char(' ') || text.at(i) == QLatin1Char('\t')))
        ++i;
    const qsizetype start = i;
    if (i < n && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-')))
        ++i;
    qsizetype digits = 0;
    double whole = 0;
    while (isDigit(i)) {
        whole = whole * 10 + (text.at(i).unicode() - '0');
        ++i;
        ++digits;
    }
    const bool moreToRead = i < n && (text.at(i) == QLatin1Char('.') || text.at(i) == QLatin1Char('e') ||
                                      text.at(i) == QLatin1Char('E'));
    if (!moreToRead && digits > 0 && digits < 16) // plain digits, exact in a double: the common case
        return text.at(start) == QLatin1Char('-') ? -whole : whole;
    if (i < n && text.at(i) == QLatin1Char('.')) {
        ++i;
        while (isDigit(i)) {
            ++i;
            ++digits;
        }
    }
    if (digits == 0)
        return 0;
    qsizetype end = i;
    if (i < n && (text.at(i) == QLatin1Char('e') || text.at(i) == QLatin1Char('E'))) {
        qsizetype j = i + 1;
        if (j < n && (text.at(j) == QLatin1Char('+') || text.at(j) == QLatin1Char('-')))
            ++j;
        if (isDigit(j)) {
            while (isDigit(j))
                ++j;
            end = j;
        }
    }
    return text.mid(start, end - start).toString().toDouble();
}

double RoundHalfEven(double value)
{
    // The default floating-point rounding mode rounds halves to the even neighbour.
    return std::nearbyint(value);
}

std::optional<qint16> ToInt16(double value)
{
    const double rounded = RoundHalfEven(value);
    if (!(rounded >= -32768 && rounded <= 32767))
        return std::nullopt;
    return qint16(rounded);
}

qint32 DayNumberFromDate(const QDate& date)
{
    return qint32(DayZero.daysTo(date));
}

QDate DateFromDayNumber(qint32 dayNumber)
{
    return DayZero.addDays(dayNumber);
}

double DayValue(const QDateTime& moment)
{
    return DayNumberFromDate(moment.date()) + moment.time().msecsSinceStartOfDay() / 86400000.0;
}

qint32 RoundedDayNumber(const QDateTime& moment)
{
    return qint32(RoundHalfEven(DayValue(moment)));
}

namespace {
qint64 OffsetAt(const QTimeZone& zone, qint64 moment)
{
    return zone.offsetFromUtc(QDateTime::fromSecsSinceEpoch(moment, QTimeZone::utc()));
}
} // namespace

// The C library's reading of the local clock is no help on those nights: which of two 01:30s it gives
// depends on the readings before. So the clock time is read in the offset of the day before, and in
// the offset that then follows it where the clocks have changed by then.
qint64 EveningMoment(qint32 date, qint32 minute)
{
    const QDate day = DateFromDayNumber(date).addDays(minute / 1440);
    const qint64 clock =
        QDateTime(day, QTime(minute % 1440 / 60, minute % 60), QTimeZone::utc()).toSecsSinceEpoch();
    const QTimeZone zone = QTimeZone::systemTimeZone();
    const qint64 before = clock - OffsetAt(zone, clock - 86400);
    const qint64 offsetThen = OffsetAt(zone, before);
    if (clock - offsetThen == before)
        return before;
    const qint64 after = clock - offsetThen;
    // A time the clocks skip stays in the offset before the change, as RFC 5545 reads it too.
    return OffsetAt(zone, after) == offsetThen ? after : before;
}

namespace {
// yyyy/mm/dd exactly, the form the program writes: read without the general pattern's cost.
std::optional<qint32> ParseWrittenDate(QStringView text)
{
    if (text.size() != 10 || text.at(4) != QLatin1Char('/') || text.at(7) != QLatin1Char('/'))
        return std::nullopt;
    int parts[3] = {0, 0, 0};
    int part = 0;
    for (qsizetype i = 0; i < 10; ++i) {
        if (i == 4 || i == 7) {
            ++part;
            continue;
        }
        const char16_t c = text.at(i).unicode();
        if (c < '0' || c > '9')
            return std::nullopt;
        parts[part] = parts[part] * 10 + (c - '0');
    }
    const QDate date(parts[0], parts[1], parts[2]);
    if (!date.isValid())
        return std::nullopt;
    return DayNumberFromDate(date);
}

// yyyy/mm/dd with "/", "-" or "." and perhaps a time of day, which rounds to the nearest day. A text
// whose first field has four digits is read this way or not at all, in every locale: returns false
// for a text of another form, else true with the day, if it is one.
bool ParseYearFirstDate(const QString& text, std::optional<qint32>& day)
{
    static const QRegularExpression yearFirst(QStringLiteral(
        R"(^\s*(\d{4})([/.\-])(\d{1,2})\2(\d{1,2})(?:[ T]+(\d{1,2}):(\d{2})(?::(\d{2}))?)?\s*$)"));
    const QRegularExpressionMatch m = yearFirst.match(text);
    if (!m.hasMatch())
        return false;
    day.reset();
    const QDate date(m.captured(1).toInt(), m.captured(3).toInt(), m.captured(4).toInt());
    QTime time(0, 0);
    if (m.hasCaptured(5))
        time = QTime(m.captured(5).toInt(), m.captured(6).toInt(), m.captured(7).toInt());
    if (date.isValid() && time.isValid())
        day = RoundedDayNumber(QDateTime(date, time));
    return true;
}

// The user's own short and long date forms, each also with its year in the other width, so that
// 23/11/07 reads where the locale writes 23/11/2007 and 11/23/2007 where it writes 11/23/07. A
// two-digit year is read as desktop systems read it: 00 to 29 are 2000 to 2029, 30 to 99 are 1930 to
// 1999.
std::optional<QDate> ParseLocaleDate(const QString& text)
{
    static const QRegularExpression yearField(QStringLiteral("y+"));
    const QLocale locale = QLocale::system();
    const QString trimmed = text.trimmed();
    for (const auto format : {QLocale::ShortFormat, QLocale::LongFormat}) {
        const QString own = locale.dateFormat(format);
        QString twoDigitYear = own;
        twoDigitYear.replace(yearField, QStringLiteral("yy"));
        QDate date = locale.toDate(trimmed, twoDigitYear);
        if (date.isValid())
            return date.year() < 1930 ? date.addYears(100) : date;
        QString fourDigitYear = own;
        fourDigitYear.replace(yearField, QStringLiteral("yyyy"));
        date = locale.toDate(trimmed, fourDigitYear);
        if (date.isValid())
            return date;
    }
    return std::nullopt;
}
} // namespace

bool IsFileDate(qint32 dayNumber)
{
    return dayNumber >= FirstFileDate && dayNumber <= LastFileDate;
}

std::optional<qint32> ParseHeaderDate(const QString& text)
{
    std::optional<qint32> day = ParseWrittenDate(text);
    if (!day && !ParseYearFirstDate(text, day)) {
        if (const std::optional<QDate> date = ParseLocaleDate(text))
            day = DayNumberFromDate(*date);
    }
    // Only four-digit years can be written back, so nothing outside them is taken in.
    if (day && !IsFileDate(*day))
        return std::nullopt;
    return day;
}

QString FormatHeaderDate(qint32 dayNumber)
{
    const QDate date = DateFromDayNumber(dayNumber);
    return QStringLiteral("%1/%2/%3")
        .arg(date.year(), 4, 10, QLatin1Char('0'))
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.day(), 2, 10, QLatin1Char('0'));
}

QString QuotedInMessage(const QString& text)
{
    constexpr qsizetype Longest = 1000;
    return text.size() <= Longest ? text : text.left(Longest) + QChar(0x2026);
}

QString ControlsAsBlanks(const QString& text)
{
    const auto control = [](QChar c) { return c.category() == QChar::Other_Control; };
    // Nearly every title has none: it is then shared, not copied.
    if (std::none_of(text.begin(), text.end(), control))
        return text;
    QString cleaned = text;
    std::replace_if(cleaned.begin(), cleaned.end(), control, QLatin1Char(' '));
    return cleaned;
}

qsizetype CharacterCount(QStringView text)
{
    qsizetype count = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // The low half of a pair belongs to the character its high half began.
        if (!(text.at(i).isLowSurrogate() && i > 0 && text.at(i - 1).isHighSurrogate()))
            ++count;
    }
    return count;
}

qsizetype CharacterOffset(QStringView text, qsizetype characters)
{
    qsizetype i = 0;
    for (qsizetype seen = 0; seen < characters && i < text.size(); ++seen) {
        const bool pair =
            text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
        i += pair ? 2 : 1;
    }
    return i;
}

QString LeftCharacters(const QString& text, qsizetype count)
{
    return text.left(CharacterOffset(text, count));
}

QString MidCharacters(const QString& text, qsizetype from, qsizetype count)
{
    const qsizetype start = CharacterOffset(text, from);
    const qsizetype end = start + CharacterOffset(QStringView(text).mid(start), count);
    return text.mid(start, end - start);
}

QString CaseFoldedKey(const QString& text)
{
    // Nearly every ID and name is ASCII, where folding is lowering A to Z: no need to go through UCS-4
    // and a character at a time, which cost more than a channel lookup itself.
    bool lowerAscii = true;
    for (const QChar c : text) {
        if (c.unicode() >= 0x80) {
            QString key;
            key.reserve(text.size());
            for (const char32_t u : text.toUcs4())
                key += QStringView(QChar::fromUcs4(QChar::toCaseFolded(u)));
            return key;
        }
        if (c.unicode() >= 'A' && c.unicode() <= 'Z')
            lowerAscii = false;
    }
    if (lowerAscii)
        return text;
    QString key = text;
    for (QChar& c : key) {
        if (c.unicode() >= 'A' && c.unicode() <= 'Z')
            c = QChar(c.unicode() + ('a' - 'A'));
    }
    return key;
}

bool SameNameIgnoringCase(const QString& a, const QString& b)
{
    return CaseFoldedKey(a) == CaseFoldedKey(b);
}

QString TwoDigits(int number)
{
    // Written out for the common case: the tree writes four of these for each of up to 32767
    // programmes, and a formatted argument costs many times more.
    if (number >= 0 && number < 100) {
        const QChar digits[2] = {QLatin1Char(char('0' + number / 10)), QLatin1Char(char('0' + number % 10))};
        return QString(digits, 2);
    }
    return QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0'));
}
