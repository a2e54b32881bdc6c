#include "listing_import/wanted_list.h"

#include "guide/app_info.h"
#include "guide/guide_text.h"
#include "guide/user_services.h"
#include "guide_files/data_file.h"

#include "guide/guide_error.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
const QString WantedFileName = QStringLiteral("wanted.txt");

// A control character counts as the blank it is stored as, so that "News&#x85;" is still "News".

quint64 ChildKey(int node, QChar c)
{
    return (quint64(quint32(node)) << 16) | c.unicode();
}

void ReportUnusableLine(int lineNumber, const QString& line, const QString& why)
{
    ShowMessage(QCoreApplication::translate("WantedList", "Line %1 of %2 is left out (%3):\r\n\t%4")
                    .arg(QString::number(lineNumber), WantedFileName, why, QuotedInMessage(line)),
                MessageIcon::Warning);
}

// One part of a map line: a text in double quotes, or a run of characters without blanks. Empty when
// there is none or a quote is not closed; rest is what follows it.
QString TakeMapPart(QString& rest)
{
    rest = rest.trimmed();
    if (rest.isEmpty())
        return {};
    if (rest.startsWith(QLatin1Char('"'))) {
        const qsizetype close = rest.indexOf(QLatin1Char('"'), 1);
        if (close < 0)
            return {};
        const QString part = rest.mid(1, close - 1).trimmed();
        rest = rest.mid(close + 1);
        return part;
    }
    qsizetype end = 0;
    while (end < rest.size() && !rest.at(end).isSpace())
        ++end;
    const QString part = rest.left(end);
    rest = rest.mid(end);
    return part;
}

// "map", then the listing's channel id and the user's channel, either in double quotes when it holds
// blanks. A line that cannot be read is kept without its channels, for the import's one message.
ChannelMapLine ReadMapLine(const QString& line, int lineNumber)
{
    ChannelMapLine map{lineNumber, line, {}, {}};
    QString rest = line.mid(3);
    const QString listingChannel = TakeMapPart(rest);
    rest = rest.trimmed();
    QString channel = rest;
    if (channel.startsWith(QLatin1Char('"'))) {
        channel = TakeMapPart(rest);
        if (!rest.trimmed().isEmpty())
            channel.clear();
    }
    if (!listingChannel.isEmpty() && !channel.isEmpty()) {
        map.listingChannel = listingChannel;
        map.channel = channel;
    }
    return map;
}

// A line that begins with the keyword and a blank, or is the keyword alone.
bool IsKeywordLine(const QString& line, QLatin1String keyword)
{
    return line.startsWith(keyword) &&
           (line.size() == keyword.size() || line.at(keyword.size()) == QLatin1Char(' ') ||
            line.at(keyword.size()) == QLatin1Char('\t'));
}

bool IsMapLine(const QString& line)
{
    return IsKeywordLine(line, QLatin1String("map"));
}

// "skip", then a listing's channel id, in double quotes when it holds blanks: the household does not
// receive that channel, and the import need not say every week that its programmes were left out.
bool IsSkipLine(const QString& line)
{
    return IsKeywordLine(line, QLatin1String("skip"));
}

// The listing channel of a skip line; empty when the line cannot be read.
QString SkippedChannel(const QString& line)
{
    QString rest = line.mid(4);
    const QString listingChannel = TakeMapPart(rest);
    return rest.trimmed().isEmpty() ? listingChannel : QString();
}
} // namespace

QString TitleKey(const QString& title)
{
    return ControlsAsBlanks(title).trimmed().toCaseFolded();
}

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

bool WantedList::AddTitle(const QString& text, QString* why)
{
    const auto refuse = [why](const QString& reason) {
        if (why)
            *why = reason;
        return false;
    };
    QString title = text.trimmed();
    bool important = false;
    bool prefix = false;
    bool quoted = false;
    if (title.startsWith(QLatin1Char('"'))) {
        // A title that itself ends in "!" or "*": the marks go after the closing quote. A line that
        // goes on with other text after that quote, such as "\"4 Seasons\" of Jazz!", is a plain title
        // that begins with a quoted word (real listings have such titles), its marks at its end.
        const qsizetype close = title.lastIndexOf(QLatin1Char('"'));
        if (close == 0)
            return refuse(QCoreApplication::translate("WantedList", "its closing double quote is missing"));
        QString marks = title.mid(close + 1);
        marks.remove(QLatin1Char(' '));
        marks.remove(QLatin1Char('\t'));
        quoted = marks.isEmpty() || marks == QLatin1String("!") || marks == QLatin1String("*") ||
                 marks == QLatin1String("*!");
        if (quoted) {
            important = marks.endsWith(QLatin1Char('!'));
            prefix = marks.startsWith(QLatin1Char('*'));
            title = title.mid(1, close - 1);
        }
    }
    if (!quoted) {
        important = title.endsWith(QLatin1Char('!'));
        if (important)
            title.chop(1);
        title = title.trimmed();
        prefix = title.endsWith(QLatin1Char('*'));
        if (prefix)
            title.chop(1);
    }
    const QString key = TitleKey(title);
    if (key.isEmpty())
        return refuse(QCoreApplication::translate("WantedList", "it holds no title"));
    if (CharacterCount(key) > LongestWantedTitle)
        return refuse(QCoreApplication::translate(
                          "WantedList", "it is longer than %1 characters, and a listing's title is read no "
                                        "further")
                          .arg(LongestWantedTitle));
    if (!prefix) {
        m_exact[key] = m_exact.value(key) || important;
        return true;
    }
    int node = 0;
    for (const QChar c : key) {
        const auto [child, added] =
            m_prefixChildren.try_emplace(ChildKey(node, c), int(m_prefixNodes.size()));
        if (added)
            m_prefixNodes.push_back({});
        node = child->second;
    }
    m_prefixNodes[size_t(node)].ends = true;
    m_prefixNodes[size_t(node)].important = m_prefixNodes[size_t(node)].important || important;
    return true;
}

void WantedList::AddSkippedChannel(const QString& listingChannel)
{
    m_skipped.insert(ChannelKey(listingChannel));
}

void WantedList::AddChannelMap(const ChannelMapLine& line)
{
    m_mapLines.append(line);
    if (!line.listingChannel.isEmpty())
        m_channelMaps.insert(ChannelKey(line.listingChannel), line.channel);
}

std::optional<bool> WantedList::Matches(const QString& title) const
{
    const QString key = TitleKey(title);
    std::optional<bool> important;
    if (const auto exact = m_exact.constFind(key); exact != m_exact.cend())
        important = exact.value();
    // Down the tree along the title: every prefix title met on the way matches it.
    int node = 0;
    for (const QChar c : key) {
        const auto child = m_prefixChildren.find(ChildKey(node, c));
        if (child == m_prefixChildren.end())
            break;
        node = child->second;
        const PrefixNode& prefix = m_prefixNodes[size_t(node)];
        if (prefix.ends)
            important = important.value_or(false) || prefix.important;
    }
    return important;
}

QString WantedList::MatchingTitle(const QString& title) const
{
    const QString key = TitleKey(title);
    if (m_exact.contains(key))
        return key;
    qsizetype longest = -1;
    int node = 0;
    for (qsizetype i = 0; i < key.size(); ++i) {
        const auto child = m_prefixChildren.find(ChildKey(node, key.at(i)));
        if (child == m_prefixChildren.end())
            break;
        node = child->second;
        if (m_prefixNodes[size_t(node)].ends)
            longest = i + 1;
    }
    return longest < 0 ? QString() : key.left(longest) + QLatin1Char('*');
}

bool WantedList::MayBeginWith(const QString& beginning) const
{
    const QString key = TitleKey(beginning);
    if (key.isEmpty())
        return false;
    for (auto title = m_exact.cbegin(); title != m_exact.cend(); ++title) {
        if (title.key().startsWith(key))
            return true;
    }
    // Every node of the tree lies on the way to a prefix title: one met on the way matches the rest of
    // the name, and the beginning that ends inside the tree may go on to one.
    int node = 0;
    for (const QChar c : key) {
        const auto child = m_prefixChildren.find(ChildKey(node, c));
        if (child == m_prefixChildren.end())
            return false;
        node = child->second;
        if (m_prefixNodes[size_t(node)].ends)
            return true;
    }
    return true;
}

std::optional<WantedMatch> WantedList::Match(const QStringList& titles) const
{
    std::optional<WantedMatch> match;
    for (const QString& title : titles) {
        const std::optional<bool> important = Matches(title);
        if (!important)
            continue;
        if (!match)
            match = WantedMatch{title.trimmed(), false};
        match->important = match->important || *important;
    }
    return match;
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
    const QString source = AppTitle + QStringLiteral(".ReadWantedFile");
    if (const qint64 size = QFileInfo(path).size(); QFileInfo(path).isFile() && size > MaxWantedFileSize)
        throw GuideError(
            QCoreApplication::translate("WantedList",
                                        "Cannot read \"%1\": it is %2 kB, more than a list of wanted titles "
                                        "can be (%3 kB)")
                .arg(QDir::toNativeSeparators(path))
                .arg((size + 1023) / 1024)
                .arg(MaxWantedFileSize / 1024),
            ErrorNumber::FileAccess, source);
    TextEncoding encoding = TextEncoding::CodePage; // read only, never written back
    const DataLines lines = ReadDataFile(path, source, encoding);
    MessageFlood flood(path);
    // A file that grew after its size was looked at is held to the same bound.
    qint64 characters = 0;
    for (int i = 0; i < lines.size(); ++i) {
        QString line = lines.TrimmedAt(i);
        characters += line.size() + 1;
        if (characters > MaxWantedFileSize)
            throw GuideError(QCoreApplication::translate(
                                 "WantedList", "Cannot read \"%1\": it grew past the %2 kB a list of wanted "
                                               "titles can be while it was read")
                                 .arg(QDir::toNativeSeparators(path))
                                 .arg(MaxWantedFileSize / 1024),
                             ErrorNumber::FileAccess, source);
        // Files joined with cat carry the second one's byte-order mark at the start of a line.
        if (line.startsWith(QChar(0xfeff)))
            line = TrimBlanks(line.mid(1));
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')))
            continue;
        QString why;
        if (IsMapLine(line))
            list.AddChannelMap(ReadMapLine(line, i + 1));
        else if (IsSkipLine(line)) {
            if (const QString channel = SkippedChannel(line); !channel.isEmpty())
                list.AddSkippedChannel(channel);
            else
                ReportUnusableLine(i + 1, line,
                                   QCoreApplication::translate(
                                       "WantedList",
                                       "write \"skip\" and the listing's channel id, in double quotes "
                                       "when it holds blanks"));
        } else if (!list.AddTitle(line, &why))
            ReportUnusableLine(i + 1, line, why);
    }
    flood.Finish();
}
