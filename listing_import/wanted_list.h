#pragma once
// The titles the user follows, from wanted.txt in the application folder: one title a line, a title
// ending in "!" marks its programmes important, one ending in "*" matches every title that begins with
// it; a title that itself ends in "!" or "*" is written in double quotes. A line
// "map «listing channel» «channel ID»" ties a listing's channel to one of the user's, and a line
// "skip «listing channel»" leaves a listing's channel out without a word.

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>
#include <unordered_map>
#include <vector>

// The bounds of the list, far above any household's (a few dozen titles): a title longer than the
// characters a listing's title is read to could never match, and the file's size bounds the list's
// memory, which grows with the characters of its titles.
constexpr qsizetype LongestWantedTitle = 256;
constexpr qint64 MaxWantedFileSize = 256 * 1024;

struct WantedMatch
{
    QString title; // the listing's own title that matched
    bool important = false;
};

// A map line of wanted.txt, kept so that the import can say which of them were of no use.
struct ChannelMapLine
{
    int lineNumber = 0;
    QString text;           // the line as written
    QString listingChannel; // empty when the line cannot be read
    QString channel;
};

// A title as titles are compared: no line breaks or other controls, no blanks around it, no letter case.
QString TitleKey(const QString& title);

// The text as channel names and IDs are compared with a listing's: no letter case and no blanks.
QString ChannelKey(const QString& text);

class WantedList
{
  public:
    // Adds a title written as in wanted.txt ("Planetes!", "Star Trek*", "\"Teen Titans Go!\""). False
    // when it holds no title, with the reason in why.
    bool AddTitle(const QString& text, QString* why = nullptr);
    void AddChannelMap(const ChannelMapLine& line);
    // A listing channel whose programmes are not wanted at all ("skip «listing channel»").
    void AddSkippedChannel(const QString& listingChannel);

    bool IsEmpty() const { return m_exact.isEmpty() && m_prefixNodes.size() <= 1; }
    // Whether a wanted title matches this one (then whether any that does is important), without
    // looking at every prefix title: the cost follows the title's length.
    std::optional<bool> Matches(const QString& title) const;
    // The wanted title that matches this one, case-folded as the list keeps it, a prefix title with its
    // "*": the exact title when there is one, else the longest prefix title. Empty when none matches.
    QString MatchingTitle(const QString& title) const;
    // Whether a wanted title could be the whole of a title that begins so: the beginning left of a name
    // the guide shortened to fit its box.
    bool MayBeginWith(const QString& beginning) const;
    // Every title of a programme counts: the first title in listing order that a wanted title
    // matches, important when any wanted title that matches one of them is; nullopt when none matches.
    std::optional<WantedMatch> Match(const QStringList& titles) const;
    // Whether a "skip" line names the listing channel: its programmes are left out without a word.
    bool Skips(const QString& listingChannel) const { return m_skipped.contains(ChannelKey(listingChannel)); }
    // The user's channel text mapped to a listing channel's id, empty when there is none.
    QString MappedChannel(const QString& listingChannel) const;
    const QList<ChannelMapLine>& MapLines() const { return m_mapLines; }

  private:
    struct PrefixNode
    {
        bool ends = false; // a prefix title ends here
        bool important = false;
    };

    QHash<QString, bool> m_exact; // case-folded title -> important
    // The prefix titles as a tree of their case-folded characters: node 0 is the root, and a child is
    // found by its parent's number and its character.
    std::vector<PrefixNode> m_prefixNodes{PrefixNode{}};
    std::unordered_map<quint64, int> m_prefixChildren;
    QHash<QString, QString> m_channelMaps; // listing channel id, compared as channels are -> channel
    QSet<QString> m_skipped;               // listing channel ids, compared as channels are
    QList<ChannelMapLine> m_mapLines;
};

// Reads wanted.txt from the application folder into the list; a missing file adds nothing. Title lines
// it cannot use are reported (with the file reader's limit on messages) and skipped; map lines are
// kept for the import to judge against the listing. Only a line that begins with ";" is a comment: a
// ";" after a title belongs to it, as in a listing's "News; Weather". Throws GuideError when the file
// exists but cannot be read, or is larger than MaxWantedFileSize.
void ReadWantedFile(WantedList& list);
