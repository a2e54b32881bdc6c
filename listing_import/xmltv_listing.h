#pragma once
// Reading an XMLTV listing, the XML file in which TV guide grabbers and receivers hand out their
// programme data: <channel> elements with an id and display names, and one <programme> per showing.
// The file is read as a stream (a gzip-compressed one unpacked on the way), never held whole, and
// nothing it refers to outside itself is fetched. A listing is hostile input: what is kept of it is
// bounded by the limits below, and one past a limit is not read at all.

#include "listing_import/wanted_list.h"

#include <QHash>
#include <QIODevice>
#include <QSet>
#include <QString>
#include <QStringList>
#include <limits>
#include <optional>
#include <vector>

// A listing's time, "YYYYMMDDhhmmss +hhmm" or a leading part of it (seconds, minutes and hours may be
// left out), as seconds since 1970 UTC. Without a zone the time is UTC; a zone may be an offset or a
// name the system's time zone data knows. nullopt when the text is no such time.
std::optional<qint64> ParseXmltvTime(QStringView text);

// Real listings have a few dozen element names, a handful of attributes, a depth under ten and no
// entities; a few hundred channels and some ten thousand programmes a week.
namespace ListingLimit {
constexpr int Depth = 32;              // elements inside one another
constexpr int Attributes = 64;         // on one element
constexpr int Names = 1000;            // different element and attribute names
constexpr qsizetype NameBytes = 256;   // bytes of one element or attribute name
constexpr qint64 Markup = 1 << 20;     // bytes of one tag, comment or declaration
constexpr int Channels = 10000;        // different channel ids
constexpr int Programmes = 1000000;    // programmes in the listing
constexpr int WantedShowings = 100000; // showings of wanted titles
constexpr qsizetype Text = 256;        // characters kept of a title, a channel id or a display name
constexpr int NamesPerChannel = 8;     // display names kept of a channel
constexpr int Watched = 100000;        // titles kept at watched moments
} // namespace ListingLimit
static_assert(LongestWantedTitle == ListingLimit::Text, "a wanted title is as long as a listing's can be");

// One showing of a wanted title.
struct XmltvShowing
{
    int channel = 0; // index into XmltvListing::channelIds
    WantedMatch match;
    std::optional<qint64> start; // nullopt when the start cannot be read
    bool hasStop = false;
    std::optional<qint64> stop; // nullopt when there is none, or it cannot be read
};

// One programme's time on its channel. stop is NoStop when the programme has none that can be read.
struct ListingSpan
{
    qint64 start = 0;
    qint64 stop = 0;
    bool operator<(const ListingSpan& other) const { return start < other.start; }
};
constexpr qint64 NoStop = std::numeric_limits<qint64>::min();

// The first title of a programme that starts at a moment the reader was asked to watch.
struct ListingTitleAt
{
    int channel = 0;
    qint64 start = 0;
    QString title;
};

struct XmltvListing
{
    int programmesRead = 0;
    // Every channel id the listing names, in a <channel> or a <programme>, in the order first met; the
    // other tables are indexed alike.
    QStringList channelIds;
    std::vector<QStringList> channelNames; // display names, in listing order
    // Every programme with a readable start on each channel, by start: the end of a showing that has
    // no stop, and the moments the listing covers.
    std::vector<std::vector<ListingSpan>> spans;
    // The titles at the watched moments, any title, in listing order (at most ListingLimit::Watched).
    std::vector<ListingTitleAt> titlesAt;
    std::vector<XmltvShowing> wanted; // in listing order

    // Set when the file is not well-formed XML, not a listing or past a limit; then nothing else counts.
    QString error;
    qint64 errorLine = 0;
    qint64 errorColumn = 0;
};

// Reads the whole listing, keeping only the showings the list wants, and the title of every programme
// that starts at a watched moment (seconds since 1970 UTC).
XmltvListing ReadXmltvListing(QIODevice& device, const WantedList& wanted, const QSet<qint64>& watched = {});
