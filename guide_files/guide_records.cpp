#include "guide_files/guide_records.h"

#include "guide/app_info.h"
#include "guide/guide_error.h"
#include "guide/guide_text.h"
#include "guide/run_state.h"
#include "guide/user_services.h"
#include "guide_files/data_file.h"
#include "guide_files/file_safety.h"
#include "guide_files/programme_file.h"
#include "guide_files/save_transaction.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QTimeZone>
#include <algorithm>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {
const QString ImportedHeading = QStringLiteral("Duskplan imported programmes, version ");
const QString PrintedHeading = QStringLiteral("Duskplan printed page, version ");
// Version 2 of the imported record adds to each programme where the listing had it; one of version 1 is
// still read, its programmes without that.
const QString ImportedVersion = QStringLiteral("2");
const QStringList ImportedVersionsRead{QStringLiteral("1"), ImportedVersion};
const QString PrintedVersion = QStringLiteral("1");
const QString ListingTimeFormat = QStringLiteral("yyyyMMddHHmmss");
const QString FirstEveningLabel = QStringLiteral("first evening: ");
const QString PrintedLabel = QStringLiteral("printed: ");
const QString PrintedFormat = QStringLiteral("yyyy/MM/dd HH:mm:ss");

QString EndLine(qsizetype count)
{
    return QStringLiteral("end: %1 programmes").arg(count);
}

bool IsRecordLine(const QString& line)
{
    static const QRegularExpression form(
        QStringLiteral(R"(^\d{4}/\d{2}/\d{2}  programme [^,]*, \d{2}h\d{2}-\d{2}h\d{2}, ".*"!?$)"));
    return form.match(line).hasMatch();
}

std::optional<qint32> RecordDate(const QString& text)
{
    const QDate date = QDate::fromString(text, QStringLiteral("yyyy/MM/dd"));
    if (!date.isValid())
        return std::nullopt;
    return DayNumberFromDate(date);
}

// The lines of the record at path, or why they cannot be used; nothing at all when there is no file.
struct RecordLines
{
    bool present = false;
    bool foreign = false;
    QStringList lines;
    QString problem;
};

RecordLines ReadRecordLines(const QString& path, const QString& heading, const QStringList& versions)
{
    RecordLines found;
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return found;
    found.present = true;
    // Judged by its beginning before anything more is read: a large file that is no record costs
    // nothing then.
    found.problem = WhyNotARecord(path, heading);
    if (!found.problem.isEmpty()) {
        found.foreign = true;
        return found;
    }
    // The size is judged before the reading too; such a record is still a record, which a new one may
    // replace.
    if (const qint64 size = QFileInfo(path).size(); size > MaxRecordSize) {
        found.problem =
            QCoreApplication::translate("GuideRecords", "it is %1 MB, more than a record can be (%2 MB)")
                .arg((size + 1024 * 1024 - 1) / (1024 * 1024))
                .arg(MaxRecordSize / (1024 * 1024));
        return found;
    }
    try {
        TextEncoding encoding = TextEncoding::CodePage;
        const DataLines lines = ReadDataFile(path, QStringLiteral("Records"), encoding);
        for (qsizetype i = 0; i < lines.size(); ++i)
            found.lines << lines.at(i);
    } catch (const GuideError& error) {
        found.problem = error.Description();
        return found;
    }
    const QString first = found.lines.value(0);
    if (!first.startsWith(heading))
        found.problem = QCoreApplication::translate("GuideRecords", "its first line does not name it");
    else if (!versions.contains(first.mid(heading.size())))
        found.problem =
            QCoreApplication::translate("GuideRecords", "it is of version %1, which this %2 does not know")
                .arg(QuotedInMessage(first.mid(heading.size())), AppTitle);
    return found;
}

QString NotAProgrammeLine(qsizetype lineNumber)
{
    return QCoreApplication::translate("GuideRecords", "line %1 is not a programme as the record writes one")
        .arg(lineNumber);
}

// "20071123223000 +0000": a moment as the listing writes one, always in UTC.
QString ListingTimeText(qint64 moment)
{
    return QDateTime::fromSecsSinceEpoch(moment, QTimeZone::utc()).toString(ListingTimeFormat) +
           QStringLiteral(" +0000");
}

std::optional<qint64> ListingTime(const QString& text)
{
    // Fourteen digits and " +0000", read digit by digit: QDate and QTime's own format readers cost more
    // than the rest of a record's reading together.
    if (text.size() != 20 || !text.endsWith(QLatin1String(" +0000")))
        return std::nullopt;
    int digits[14];
    for (int i = 0; i < 14; ++i) {
        if (!text.at(i).isDigit() || text.at(i).unicode() > '9')
            return std::nullopt;
        digits[i] = text.at(i).unicode() - '0';
    }
    const auto number = [&digits](int from, int count) {
        int value = 0;
        for (int i = from; i < from + count; ++i)
            value = value * 10 + digits[i];
        return value;
    };
    // Read as UTC from the start: a moment the local clocks skip is still a moment.
    const QDate date(number(0, 4), number(4, 2), number(6, 2));
    const QTime time(number(8, 2), number(10, 2), number(12, 2));
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    return QDateTime(date, time, QTimeZone::utc()).toSecsSinceEpoch();
}

// The fields after a programme's line: the listing's channel id, start, end, whole title and the
// wanted title, each after a tab. Tabs and line breaks in the listing's texts are written as blanks.
QString IdentityText(const ListingIdentity& identity)
{
    return QStringList{QString(),
                       ControlsAsBlanks(identity.channelId),
                       ListingTimeText(identity.start),
                       ListingTimeText(identity.end),
                       ControlsAsBlanks(identity.title),
                       ControlsAsBlanks(identity.wanted)}
        .join(QLatin1Char('\t'));
}

std::optional<ListingIdentity> IdentityFrom(const QStringList& fields)
{
    if (fields.size() != 5)
        return std::nullopt;
    const std::optional<qint64> start = ListingTime(fields.at(1));
    const std::optional<qint64> end = ListingTime(fields.at(2));
    if (!start || !end || fields.at(0).isEmpty() || fields.at(3).isEmpty() || fields.at(4).isEmpty())
        return std::nullopt;
    return ListingIdentity{fields.at(0), *start, *end, fields.at(3), fields.at(4)};
}

// The programme lines between the record's head lines and its end line, or why they cannot be trusted.
// An imported programme's line may go on after a tab with where the listing had it.
enum class ListingFields { None, Allowed };
std::optional<QStringList> ProgrammeLines(const RecordLines& found, int headLines, ListingFields fields,
                                          QString& problem)
{
    const QStringList& lines = found.lines;
    const qsizetype count = lines.size() - headLines - 1;
    if (count < 0 || lines.constLast() != EndLine(count)) {
        problem =
            QCoreApplication::translate(
                "GuideRecords", "it does not end with the line \"%1\": it has been cut short or changed")
                .arg(EndLine(std::max<qsizetype>(count, 0)));
        return std::nullopt;
    }
    const QStringList programmes = lines.mid(headLines, count);
    for (qsizetype i = 0; i < programmes.size(); ++i) {
        const qsizetype tab = programmes.at(i).indexOf(QLatin1Char('\t'));
        if (!IsRecordLine(programmes.at(i).left(tab)) || (tab >= 0 && fields == ListingFields::None)) {
            problem = NotAProgrammeLine(i + headLines + 1);
            return std::nullopt;
        }
    }
    return programmes;
}
} // namespace

QString RecordLine(const ProgrammeRecord& programme)
{
    return FormatHeaderDate(programme.Date) + ProgrammeLine(programme);
}

QString ImportedRecordPath()
{
    return AppFilePath(QStringLiteral("imported.txt"));
}

QString PrintedRecordPath()
{
    return AppFilePath(QStringLiteral("printed.txt"));
}

FoundRecord<ImportedRecord> ReadImportedRecord()
{
    FoundRecord<ImportedRecord> result;
    const RecordLines found = ReadRecordLines(ImportedRecordPath(), ImportedHeading, ImportedVersionsRead);
    result.problem = found.problem;
    result.foreign = found.foreign;
    if (!found.present || !result.problem.isEmpty())
        return result;
    const std::optional<QStringList> lines = ProgrammeLines(found, 1, ListingFields::Allowed, result.problem);
    if (!lines)
        return result;
    ImportedRecord record;
    for (qsizetype i = 0; i < lines->size(); ++i) {
        const QString& text = lines->at(i);
        const qsizetype tab = text.indexOf(QLatin1Char('\t'));
        const QString line = text.left(tab);
        if (tab >= 0) {
            const std::optional<ListingIdentity> identity =
                IdentityFrom(text.mid(tab + 1).split(QLatin1Char('\t')));
            if (!identity) {
                result.problem = NotAProgrammeLine(i + 2);
                return result;
            }
            record.listing.insert(line, *identity);
        }
        record.lines.insert(line);
    }
    result.record = std::move(record);
    return result;
}

FoundRecord<PrintedRecord> ReadPrintedRecord()
{
    FoundRecord<PrintedRecord> result;
    const RecordLines found = ReadRecordLines(PrintedRecordPath(), PrintedHeading, {PrintedVersion});
    result.problem = found.problem;
    result.foreign = found.foreign;
    if (!found.present || !result.problem.isEmpty())
        return result;
    const QString evening = found.lines.value(1);
    const QString when = found.lines.value(2);
    const std::optional<qint32> first = evening.startsWith(FirstEveningLabel)
                                            ? RecordDate(evening.mid(FirstEveningLabel.size()))
                                            : std::nullopt;
    const QDateTime printed = when.startsWith(PrintedLabel)
                                  ? QDateTime::fromString(when.mid(PrintedLabel.size()), PrintedFormat)
                                  : QDateTime();
    if (!first || !printed.isValid()) {
        result.problem = QCoreApplication::translate(
            "GuideRecords", "its lines 2 and 3 do not say which page was printed and when");
        return result;
    }
    if (const std::optional<QStringList> lines =
            ProgrammeLines(found, 3, ListingFields::None, result.problem))
        result.record = PrintedRecord{*first, printed, *lines};
    return result;
}

QString ImportedRecordText(const QStringList& lines, const QHash<QString, ListingIdentity>& listing)
{
    QStringList text{ImportedHeading + ImportedVersion};
    for (const QString& line : lines) {
        const auto identity = listing.constFind(line);
        text << (identity == listing.cend() ? line : line + IdentityText(*identity));
    }
    text << EndLine(lines.size());
    return text.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

QString PrintedRecordText(const PrintedRecord& record)
{
    QStringList text{PrintedHeading + PrintedVersion,
                     FirstEveningLabel + FormatHeaderDate(record.firstEvening),
                     PrintedLabel + record.printed.toString(PrintedFormat)};
    text << record.lines << EndLine(record.lines.size());
    return text.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

QString WhyNotARecord(const QString& path, const QString& heading)
{
    struct stat status = {};
    QString reason;
    int systemCode = 0;
    const int descriptor = OpenRegularFile(path, status, reason, systemCode);
    if (descriptor < 0)
        return systemCode == ENOENT ? QString() : reason;
    // The heading up to its version is all a record's beginning must match.
    const QByteArray expected = heading.toLatin1();
    QByteArray start(expected.size(), Qt::Uninitialized);
    qsizetype filled = 0;
    while (filled < start.size()) {
        const ssize_t got = ::read(descriptor, start.data() + filled, size_t(start.size() - filled));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            reason = qt_error_string(errno);
            ::close(descriptor);
            return reason;
        }
        if (got == 0)
            break;
        filled += got;
    }
    ::close(descriptor);
    start.truncate(filled);
    if (filled == 0 || start == expected)
        return {};
    return QCoreApplication::translate("GuideRecords", "its first line does not name it");
}

QString SaveRecord(const QString& path, const QString& text)
{
    // A record is no list of the user's: another run's record is replaced without a copy, and one that
    // cannot be written is told by the caller in its own words.
    bool loadIncomplete = false;
    DataFileState state;
    const std::vector<bool> saved = SaveDataFiles({{path, text, &loadIncomplete, &state, SaveNotice::Quiet}});
    return saved.front() ? QString() : state.behindReason;
}

QStringList PageLines(qint32 firstEvening)
{
    QStringList lines;
    for (int slot = 1; slot <= ProgrammeCount(); ++slot) {
        const ProgrammeRecord& programme = Programmes.at(slot);
        if (programme.Date >= firstEvening && programme.Date < firstEvening + GuideEvenings)
            lines << RecordLine(programme);
    }
    std::sort(lines.begin(), lines.end());
    return lines;
}

QString PrintedWhenText(const QDateTime& printed)
{
    return QLocale::system().toString(printed,
                                      QCoreApplication::translate("GuideRecords", "ddd d MMM, HH:mm"));
}

namespace {
// What tells one file at a path from another without reading it: a file put in place by a rename has
// another inode, one written over in place another size or time of change.
struct FileSignature
{
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    qint64 changedSeconds = 0;
    long changedNanoseconds = 0;

    bool operator==(const FileSignature&) const = default;
};

FileSignature SignatureOf(const QString& path)
{
    struct stat status = {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return {};
    return {true,           status.st_dev,         status.st_ino,
            status.st_size, status.st_ctim.tv_sec, status.st_ctim.tv_nsec};
}

// printed.txt as read last, its lines sorted as PageLines gives them.
std::optional<PrintedRecord> g_printedPage;
FileSignature g_printedSignature;

[[maybe_unused]] const bool g_resetRegistered = AddRunStateReset([] {
    g_printedPage.reset();
    g_printedSignature = {};
});

void KeepPrintedPage(std::optional<PrintedRecord> record)
{
    if (record)
        std::sort(record->lines.begin(), record->lines.end());
    g_printedPage = std::move(record);
}
} // namespace

void ReadPrintedPageRecord()
{
    // Taken first, so that a change while it is read is seen as one at the next look.
    g_printedSignature = SignatureOf(PrintedRecordPath());
    KeepPrintedPage(ReadPrintedRecord().record);
}

bool ReadPrintedPageRecordIfChanged()
{
    if (SignatureOf(PrintedRecordPath()) == g_printedSignature)
        return false;
    ReadPrintedPageRecord();
    return true;
}

QString PrintedPageNotice()
{
    if (!g_printedPage || PageLines(g_printedPage->firstEvening) == g_printedPage->lines)
        return {};
    return QCoreApplication::translate("GuideRecords", "The printed page of %1 is out of date.")
        .arg(PrintedWhenText(g_printedPage->printed));
}

void RecordPrintedPage(qint32 firstEvening)
{
    const PrintedRecord record{firstEvening, Services().Now(), PageLines(firstEvening)};
    // Whatever is there in the record's place and does not begin like it (a link to another file, say)
    // is not the record's to replace.
    QString why = WhyNotARecord(PrintedRecordPath(), PrintedHeading);
    if (!why.isEmpty())
        why =
            QCoreApplication::translate("GuideRecords", "the file there is no record of %1's (%2), so it is "
                                                        "left as it is")
                .arg(AppTitle, why);
    else
        why = SaveRecord(PrintedRecordPath(), PrintedRecordText(record));
    if (why.isEmpty()) {
        g_printedSignature = SignatureOf(PrintedRecordPath());
        KeepPrintedPage(record);
        return;
    }
    ShowMessage(QCoreApplication::translate(
                    "GuideRecords",
                    "The guide has been printed, but %1 could not note what the page shows in "
                    "\"%2\":\r\n%3\r\n\r\nA listing import cannot tell you when this page is "
                    "out of date.")
                    .arg(AppTitle, QDir::toNativeSeparators(PrintedRecordPath()), why),
                MessageIcon::Warning);
}
