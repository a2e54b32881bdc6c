/*
 * Reads an XMLTV listing, plain or gzip-compressed, through expat one chunk at a time, and keeps
 * only what the import uses: each channel's id and display names, each channel's showings as time
 * spans sorted per channel, the showings whose titles the wanted list matches, and the first title
 * of showings that start at watched moments. ReadXmltvListing makes one ListingReader per read.
 * Read picks plain or compressed input by the gzip magic bytes and feeds the bytes to the parser,
 * whose callbacks Start, Text and End follow the depth and whether a <channel> or <programme> is
 * open. Every parser error or broken limit goes through Fail, which keeps the first reason with
 * its position and stops the parser; a failed read hands back only that error. ParseXmltvTime
 * turns an XMLTV time stamp into seconds since the Unix epoch in UTC.
 */
#include "listing_import/xmltv_listing.h"

#include "guide/app_info.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>
#include <QTimeZone>
#include <algorithm>
#include <cstring>
#include <expat.h>
#include <zlib.h>

namespace {
// Julian day number of the Unix epoch: date.toJulianDay() minus it gives the days since 1970.
constexpr qint64 UnixEpochJulianDay = 2440588; // 1 January 1970

// ASCII digits only, unlike QChar::isDigit, which takes the digits of any script; Digits reads a
// digit by subtracting '0'.
bool IsDigit(QChar c)
{
    return c.unicode() >= '0' && c.unicode() <= '9';
}

// Reads count characters starting at from as a decimal number, with no check of its own: callers
// test the characters with IsDigit first and ask for at most four, so it cannot overflow.
// Digits("20080307", 4, 2) gives 3.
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
    // The colon form counts only at exactly six characters with ':' at index 3, as in "+01:00".
    const bool colon = zone.size() == 6 && zone.at(3) == QLatin1Char(':');
    // Only lengths 3, 5 and 6 (with the colon) pass. The sign at index 0 is not tested here:
    // ParseXmltvTime calls this only for a zone that starts with '+' or '-'.
    if (zone.size() != 3 && zone.size() != 5 && !colon)
        return std::nullopt;
    for (qsizetype i = 1; i < zone.size(); ++i) {
        if (!IsDigit(zone.at(i)) && !(colon && i == 3))
            return std::nullopt;
    }
    // "-0530" gives 5 hours and 30 minutes, 19800 seconds, returned as -19800.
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
    // No dots and no leading slash, so a name cannot reach outside the zone folder in the file
    // test below.
    static const QRegularExpression plainName(QStringLiteral("^[A-Za-z][A-Za-z0-9_+-]*(/[A-Za-z0-9_+-]+)*$"));
    if (!plainName.match(name).hasMatch())
        return false;
    // A name Qt lists as available is taken as it stands; any other counts only when the zone
    // folder holds a regular file of that name.
    if (QTimeZone::isTimeZoneIdAvailable(name.toLatin1()))
        return true;
    // TZDIR, when set, replaces the default folder.
    const QString folder = qEnvironmentVariable("TZDIR", QStringLiteral("/usr/share/zoneinfo"));
    return QFileInfo(folder + QLatin1Char('/') + name).isFile();
}

// Zone names are rare (old listings), but looking one up reads the system's zone data: once each.
QTimeZone NamedZone(QStringView name)
{
    // Names that fail are kept too, as an invalid QTimeZone, so that no name is looked up twice.
    static QHash<QString, QTimeZone> known;
    const QString key = name.toString();
    if (const auto found = known.constFind(key); found != known.cend())
        return found.value();
    const QByteArray id = key.toLatin1();
    // A default-built QTimeZone is invalid, and ParseXmltvTime treats that as a time it cannot
    // read.
    const QTimeZone zone = IsZoneDataName(key) ? QTimeZone(id) : QTimeZone();
    known.insert(key, zone);
    return zone;
}

// A declared encoding that the XML parser does not know itself: a code page of one byte a character,
// as Qt's converters know them ("windows-1252", "ISO-8859-2"). Encodings of several bytes a character
// are not read.
int XMLCALL SingleByteEncoding(void*, const XML_Char* name, XML_Encoding* info)
{
    // A name Qt cannot decode makes expat stop with XML_ERROR_UNKNOWN_ENCODING, which Feed puts
    // into words of its own.
    if (!QStringDecoder(name).isValid())
        return XML_STATUS_ERROR;
    int undefined = 0;
    // Each byte is decoded alone by a fresh decoder, so nothing carries over from the byte before.
    // A byte that yields exactly one character maps to it; any other maps to -1, which expat takes
    // as a byte that is not valid.
    for (int byte = 0; byte < 256; ++byte) {
        QStringDecoder decoder(name);
        const char c = char(byte);
        const QString text = decoder.decode(QByteArrayView(&c, 1));
        const bool single = !decoder.hasError() && text.size() == 1 && !text.at(0).isSurrogate() &&
                            text.at(0) != QChar::ReplacementCharacter;
        info->map[byte] = single ? text.at(0).unicode() : -1;
        if (!single)
            ++undefined;
    }
    // A code page leaves a few bytes undefined; one of several bytes a character has scores of lead bytes
    // that mean nothing alone.
    if (undefined > 32)
        return XML_STATUS_ERROR;
    // With no multi-byte entries in the map, expat needs no conversion function and no data for
    // one.
    info->data = nullptr;
    info->convert = nullptr;
    info->release = nullptr;
    return XML_STATUS_OK;
}

// The listing, event by event, through expat. Qt's own reader compares every attribute of an element
// with every other, expands internal entities without a bound on their number and keeps any depth of
// elements: a small hostile file could take hours or gigabytes. Here the parser sees no entity
// declaration through, and every element, name and kept text is counted against ListingLimit.
class ListingReader
{
  public:
    // No encoding is given, so the parser follows the document's own declaration or byte order
    // mark.
    ListingReader(const WantedList& wanted, const QSet<qint64>& watched)
        : m_wanted(wanted), m_watched(watched), m_parser(XML_ParserCreate(nullptr))
    {
        XML_SetUserData(m_parser, this);
        XML_SetElementHandler(m_parser, &ListingReader::OnStart, &ListingReader::OnEnd);
        XML_SetCharacterDataHandler(m_parser, &ListingReader::OnText);
        // Comments, declarations and the like, only to know where the parser is.
        XML_SetDefaultHandlerExpand(m_parser, &ListingReader::OnOther);
        // The handler fails the read at the first entity declaration, so no declared entity is
        // ever expanded.
        XML_SetEntityDeclHandler(m_parser, &ListingReader::OnEntityDeclaration);
        // Encodings expat does not know itself are handed to SingleByteEncoding to build a byte
        // map.
        XML_SetUnknownEncodingHandler(m_parser, &SingleByteEncoding, nullptr);
    }
    // The reader owns the parser; copying is deleted, so it is freed exactly once.
    ~ListingReader() { XML_ParserFree(m_parser); }
    ListingReader(const ListingReader&) = delete;
    ListingReader& operator=(const ListingReader&) = delete;

    XmltvListing Read(QIODevice& device)
    {
        // peek leaves the two bytes in the device, so the chosen reader still gets them.
        char magic[2];
        const bool compressed =
            device.peek(magic, 2) == 2 && quint8(magic[0]) == 0x1f && quint8(magic[1]) == 0x8b;
        // The closing Feed with last set lets expat report a document that stops early; it is
        // skipped once reading has failed.
        if (compressed ? ReadCompressed(device) : ReadPlain(device))
            Feed(nullptr, 0, true);
        if (Failed()) {
            // Nothing of a listing that could not be read counts.
            XmltvListing failed;
            failed.error = m_listing.error;
            failed.errorLine = m_listing.errorLine;
            failed.errorColumn = m_listing.errorColumn;
            return failed;
        }
        // Spans were appended in listing order; stable_sort orders them by ListingSpan's own
        // ordering and keeps listing order among equal ones.
        for (std::vector<ListingSpan>& spans : m_listing.spans)
            std::stable_sort(spans.begin(), spans.end());
        return std::move(m_listing);
    }

  private:
    // Bytes read, or unpacked, per step; it is also the slack allowed in Feed's markup-length
    // check.
    static constexpr qsizetype ChunkSize = 64 * 1024;
    enum class Inside { Nothing, Channel, Programme };

    bool ReadPlain(QIODevice& device)
    {
        QByteArray buffer(ChunkSize, Qt::Uninitialized);
        for (;;) {
            // A negative count is a read error; zero is the end of the device.
            const qint64 read = device.read(buffer.data(), buffer.size());
            if (read < 0)
                return Fail(QCoreApplication::translate("XmltvListing", "the file cannot be read: %1")
                                .arg(device.errorString()));
            if (read == 0)
                return true;
            if (!Feed(buffer.constData(), read, false))
                return false;
        }
    }

    // A .xml.gz listing (one or more gzip members), unpacked a piece at a time into the parser.
    bool ReadCompressed(QIODevice& device)
    {
        z_stream stream{};
        // 16 + MAX_WBITS makes zlib expect a gzip header and trailer rather than a bare zlib
        // stream.
        if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK)
            return Fail(
                QCoreApplication::translate("XmltvListing", "the compressed listing cannot be unpacked"));
        QByteArray input(ChunkSize, Qt::Uninitialized);
        QByteArray output(ChunkSize, Qt::Uninitialized);
        bool ended = false;
        bool padding = false; // only zero bytes may follow
        bool fine = true;
        while (fine) {
            const qint64 read = device.read(input.data(), input.size());
            if (read < 0) {
                fine = Fail(QCoreApplication::translate("XmltvListing", "the file cannot be read: %1")
                                .arg(device.errorString()));
                break;
            }
            if (read == 0) {
                if (!ended)
                    fine = Fail(
                        QCoreApplication::translate("XmltvListing", "the compressed listing is cut short"));
                break;
            }
            stream.next_in = reinterpret_cast<Bytef*>(input.data());
            stream.avail_in = uInt(read);
            bool more = true;
            while (fine && more) {
                // After a member has ended, a zero byte starts the padding; from then on every
                // byte left, in this chunk and any later one, must be zero.
                if (ended && stream.avail_in > 0 && (padding || *stream.next_in == 0)) {
                    // Zeros after the last member fill a tape's or a device's block, as tar and dd
                    // leave them; gzip ignores them, and so does the import. Anything else after them
                    // is damage.
                    padding = true;
                    fine = std::all_of(stream.next_in, stream.next_in + stream.avail_in,
                                       [](Bytef byte) { return byte == 0; }) ||
                           Fail(QCoreApplication::translate(
                               "XmltvListing", "the compressed listing is damaged (data after the zeros "
                                               "that end it)"));
                    break;
                }
                stream.next_out = reinterpret_cast<Bytef*>(output.data());
                stream.avail_out = uInt(output.size());
                const int status = inflate(&stream, Z_NO_FLUSH);
                // Z_BUF_ERROR only means no progress was possible with the buffers as they stand,
                // not damage; it ends the inner loop below.
                if (status != Z_OK && status != Z_STREAM_END && status != Z_BUF_ERROR) {
                    fine = Fail(
                        QCoreApplication::translate("XmltvListing", "the compressed listing is damaged (%1)")
                            .arg(QString::fromUtf8(stream.msg ? stream.msg : "no reason given")));
                    break;
                }
                // What inflate wrote into this output buffer, handed to the parser before the
                // buffer is reused.
                const qint64 produced = output.size() - qint64(stream.avail_out);
                if (produced > 0 && !Feed(output.constData(), produced, false)) {
                    fine = false;
                    break;
                }
                ended = status == Z_STREAM_END;
                // With input left after a member's end, a zero goes back to the loop top, where
                // the padding test above takes it; any other byte starts the next member.
                if (ended && stream.avail_in > 0) {
                    if (*stream.next_in == 0)
                        continue;
                    // Another member follows, as "cat a.gz b.gz" leaves it.
                    inflateReset(&stream);
                    ended = false;
                    continue;
                }
                // Inflating goes on while input is left or the output buffer was filled, as more
                // may be pending. A chunk that unpacks to 200 KiB fills the output three times,
                // then leaves 8 KiB with no input left, and the loop stops.
                more = status != Z_BUF_ERROR && !ended && (stream.avail_in > 0 || stream.avail_out == 0);
            }
        }
        // Reached on every path after a successful init, failures included.
        inflateEnd(&stream);
        return fine;
    }

    bool Feed(const char* data, qint64 size, bool last)
    {
        // Each chunk is at most ChunkSize bytes, so int(size) cannot overflow; the final call
        // passes no data with last set.
        if (XML_Parse(m_parser, data, int(size), last ? XML_TRUE : XML_FALSE) == XML_STATUS_ERROR) {
            // Only the first reason is kept: after Fail in a handler, XML_Parse reports an error
            // too, and that reason must not overwrite the one Fail set.
            if (m_listing.error.isEmpty()) {
                const XML_Error code = XML_GetErrorCode(m_parser);
                // Expat's words for a file cut short say less than they could.
                if (code == XML_ERROR_NO_ELEMENTS && m_depth > 0)
                    SetError(
                        QCoreApplication::translate("XmltvListing", "the file ends before the listing does"));
                else if (code == XML_ERROR_UNKNOWN_ENCODING)
                    SetError(QCoreApplication::translate(
                                 "XmltvListing",
                                 "its encoding is not one that %1 reads (UTF-8, UTF-16, or a code "
                                 "page of one byte a character)")
                                 .arg(AppTitle));
                else
                    SetError(QString::fromUtf8(XML_ErrorString(code)));
            }
            return false;
        }
        // m_fed counts bytes fed and m_lastEvent is where the latest reported event began, so the
        // difference is the length of markup still open. ChunkSize is added as slack because a
        // whole chunk is fed before the check runs.
        m_fed += size;
        // The parser keeps a tag, comment or declaration whole until its end: one that does not end is
        // memory without a bound.
        if (m_fed - m_lastEvent > ListingLimit::Markup + ChunkSize)
            return Fail(QCoreApplication::translate(
                            "XmltvListing",
                            "a tag, comment or declaration is longer than %1 bytes, more than a "
                            "listing ever holds")
                            .arg(ListingLimit::Markup));
        return true;
    }

    void SetError(const QString& why)
    {
        m_listing.error = why;
        // Expat counts lines from 1 but columns from 0, so one is added to the column.
        m_listing.errorLine = qint64(XML_GetCurrentLineNumber(m_parser));
        m_listing.errorColumn = qint64(XML_GetCurrentColumnNumber(m_parser)) + 1;
    }

    // Always false, so that a caller can return it.
    bool Fail(const QString& why)
    {
        // XML_FALSE makes the stop final: the parse cannot be resumed after a failure.
        if (m_listing.error.isEmpty()) {
            SetError(why);
            XML_StopParser(m_parser, XML_FALSE);
        }
        return false;
    }

    bool Failed() const { return !m_listing.error.isEmpty(); }

    // The furthest start so far is kept, so the value never moves back.
    void NoteEvent() { m_lastEvent = std::max(m_lastEvent, qint64(XML_GetCurrentByteIndex(m_parser))); }

    bool NoteName(const XML_Char* name)
    {
        if (std::strlen(name) > size_t(ListingLimit::NameBytes))
            return Fail(QCoreApplication::translate(
                            "XmltvListing", "it has an element or attribute name longer than %1 bytes")
                            .arg(ListingLimit::NameBytes));
        // Only distinct names count: a name seen already never breaks the limit.
        if (m_names.size() >= ListingLimit::Names && !m_names.contains(QByteArray(name)))
            return Fail(QCoreApplication::translate(
                            "XmltvListing", "it uses more than %1 different names of elements and attributes")
                            .arg(ListingLimit::Names));
        m_names.insert(QByteArray(name));
        return true;
    }

    static QString Kept(const char* utf8)
    {
        // Decodes at most four bytes, the longest UTF-8 character, per character that can be kept,
        // plus a little, so a huge value is not decoded whole; Cut then trims it to
        // ListingLimit::Text characters.
        return Cut(QString::fromUtf8(
            utf8, qsizetype(std::min<size_t>(std::strlen(utf8), 4 * ListingLimit::Text + 4))));
    }

    static QString Cut(QString text)
    {
        // Cut by UTF-16 units; a high surrogate left at the end is dropped so that no half pair
        // stays.
        if (text.size() > ListingLimit::Text) {
            text.truncate(ListingLimit::Text);
            if (text.back().isHighSurrogate())
                text.chop(1);
        }
        return text;
    }

    // Expat hands attributes as name and value pairs after each other, ending with a null pointer.
    static const XML_Char* Attribute(const XML_Char** attributes, const char* name)
    {
        for (; *attributes; attributes += 2) {
            if (std::strcmp(attributes[0], name) == 0)
                return attributes[1];
        }
        return nullptr;
    }

    // Channels get indices in the order they are first named, by a <channel> or by a programme's
    // channel attribute; each new index grows channelIds, channelNames, spans and m_described
    // together, so all four keep the same length.
    std::optional<int> ChannelIndex(const QString& id)
    {
        if (const auto found = m_channelIndex.constFind(id); found != m_channelIndex.cend())
            return found.value();
        if (m_listing.channelIds.size() >= ListingLimit::Channels) {
            Fail(QCoreApplication::translate("XmltvListing", "it names more than %1 different channels")
                     .arg(ListingLimit::Channels));
            return std::nullopt;
        }
        const int index = int(m_listing.channelIds.size());
        m_channelIndex.insert(id, index);
        m_listing.channelIds.append(id);
        m_listing.channelNames.emplace_back();
        m_listing.spans.emplace_back();
        m_described.push_back(false);
        return index;
    }

    static void XMLCALL OnStart(void* self, const XML_Char* name, const XML_Char** attributes)
    {
        static_cast<ListingReader*>(self)->Start(name, attributes);
    }
    static void XMLCALL OnEnd(void* self, const XML_Char*) { static_cast<ListingReader*>(self)->End(); }
    static void XMLCALL OnText(void* self, const XML_Char* text, int size)
    {
        static_cast<ListingReader*>(self)->Text(text, size);
    }
    static void XMLCALL OnOther(void* self, const XML_Char*, int)
    {
        static_cast<ListingReader*>(self)->NoteEvent();
    }
    static void XMLCALL OnEntityDeclaration(void* self, const XML_Char* name, int, const XML_Char*, int,
                                            const XML_Char*, const XML_Char*, const XML_Char*,
                                            const XML_Char*)
    {
        static_cast<ListingReader*>(self)->Fail(
            QCoreApplication::translate("XmltvListing",
                                        "it declares the entity \"%1\", and XMLTV listings use none")
                .arg(Kept(name)));
    }

    void Start(const XML_Char* name, const XML_Char** attributes)
    {
        // Expat can still call handlers for events it had already parsed when Fail stopped it;
        // after a failure they do nothing.
        if (Failed())
            return;
        NoteEvent();
        // Depth grows before the test; End lowers it again for each element while the read has not
        // failed.
        if (++m_depth > ListingLimit::Depth) {
            Fail(QCoreApplication::translate("XmltvListing", "its elements are nested more than %1 deep")
                     .arg(ListingLimit::Depth));
            return;
        }
        if (!NoteName(name))
            return;
        int count = 0;
        for (const XML_Char** attribute = attributes; *attribute; attribute += 2) {
            if (++count > ListingLimit::Attributes) {
                Fail(QCoreApplication::translate("XmltvListing", "an element has more than %1 attributes")
                         .arg(ListingLimit::Attributes));
                return;
            }
            if (!NoteName(*attribute))
                return;
        }
        const QLatin1String element(name);
        // <tv> must be the outer element; <channel> and <programme> are read only directly inside
        // it, and display names and titles only directly inside those.
        if (m_depth == 1) {
            if (element != QLatin1String("tv"))
                Fail(QCoreApplication::translate(
                         "XmltvListing", "this is not an XMLTV listing: its outer element is <%1>, not <tv>")
                         .arg(Kept(name)));
        } else if (m_depth == 2 && element == QLatin1String("channel")) {
            StartChannel(attributes);
        } else if (m_depth == 2 && element == QLatin1String("programme")) {
            StartProgramme(attributes);
        } else if (m_depth == 3 &&
                   ((m_inside == Inside::Channel && element == QLatin1String("display-name")) ||
                    (m_inside == Inside::Programme && element == QLatin1String("title")))) {
            // Text is gathered only between these start and end tags; End takes it.
            m_keepingText = true;
            m_text.clear();
        }
    }

    void StartChannel(const XML_Char** attributes)
    {
        const XML_Char* id = Attribute(attributes, "id");
        // A missing id becomes an empty one, which still gets a channel index of its own.
        const std::optional<int> index = ChannelIndex(Kept(id ? id : ""));
        if (!index)
            return;
        m_inside = Inside::Channel;
        m_channel = *index;
        m_displayNames.clear();
    }

    void StartProgramme(const XML_Char** attributes)
    {
        // Counted before the channel is looked up, so every <programme>, wanted or not, counts
        // against the limit.
        if (++m_listing.programmesRead > ListingLimit::Programmes) {
            Fail(QCoreApplication::translate("XmltvListing", "it holds more than %1 programmes")
                     .arg(ListingLimit::Programmes));
            return;
        }
        const XML_Char* channel = Attribute(attributes, "channel");
        const std::optional<int> index = ChannelIndex(Kept(channel ? channel : ""));
        if (!index)
            return;
        const XML_Char* start = Attribute(attributes, "start");
        const XML_Char* stop = Attribute(attributes, "stop");
        m_inside = Inside::Programme;
        // hasStop holds when the stop attribute is present and not empty; a stop that cannot be
        // parsed leaves stop empty while hasStop stays true.
        m_showing = XmltvShowing{*index, {}, std::nullopt, stop && *stop, std::nullopt};
        m_showing.start = start ? ParseXmltvTime(QString::fromUtf8(start)) : std::nullopt;
        if (m_showing.hasStop)
            m_showing.stop = ParseXmltvTime(QString::fromUtf8(stop));
        // Every programme with a readable start adds a span, wanted or not; a missing or
        // unreadable stop is stored as NoStop.
        if (m_showing.start)
            m_listing.spans[size_t(*index)].push_back({*m_showing.start, m_showing.stop.value_or(NoStop)});
        // Once titlesAt is full, further watched starts are skipped without failing the read.
        m_watching = m_showing.start && !m_watched.isEmpty() && m_watched.contains(*m_showing.start) &&
                     m_listing.titlesAt.size() < size_t(ListingLimit::Watched);
        m_firstTitle.clear();
        m_match.reset();
    }

    void Text(const XML_Char* text, int size)
    {
        if (Failed())
            return;
        NoteEvent();
        // Expat can deliver one text in several pieces, hence the appending; once more than
        // ListingLimit::Text characters are held, the rest is ignored.
        if (!m_keepingText || m_text.size() > ListingLimit::Text)
            return;
        // Enough bytes for the characters still wanted, however many bytes each takes.
        const qsizetype wanted = 4 * (ListingLimit::Text + 1 - m_text.size());
        m_text += QString::fromUtf8(text, std::min<qsizetype>(size, wanted));
    }

    void End()
    {
        if (Failed())
            return;
        NoteEvent();
        if (m_depth == 3 && m_keepingText) {
            m_keepingText = false;
            const QString text = Cut(m_text);
            // Display names beyond NamesPerChannel are dropped without failing; a title goes to
            // TakeTitle untrimmed.
            if (m_inside == Inside::Channel && m_displayNames.size() < ListingLimit::NamesPerChannel)
                m_displayNames.append(text.trimmed());
            else if (m_inside == Inside::Programme)
                TakeTitle(text);
        } else if (m_depth == 2 && m_inside == Inside::Channel) {
            // The first description of a channel counts.
            if (!m_described[size_t(m_channel)]) {
                // A later <channel> with the same id is still read through, but its names are
                // discarded.
                m_described[size_t(m_channel)] = true;
                m_listing.channelNames[size_t(m_channel)] = m_displayNames;
            }
            m_inside = Inside::Nothing;
        } else if (m_depth == 2 && m_inside == Inside::Programme) {
            EndProgramme();
            m_inside = Inside::Nothing;
        }
        // Lowered for every element, including those the reader ignores, so depth follows the
        // document exactly.
        --m_depth;
    }

    // Every title of a programme counts, as WantedList::Match says.
    void TakeTitle(const QString& title)
    {
        // The first title that is not empty once trimmed is the one kept for titlesAt.
        if (m_watching && m_firstTitle.isEmpty())
            m_firstTitle = title.trimmed();
        // Matches gives nothing for a title that is not wanted; otherwise it tells whether the
        // title is important. The match keeps the first matching title, and importance from any of
        // them: titles "A" (matched, not important) then "B" (important) give "A", important.
        const std::optional<bool> important = m_wanted.Matches(title);
        if (!important)
            return;
        if (!m_match)
            m_match = WantedMatch{title.trimmed(), false};
        m_match->important = m_match->important || *important;
    }

    void EndProgramme()
    {
        // Recorded whether or not the programme is wanted.
        if (m_watching && !m_firstTitle.isEmpty())
            m_listing.titlesAt.push_back({m_showing.channel, *m_showing.start, m_firstTitle});
        if (!m_match)
            return;
        if (m_listing.wanted.size() >= size_t(ListingLimit::WantedShowings)) {
            Fail(
                QCoreApplication::translate("XmltvListing", "it holds more than %1 showings of wanted titles")
                    .arg(ListingLimit::WantedShowings));
            return;
        }
        // m_showing is moved from here; StartProgramme assigns it whole for the next programme.
        m_showing.match = std::move(*m_match);
        m_listing.wanted.push_back(std::move(m_showing));
        m_match.reset();
    }

    // Held by reference: the caller's list and set must outlast the reader, as they do in
    // ReadXmltvListing, where the reader lives only through Read.
    const WantedList& m_wanted;
    const QSet<qint64>& m_watched;
    bool m_watching = false; // the programme being read starts at a watched moment
    QString m_firstTitle;
    // Owned, made in the constructor and freed in the destructor.
    XML_Parser m_parser;
    XmltvListing m_listing;
    QHash<QString, int> m_channelIndex;
    std::vector<bool> m_described; // a <channel> of that index was read
    QSet<QByteArray> m_names;
    qint64 m_fed = 0;       // bytes given to the parser
    qint64 m_lastEvent = 0; // where the last thing the parser reported began
    // Depth of the element now open, 1 for <tv>.
    int m_depth = 0;
    Inside m_inside = Inside::Nothing;
    // Index of the <channel> being read, valid while m_inside is Channel.
    int m_channel = 0;
    QStringList m_displayNames;
    // The showing being read; added to the listing only when a title matches.
    XmltvShowing m_showing;
    std::optional<WantedMatch> m_match;
    bool m_keepingText = false;
    QString m_text;
};
} // namespace

std::optional<qint64> ParseXmltvTime(QStringView text)
{
    // Reads up to 14 leading digits, YYYYMMDDhhmmss; the count must be even and at least 4, and a
    // 15th digit straight after makes the time unreadable.
    text = text.trimmed();
    qsizetype digits = 0;
    while (digits < text.size() && digits < 14 && IsDigit(text.at(digits)))
        ++digits;
    if (digits < 4 || digits % 2 != 0 || (digits < text.size() && IsDigit(text.at(digits))))
        return std::nullopt;
    // Missing fields default to the first month and day and to midnight: "2008" gives 1 January
    // 2008, 00:00.
    const auto part = [&](qsizetype from, int missing) {
        return digits >= from + 2 ? Digits(text, from, 2) : missing;
    };
    const int year = Digits(text, 0, 4);
    const QDate date(year, part(4, 1), part(6, 1));
    const QTime time(part(8, 0), part(10, 0), part(12, 0));
    // QDate and QTime reject fields out of range, such as month 13 or hour 25.
    if (!date.isValid() || !time.isValid())
        return std::nullopt;

    // Whatever follows the digits, trimmed, is the zone.
    const QStringView zone = text.mid(digits).trimmed();
    // Counted by hand: a listing holds tens of thousands of times, nearly all with an offset.
    const qint64 asUtc =
        (date.toJulianDay() - UnixEpochJulianDay) * 86400 + time.msecsSinceStartOfDay() / 1000;
    // A time without a zone is taken as UTC.
    if (zone.isEmpty())
        return asUtc;
    // A sign means a numeric offset; one that cannot be read makes the whole time unreadable
    // rather than UTC.
    if (zone.at(0) == QLatin1Char('+') || zone.at(0) == QLatin1Char('-')) {
        const std::optional<int> offset = ParseOffset(zone);
        if (!offset)
            return std::nullopt;
        return asUtc - *offset;
    }
    const QTimeZone named = NamedZone(zone);
    if (!named.isValid())
        return std::nullopt;
    // QDateTime applies the named zone's rules for that date, summer time included.
    return QDateTime(date, time, named).toSecsSinceEpoch();
}

XmltvListing ReadXmltvListing(QIODevice& device, const WantedList& wanted, const QSet<qint64>& watched)
{
    // The reader is a temporary that lives only for this call.
    return ListingReader(wanted, watched).Read(device);
}
