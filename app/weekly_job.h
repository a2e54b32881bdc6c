#pragma once
// The weekly job: once a week, at the weekday and time its settings file names, the listing is
// imported (from a file, or from a grabber command's output), the guide written as a PDF and as a
// calendar, and printed if asked. A timer starts it every quarter of an hour; it acts only when a run
// is due, so the settings file alone says when, and a week the computer was off is made up at once.

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTime>
#include <optional>

// What weekly.txt in the data folder asks for.
struct WeeklySettings
{
    int weekday = 5; // Qt's day of the week: 1 Monday ... 7 Sunday
    QTime time{18, 0};
    QString listing;                         // an XMLTV file, or empty
    QString grabber;                         // a command whose standard output is the listing, or empty
    QString start = QStringLiteral("today"); // the guide's first evening, as --start takes it
    QString pdf;                             // where the page goes, or empty for no PDF
    QString calendar;                        // where the calendar goes, or empty for none
    bool print = false;

    bool operator==(const WeeklySettings&) const = default;
};

// Reads the settings file's text. Paths are made absolute: "~/" is the home folder, and a relative path
// counts from folder. Returns nothing, with one line of errors for each faulty line, when any is wrong.
std::optional<WeeklySettings> ReadWeeklySettings(const QByteArray& text, const QString& folder,
                                                 const QString& home, QStringList& errors);

// The text of a new settings file, with every setting explained, for the user to fill in.
QByteArray WeeklySettingsTemplate();

// When the job last ran to its end, and when it last began; invalid when never.
struct WeeklyRecord
{
    QDateTime done;
    QDateTime tried;
};
WeeklyRecord ReadWeeklyRecord(const QByteArray& text);
QByteArray WeeklyRecordText(const WeeklyRecord& record);

// The latest moment at or before now that falls on the settings' weekday and time.
QDateTime LastScheduledMoment(const WeeklySettings& settings, const QDateTime& now);

// Whether the job is due: its last scheduled moment has passed since it last ran to its end. A run that
// failed is tried again an hour after it began, not at every check, so a grabber that cannot reach its
// source is not asked every quarter of an hour.
bool WeeklyJobDue(const WeeklySettings& settings, const WeeklyRecord& record, const QDateTime& now);

// Runs the weekly job from the run's data folder: when it is due, or at once with now. False when
// something failed, which the user services were told; report is then empty, as it is when nothing was
// due, and otherwise says in a few lines what the job did and when it runs next.
bool RunWeeklyJob(bool now, QString& report);
