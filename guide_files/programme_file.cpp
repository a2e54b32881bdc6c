#include "guide_files/programme_file.h"

#include "guide/evening_time.h"
#include "guide/guide_error.h"
#include "guide/guide_text.h"
#include "guide/programme_fit.h"
#include "guide/user_services.h"
#include "guide_files/channel_file.h"
#include "guide_files/data_file.h"
#include "guide_files/large_block.h"

#include <QCoreApplication>
#include <QFile>
#include <algorithm>
#include <numeric>
#include <string_view>
#include <unordered_map>

namespace {
const QString ProgrammeFileName = QStringLiteral("progs.txt");
const QString LoadSource = AppTitle + QStringLiteral(".LoadProgrammes");

[[noreturn]] void ThrowBadLine(int lineNumber, const QString& line, const QString& reason, int number)
{
    throw GuideError(QCoreApplication::translate("ProgrammeFile", "Line %1 of %2 cannot be read (%3): %4")
                         .arg(lineNumber)
                         .arg(ProgrammeFileName, reason, QuotedInMessage(line)),
                     number, LoadSource);
}

struct HourAndMinutes
{
    double hour = 0;
    double minutes = 0;
};

// The two characters before the first "h" are the hour, the two after it the minutes.
HourAndMinutes ReadTime(QStringView text, int lineNumber, const QString& line, const QString& which)
{
    // A plain search for both letters: the general case-insensitive search costs more than reading
    // the rest of the line.
    const auto found = std::find_if(text.begin(), text.end(),
                                    [](QChar c) { return c == QLatin1Char('h') || c == QLatin1Char('H'); });
    const qsizetype h = found == text.end() ? -1 : found - text.begin();
    if (h < 2)
        ThrowBadLine(
            lineNumber, line,
            QCoreApplication::translate("ProgrammeFile", "the %1 time needs two digits, \"h\" and two digits")
                .arg(TimeName(which)),
            ErrorNumber::InvalidCall);
    return {LeadingNumber(text.mid(h - 2, 2)), LeadingNumber(text.mid(h + 1, 2))};
}

QString HourText(double hour)
{
    return QString::number(hour);
}

QString OfferedHourText(double hour)
{
    const QString text = QString::number(hour);
    return hour < 10 && hour >= 0 ? QLatin1Char('0') + text : text;
}

// A start hour before the evening may be a 12-hour time: offer the same hour twelve hours later.
double AskAboutStartHour(double hour, const QString& line)
{
    double offered = hour + 12;
    if (offered > 23)
        offered -= 24;
    const MessageAnswer answer = ShowMessage(
        QCoreApplication::translate(
            "ProgrammeFile", "Encountered an out of range time in the definition:\r\n\t%1\r\n\r\nThe start "
                             "time is %2hXX, did you mean %3hXX?")
            .arg(QuotedInMessage(line), HourText(hour), OfferedHourText(offered)),
        MessageIcon::Question, MessageButtons::YesNo);
    if (answer != MessageAnswer::Yes)
        return hour;
    // An offered hour before 5am is after midnight, as it would be had it been in the file.
    return offered < 5 ? offered + 24 : offered;
}

// The times as the program writes them after a programme's channel ID; 9 is any digit, h either case.
constexpr char WrittenTimes[] = ", 99h99-99h99, \"";
constexpr qsizetype WrittenTimesLength = sizeof(WrittenTimes) - 1;

// True when the comma at this index of the line begins the written times.
bool TimesFollow(const QString& line, qsizetype comma)
{
    if (line.size() < comma + WrittenTimesLength)
        return false;
    for (qsizetype i = 0; i < WrittenTimesLength; ++i) {
        const char16_t c = line.at(comma + i).unicode();
        const char p = WrittenTimes[i];
        const bool fits = p == '9'   ? (c >= '0' && c <= '9')
                          : p == 'h' ? (c == 'h' || c == 'H')
                                     : c == char16_t(p);
        if (!fits)
            return false;
    }
    return true;
}

// The comma after the ID that begins the times as the program writes them, or -1.
qsizetype TimesComma(const QString& line, qsizetype idStart)
{
    for (qsizetype comma = line.indexOf(QLatin1Char(','), idStart); comma >= 0;
         comma = line.indexOf(QLatin1Char(','), comma + 1)) {
        if (TimesFollow(line, comma))
            return comma;
    }
    return -1;
}

struct ChannelText
{
    QStringView id; // in the line
    qint16 slot = 0;
    qsizetype timeStart = 0; // where the times begin: after the ID and the character after it
};

// The program writes a channel's ID whole, up to the comma that begins the times; when the ID up to
// that comma names a known channel, that channel it is, so that "BBC1HD" is never read as "BBC1". An
// ID of one word up to that comma is the program's own form even when it names no channel: it is kept
// whole, so that "BBC1HD" stays "BBC1HD" until its channel is added. Any other line has its channel ID
// as characters 11 to 14, and its times after the 15th character: when those four characters name a
// known channel they stand, so that a hand-written "ANIM , 20h00" or "ANIM (Anime), 19h30" keeps its
// channel. Where neither names a channel but the line has the program's form, the ID runs up to the
// comma and is kept as the line gives it. Characters are counted as the user sees them, so an ID never
// ends inside one.
ChannelText ReadChannelText(const QString& line)
{
    const qsizetype idStart = CharacterOffset(line, 10);
    const qsizetype comma = TimesComma(line, idStart);
    const QStringView wholeID = comma < 0 ? QStringView() : QStringView(line).mid(idStart, comma - idStart);
    if (comma >= 0) {
        if (const qint16 slot = ChannelWithID(wholeID))
            return {wholeID, slot, comma + 1};
        if (!wholeID.isEmpty() &&
            std::none_of(wholeID.begin(), wholeID.end(), [](QChar c) { return c.isSpace(); }))
            return {wholeID, 0, comma + 1};
    }
    const QStringView afterTen = QStringView(line).mid(idStart);
    const QStringView fourCharacters = afterTen.left(CharacterOffset(afterTen, 4));
    const qsizetype afterFour = CharacterOffset(line, 15);
    if (const qint16 slot = ChannelWithID(fourCharacters))
        return {fourCharacters, slot, afterFour};
    if (comma < 0)
        return {fourCharacters, 0, afterFour};
    return {wholeID, 0, comma + 1};
}

// A guide repeats its titles evening after evening: each title read is kept once and shared by every
// programme of that name (QString shares its text between copies), instead of one copy a programme.
// The titles are looked up by the text of the line, without a copy. A file of ever-new titles stops
// adding them once the list is long, so that it costs no more than before.
class SharedNames
{
  public:
    QString Shared(QStringView name)
    {
        const std::u16string_view key(name.utf16(), std::size_t(name.size()));
        if (const auto found = m_names.find(key); found != m_names.end())
            return found->second;
        QString text = name.toString();
        if (m_names.size() < MostNames)
            m_names.emplace(std::u16string_view(QStringView(text).utf16(), std::size_t(text.size())), text);
        return text;
    }

  private:
    static constexpr std::size_t MostNames = 4096;
    // Each key views the text of its own value, which the map keeps alive.
    std::unordered_map<std::u16string_view, QString> m_names;
};

ProgrammeRecord ReadProgrammeLine(const QString& line, int lineNumber, qint32 date, SharedNames& names)
{
    ProgrammeRecord programme;
    programme.Important = line.endsWith(QLatin1Char('!'));
    const ChannelText channel = ReadChannelText(line);
    programme.Channel = channel.slot;
    // The placeholder's own ID is what the program writes for a programme without one: nothing to keep.
    if (channel.slot == 0 && channel.id != PlaceholderChannel().ID)
        programme.UnknownChannelID = channel.id.toString();
    // Views, not copies: a line can be as long as the whole file.
    const QStringView timeText = QStringView(line).mid(channel.timeStart);

    HourAndMinutes start = ReadTime(timeText, lineNumber, line, QStringLiteral("start"));
    if (start.hour < 5)
        start.hour += 24;
    if (start.hour < 19)
        start.hour = AskAboutStartHour(start.hour, line);
    programme.Start = qint32(RoundHalfEven(start.hour * 60 + start.minutes));

    const qsizetype dash = timeText.indexOf(QLatin1Char('-'));
    const QStringView endText = dash < 0 ? timeText : timeText.mid(dash + 1);
    HourAndMinutes end = ReadTime(endText, lineNumber, line, QStringLiteral("end"));
    if (end.hour < 5)
        end.hour += 24;
    programme.End = qint32(RoundHalfEven(end.hour * 60 + end.minutes));

    const qsizetype open = endText.indexOf(QLatin1Char('"'));
    const qsizetype close = open < 0 ? -1 : endText.indexOf(QLatin1Char('"'), open + 1);
    if (close < 0)
        ThrowBadLine(
            lineNumber, line,
            QCoreApplication::translate("ProgrammeFile", "the name needs two double quotes around it"),
            ErrorNumber::InvalidCall);
    programme.Name = names.Shared(endText.mid(open + 1, close - open - 1));
    programme.Date = date;
    return programme;
}

void Warn(const QString& text, LoadOutcome outcome = LoadOutcome::Other)
{
    ShowLoadMessage(outcome, text, MessageIcon::Warning);
}

// The rule is shared with the TV listing import; the reader tells each verdict as it meets it.
bool FitToGuide(ProgrammeRecord& programme)
{
    const ProgrammeFit fit = FitProgrammeToGuide(programme);
    if (!fit.message.isEmpty())
        Warn(fit.message, fit.Kept() ? LoadOutcome::Shortened : LoadOutcome::Dropped);
    return fit.Kept();
}

// The comment lines that head every file the program writes, and that each rewrite writes again.
bool IsOwnHeaderLine(const QString& line)
{
    return line == QLatin1String(";") || line == QLatin1String("; programme data file") ||
           line.startsWith(QLatin1String("; automatically created by ")) ||
           line == QLatin1String("; ") + SupportAddress;
}

// A rewrite loses every line the reader passes over, the user's own comments included (notes beside a
// block, a programme put aside with ";"); only blank lines and the program's own header carry nothing.
void NoteSkippedLine(int index, const QString& line)
{
    if (ProgrammeFile.skippedLine == 0 && !line.trimmed().isEmpty() && !IsOwnHeaderLine(line.trimmed()))
        ProgrammeFile.skippedLine = index + 1;
}

void ReadProgrammes(const DataLines& lines)
{
    // The table still grows a slot at a time; room for the most it can hold is taken at once, so that
    // it never moves while it fills (pages that are never filled cost no memory).
    // Each programme takes a line, so the lines tell how much of that room the file can fill.
    const qsizetype most = std::min<qsizetype>(lines.size(), MaxTableSlot + 1 - Programmes.size());
    ReserveForFilling(Programmes, MaxTableSlot + 1, std::max<qsizetype>(most, 0));
    bool inside = false;
    qint32 date = 0;
    SharedNames names;
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = lines.TrimmedAt(i);
        if (!inside) {
            if (!line.startsWith(QLatin1String("DATE"))) {
                NoteSkippedLine(i, line);
                continue;
            }
            // The opening brace must follow at once, exactly, without blanks around it.
            ++i;
            if (i >= lines.size())
                ThrowBadLine(i, line,
                             QCoreApplication::translate("ProgrammeFile", "the file ends after the date"),
                             ErrorNumber::InputPastEnd);
            if (lines.at(i) != QLatin1String("{")) {
                NoteSkippedLine(i - 1, line);
                NoteSkippedLine(i, lines.at(i));
                continue;
            }
            const std::optional<qint32> headerDate = ParseHeaderDate(line.mid(5));
            if (!headerDate)
                ThrowBadLine(i, line, QCoreApplication::translate("ProgrammeFile", "this is not a date"),
                             ErrorNumber::TypeMismatch);
            date = *headerDate;
            inside = true;
        } else if (line == QLatin1String("}")) {
            inside = false;
            date = 0;
        } else if (line.startsWith(QLatin1Char(';'))) {
            NoteSkippedLine(i, line);
        } else if (!line.isEmpty()) {
            if (ProgrammeCount() >= MaxTableSlot) {
                Warn(QCoreApplication::translate(
                         "ProgrammeFile",
                         "The programme list is full: %1 can hold at most %2 programmes, so the "
                         "programmes from line %3 of %4 on are left out.")
                         .arg(AppTitle)
                         .arg(MaxTableSlot)
                         .arg(i + 1)
                         .arg(ProgrammeFileName));
                ProgrammesLoadIncomplete = true;
                return;
            }
            ProgrammeRecord programme = ReadProgrammeLine(line, i + 1, date, names);
            if (FitToGuide(programme))
                Programmes.append(std::move(programme));
        }
    }
}

QString TimeText(qint32 eveningMinute)
{
    const qint32 minutes = eveningMinute % 60;
    return EveningHourText(eveningMinute) + QLatin1Char('h') + QLatin1Char(char('0' + minutes / 10)) +
           QLatin1Char(char('0' + minutes % 10));
}
} // namespace

QString ProgrammeFilePath()
{
    return AppFilePath(ProgrammeFileName);
}

void LoadProgrammes()
{
    const QString path = ProgrammeFilePath();
    if (!QFile::exists(path)) {
        NoteFileAbsent(ProgrammeFile);
        Warn(QCoreApplication::translate(
            "ProgrammeFile",
            "Cannot locate programme data!\r\n\r\nYou must create a file called 'progs.txt' which "
            "contains entries for your programmes."));
        return;
    }
    MessageFlood flood(path);
    try {
        ReadProgrammes(ReadDataFile(path, LoadSource, ProgrammeFile));
    } catch (...) {
        ProgrammesLoadIncomplete = true;
        flood.Finish();
        throw;
    }
    flood.Finish();
}

QString ChannelIDText(const ProgrammeRecord& programme)
{
    // An unknown ID is written back as its line gave it; it reads back the same way.
    if (programme.Channel == 0 && !programme.UnknownChannelID.isEmpty())
        return programme.UnknownChannelID;
    return QuotableText(Channels.at(programme.Channel).ID);
}

QString ProgrammeLine(const ProgrammeRecord& programme)
{
    QString line = QLatin1String("  programme ") + ChannelIDText(programme) + QLatin1String(", ") +
                   TimeText(programme.Start) + QLatin1Char('-') + TimeText(programme.End) +
                   QLatin1String(", \"") + QuotableText(programme.Name) + QLatin1Char('"');
    if (programme.Important)
        line += QLatin1Char('!');
    return line;
}

std::vector<int> SlotsByDateAndStart()
{
    std::vector<int> order(ProgrammeCount());
    std::iota(order.begin(), order.end(), 1);
    std::stable_sort(order.begin(), order.end(), [](int a, int b) {
        const ProgrammeRecord& x = Programmes.at(a);
        const ProgrammeRecord& y = Programmes.at(b);
        return x.Date != y.Date ? x.Date < y.Date : x.Start < y.Start;
    });
    return order;
}

QString ProgrammeFileText()
{
    QString text =
        QStringLiteral("; programme data file\r\n;\r\n; automatically created by %1 v%2\r\n; %3\r\n;\r\n\r\n")
            .arg(AppTitle, VersionNumberText(), SupportAddress);
    if (ProgrammeCount() > 0) {
        const std::vector<int> order = SlotsByDateAndStart();
        for (std::size_t i = 0; i < order.size(); ++i) {
            const ProgrammeRecord& programme = Programmes.at(order[i]);
            if (i == 0 || programme.Date != Programmes.at(order[i - 1]).Date) {
                if (i > 0)
                    text += QStringLiteral("}\r\n\r\n");
                text += QStringLiteral("DATE %1\r\n{\r\n").arg(FormatHeaderDate(programme.Date));
            }
            text += ProgrammeLine(programme) + QStringLiteral("\r\n");
        }
        text += QStringLiteral("}\r\n");
    }
    return text;
}
