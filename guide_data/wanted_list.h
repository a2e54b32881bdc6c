#pragma once
// The titles the user follows, from wanted.txt in the application folder: one title a line, a title
// ending in "!" marks its programmes important, one ending in "*" matches every title that begins with
// it. A line "map «listing channel» «channel ID»" ties a listing's channel to one of the user's.

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

struct WantedMatch
{
    QString title; // the listing's own title that matched
    bool important = false;
};

class WantedList
{
  public:
    // Adds a title written as in wanted.txt ("Planetes!", "Star Trek*"). False when it holds no title.
    bool AddTitle(const QString& text);
    void AddChannelMap(const QString& listingChannel, const QString& channel);

    bool IsEmpty() const { return m_exact.isEmpty() && m_prefixes.isEmpty(); }
    // The first of the titles that one of the wanted titles matches, preferring one the programme file
    // can carry unchanged; nullopt when none matches.
    std::optional<WantedMatch> Match(const QStringList& titles) const;
    // The user's channel text mapped to a listing channel's id, empty when there is none.
    QString MappedChannel(const QString& listingChannel) const;

  private:
    struct Prefix
    {
        QString folded;
        bool important = false;
    };
    std::optional<bool> Matches(const QString& title) const;

    QHash<QString, bool> m_exact; // case-folded title -> important
    QList<Prefix> m_prefixes;
    QHash<QString, QString> m_channelMaps; // listing channel id, compared as channels are -> channel
};

// The text as channel names and IDs are compared with a listing's: no letter case and no blanks.
QString ChannelKey(const QString& text);

// Reads wanted.txt from the application folder into the list; a missing file adds nothing. Lines it
// cannot use are reported and skipped. Throws GuideError when the file exists but cannot be read.
void ReadWantedFile(WantedList& list);
