/*
 * Keeps two small records in the application folder: imported.txt, the programme lines a listing
 * import has taken in, and printed.txt, the first evening, time and programme lines of the last
 * printed page. Each record is a heading with its version, any head lines, the programme lines,
 * and an end line that counts them. ReadRecordLines reads the file and checks heading and version,
 * then ProgrammeLines checks the end line and every programme line before a record is returned.
 * Records are saved through SaveDataFiles, and PrintedPageNotice compares the printed record with
 * what the programme table would put on that page now.
 */
#include "guide_data/guide_records.h"

#include "guide_data/app_info.h"
#include "guide_data/data_file.h"
#include "guide_data/data_text.h"
#include "guide_data/guide_error.h"
#include "guide_data/programme_file.h"
#include "guide_data/save_transaction.h"
#include "guide_data/user_services.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <algorithm>

namespace {
// A reader takes everything after the heading as the version, so "…version 1" passes and any other
// ending is refused.
const QString ImportedHeading = QStringLiteral("Duskplan imported programmes, version ");
const QString PrintedHeading = QStringLiteral("Duskplan printed page, version ");
const QString RecordVersion = QStringLiteral("1");
const QString FirstEveningLabel = QStringLiteral("first evening: ");
const QString PrintedLabel = QStringLiteral("printed: ");
const QString PrintedFormat = QStringLiteral("yyyy/MM/dd HH:mm:ss");

// The count lets a reader tell a record that was cut short: three programmes end with "end: 3
// programmes".
QString EndLine(qsizetype count)
{
    return QStringLiteral("end: %1 programmes").arg(count);
}

bool IsRecordLine(const QString& line)
{
    // A line as RecordLine writes it: a date, two spaces, "programme", text up to the first comma,
    // times such as 19h30-21h00, a quoted name, and at most one trailing "!".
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
    QStringList lines;
    QString problem;
};

RecordLines ReadRecordLines(const QString& path, const QString& heading)
{
    RecordLines found;
    const QFileInfo info(path);
    // A link that leads nowhere still counts as present, so the read tells why it fails instead of
    // the record seeming absent.
    if (!info.exists() && !info.isSymLink())
        return found;
    found.present = true;
    try {
        TextEncoding encoding = TextEncoding::CodePage;
        const DataLines lines = ReadDataFile(path, QStringLiteral("Records"), encoding);
        for (qsizetype i = 0; i < lines.size(); ++i)
            found.lines << lines.at(i);
    } catch (const GuideError& error) {
        found.problem = error.Description();
        return found;
    }
    // value(0) gives an empty string for a file without lines, which then fails the heading check
    // instead of reading past the list.
    const QString first = found.lines.value(0);
    if (!first.startsWith(heading))
        found.problem = QCoreApplication::translate("GuideRecords", "its first line does not name it");
    else if (first.mid(heading.size()) != RecordVersion)
        found.problem =
            QCoreApplication::translate("GuideRecords", "it is of version %1, which this %2 does not know")
                .arg(QuotedInMessage(first.mid(heading.size())), AppTitle);
    return found;
}

// The programme lines between the record's head lines and its end line, or why they cannot be trusted.
std::optional<QStringList> ProgrammeLines(const RecordLines& found, int headLines, QString& problem)
{
    const QStringList& lines = found.lines;
    // All lines minus the head lines and the end line: a heading, two programmes and the end line
    // give 4 - 1 - 1 = 2, and the last line must be "end: 2 programmes". A file holding only its
    // heading gives -1, and the message then names "end: 0 programmes". Because the check of count
    // comes first, constLast is never reached on a list that is too short.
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
        if (!IsRecordLine(programmes.at(i))) {
            problem = QCoreApplication::translate("GuideRecords",
                                                  "line %1 is not a programme as the record writes one")
                          .arg(i + headLines + 1);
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
    const RecordLines found = ReadRecordLines(ImportedRecordPath(), ImportedHeading);
    result.problem = found.problem;
    if (!found.present || !result.problem.isEmpty())
        return result;
    if (const std::optional<QStringList> lines = ProgrammeLines(found, 1, result.problem))
        result.record = ImportedRecord{QSet<QString>(lines->cbegin(), lines->cend())};
    return result;
}

FoundRecord<PrintedRecord> ReadPrintedRecord()
{
    FoundRecord<PrintedRecord> result;
    const RecordLines found = ReadRecordLines(PrintedRecordPath(), PrintedHeading);
    result.problem = found.problem;
    if (!found.present || !result.problem.isEmpty())
        return result;
    const QString evening = found.lines.value(1);
    const QString when = found.lines.value(2);
    // A missing label and a value that cannot be read lead to the same problem.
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
    if (const std::optional<QStringList> lines = ProgrammeLines(found, 3, result.problem))
        result.record = PrintedRecord{*first, printed, *lines};
    return result;
}

QString ImportedRecordText(const QStringList& lines)
{
    QStringList text{ImportedHeading + RecordVersion};
    text << lines << EndLine(lines.size());
    // Every line ends with CRLF, the end line included.
    return text.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

QString PrintedRecordText(const PrintedRecord& record)
{
    QStringList text{PrintedHeading + RecordVersion,
                     FirstEveningLabel + FormatHeaderDate(record.firstEvening),
                     PrintedLabel + record.printed.toString(PrintedFormat)};
    text << record.lines << EndLine(record.lines.size());
    return text.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

QString SaveRecord(const QString& path, const QString& text)
{
    // A record is no list of the user's: another run's record is replaced without a copy, and one that
    // cannot be written is told by the caller in its own words.
    bool loadIncomplete = false;
    DataFileState state;
    // The state's behindReason is set whenever the save fails, so an empty result means the record
    // was written.
    const std::vector<bool> saved = SaveDataFiles({{path, text, &loadIncomplete, &state, SaveNotice::Quiet}});
    return saved.front() ? QString() : state.behindReason;
}

QStringList PageLines(qint32 firstEvening)
{
    QStringList lines;
    for (int slot = 1; slot <= ProgrammeCount(); ++slot) {
        const ProgrammeRecord& programme = Programmes.at(slot);
        // The page covers PageEvenings evenings from firstEvening: that first evening is included,
        // the evening PageEvenings later is not.
        if (programme.Date >= firstEvening && programme.Date < firstEvening + PageEvenings)
            lines << RecordLine(programme);
    }
    // Sorted, so that comparing it with the record does not depend on table order;
    // PrintedPageNotice sorts the recorded lines the same way.
    std::sort(lines.begin(), lines.end());
    return lines;
}

QString PrintedWhenText(const QDateTime& printed)
{
    return QLocale::system().toString(printed,
                                      QCoreApplication::translate("GuideRecords", "ddd d MMM, HH:mm"));
}

QString PrintedPageNotice()
{
    const FoundRecord<PrintedRecord> found = ReadPrintedRecord();
    // With no record, or one that could not be used, there is nothing to compare and no notice is
    // given.
    if (!found.record)
        return {};
    QStringList recorded = found.record->lines;
    std::sort(recorded.begin(), recorded.end());
    // Equal lines mean the page still shows what the table holds.
    if (PageLines(found.record->firstEvening) == recorded)
        return {};
    return QCoreApplication::translate("GuideRecords", "The printed page of %1 is out of date.")
        .arg(PrintedWhenText(found.record->printed));
}

void RecordPrintedPage(qint32 firstEvening)
{
    // Notes the page as it stands at print time; if the record cannot be saved the user is warned,
    // and the print itself stands.
    const PrintedRecord record{firstEvening, Services().Now(), PageLines(firstEvening)};
    const QString why = SaveRecord(PrintedRecordPath(), PrintedRecordText(record));
    if (why.isEmpty())
        return;
    ShowMessage(QCoreApplication::translate(
                    "GuideRecords",
                    "The guide has been printed, but %1 could not note what the page shows in "
                    "\"%2\":\r\n%3\r\n\r\nA listing import cannot tell you when this page is "
                    "out of date.")
                    .arg(AppTitle, QDir::toNativeSeparators(PrintedRecordPath()), why),
                MessageIcon::Warning);
}
