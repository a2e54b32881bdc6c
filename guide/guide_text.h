#pragma once
// How the guide spells numbers, dates and names, and how it reads them back: the text helpers every
// layer shares.

#include <QByteArray>
#include <QByteArrayView>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

// Removes space characters from both ends; tabs stay.
QString TrimBlanks(const QString& text);

// True for a line of blanks and tabs alone, or one whose first character after them is ";".
bool IsBlankOrComment(const QString& line);

// The decimal number with which the text begins (after blanks and tabs), 0 when it begins with none:
// "14 \"ANIM\"" gives 14, "-1" gives -1, "2.5x" gives 2.5, "x1" gives 0.
double LeadingNumber(QStringView text);

// Nearest whole number, a half to the even one: 0.5 gives 0, 1.5 gives 2, 2.5 gives 2.
double RoundHalfEven(double value);

// The rounded value when it fits in 16 bits signed.
std::optional<qint16> ToInt16(double value);

// A DayNumber counts days since 30 December 1899: 1 January 1900 is 2.
qint32 DayNumberFromDate(const QDate& date);
QDate DateFromDayNumber(qint32 dayNumber);
// The date and time as days since 30 December 1899, the time of day as the fraction.
double DayValue(const QDateTime& moment);
// Today's DayNumber from the clock; noon and later count as the next day, a half to the even one.
qint32 RoundedDayNumber(const QDateTime& moment);
// The moment, in seconds since 1970 UTC, that an evening's clock time stands for. The guide counts
// clock minutes from the midnight that begins the evening's date, so 1530 (01:30) is the clock's 01:30
// on the next day, whatever the clocks did in between. On the nights the clocks change, a clock time is
// read in the offset in force before the change, as RFC 5545 reads one: a time the clocks skip is
// later by the step (01:30 on London's spring night is 02:30 BST), and of a time they pass twice the
// first is meant (01:30 on the autumn night is 01:30 BST).
qint64 EveningMoment(qint32 date, qint32 minute);

// The dates the programme file can carry, those with four-digit years: 1 January 100 to 31 December
// 9999.
constexpr qint32 FirstFileDate = -657434;
constexpr qint32 LastFileDate = 2958465;
bool IsFileDate(qint32 dayNumber);

// The date of a DATE header: yyyy/mm/dd with "/", "-" or "." between the parts (a time of day may
// follow and rounds to the nearest day) when the first part has four digits, else the system
// locale's own short or long form; a two-digit year is 1930 to 2029. Nothing outside the file's
// dates is a date.
std::optional<qint32> ParseHeaderDate(const QString& text);
// yyyy/mm/dd with four digits for the year, the form the files are written with; for a file date.
QString FormatHeaderDate(qint32 dayNumber);

// A text from a file as a message quotes it. A box cannot show megabytes, and building one would cost
// many times the file's size: a text longer than 1000 characters is quoted as its first 1000 and an
// ellipsis. Shorter texts, every real name and line, are quoted whole.
QString QuotedInMessage(const QString& text);

// The text with every control character as a blank: C0, DEL and C1 alike (a listing's "&#x85;" and
// "&#x9D;" as much as a line feed). A listing's title can hold them, and no data file can carry them:
// kept, they would make the editor refuse the programme.
QString ControlsAsBlanks(const QString& text);

// A name's length is the characters a user sees in it, its code points: "a😀" is two characters,
// although the emoji takes two UTF-16 units. Every count of a name (the editor's length question, the
// reader's and the import's shortening) uses this one, and a cut never splits a character.
qsizetype CharacterCount(QStringView text);
// The UTF-16 index at which the text's character number «characters» (counted from 0) begins; the
// text's size when it has no more characters than that.
qsizetype CharacterOffset(QStringView text, qsizetype characters);
// The first «count» characters.
QString LeftCharacters(const QString& text, qsizetype count);
// «count» characters from character number «from» (counted from 0), fewer at the end of the text.
QString MidCharacters(const QString& text, qsizetype from, qsizetype count);

// Names and IDs are compared without regard to letter case in every script: "ΩΜΈΓΑ" is "ωμέγα", "Ä" is
// "ä". Each character is folded on its own, so two names compare equal exactly when their keys do.
QString CaseFoldedKey(const QString& text);
bool SameNameIgnoringCase(const QString& a, const QString& b);

// "07": a number of 0 to 99 in two digits, as clocks and dates write their parts; others as they are,
// with at least two digits.
QString TwoDigits(int number);
