/*
 * Runs the weekly job as a command without windows. RunWeeklyJob first reads weekly.txt through
 * UsableSettings: a missing file is replaced by a template, a file or folder others may write to
 * is refused, and ReadWeeklySettings turns the text into settings or a list of line errors. The
 * record file weekly-done.txt then decides, through LastScheduledMoment and WeeklyJobDue, whether
 * a run is owed. DoTheJob runs the program's own commands as child processes, after an optional
 * shell grabber. Each run writes "tried" before those steps and "done" only after all of them
 * succeed.
 */
#include "app/weekly_job.h"

#include "guide/app_info.h"
#include "guide/user_services.h"
#include "guide_files/file_safety.h"
#include "shell/app_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Both file names are taken inside AppFolder(), never the working directory.
const QString SettingsFileName = QStringLiteral("weekly.txt");
const QString RecordFileName = QStringLiteral("weekly-done.txt");
// The only names accepted, compared after lower-casing; the same list is shown in the message for
// an unknown name.
const QStringList SettingNames{QStringLiteral("when"),  QStringLiteral("listing"), QStringLiteral("grabber"),
                               QStringLiteral("start"), QStringLiteral("pdf"),     QStringLiteral("calendar"),
                               QStringLiteral("print")};
// A run that began but did not finish holds back the next attempt for this long after its "tried"
// moment.
constexpr qint64 RetryAfterSeconds = 3600;

// A weekday written whole or short, in English, in German or as the system's language writes it: a job
// started by systemd may run in another language than the session in which the file was written.
std::optional<int> WeekdayNamed(const QString& word)
{
    // Days run 1 to 7 as Qt numbers them, Monday first; the first locale and format that match
    // win.
    const QLocale english(QLocale::English);
    const QLocale german(QLocale::German);
    const QLocale own = QLocale::system();
    for (int day = 1; day <= 7; ++day) {
        for (const QLocale& locale : {english, german, own}) {
            for (const QLocale::FormatType format : {QLocale::LongFormat, QLocale::ShortFormat}) {
                QString name = locale.dayName(day, format);
                // A short name such as "Fr." is matched without its dot, so both "Fr" and a typed
                // "Fr." without the dot read as Friday.
                if (name.endsWith(QLatin1Char('.')))
                    name.chop(1);
                // An empty day name from a locale is skipped, so it can never match.
                if (!name.isEmpty() && word.compare(name, Qt::CaseInsensitive) == 0)
                    return day;
            }
        }
    }
    return std::nullopt;
}

// "Friday 18:00": a weekday and a time on the 24-hour clock.
bool ReadWhen(const QString& value, WeeklySettings& settings)
{
    // The whole value must be one word, blanks, an hour of one or two digits, ":" or ".", and two
    // minute digits; "Friday 18.00" and "fri 6:30" pass, "Friday 18:00h" does not.
    static const QRegularExpression form(QStringLiteral("^(\\S+)\\s+(\\d{1,2})[:.](\\d{2})$"));
    const QRegularExpressionMatch match = form.match(value);
    if (!match.hasMatch())
        return false;
    const std::optional<int> day = WeekdayNamed(match.captured(1));
    // QTime rejects hour 24 or minute 60, so "Friday 25:00" fails here although the pattern
    // matched.
    const QTime time(match.captured(2).toInt(), match.captured(3).toInt());
    if (!day || !time.isValid())
        return false;
    // Settings are changed only when both parts are valid.
    settings.weekday = *day;
    settings.time = time;
    return true;
}

std::optional<bool> YesOrNo(const QString& value)
{
    // Case does not count; any other word gives nothing, which the caller turns into an error.
    const QString word = value.toLower();
    if (word == QLatin1String("yes"))
        return true;
    if (word == QLatin1String("no"))
        return false;
    return std::nullopt;
}

// "~" alone is the home folder and "~/x" is home plus "/x". Anything else, "~user" included,
// counts from folder. An absolute value is returned as given, only cleaned.
QString AbsolutePath(const QString& value, const QString& folder, const QString& home)
{
    if (value == QLatin1String("~"))
        return home;
    if (value.startsWith(QLatin1String("~/")))
        return QDir::cleanPath(home + value.mid(1));
    return QDir::cleanPath(QDir(folder).absoluteFilePath(value));
}

// Line numbers start at 1 and count every line, blank and comment lines too.
QString LineError(int line, const QString& text)
{
    return QCoreApplication::translate("WeeklyJob", "line %1: %2").arg(line).arg(text);
}
} // namespace

std::optional<WeeklySettings> ReadWeeklySettings(const QByteArray& text, const QString& folder,
                                                 const QString& home, QStringList& errors)
{
    // Settings the file leaves out keep WeeklySettings' own defaults.
    WeeklySettings settings;
    QStringList seen;
    int lineNumber = 0;
    // A file saved by an editor that marks UTF-8 begins with the mark, which is not part of its first name.
    const QByteArray withoutMark = text.startsWith("\xEF\xBB\xBF") ? text.mid(3) : text;
    // Splitting on '\n' alone still reads CRLF files, as trimmed() removes the '\r'.
    for (const QByteArray& bytes : withoutMark.split('\n')) {
        ++lineNumber;
        const QString line = QString::fromUtf8(bytes).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        // Only the first "=" splits, so a grabber command with "=" in it keeps them in its value.
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals < 0) {
            errors << LineError(
                lineNumber,
                QCoreApplication::translate("WeeklyJob", "\"%1\" is not written \"name = value\"").arg(line));
            continue;
        }
        // Names are lower-cased, so "When" and "WHEN" are the same setting.
        const QString name = line.left(equals).trimmed().toLower();
        const QString value = line.mid(equals + 1).trimmed();
        if (!SettingNames.contains(name)) {
            errors << LineError(lineNumber, QCoreApplication::translate(
                                                "WeeklyJob", "\"%1\" is not a setting; the settings are %2")
                                                .arg(name, SettingNames.join(QStringLiteral(", "))));
            continue;
        }
        // A repeated name is an error; the first value stays in settings but the error makes the
        // whole read fail.
        if (seen.contains(name)) {
            errors << LineError(lineNumber,
                                QCoreApplication::translate("WeeklyJob", "%1 is given twice").arg(name));
            continue;
        }
        seen << name;
        // A failed ReadWhen leaves weekday and time as they were.
        if (name == QLatin1String("when")) {
            if (!ReadWhen(value, settings))
                errors << LineError(
                    lineNumber, QCoreApplication::translate(
                                    "WeeklyJob", "when takes a weekday and a time, such as \"Friday 18:00\", "
                                                 "not \"%1\"")
                                    .arg(value));
        } else if (name == QLatin1String("start")) {
            // The value is stored even when it is not first, today or tomorrow; the error recorded
            // then keeps these settings from being returned.
            if (!QStringList{QStringLiteral("first"), QStringLiteral("today"), QStringLiteral("tomorrow")}
                     .contains(value.toLower()))
                errors << LineError(lineNumber,
                                    QCoreApplication::translate(
                                        "WeeklyJob", "start takes first, today or tomorrow, not \"%1\"")
                                        .arg(value));
            settings.start = value.toLower();
        } else if (name == QLatin1String("print")) {
            const std::optional<bool> print = YesOrNo(value);
            if (!print)
                errors << LineError(
                    lineNumber,
                    QCoreApplication::translate("WeeklyJob", "print takes yes or no, not \"%1\"").arg(value));
            // An unreadable value is stored as false, but its error fails the whole read.
            settings.print = print.value_or(false);
        } else if (name == QLatin1String("grabber")) {
            // Kept exactly as written, to be run later by /bin/sh -c.
            settings.grabber = value;
        } else if (!value.isEmpty()) {
            // Only listing, pdf and calendar reach here, so the last choice is calendar. An empty
            // value leaves the path empty, which means none.
            QString& path = name == QLatin1String("listing") ? settings.listing
                            : name == QLatin1String("pdf")   ? settings.pdf
                                                             : settings.calendar;
            path = AbsolutePath(value, folder, home);
        }
    }
    // Both given is an error even when every line read well.
    if (!settings.listing.isEmpty() && !settings.grabber.isEmpty())
        errors << QCoreApplication::translate(
            "WeeklyJob", "listing and grabber go against each other: the listing comes from a file or from "
                         "a command, not both");
    // Every error in the file is collected before this point, so one message lists them all;
    // partial settings are never returned.
    if (!errors.isEmpty())
        return std::nullopt;
    return settings;
}

// The text is translated, but the names and the words first, today, tomorrow, yes and no must stay
// as ReadWeeklySettings expects them.
QByteArray WeeklySettingsTemplate()
{
    //: The settings file of the weekly job. Translate the comments only: the names before "=" and the
    //: words first, today, tomorrow, yes and no stay in English. Weekdays may be English or German.
    return QCoreApplication::translate(
               "WeeklyJob",
               "# Duskplan's weekly job: what it does once a week, and when.\n"
               "# Each line is \"name = value\"; a line that starts with # is a comment.\n"
               "# A relative file name counts from this folder; ~/ is your home folder.\n"
               "\n"
               "# When: a weekday and a time on the 24-hour clock. The job runs then, or as soon\n"
               "# as the computer is on after that.\n"
               "when = Friday 18:00\n"
               "\n"
               "# Where the listing comes from: an XMLTV file...\n"
               "#listing = ~/listings.xml\n"
               "# ...or a command whose output is the listing, such as your grabber:\n"
               "#grabber = curl -fsS https://example.org/tv/listing.xml\n"
               "# With neither, the guide is made from progs.txt as it stands.\n"
               "\n"
               "# The guide's first evening: today, tomorrow, or first (the earliest programme's).\n"
               "start = today\n"
               "\n"
               "# Where the page goes as a PDF, and where its calendar goes (an iCalendar file\n"
               "# for your phone). Leave a value out for none.\n"
               "pdf = guide.pdf\n"
               "calendar = guide.ics\n"
               "\n"
               "# Whether the page is printed on the default printer: yes or no.\n"
               "print = no\n")
        .toUtf8();
}

// Only lines of exactly two words count, so the comment line is skipped. A time that does not
// parse gives an invalid QDateTime, which counts as no run. A later line of the same key replaces
// an earlier one.
WeeklyRecord ReadWeeklyRecord(const QByteArray& text)
{
    WeeklyRecord record;
    for (const QByteArray& line : text.split('\n')) {
        const QList<QByteArray> words = line.simplified().split(' ');
        if (words.size() != 2)
            continue;
        // The time comes back in the zone its text names; the writer always writes it in UTC.
        const QDateTime moment = QDateTime::fromString(QString::fromLatin1(words.at(1)), Qt::ISODate);
        if (words.at(0) == "done")
            record.done = moment;
        else if (words.at(0) == "tried")
            record.tried = moment;
    }
    return record;
}

// An invalid moment is left out rather than written, so reading the text back gives an invalid one
// again.
QByteArray WeeklyRecordText(const WeeklyRecord& record)
{
    QByteArray text = "# When Duskplan's weekly job last ran to its end, and when it last began.\n";
    if (record.done.isValid())
        text += "done " + record.done.toUTC().toString(Qt::ISODate).toLatin1() + '\n';
    if (record.tried.isValid())
        text += "tried " + record.tried.toUTC().toString(Qt::ISODate).toLatin1() + '\n';
    return text;
}

// Goes back to the most recent configured weekday, today included, then back one more week if that
// day's time is still ahead. Example: now is Wednesday (3) and the setting is Friday (5): (3 - 5 +
// 7) % 7 = 5 days back gives last Friday. On a Friday at 17:00 with 18:00 set, 0 days back lands
// after now, so it becomes the Friday before.
QDateTime LastScheduledMoment(const WeeklySettings& settings, const QDateTime& now)
{
    const QDateTime local = now.toLocalTime();
    QDate day = local.date().addDays(-((local.date().dayOfWeek() - settings.weekday + 7) % 7));
    // The moment is built in local time, like local, so the comparison uses the clock the settings
    // were written for.
    QDateTime moment(day, settings.time);
    if (moment > local)
        moment = QDateTime(day.addDays(-7), settings.time);
    return moment;
}

// Not due when a finished run began at or after the last scheduled moment.
bool WeeklyJobDue(const WeeklySettings& settings, const WeeklyRecord& record, const QDateTime& now)
{
    const QDateTime scheduled = LastScheduledMoment(settings, now);
    if (record.done.isValid() && record.done >= scheduled)
        return false;
    // A run tried since then blocks only for RetryAfterSeconds and only if its time is not ahead
    // of now. Example: scheduled 18:00, tried 18:10; at 18:40 the gap is 1800 s, so not due; at
    // 19:15 it is 3900 s, so due. A "tried" in the future, after the clock was set back, never
    // blocks.
    return !(record.tried.isValid() && record.tried >= scheduled &&
             record.tried.secsTo(now) < RetryAfterSeconds && record.tried <= now);
}

namespace {
void Tell(const QString& text)
{
    // Every message of the job goes through here, with an error icon and the job's own title.
    ShowMessage(text, MessageIcon::Error, MessageButtons::Ok, false,
                QCoreApplication::translate("WeeklyJob", "Duskplan's weekly job"));
}

QString Native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// The command that runs this program: its name when it is installed for the system, else its path.
QString ThisProgram()
{
    // Used only in messages that tell the user what to type: the bare name when the build's folder
    // kind is PerUser, else the full path of this executable.
    return BuiltAppFolderKind() == AppFolderKind::PerUser ? QStringLiteral("duskplan")
                                                          : Native(QCoreApplication::applicationFilePath());
}

bool WriteRecord(const WeeklyRecord& record)
{
    // The record is rewritten whole each time, holding both moments.
    const QString path = QDir(AppFolder()).filePath(RecordFileName);
    QString reason;
    int code = 0;
    if (WriteFileWhole(path, WeeklyRecordText(record), reason, code))
        return true;
    Tell(QCoreApplication::translate("WeeklyJob",
                                     "%1 could not be written, so the job cannot note when it ran: %2")
             .arg(Native(path), reason));
    // A false result stops the job: without a written record it could not tell later that it ran.
    return false;
}

// Whether others than the user may write to what status describes: it is not the user's own, or its group
// or anyone may write to it (a folder may be root's, or keep each one's files to themselves by its sticky
// bit).
bool OthersMayWrite(const struct stat& status, bool folder)
{
    // A folder owned by root still counts as safe from others here; any other owner than the
    // effective user makes this true.
    if (status.st_uid != ::geteuid() && !(folder && status.st_uid == 0))
        return true;
    // Group or world write makes this true, except for a folder with the sticky bit, such as /tmp
    // with mode 1777 owned by root.
    return (status.st_mode & (S_IWGRP | S_IWOTH)) != 0 && !(folder && (status.st_mode & S_ISVTX) != 0);
}

// The settings name a command that the job runs: a file that others may change, or put another file in
// the place of, would let them run theirs as this user. file is the status of the settings as read.
QString WhyNotTrusted(const QString& path, const struct stat& file)
{
    // The status is the one taken when the settings were read, so it describes the very file whose
    // text is used.
    if (OthersMayWrite(file, false))
        return QCoreApplication::translate(
                   "WeeklyJob",
                   "%1 may be changed by other users than you, and it names a command that the job "
                   "runs as you, so the job does not run. Make it yours and writable by you alone: "
                   "chmod go-w \"%1\"")
            .arg(Native(path));
    // The containing folder is checked too, since whoever may write there could swap the file.
    const QString folder = QFileInfo(path).absolutePath();
    struct stat status
    {
    };
    if (::stat(QFile::encodeName(folder).constData(), &status) == 0 && OthersMayWrite(status, true))
        return QCoreApplication::translate(
                   "WeeklyJob",
                   "Other users than you may put another file in the place of %1, as they may write to "
                   "its folder, and it names a command that the job runs as you, so the job does not "
                   "run. Make the folder yours and writable by you alone: chmod go-w \"%2\"")
            .arg(Native(path), Native(folder));
    return {};
}

// Runs one of the program's own commands, its messages passing through; true when it did its work.
bool RunStep(const QStringList& arguments)
{
    // Forwarded channels send the step's output to this process's own output and error.
    QProcess step;
    step.setProcessChannelMode(QProcess::ForwardedChannels);
    // With no input the step cannot wait on a terminal.
    step.setStandardInputFile(QProcess::nullDevice());
    step.start(QCoreApplication::applicationFilePath(), arguments);
    // No time limit. A step that fails to start or crashes is reported here; a non-zero exit
    // returns false without a message here.
    if (!step.waitForFinished(-1) || step.exitStatus() != QProcess::NormalExit) {
        Tell(QCoreApplication::translate("WeeklyJob", "\"%1 %2\" did not run to its end: %3")
                 .arg(ThisProgram(), arguments.join(QLatin1Char(' ')), step.errorString()));
        return false;
    }
    return step.exitCode() == 0;
}

// Runs the grabber command with the shell, its output into listing; its own messages pass through.
bool RunGrabber(const QString& command, const QString& listing)
{
    QProcess grabber;
    // Only the error channel is forwarded; standard output goes to the listing file, cut to empty
    // first.
    grabber.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    grabber.setStandardInputFile(QProcess::nullDevice());
    grabber.setStandardOutputFile(listing, QIODevice::Truncate);
    // Relative file names in the command count from the application folder.
    grabber.setWorkingDirectory(AppFolder());
    grabber.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), command});
    if (!grabber.waitForFinished(-1)) {
        Tell(QCoreApplication::translate(
                 "WeeklyJob",
                 "The grabber \"%1\" could not be run: %2. Nothing has been imported, and the guide has "
                 "not been written.")
                 .arg(command, grabber.errorString()));
        return false;
    }
    if (grabber.exitStatus() != QProcess::NormalExit || grabber.exitCode() != 0) {
        Tell(QCoreApplication::translate(
                 "WeeklyJob",
                 "The grabber \"%1\" failed (exit code %2). Nothing has been imported, and the guide "
                 "has not been written; the job tries again in an hour.")
                 .arg(command)
                 .arg(grabber.exitStatus() == QProcess::NormalExit ? grabber.exitCode() : -1));
        return false;
    }
    return true;
}

// The job's steps in turn; the lines that say what was done go to done.
bool DoTheJob(const WeeklySettings& settings, QStringList& done)
{
    QString listing = settings.listing;
    // The file is opened and closed only to reserve a unique name for the grabber's output.
    // QTemporaryFile removes it when DoTheJob returns, after the import has read it.
    QTemporaryFile grabbed(QDir(QDir::tempPath()).filePath(QStringLiteral("duskplan-listing-XXXXXX.xml")));
    if (!settings.grabber.isEmpty()) {
        if (!grabbed.open()) {
            Tell(QCoreApplication::translate("WeeklyJob",
                                             "No file could be made for the grabber's listing: %1")
                     .arg(grabbed.errorString()));
            return false;
        }
        grabbed.close();
        listing = grabbed.fileName();
        if (!RunGrabber(settings.grabber, listing))
            return false;
    }
    // With neither listing nor grabber, the import is skipped and the guide is made from the data
    // as it stands.
    if (!listing.isEmpty()) {
        // A page this run writes anew replaces the one printed last: what the import changed on that one is
        // nobody's concern.
        QStringList import{QStringLiteral("--import-xmltv"), listing, QStringLiteral("--quiet")};
        // The flag is added only when a new page will be written or printed.
        if (!settings.pdf.isEmpty() || settings.print)
            import << QStringLiteral("--no-page-report");
        if (!RunStep(import))
            return false;
        done
            << (settings.grabber.isEmpty()
                    ? QCoreApplication::translate("WeeklyJob", "the listing %1 imported").arg(Native(listing))
                    : QCoreApplication::translate("WeeklyJob", "the listing of \"%1\" imported")
                          .arg(settings.grabber));
    }
    // The PDF and the calendar do not hang on each other; the page is printed only once both are written,
    // so that a run tried again does not print it twice.
    bool written = true;
    // Each of the two outputs is tried even when the other failed, and done lists only what
    // succeeded.
    if (!settings.pdf.isEmpty()) {
        const bool pdf =
            RunStep({QStringLiteral("--pdf"), settings.pdf, QStringLiteral("--start"), settings.start});
        if (pdf)
            done << QCoreApplication::translate("WeeklyJob", "the guide written to %1")
                        .arg(Native(settings.pdf));
        written = written && pdf;
    }
    if (!settings.calendar.isEmpty()) {
        const bool calendar =
            RunStep({QStringLiteral("--ical"), settings.calendar, QStringLiteral("--start"), settings.start});
        if (calendar)
            done << QCoreApplication::translate("WeeklyJob", "its calendar written to %1")
                        .arg(Native(settings.calendar));
        written = written && calendar;
    }
    // Any failed output stops the job before printing, and "done" is not recorded, so a later
    // attempt runs every step again.
    if (!written)
        return false;
    if (settings.print) {
        if (!RunStep({QStringLiteral("--print"), QStringLiteral("--start"), settings.start}))
            return false;
        done << QCoreApplication::translate("WeeklyJob", "the guide printed");
    }
    return true;
}

// weekly.txt, read as a data file is (a regular file of bounded size, never a pipe that would hold the
// job), checked for who may change it, and made into settings; nothing, after saying why, when it
// cannot be used.
std::optional<WeeklySettings> UsableSettings()
{
    // Read with ReadRegularFile, whose status is kept for the ownership checks below.
    const QString path = QDir(AppFolder()).filePath(SettingsFileName);
    QByteArray text;
    struct stat status
    {
    };
    QString reason;
    int code = 0;
    if (!ReadRegularFile(path, text, status, reason, code)) {
        // Any read failure other than a missing file is reported and the job does nothing.
        if (code != ENOENT) {
            Tell(QCoreApplication::translate("WeeklyJob",
                                             "The weekly job did nothing: %1 could not be read: %2")
                     .arg(Native(path), reason));
        } else if (!WriteFileWhole(path, WeeklySettingsTemplate(), reason, code)) {
            Tell(QCoreApplication::translate(
                     "WeeklyJob", "The weekly job has no settings file, and none could be written at %1: %2")
                     .arg(Native(path), reason));
        } else {
            // Even after the template is written nothing runs, since it still needs filling in.
            Tell(
                QCoreApplication::translate(
                    "WeeklyJob",
                    "The weekly job had no settings yet, so it did nothing. A settings file has been written "
                    "for you to fill in: %1\nSay in it when the job runs and where the listing comes from, "
                    "then run \"%2 --weekly --now\" to try it.")
                    .arg(Native(path), ThisProgram()));
        }
        return std::nullopt;
    }
    // The check comes after the read and before parsing, so an untrusted file's contents are never
    // used.
    if (const QString why = WhyNotTrusted(path, status); !why.isEmpty()) {
        Tell(why);
        return std::nullopt;
    }
    QStringList errors;
    // Relative paths count from AppFolder and "~" from the user's home folder.
    std::optional<WeeklySettings> settings = ReadWeeklySettings(text, AppFolder(), QDir::homePath(), errors);
    if (!settings)
        Tell(QCoreApplication::translate("WeeklyJob", "The weekly job did nothing: %1 needs mending.\n%2")
                 .arg(Native(path), errors.join(QLatin1Char('\n'))));
    return settings;
}
} // namespace

// With now set, the due check is skipped. When nothing is due the result is true and report is
// left untouched.
bool RunWeeklyJob(bool now, QString& report)
{
    const std::optional<WeeklySettings> settings = UsableSettings();
    if (!settings)
        return false;
    // A record that cannot be read counts as no run: the job runs rather than never.
    const QString recordPath = QDir(AppFolder()).filePath(RecordFileName);
    QByteArray recordText;
    struct stat status
    {
    };
    QString reason;
    int code = 0;
    // Any failure to read leaves an empty text, so both moments are invalid and the job is due.
    if (!ReadRegularFile(recordPath, recordText, status, reason, code))
        recordText.clear();
    WeeklyRecord record = ReadWeeklyRecord(recordText);
    // The same start moment is stored as both "tried" and "done", so done marks when the finished
    // run began.
    const QDateTime start = Services().Now();
    if (!now && !WeeklyJobDue(*settings, record, start))
        return true;
    // "tried" is written before any step, so a run that fails or is killed holds back the next one
    // for RetryAfterSeconds.
    record.tried = start;
    if (!WriteRecord(record))
        return false;
    QStringList done;
    if (!DoTheJob(*settings, done))
        return false;
    record.done = start;
    if (!WriteRecord(record))
        return false;
    // The next run is one week after the last scheduled moment; with Friday 18:00 set and a run on
    // Saturday, it is the coming Friday at 18:00.
    const QDateTime next = LastScheduledMoment(*settings, start).addDays(7);
    report = QCoreApplication::translate("WeeklyJob", "Duskplan's weekly job is done:") + QLatin1Char('\n');
    for (const QString& line : done)
        report += QStringLiteral("  ") + line + QLatin1Char('\n');
    report += QCoreApplication::translate("WeeklyJob", "Next run: %1.")
                  .arg(QLocale::system().toString(next, QStringLiteral("ddd d MMM HH:mm"))) +
              QLatin1Char('\n');
    return true;
}
