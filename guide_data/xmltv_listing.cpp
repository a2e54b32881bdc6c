/*
 * Reads an XMLTV listing as a stream with QXmlStreamReader and turns its times into seconds since
 * 1970 UTC. ReadXmltvListing builds a ListingReader whose Read walks the outer <tv> element. Each
 * channel adds its id and display names, and each programme adds its readable start to its
 * channel's list and, when the wanted list matches one of its titles, a showing. ParseXmltvTime
 * reads the time attributes: for an offset or no zone it counts the seconds itself, and it asks
 * QTimeZone only for zone names, which NamedZone caches. After the read, each channel's start list
 * is sorted and any XML error is kept with its line and column.
 */
#include "guide_data/xmltv_listing.h"

#include <QDate>
#include <QDateTime>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTimeZone>
#include <QXmlStreamReader>
#include <algorithm>

namespace {
// The Julian day of 1970-01-01: a date's Julian day minus this is its day count since the Unix
// epoch.
constexpr qint64 UnixEpochJulianDay = 2440588; // 1 January 1970

bool IsDigit(QChar c)
{
    return c.unicode() >= '0' && c.unicode() <= '9';
}

// Reads count characters as a decimal number without checking them, so callers must first make
// sure each one is a digit. For example, from 4 with count 2 in "20240131" it gives 1.
int Digits(QStringView text, qsizetype from, qsizetype count)
{
    int value = 0;
    for (qsizetype i = from; i < from + count; ++i)
        value = value * 10 + (text.at(i).unicode() - '0');
    return value;
}

// "+0100", "-0500", "+01:00" or "+01", as seconds ahead of UTC.
std::optional<int> ParseOffset(QStringView zone)
{
    // Length 3 is "+hh", 5 is "+hhmm" and 6 is "+hh:mm". The sign is not checked here because the
    // caller has already seen '+' or '-'. For example, "-0530" gives -(5*3600 + 30*60) = -19800.
    const bool colon = zone.size() == 6 && zone.at(3) == QLatin1Char(':');
    if (zone.size() != 3 && zone.size() != 5 && !colon)
        return std::nullopt;
    for (qsizetype i = 1; i < zone.size(); ++i) {
        if (!IsDigit(zone.at(i)) && !(colon && i == 3))
            return std::nullopt;
    }
    const int hours = Digits(zone, 1, 2);
    const int minutes = zone.size() == 3 ? 0 : Digits(zone, colon ? 4 : 3, 2);
    if (hours > 23 || minutes > 59)
        return std::nullopt;
    const int seconds = hours * 3600 + minutes * 60;
    return zone.at(0) == QLatin1Char('-') ? -seconds : seconds;
}

// Qt takes a name it does not find in the zone data ("BST") for a rule without an offset, that is UTC:
// only a name with a file of its own in the system's zone data counts ("CET", "GMT", "Europe/Paris").
bool IsZoneDataName(const QString& name)
{
    // Each part starts with a letter or holds only letters, digits, '_', '+' and '-', so no '.'
    // can appear and ".." or an absolute path never reaches the file check below.
    static const QRegularExpression plainName(QStringLiteral("^[A-Za-z][A-Za-z0-9_+-]*(/[A-Za-z0-9_+-]+)*$"));
    if (!plainName.match(name).hasMatch())
        return false;
    if (QTimeZone::isTimeZoneIdAvailable(name.toLatin1()))
        return true;
    // TZDIR, when set, replaces the default zone folder.
    const QString folder = qEnvironmentVariable("TZDIR", QStringLiteral("/usr/share/zoneinfo"));
    return QFileInfo(folder + QLatin1Char('/') + name).isFile();
}

// Zone names are rare (old listings), but looking one up reads the system's zone data: once each.
QTimeZone NamedZone(QStringView name)
{
    // An unknown name is stored as an invalid zone, so it is not looked up again either.
    static QHash<QString, QTimeZone> known;
    const QString key = name.toString();
    if (const auto found = known.constFind(key); found != known.cend())
        return found.value();
    const QByteArray id = key.toLatin1();
    const QTimeZone zone = IsZoneDataName(key) ? QTimeZone(id) : QTimeZone();
    known.insert(key, zone);
    return zone;
}

class ListingReader
{
  public:
    ListingReader(QIODevice& device, const WantedList& wanted) : m_xml(&device), m_wanted(wanted) {}

    XmltvListing Read()
    {
        if (m_xml.readNextStartElement()) {
            if (m_xml.name() != QLatin1String("tv"))
                m_xml.raiseError(QStringLiteral("this is not an XMLTV listing: its outer element is <%1>, "
                                                "not <tv>")
                                     .arg(m_xml.name()));
            else
                ReadTv();
        }
        // The rest of the file must be well-formed too: a listing cut short is not read at all.
        while (!m_xml.atEnd())
            m_xml.readNext();
        if (m_xml.hasError()) {
            m_listing.error = m_xml.errorString();
            m_listing.errorLine = m_xml.lineNumber();
            m_listing.errorColumn = m_xml.columnNumber();
        }
        // Sorting only after the whole file is read lets the next start on a channel be found even
        // when programmes are out of order.
        for (std::vector<qint64>& starts : m_listing.starts)
            std::sort(starts.begin(), starts.end());
        return std::move(m_listing);
    }

  private:
    void ReadTv()
    {
        while (m_xml.readNextStartElement()) {
            if (m_xml.name() == QLatin1String("programme"))
                ReadProgramme();
            else if (m_xml.name() == QLatin1String("channel"))
                ReadChannel();
            else
                m_xml.skipCurrentElement();
        }
    }

    void ReadChannel()
    {
        const QString id = m_xml.attributes().value(QLatin1String("id")).toString();
        QStringList names;
        while (m_xml.readNextStartElement()) {
            if (m_xml.name() == QLatin1String("display-name"))
                names.append(m_xml.readElementText(QXmlStreamReader::SkipChildElements).trimmed());
            else
                m_xml.skipCurrentElement();
        }
        // The first <channel> with an id keeps its names; later ones with the same id are read
        // through and dropped.
        if (!m_listing.channelNames.contains(id))
            m_listing.channelNames.insert(id, names);
    }

    void ReadProgramme()
    {
        ++m_listing.programmesRead;
        const QXmlStreamAttributes attributes = m_xml.attributes();
        const QStringView channel = attributes.value(QLatin1String("channel"));
        const std::optional<qint64> start = ParseXmltvTime(attributes.value(QLatin1String("start")));
        const QStringView stopText = attributes.value(QLatin1String("stop"));
        // A missing stop is never parsed, and hasStop below tells it apart from an unreadable one.
        const std::optional<qint64> stop = stopText.isEmpty() ? std::nullopt : ParseXmltvTime(stopText);
        // Assigned only on a change, so a run of programmes on one channel shares one QString.
        if (channel != m_channel)
            m_channel = channel.toString();
        if (start)
            m_listing.starts[m_channel].push_back(*start);

        QStringList titles;
        while (m_xml.readNextStartElement()) {
            if (m_xml.name() == QLatin1String("title"))
                titles.append(m_xml.readElementText(QXmlStreamReader::SkipChildElements));
            else
                m_xml.skipCurrentElement();
        }
        // Every <title> child is gathered before matching. A programme with no match still counts
        // in programmesRead and starts.
        std::optional<WantedMatch> match = m_wanted.Match(titles);
        if (!match)
            return;
        m_listing.wanted.push_back(
            XmltvShowing{m_channel, std::move(*match), start, !stopText.isEmpty(), stop});
    }

    QXmlStreamReader m_xml;
    const WantedList& m_wanted;
    XmltvListing m_listing;
    QString m_channel; // the last programme's channel: listings usually hold a channel's programmes together
};
} // namespace

std::optional<qint64> ParseXmltvTime(QStringView text)
{
    text = text.trimmed();
    qsizetype digits = 0;
    // At most 14 leading digits are taken, and their count must be even and at least 4, with no
    // fifteenth digit. For example, "2024013120" is 2024-01-31 20:00:00, while "202401312" is
    // rejected.
    while (digits < text.size() && digits < 14 && IsDigit(text.at(digits)))
        ++digits;
    if (digits < 4 || digits % 2 != 0 || (digits < text.size() && IsDigit(text.at(digits))))
        return std::nullopt;
    // Gives the two digits at from when they are present, otherwise the default: 1 for month and
    // day, 0 for the time fields.
    const auto part = [&](qsizetype from, int missing) {
        return digits >= from + 2 ? Digits(text, from, 2) : missing;
    };
    const int year = Digits(text, 0, 4);
    const QDate date(year, part(4, 1), part(6, 1));
    const QTime time(part(8, 0), part(10, 0), part(12, 0));
    if (!date.isValid() || !time.isValid())
        return std::nullopt;

    const QStringView zone = text.mid(digits).trimmed();
    // Counted by hand: a listing holds tens of thousands of times, nearly all with an offset.
    const qint64 asUtc =
        (date.toJulianDay() - UnixEpochJulianDay) * 86400 + time.msecsSinceStartOfDay() / 1000;
    if (zone.isEmpty())
        return asUtc;
    if (zone.at(0) == QLatin1Char('+') || zone.at(0) == QLatin1Char('-')) {
        const std::optional<int> offset = ParseOffset(zone);
        if (!offset)
            return std::nullopt;
        // The offset is how far ahead of UTC the time is: 12:00 +0100 is 11:00 UTC, 3600 seconds
        // less.
        return asUtc - *offset;
    }
    const QTimeZone named = NamedZone(zone);
    if (!named.isValid())
        return std::nullopt;
    // A named zone goes through QDateTime so that the zone's rule for that date, such as daylight
    // saving, applies.
    return QDateTime(date, time, named).toSecsSinceEpoch();
}

XmltvListing ReadXmltvListing(QIODevice& device, const WantedList& wanted)
{
    return ListingReader(device, wanted).Read();
}
