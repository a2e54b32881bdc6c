/*
 * Reads wanted.txt into a WantedList: exact titles keyed case-folded in a hash, prefix titles in a
 * list, and map lines tying a listing channel's key to the user's channel text. ReadWantedFile
 * skips blank and ";" lines, sends map lines to ReadMapLine and the rest to AddTitle, and reports
 * each unusable line by its number counted from 1. Match then tries a listing's titles in order
 * against both kinds of title.
 */
#include "guide_data/wanted_list.h"

#include "guide_data/app_info.h"
#include "guide_data/data_file.h"
#include "guide_data/data_text.h"
#include "guide_data/user_services.h"

#include <QFile>
#include <QRegularExpression>

namespace {
const QString WantedFileName = QStringLiteral("wanted.txt");

// Titles compare after trimming and case folding, so " Planetes " and "PLANETES" share a key;
// unlike ChannelKey, blanks inside a title still count.
QString TitleKey(const QString& title)
{
    return title.trimmed().toCaseFolded();
}

void ReportUnusableLine(int lineNumber, const QString& line, const QString& why)
{
    ShowMessage(QStringLiteral("Line %1 of %2 is left out (%3):\r\n\t%4")
                    .arg(QString::number(lineNumber), WantedFileName, why, line),
                MessageIcon::Warning);
}

// "map" and the blank after it, then the listing's channel id (no blanks) and the user's channel.
void ReadMapLine(WantedList& list, const QString& line, int lineNumber)
{
    // For "map bbc1 BBC One" the listing id is "bbc1" and the channel "BBC One", which may hold
    // blanks; with no blank, or nothing after it, channel is empty and the line is reported.
    const QString rest = line.mid(3).trimmed();
    const qsizetype blank = rest.indexOf(QRegularExpression(QStringLiteral("\\s")));
    const QString channel = blank < 0 ? QString() : rest.mid(blank).trimmed();
    if (channel.isEmpty()) {
        ReportUnusableLine(lineNumber, line,
                           QStringLiteral("a map line needs the listing's channel and yours"));
        return;
    }
    list.AddChannelMap(rest.left(blank), channel);
}

bool IsMapLine(const QString& line)
{
    // "mapping" is not a map line and goes to AddTitle; a bare "map" is one, and ReadMapLine
    // reports it.
    return line.startsWith(QLatin1String("map")) &&
           (line.size() == 3 || line.at(3) == QLatin1Char(' ') || line.at(3) == QLatin1Char('\t'));
}
} // namespace

QString ChannelKey(const QString& text)
{
    QString key;
    key.reserve(text.size());
    for (const QChar c : text) {
        if (!c.isSpace())
            key += c;
    }
    return key.toCaseFolded();
}

bool WantedList::AddTitle(const QString& text)
{
    QString title = text.trimmed();
    // "!" is taken off before "*", so "Star Trek*!" is an important prefix, while "Star Trek!*" is
    // a plain prefix "star trek!".
    const bool important = title.endsWith(QLatin1Char('!'));
    if (important)
        title.chop(1);
    title = title.trimmed();
    const bool prefix = title.endsWith(QLatin1Char('*'));
    if (prefix)
        title.chop(1);
    const QString key = TitleKey(title);
    if (key.isEmpty())
        return false;
    if (prefix)
        m_prefixes.append({key, important});
    else
        m_exact[key] = m_exact.value(key) || important;
    return true;
}

void WantedList::AddChannelMap(const QString& listingChannel, const QString& channel)
{
    m_channelMaps.insert(ChannelKey(listingChannel), channel);
}

std::optional<bool> WantedList::Matches(const QString& title) const
{
    const QString key = TitleKey(title);
    std::optional<bool> important;
    // The exact entry and every matching prefix combine: the title is important when any of them
    // marks it, and nullopt means none matched.
    if (const auto exact = m_exact.constFind(key); exact != m_exact.cend())
        important = exact.value();
    for (const Prefix& prefix : m_prefixes) {
        if (key.startsWith(prefix.folded))
            important = important.value_or(false) || prefix.important;
    }
    return important;
}

std::optional<WantedMatch> WantedList::Match(const QStringList& titles) const
{
    std::optional<WantedMatch> first;
    for (const QString& title : titles) {
        const std::optional<bool> important = Matches(title);
        if (!important)
            continue;
        const WantedMatch match{title.trimmed(), *important};
        // A title in a script the programme file's encoding lacks would come back as question marks:
        // another language's title that is also wanted reads back as it was stored.
        if (IsWritableInProgrammeFile(QuotableText(match.title)))
            return match;
        // The first matching title is kept as a fallback, returned only when no matching title can
        // be written unchanged.
        if (!first)
            first = match;
    }
    return first;
}

QString WantedList::MappedChannel(const QString& listingChannel) const
{
    return m_channelMaps.value(ChannelKey(listingChannel));
}

void ReadWantedFile(WantedList& list)
{
    const QString path = AppFilePath(WantedFileName);
    if (!QFile::exists(path))
        return;
    TextEncoding encoding = TextEncoding::CodePage; // read only, never written back
    const DataLines lines = ReadDataFile(path, AppTitle + QStringLiteral(".ReadWantedFile"), encoding);
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = TrimBlanks(lines.at(i));
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')))
            continue;
        if (IsMapLine(line))
            ReadMapLine(list, line, i + 1);
        else if (!list.AddTitle(line))
            ReportUnusableLine(i + 1, line, QStringLiteral("it holds no title"));
    }
}
