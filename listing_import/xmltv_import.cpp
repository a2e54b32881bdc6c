#include "listing_import/xmltv_import.h"

#include "guide/evening_time.h"
#include "guide/guide_error.h"
#include "guide/guide_text.h"
#include "guide/programme_fit.h"
#include "guide/user_services.h"
#include "guide_files/channel_file.h"
#include "guide_files/data_file.h"
#include "guide_files/data_saves.h"
#include "guide_files/file_safety.h"
#include "guide_files/guide_records.h"
#include "guide_files/programme_file.h"
#include "listing_import/follow_listing.h"
#include "listing_import/import_overlaps.h"
#include "listing_import/wanted_list.h"
#include "listing_import/xmltv_listing.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QSet>
#include <algorithm>
#include <cstdio>
#include <numeric>
#include <optional>
#include <utility>

namespace {
// Why wanted showings were not added, in the order the summary names them.
enum class Dropped { TooEarly, TooLate, TooShort, NoEnd, UnreadableTime, OutsideFileDates, ListFull, Count };

struct ImportCounts
{
    int wanted = 0;
    int added = 0;
    int alreadyThere = 0;
    int dropped[int(Dropped::Count)] = {};
    QMap<QString, int> unmapped; // listing channel id -> wanted showings on it
    int skipped = 0;             // wanted showings on channels that wanted.txt skips
    int removed = 0;             // taken out, as the listing no longer has them
    int notSaved = 0;            // added to the table, but the file could not be written
    int removalsNotSaved = 0;    // taken out of the table, but the file could not be written
    int changed = 0;             // imported programmes changed in place as the listing changed them
    int changesNotSaved = 0;
    int shortened = 0; // added with a name cut to fit its box
    int notesHeld = 0; // drops and shortenings counted but not told, as the run is not verbose

    int DroppedTotal() const
    {
        int total = 0;
        for (const int count : dropped)
            total += count;
        return total;
    }
};

// A listing's channel is the user's channel whose ID or name is one of its display names or its id,
// or the one its map line names. Nothing is guessed beyond letter case and blanks.
class ChannelMatcher
{
  public:
    ChannelMatcher(const XmltvListing& listing, const WantedList& wanted)
        : m_listing(listing), m_wanted(wanted)
    {
        // The first slot with an ID or a name wins, as in the files' own lookups. Counted with int: a
        // full table's last slot is the 16-bit maximum.
        for (int slot = 1; slot <= ChannelCount(); ++slot) {
            for (auto [index, text] :
                 {std::pair{&m_byId, Channels.at(slot).ID}, std::pair{&m_byName, Channels.at(slot).Name}}) {
                const QString key = ChannelKey(text);
                if (!index->contains(key))
                    index->insert(key, qint16(slot));
            }
        }
    }

    qint16 SlotOf(int listingChannel)
    {
        if (const auto found = m_slots.constFind(listingChannel); found != m_slots.cend())
            return found.value();
        const qint16 slot =
            Resolve(m_listing.channelIds.at(listingChannel), m_listing.channelNames[size_t(listingChannel)]);
        m_slots.insert(listingChannel, slot);
        return slot;
    }

  private:
    qint16 Find(const QString& text) const
    {
        const QString key = ChannelKey(text);
        if (key.isEmpty())
            return 0;
        const auto byId = m_byId.constFind(key);
        const auto byName = m_byName.constFind(key);
        const qint16 idSlot = byId == m_byId.cend() ? 0 : *byId;
        const qint16 nameSlot = byName == m_byName.cend() ? 0 : *byName;
        return idSlot == 0 ? nameSlot : idSlot;
    }

    qint16 Resolve(const QString& listingChannel, const QStringList& names) const
    {
        if (m_wanted.Skips(listingChannel))
            return 0;
        const QString mapped = m_wanted.MappedChannel(listingChannel);
        if (!mapped.isEmpty())
            return Find(mapped);
        QStringList candidates = names;
        candidates.append(listingChannel);
        for (const QString& candidate : std::as_const(candidates)) {
            if (const qint16 slot = Find(candidate))
                return slot;
        }
        return 0;
    }

  public:
    // The map lines of wanted.txt that did nothing, each with the reason, in one message: a line that
    // cannot be read, one whose listing channel the listing never names, one that names no channel of
    // the user's.
    void ReportUselessMapLines() const
    {
        QSet<QString> listingChannels;
        for (const QString& id : m_listing.channelIds)
            listingChannels.insert(ChannelKey(id));
        QString text;
        for (const ChannelMapLine& line : m_wanted.MapLines()) {
            QString why;
            if (line.listingChannel.isEmpty())
                why = QCoreApplication::translate(
                    "XmltvImport", "it cannot be read: write \"map\", the listing's channel id and your "
                                   "channel, with double quotes around one that holds blanks");
            else if (!listingChannels.contains(ChannelKey(line.listingChannel)))
                why = QCoreApplication::translate("XmltvImport", "the listing has no channel \"%1\"")
                          .arg(line.listingChannel) +
                      // Blanks in what was read as the user's channel: likely an id with blanks, unquoted.
                      (line.channel.contains(QLatin1Char(' '))
                           ? QCoreApplication::translate("XmltvImport",
                                                         " (an id that holds blanks goes in double quotes)")
                           : QString());
            else if (Find(line.channel) == 0)
                why = QCoreApplication::translate(
                          "XmltvImport", "\"%1\" is neither the ID nor the name of a channel in channels.txt")
                          .arg(line.channel);
            if (!why.isEmpty())
                text += QCoreApplication::translate("XmltvImport", "\r\n\tLine %1: %2\r\n\t\t%3")
                            .arg(QString::number(line.lineNumber), QuotedInMessage(line.text), why);
        }
        if (!text.isEmpty())
            ShowMessage(
                QCoreApplication::translate("XmltvImport", "These map lines of wanted.txt map no channel:") +
                    text,
                MessageIcon::Warning);
    }

  private:
    const XmltvListing& m_listing;
    const WantedList& m_wanted;
    QHash<QString, qint16> m_byId;
    QHash<QString, qint16> m_byName;
    QHash<int, qint16> m_slots;
};

// The name as the programme file will carry it and read it back: no line breaks or other control
// characters, and an apostrophe for a double quote, as the writer puts it.
QString StoredName(const QString& title)
{
    return QuotableText(ControlsAsBlanks(title).trimmed());
}

// Date, start, channel and name without letter case, in any script.
QString ProgrammeKey(const ProgrammeRecord& programme)
{
    return QStringLiteral("%1 %2 %3 ").arg(programme.Date).arg(programme.Start).arg(programme.Channel) +
           programme.Name.toCaseFolded();
}

// Local time as the programme file counts it: an evening's date, and minutes from its midnight. A
// showing that starts before 5am belongs to the evening before, as in the file.
ProgrammeRecord EveningProgramme(qint64 start, qint64 end)
{
    const QDateTime localStart = QDateTime::fromSecsSinceEpoch(start);
    const QDateTime localEnd = QDateTime::fromSecsSinceEpoch(end);
    QDate evening = localStart.date();
    qint32 startMinute = localStart.time().hour() * 60 + localStart.time().minute();
    if (localStart.time().hour() < 5) {
        evening = evening.addDays(-1);
        startMinute += 1440;
    }
    // The listing gives the end's date, so an end after 5am the next morning is still that night's:
    // it is clipped to 4am like any late end. A showing days long is held to a few days' minutes.
    const qint64 endMinute = std::clamp<qint64>(evening.daysTo(localEnd.date()) * 1440 +
                                                    localEnd.time().hour() * 60 + localEnd.time().minute(),
                                                -1440, 3 * 1440);
    ProgrammeRecord programme;
    programme.Date = DayNumberFromDate(evening);
    programme.Start = startMinute;
    programme.End = qint32(endMinute);
    return programme;
}

std::optional<qint64> NextStart(const XmltvListing& listing, int channel, qint64 start)
{
    const std::vector<ListingSpan>& spans = listing.spans[size_t(channel)];
    const auto next = std::upper_bound(spans.begin(), spans.end(), ListingSpan{start, NoStop});
    if (next == spans.end())
        return std::nullopt;
    return next->start;
}

// When the clocks go back during a showing, its end on the clock comes less than its length after its
// start: 01:00 BST to 01:00 GMT is an hour, but nothing on a guide of clock times. The usual "only 0
// minutes long" would be wrong.
QString ClockChangeMessage(const QString& name, qint64 start, qint64 end, GuideSpan span)
{
    const qint64 minutes = (end - start) / 60;
    const bool clocksWentBack = QDateTime::fromSecsSinceEpoch(start).offsetFromUtc() >
                                QDateTime::fromSecsSinceEpoch(end).offsetFromUtc();
    if (span != GuideSpan::TooShort || !clocksWentBack || minutes < ShortestProgramme)
        return {};
    return QCoreApplication::translate(
               "XmltvImport",
               "The programme \"%1\" is %n minutes long, but the clocks go back while it is on: "
               "on the clock it runs from %3 to %4, which the guide cannot show. It will be "
               "omitted from the guide.",
               nullptr, int(minutes))
        .arg(QuotedInMessage(name), ClockText(start), ClockText(end));
}

Dropped DroppedBecause(GuideSpan span)
{
    switch (span) {
    case GuideSpan::TooEarly:
        return Dropped::TooEarly;
    case GuideSpan::TooLate:
        return Dropped::TooLate;
    default:
        return Dropped::TooShort;
    }
}

class Importer
{
  public:
    Importer(const XmltvImportRequest& request, const XmltvListing& listing, const WantedList& wanted)
        : m_request(request), m_listing(listing), m_wanted(wanted), m_channels(listing, wanted)
    {
    }

    // Each wanted showing fitted to the guide, nothing stored yet.
    void Fit()
    {
        for (const XmltvShowing& showing : m_listing.wanted)
            Take(showing);
    }

    // Stores every airing that is not in the guide already, but for those that are imported programmes
    // already there (followed): they are counted as there, or as changed when the listing changed them.
    void Place(const QSet<int>& followed)
    {
        for (int slot = 1; slot <= ProgrammeCount(); ++slot)
            m_present.insert(ProgrammeKey(Programmes.at(slot)));
        for (int i = 0; i < int(m_airings.size()); ++i) {
            if (followed.contains(i)) {
                ++m_counts.alreadyThere;
                continue;
            }
            const ProgrammeRecord& programme = m_airings.at(i).programme;
            const QString key = ProgrammeKey(programme);
            if (m_present.contains(key)) {
                ++m_counts.alreadyThere;
                continue;
            }
            if (Add(m_airings.at(i), key) && !m_shortenings.at(i).isEmpty()) {
                ++m_counts.shortened;
                Note(m_shortenings.at(i));
            }
        }
    }

    // What the user has to act on, in full, before the showings that the guide's hours and boxes
    // changed, which only a verbose run lists.
    void Report() const
    {
        m_channels.ReportUselessMapLines();
        ReportUnmapped();
        for (const QString& note : std::as_const(m_notes))
            ShowMessage(note, MessageIcon::Information);
    }

    const ImportCounts& Counts() const { return m_counts; }
    qint16 SlotOf(int listingChannel) { return m_channels.SlotOf(listingChannel); }
    const QList<ProgrammeRecord>& Added() const { return m_added; }
    const QList<ListingAiring>& AddedAirings() const { return m_addedAirings; }
    // Every showing that fits the guide, added or not, in listing order: the other airings that an
    // overlap report points to, and what the guide follows.
    const QList<ListingAiring>& Airings() const { return m_airings; }
    QList<ProgrammeRecord> AiringProgrammes() const
    {
        QList<ProgrammeRecord> programmes;
        programmes.reserve(m_airings.size());
        for (const ListingAiring& airing : m_airings)
            programmes.append(airing.programme);
        return programmes;
    }

  private:
    void Take(const XmltvShowing& showing)
    {
        ++m_counts.wanted;
        const qint16 slot = m_channels.SlotOf(showing.channel);
        if (slot == 0) {
            const QString& channel = m_listing.channelIds.at(showing.channel);
            if (m_wanted.Skips(channel))
                ++m_counts.skipped;
            else
                ++m_counts.unmapped[channel];
            return;
        }
        if (!showing.start || (showing.hasStop && !showing.stop)) {
            Drop(Dropped::UnreadableTime);
            return;
        }
        // Without a stop, a showing lasts until the channel's next one begins.
        const std::optional<qint64> end =
            showing.hasStop ? showing.stop : NextStart(m_listing, showing.channel, *showing.start);
        if (!end) {
            Drop(Dropped::NoEnd);
            return;
        }
        ProgrammeRecord programme = EveningProgramme(*showing.start, *end);
        // A year the file cannot write would stop the next start-up at its block.
        if (!IsFileDate(programme.Date)) {
            Drop(Dropped::OutsideFileDates);
            return;
        }
        programme.Channel = slot;
        programme.Name = StoredName(showing.match.title);
        programme.Important = showing.match.important;
        const ProgrammeFit fit = FitProgrammeToGuide(programme);
        if (!fit.Kept()) {
            const QString clockChange = ClockChangeMessage(programme.Name, *showing.start, *end, fit.span);
            Note(clockChange.isEmpty() ? fit.message : clockChange);
            Drop(DroppedBecause(fit.span));
            return;
        }
        const QString title = ControlsAsBlanks(showing.match.title).trimmed();
        m_airings.append({programme,
                          {m_listing.channelIds.at(showing.channel), *showing.start, *end, title,
                           m_wanted.MatchingTitle(title)}});
        m_shortenings.append(fit.message);
    }

    // A listing's afternoon and morning airings and long titles are no fault of the user's: a verbose
    // run lists them, any other run only counts them.
    void Note(const QString& text)
    {
        if (m_request.verbose)
            m_notes.append(text);
        else
            ++m_counts.notesHeld;
    }

    // A dry run stores into the table too, so that it meets a full table where the real run would, and
    // takes the programmes back at the end.
    bool Add(const ListingAiring& airing, const QString& key)
    {
        if (m_listFull || !AppendProgramme(airing.programme)) {
            // The table said so once; the rest are only counted.
            m_listFull = true;
            Drop(Dropped::ListFull);
            return false;
        }
        m_present.insert(key);
        m_added.append(airing.programme);
        m_addedAirings.append(airing);
        ++m_counts.added;
        return true;
    }

    void Drop(Dropped why) { ++m_counts.dropped[int(why)]; }

    void ReportUnmapped() const
    {
        if (m_counts.unmapped.isEmpty())
            return;
        QString text = QCoreApplication::translate(
            "XmltvImport", "Wanted programmes on channels that are not in your channel list were "
                           "left out:\r\n");
        for (auto channel = m_counts.unmapped.cbegin(); channel != m_counts.unmapped.cend(); ++channel) {
            const int index = int(m_listing.channelIds.indexOf(channel.key()));
            const QStringList names = index < 0 ? QStringList() : m_listing.channelNames[size_t(index)];
            text +=
                QCoreApplication::translate("XmltvImport", "\t%1%2: %3 programme%4\r\n")
                    .arg(channel.key().isEmpty()
                             ? QCoreApplication::translate("XmltvImport", "(no channel given)")
                             : channel.key(),
                         names.isEmpty() ? QString()
                                         : QStringLiteral(" (%1)").arg(names.join(QStringLiteral(", "))),
                         QString::number(channel.value()),
                         //: Added to "programme" in "\t%1%2: %3 programme%4" when the count is not 1.
                         channel.value() == 1 ? QString() : QCoreApplication::translate("XmltvImport", "s"));
        }
        text += QCoreApplication::translate(
            "XmltvImport", "\r\nAdd such a channel to channels.txt, or map it to one of yours with a line "
                           "\"map «listing channel» «channel ID»\" in wanted.txt. A channel you do not "
                           "receive is left out without a word with a line \"skip «listing channel»\".");
        ShowMessage(text, MessageIcon::Warning);
    }

    const XmltvImportRequest& m_request;
    const XmltvListing& m_listing;
    const WantedList& m_wanted;
    ChannelMatcher m_channels;
    QSet<QString> m_present;
    ImportCounts m_counts;
    QList<ProgrammeRecord> m_added;
    QList<ListingAiring> m_addedAirings;
    QList<ListingAiring> m_airings;
    QStringList m_notes;
    QStringList m_shortenings; // beside each airing: the message of a name shortened to fit, or none
    bool m_listFull = false;
};

QString DroppedText(const ImportCounts& counts)
{
    static const char* const reasons[] = {
        QT_TRANSLATE_NOOP("XmltvImport", "too early"),
        QT_TRANSLATE_NOOP("XmltvImport", "too late"),
        QT_TRANSLATE_NOOP("XmltvImport", "too short"),
        QT_TRANSLATE_NOOP("XmltvImport", "without an end time"),
        QT_TRANSLATE_NOOP("XmltvImport", "with a time that cannot be read"),
        QT_TRANSLATE_NOOP("XmltvImport", "with a date the programme file cannot hold"),
        QT_TRANSLATE_NOOP("XmltvImport", "the programme list being full")};
    QStringList parts;
    for (int i = 0; i < int(Dropped::Count); ++i) {
        if (counts.dropped[i] > 0)
            parts << QStringLiteral("%1 %2")
                         .arg(counts.dropped[i])
                         .arg(QCoreApplication::translate("XmltvImport", reasons[i]));
    }
    return parts.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(parts.join(QStringLiteral(", ")));
}

// The summary is a list of lines, each "what: how many", so that another count is one more line.
void ReportSummary(const XmltvImportRequest& request, int programmesRead, const ImportCounts& counts)
{
    const int unmapped = std::accumulate(counts.unmapped.cbegin(), counts.unmapped.cend(), 0);
    QStringList lines;
    lines << QCoreApplication::translate("XmltvImport", "programmes read: %1").arg(programmesRead)
          << QCoreApplication::translate("XmltvImport", "wanted: %1").arg(counts.wanted);
    if (request.dryRun)
        lines << QCoreApplication::translate("XmltvImport", "to be added: %1").arg(counts.added);
    else if (counts.notSaved > 0)
        lines << QCoreApplication::translate("XmltvImport",
                                             "added: 0 (%1 not saved, as progs.txt could not be written)")
                     .arg(counts.notSaved);
    else
        lines << QCoreApplication::translate("XmltvImport", "added: %1").arg(counts.added);
    if (request.dryRun)
        lines << QCoreApplication::translate("XmltvImport", "to be removed: %1").arg(counts.removed);
    else if (counts.removalsNotSaved > 0)
        lines << QCoreApplication::translate("XmltvImport",
                                             "removed: 0 (%1 not saved, as progs.txt could not be written)")
                     .arg(counts.removalsNotSaved);
    else
        lines << QCoreApplication::translate("XmltvImport", "removed: %1").arg(counts.removed);
    // Only a run that changed something says so: most runs change nothing in place.
    if (request.dryRun && counts.changed > 0)
        lines << QCoreApplication::translate("XmltvImport", "to be changed: %1").arg(counts.changed);
    else if (counts.changesNotSaved > 0)
        lines << QCoreApplication::translate("XmltvImport",
                                             "changed: 0 (%1 not saved, as progs.txt could not be written)")
                     .arg(counts.changesNotSaved);
    else if (counts.changed > 0)
        lines << QCoreApplication::translate("XmltvImport", "changed: %1").arg(counts.changed);
    lines << QCoreApplication::translate("XmltvImport", "already there: %1").arg(counts.alreadyThere)
          << QCoreApplication::translate("XmltvImport", "dropped: %1").arg(counts.DroppedTotal()) +
                 DroppedText(counts)
          << QCoreApplication::translate("XmltvImport", "names shortened: %1").arg(counts.shortened)
          << QCoreApplication::translate("XmltvImport", "on unmapped channels: %1").arg(unmapped);
    if (counts.skipped > 0)
        lines << QCoreApplication::translate("XmltvImport", "on skipped channels: %1").arg(counts.skipped);
    if (counts.notesHeld > 0)
        lines << QCoreApplication::translate(
            "XmltvImport", "(--verbose lists each programme dropped or shortened to fit the guide)");
    // The file's name in its own argument, so that a "%1" in it stays text.
    ShowMessage(QCoreApplication::translate("XmltvImport", "Import of the listing \"%1\"%2:\r\n")
                        .arg(request.listingPath,
                             request.dryRun ? QCoreApplication::translate("XmltvImport",
                                                                          " (a dry run: nothing was written)")
                                            : QString()) +
                    lines.join(QStringLiteral("\r\n")),
                MessageIcon::Information);
}

std::optional<WantedList> WantedTitles(const XmltvImportRequest& request)
{
    WantedList wanted;
    try {
        ReadWantedFile(wanted);
    } catch (const GuideError& error) {
        ShowMessage(error.Description() +
                        QCoreApplication::translate("XmltvImport", "\r\n\r\nNothing has been imported."),
                    MessageIcon::Error);
        return std::nullopt;
    }
    for (const QString& title : request.titles) {
        QString why;
        if (!wanted.AddTitle(title, &why))
            ShowMessage(QCoreApplication::translate("XmltvImport",
                                                    "The title \"%1\" given with --title is left out (%2).")
                            .arg(QuotedInMessage(title), why),
                        MessageIcon::Warning);
    }
    if (wanted.IsEmpty()) {
        ShowMessage(QCoreApplication::translate(
                        "XmltvImport",
                        "No programme is wanted: write the titles you follow, one on each line, "
                        "into \"%1\", or give them with --title.")
                        .arg(AppFilePath(QStringLiteral("wanted.txt"))),
                    MessageIcon::Error);
        return std::nullopt;
    }
    return wanted;
}

// "-" is standard input, as Unix tools read it: a listing can come straight from a grabber or zcat.
bool OpenListing(QFile& file, const QString& path)
{
    if (path == QLatin1String("-"))
        return file.open(stdin, QIODevice::ReadOnly);
    file.setFileName(path);
    return file.open(QIODevice::ReadOnly);
}

// Without the user's channels the listing's channels match none of them: every wanted programme
// would count as on an unmapped channel, and the job would look done.
bool ChannelFileReadWhole()
{
    if (!ChannelsLoadIncomplete)
        return true;
    ShowMessage(QCoreApplication::translate(
                    "XmltvImport",
                    "The channel file \"%1\" could not be read to its end (the message before this "
                    "one says why), so the listing's channels cannot be matched to yours.\r\n\r\n"
                    "Nothing has been imported.")
                    .arg(QDir::toNativeSeparators(ChannelFilePath())),
                MessageIcon::Error);
    return false;
}

// A programme file that start-up could not read to its end holds more than the table: rewritten from
// the table, the user's programmes after the fault would be out of sight. The windows keep a copy and
// say so; a job that nobody watches leaves the file alone.
bool ProgrammeFileReadWhole()
{
    if (!ProgrammesLoadIncomplete)
        return true;
    const QString path = ProgrammeFilePath();
    ShowMessage(QCoreApplication::translate(
                    "XmltvImport",
                    "The programme file \"%1\" could not be read to its end, so the import does "
                    "not rewrite it: it would keep only the programmes before the fault. Mend "
                    "the file (start %2 to see where it stops, or take back a copy such as "
                    "\"%1.bak\") and import again.\r\n\r\nNothing has been imported.")
                    .arg(QDir::toNativeSeparators(path), AppTitle),
                MessageIcon::Error);
    return false;
}
} // namespace

namespace {
// The moments at which imported programmes began in their listings: the reader keeps any title there,
// so that a programme the listing renamed is known by its new title. Read before the folder's lock is
// taken, as a hint: a record that changes meanwhile only leaves a renamed programme unrecognised.
QSet<qint64> ImportedStarts()
{
    QSet<qint64> starts;
    const FoundRecord<ImportedRecord> found = ReadImportedRecord();
    if (found.record) {
        for (const ListingIdentity& identity : found.record->listing)
            starts.insert(identity.start);
    }
    return starts;
}

} // namespace

std::optional<ImportSources> ReadImportSources(const XmltvImportRequest& request)
{
    std::optional<WantedList> wanted = WantedTitles(request);
    if (!wanted)
        return std::nullopt;
    QFile file;
    if (!OpenListing(file, request.listingPath)) {
        ShowMessage(
            QCoreApplication::translate(
                "XmltvImport", "The listing \"%1\" cannot be opened: %2\r\n\r\nNothing has been imported.")
                .arg(request.listingPath, file.errorString()),
            MessageIcon::Error);
        return std::nullopt;
    }
    XmltvListing listing = ReadXmltvListing(file, *wanted, ImportedStarts());
    if (!listing.error.isEmpty()) {
        ShowMessage(QCoreApplication::translate(
                        "XmltvImport", "The listing \"%1\" cannot be read at line %2, column %3: %4\r\n\r\n"
                                       "Nothing has been imported.")
                        .arg(request.listingPath, QString::number(listing.errorLine),
                             QString::number(listing.errorColumn), listing.error),
                    MessageIcon::Error);
        return std::nullopt;
    }
    return ImportSources{std::move(*wanted), std::move(listing)};
}

namespace {
// The records the import reads beside the programme file: what earlier imports added, and the page
// last printed.
struct ImportRecordState
{
    FoundRecord<ImportedRecord> imported;
    ImportedRecord none; // an absent record: nothing was added by an import, as far as anyone knows
    bool absent = false;
    bool copied = false; // a record that could not be read has been copied, and may be replaced
    std::optional<PrintedRecord> printed;

    const ImportedRecord* Usable() const
    {
        if (imported.record)
            return &*imported.record;
        return absent ? &none : nullptr;
    }
};

// A record that cannot be read is named once, and removes nothing; a real run keeps a copy of it before
// it starts a new one. A printed-page record that cannot be read only keeps the run from telling about
// the page.
ImportRecordState ReadRecordOfImports(const XmltvImportRequest& request)
{
    ImportRecordState state;
    state.imported = ReadImportedRecord();
    state.absent = !state.imported.record && state.imported.problem.isEmpty();
    const FoundRecord<PrintedRecord> printed = ReadPrintedRecord();
    state.printed = printed.record;
    if (!printed.problem.isEmpty())
        ShowMessage(QCoreApplication::translate(
                        "XmltvImport",
                        "The record of the printed page \"%1\" cannot be read: %2.\r\n\r\nThis "
                        "import cannot tell whether the printed page is out of date; printing the "
                        "guide again makes a new record.")
                        .arg(QDir::toNativeSeparators(PrintedRecordPath()), printed.problem),
                    MessageIcon::Warning);
    if (state.imported.problem.isEmpty())
        return state;
    const QString path = QDir::toNativeSeparators(ImportedRecordPath());
    if (state.imported.foreign) {
        // It may be anything, a link to a system file included: a copy could let others read it, and a
        // new record would destroy it.
        ShowMessage(QCoreApplication::translate(
                        "XmltvImport",
                        "The record of imported programmes \"%1\" cannot be read: %2.\r\n\r\nThis import "
                        "takes nothing out of the guide; it adds what it should. As that file cannot be read "
                        "or does not begin like a record, it is neither copied nor written over, and this "
                        "import notes nothing in it: move it away to let a new record begin.")
                        .arg(path, state.imported.problem),
                    MessageIcon::Warning);
        return state;
    }
    QString copy;
    if (!request.dryRun) {
        QString backup;
        QString why;
        state.copied = KeepBackup(ImportedRecordPath(), backup, why);
        if (state.copied)
            copy =
                QCoreApplication::translate(
                    "XmltvImport", " It has been kept as \"%1\", and a new record begins with the programmes "
                                   "this import adds.")
                    .arg(QDir::toNativeSeparators(backup));
        else
            copy =
                QCoreApplication::translate(
                    "XmltvImport", " A copy of it could not be kept as \"%1\" (%2), so it is left as it is.")
                    .arg(QDir::toNativeSeparators(backup), why);
    }
    ShowMessage(QCoreApplication::translate(
                    "XmltvImport", "The record of imported programmes \"%1\" cannot be read: %2.\r\n\r\nThis "
                                   "import takes nothing out of the guide; it adds what it should.%3")
                    .arg(path, state.imported.problem, copy),
                MessageIcon::Warning);
    return state;
}

// imported.txt as this run knows it on disk, so that a record is written only when it would hold
// something else: a second run of the same listing writes nothing. One that could not be read and
// could not be copied is never written over.
class RecordOnDisk
{
  public:
    explicit RecordOnDisk(const ImportRecordState& state)
        : m_writable(state.imported.problem.isEmpty() || state.copied)
    {
        if (state.imported.record)
            m_holds = {state.imported.record->lines, state.imported.record->listing};
        else if (state.absent)
            m_holds = Holding{};
    }

    bool Writable() const { return m_writable; }

    // Writes the lines unless the file holds them. Returns why they could not be written.
    QString Save(const ImportedLines& lines)
    {
        Holding now{QSet<QString>(lines.lines.cbegin(), lines.lines.cend()), lines.listing};
        if (m_holds && m_holds->lines == now.lines && m_holds->listing == now.listing)
            return {};
        const QString why = SaveRecord(ImportedRecordPath(), ImportedRecordText(lines.lines, lines.listing));
        if (why.isEmpty())
            m_holds = std::move(now);
        return why;
    }

  private:
    struct Holding
    {
        QSet<QString> lines;
        QHash<QString, ListingIdentity> listing;
    };
    bool m_writable;
    std::optional<Holding> m_holds; // nullopt: what the file holds is not known
};

void TellRecordNotSaved(const QString& why)
{
    ShowMessage(QCoreApplication::translate(
                    "XmltvImport", "The programmes have been imported, but %1 could not note them in \"%2\":"
                                   "\r\n%3\r\n\r\nThe next import will not take them out of the guide when "
                                   "the listing no longer has them.")
                    .arg(AppTitle, QDir::toNativeSeparators(ImportedRecordPath()), why),
                MessageIcon::Warning);
}

// The tables must hold all of both files: nothing can be matched to channels that were not read, and a
// rewrite would lose the programmes that were not.
bool TablesReadWhole(const XmltvImportRequest& request)
{
    return ChannelFileReadWhole() && (request.dryRun || ProgrammeFileReadWhole());
}
} // namespace

XmltvImportResult ImportXmltv(const XmltvImportRequest& request)
{
    if (!TablesReadWhole(request))
        return {};
    const std::optional<ImportSources> sources = ReadImportSources(request);
    return sources ? ImportXmltv(request, *sources) : XmltvImportResult{};
}

XmltvImportResult ImportXmltv(const XmltvImportRequest& request, const ImportSources& sources)
{
    XmltvImportResult result;
    if (!TablesReadWhole(request))
        return result;
    const XmltvListing& listing = sources.listing;
    const WantedList& wanted = sources.wanted;
    const QVector<ProgrammeRecord> before = Programmes;
    const ImportRecordState record = ReadRecordOfImports(request);
    Importer importer(request, listing, wanted);
    importer.Fit();
    const ListingFollowInput input{listing, wanted,
                                   [&importer](int channel) { return importer.SlotOf(channel); },
                                   importer.Airings(), record.Usable()};
    // An imported programme that the listing still has is followed in place, even with --keep-all:
    // nothing is taken out, and nothing is doubled.
    ListingFollow follow;
    const QSet<int> followed = FollowInPlace(input, follow);
    importer.Place(followed);
    importer.Report();
    result.added = importer.Added();
    // Taken out before overlaps are settled, so that a new programme may have the time they leave.
    if (!request.keepAll)
        TakeOutWhatTheListingLost(input, result.added, follow);
    result.removed = follow.Removed();
    result.changed = follow.Changed();
    // Overlapping wanted programmes, settled before anything is written and reported before the
    // counts. A dry run has its programmes in the table too, until the end.
    const OverlapSettlement overlaps =
        SettleOverlaps(importer.AiringProgrammes(), result.added, request.resolveOverlaps, true);
    ImportCounts counts = importer.Counts();
    counts.added -= int(overlaps.withdrawn.size());
    counts.removed = result.removed;
    counts.changed = result.changed;
    counts.alreadyThere -= result.changed;
    // What the record notes: the programmes followed, and those added that no overlap withdrew.
    QList<ListingAiring> noted;
    for (const int airing : followed)
        noted.append(importer.Airings().at(airing));
    QSet<QString> added;
    for (const ProgrammeRecord& programme : result.added)
        added.insert(RecordLine(programme));
    for (const ListingAiring& airing : importer.AddedAirings()) {
        if (added.contains(RecordLine(airing.programme)))
            noted.append(airing);
    }
    const QString pageChanges =
        record.printed ? PrintedPageChanges(*record.printed, before, request.dryRun) : QString();
    bool saved = true;
    QString recordNotSaved;
    if (request.dryRun) {
        // A dry run stores nothing: the table is as it was.
        Programmes = before;
    } else {
        // The record first holds what this run adds or changes beside all it held, then progs.txt is
        // saved, then the record loses what progs.txt no longer has: a run stopped anywhere leaves no
        // imported programme outside the record, and a line of the record without its programme is
        // dropped by the next run.
        const bool programmesChange = !result.added.isEmpty() || result.removed > 0 || result.changed > 0;
        RecordOnDisk recordFile(record);
        if (programmesChange && recordFile.Writable())
            recordNotSaved = recordFile.Save(ImportedLinesBefore(record.Usable(), noted));
        if (programmesChange) {
            saved = SaveProgrammes();
            if (!saved) {
                counts.notSaved = std::exchange(counts.added, 0);
                counts.removalsNotSaved = std::exchange(counts.removed, 0);
                counts.changesNotSaved = std::exchange(counts.changed, 0);
            }
        }
        if (saved && recordNotSaved.isEmpty() && recordFile.Writable())
            recordNotSaved = recordFile.Save(ImportedLinesAfter(record.Usable(), noted));
        if (saved && !recordNotSaved.isEmpty())
            TellRecordNotSaved(recordNotSaved);
    }
    const QString followReport = ListingFollowReport(follow, request.dryRun ? FollowOutcome::DryRun
                                                             : saved        ? FollowOutcome::Done
                                                                            : FollowOutcome::NotSaved);
    if (!followReport.isEmpty())
        ShowMessage(followReport,
                    follow.keptByHand.isEmpty() ? MessageIcon::Information : MessageIcon::Warning);
    if (const QString holes = ListingHolesReport(follow); !holes.isEmpty())
        ShowMessage(holes, MessageIcon::Warning);
    if (!overlaps.report.isEmpty())
        ShowMessage(overlaps.report, MessageIcon::Information);
    if (!pageChanges.isEmpty() && saved && !request.noPageReport)
        ShowMessage(pageChanges, MessageIcon::Warning);
    // Programmes that a full table kept out were not added: the job did not do what it was asked.
    result.done = saved && counts.dropped[int(Dropped::ListFull)] == 0;
    ReportSummary(request, listing.programmesRead, counts);
    return result;
}
