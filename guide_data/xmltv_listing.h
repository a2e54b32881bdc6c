#pragma once
// Reading an XMLTV listing, the XML file in which TV guide grabbers and receivers hand out their
// programme data: <channel> elements with an id and display names, and one <programme> per showing.
// The file is read as a stream, never held whole, and nothing it refers to outside itself is fetched.

#include "guide_data/wanted_list.h"

#include <QHash>
#include <QIODevice>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// A listing's time, "YYYYMMDDhhmmss +hhmm" or a leading part of it (seconds, minutes and hours may be
// left out), as seconds since 1970 UTC. Without a zone the time is UTC; a zone may be an offset or a
// name the system's time zone data knows. nullopt when the text is no such time.
std::optional<qint64> ParseXmltvTime(QStringView text);

// One showing of a wanted title.
struct XmltvShowing
{
    QString channel; // the listing's channel id
    WantedMatch match;
    std::optional<qint64> start; // nullopt when the start cannot be read
    bool hasStop = false;
    std::optional<qint64> stop; // nullopt when there is none, or it cannot be read
};

struct XmltvListing
{
    int programmesRead = 0;
    QHash<QString, QStringList> channelNames; // channel id -> its display names, in listing order
    std::vector<XmltvShowing> wanted;         // in listing order
    // Every readable start of each channel, ascending: the end of a showing that has no stop.
    QHash<QString, std::vector<qint64>> starts;

    // Set when the file is not well-formed XML or not a listing; then nothing else counts.
    QString error;
    qint64 errorLine = 0;
    qint64 errorColumn = 0;
};

// Reads the whole listing, keeping only the showings the list wants.
XmltvListing ReadXmltvListing(QIODevice& device, const WantedList& wanted);
