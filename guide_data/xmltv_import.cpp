#include "guide_data/xmltv_import.h"

#include "guide_data/data_file.h"
#include "guide_data/data_text.h"
#include "guide_data/guide_error.h"
#include "guide_data/import_overlaps.h"
#include "guide_data/programme_file.h"
#include "guide_data/programme_fit.h"
#include "guide_data/user_services.h"
#include "guide_data/wanted_list.h"
#include "guide_data/xmltv_listing.h"

#include <QDateTime>
#include <QFile>
#include <QMap>
#include <QSet>
#include <algorithm>
#include <numeric>

namespace {
// Why wanted showings were not added, in the order the summary names them.
enum class Dropped { TooEarly, TooLate, TooShort, NoEnd, UnreadableTime, ListFull, Count };

struct ImportCounts
{
    int wanted = 0;
    int added = 0;
    int alreadyThere = 0;
    int dropped[int(Dropped::Count)] = {};
    QMap<QString, int> unmapped; // listing channel id -> wanted showings on it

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

    qint16 SlotOf(const QString& listingChannel)
    {
        if (const auto found = m_slots.constFind(listingChannel); found != m_slots.cend())
            return found.value();
        const qint16 slot = Resolve(listingChannel);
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

    qint16 Resolve(const QString& listingChannel) const
    {
        const QString mapped = m_wanted.MappedChannel(listingChannel);
        if (!mapped.isEmpty()) {
            const qint16 slot = Find(mapped);
            if (slot == 0)
                ShowMessage(QStringLiteral("The line \"map %1 %2\" in wanted.txt names no channel of yours: "
                                           "\"%2\" is neither the ID nor the name of a channel in "
                                           "channels.txt.")
                                .arg(listingChannel, mapped),
                            MessageIcon::Warning);
            return slot;
        }
        QStringList candidates = m_listing.channelNames.value(listingChannel);
        candidates.append(listingChannel);
        for (const QString& candidate : std::as_const(candidates)) {
            if (const qint16 slot = Find(candidate))
                return slot;
        }
        return 0;
    }

    const XmltvListing& m_listing;
    const WantedList& m_wanted;
    QHash<QString, qint16> m_byId;
    QHash<QString, qint16> m_byName;
    QHash<QString, qint16> m_slots;
};

// The name as the programme file will carry it and read it back: no line breaks, and an apostrophe
// for a double quote, as the writer puts it.
QString StoredName(const QString& title)
{
    QString name = title;
    for (QChar& c : name) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            c = QLatin1Char(' ');
    }
    return QuotableText(name);
}

// Date, start, channel and name without letter case. The name as the file reads it back, so that a
// title with characters the code page lacks still finds the programme stored from it before.
QString ProgrammeKey(const ProgrammeRecord& programme)
{
    return QStringLiteral("%1 %2 %3 ").arg(programme.Date).arg(programme.Start).arg(programme.Channel) +
           DecodeCodePage(EncodeCodePage(programme.Name)).toCaseFolded();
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

std::optional<qint64> NextStart(const XmltvListing& listing, const QString& channel, qint64 start)
{
    const auto found = listing.starts.constFind(channel);
    if (found == listing.starts.cend())
        return std::nullopt;
    const auto next = std::upper_bound(found->begin(), found->end(), start);
    if (next == found->end())
        return std::nullopt;
    return *next;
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
        : m_request(request), m_listing(listing), m_channels(listing, wanted)
    {
        for (int slot = 1; slot <= ProgrammeCount(); ++slot)
            m_present.insert(ProgrammeKey(Programmes.at(slot)));
    }

    void Run()
    {
        for (const XmltvShowing& showing : m_listing.wanted)
            Take(showing);
        ReportUnmapped();
    }

    const ImportCounts& Counts() const { return m_counts; }
    const QList<ProgrammeRecord>& Added() const { return m_added; }
    // Every showing that fits the guide, added or not, in listing order: the other airings that an
    // overlap report points to.
    const QList<ProgrammeRecord>& Airings() const { return m_airings; }

  private:
    void Take(const XmltvShowing& showing)
    {
        ++m_counts.wanted;
        const qint16 slot = m_channels.SlotOf(showing.channel);
        if (slot == 0) {
            ++m_counts.unmapped[showing.channel];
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
        programme.Channel = slot;
        programme.Name = StoredName(showing.match.title);
        programme.Important = showing.match.important;
        const ProgrammeFit fit = FitProgrammeToGuide(programme);
        if (!fit.Kept()) {
            ShowMessage(fit.message, MessageIcon::Warning);
            Drop(DroppedBecause(fit.span));
            return;
        }
        m_airings.append(programme);
        const QString key = ProgrammeKey(programme);
        if (m_present.contains(key)) {
            ++m_counts.alreadyThere;
            return;
        }
        if (!fit.message.isEmpty())
            ShowMessage(fit.message, MessageIcon::Warning);
        Add(programme, key);
    }

    void Add(const ProgrammeRecord& programme, const QString& key)
    {
        if (m_listFull || (!m_request.dryRun && !AppendProgramme(programme))) {
            // The table said so once; the rest are only counted.
            m_listFull = true;
            Drop(Dropped::ListFull);
            return;
        }
        m_present.insert(key);
        m_added.append(programme);
        ++m_counts.added;
    }

    void Drop(Dropped why) { ++m_counts.dropped[int(why)]; }

    void ReportUnmapped() const
    {
        if (m_counts.unmapped.isEmpty())
            return;
        QString text = QStringLiteral("Wanted programmes on channels that are not in your channel list were "
                                      "left out:\r\n");
        for (auto channel = m_counts.unmapped.cbegin(); channel != m_counts.unmapped.cend(); ++channel) {
            const QStringList names = m_listing.channelNames.value(channel.key());
            text += QStringLiteral("\t%1%2: %3 programme%4\r\n")
                        .arg(channel.key().isEmpty() ? QStringLiteral("(no channel given)") : channel.key(),
                             names.isEmpty() ? QString()
                                             : QStringLiteral(" (%1)").arg(names.join(QStringLiteral(", "))),
                             QString::number(channel.value()),
                             channel.value() == 1 ? QString() : QStringLiteral("s"));
        }
        text +=
            QStringLiteral("\r\nAdd such a channel to channels.txt, or map it to one of yours with a line "
                           "\"map «listing channel» «channel ID»\" in wanted.txt.");
        ShowMessage(text, MessageIcon::Warning);
    }

    const XmltvImportRequest& m_request;
    const XmltvListing& m_listing;
    ChannelMatcher m_channels;
    QSet<QString> m_present;
    ImportCounts m_counts;
    QList<ProgrammeRecord> m_added;
    QList<ProgrammeRecord> m_airings;
    bool m_listFull = false;
};

QString DroppedText(const ImportCounts& counts)
{
    static const char* const reasons[] = {"too early",
                                          "too late",
                                          "too short",
                                          "without an end time",
                                          "with a time that cannot be read",
                                          "the programme list being full"};
    QStringList parts;
    for (int i = 0; i < int(Dropped::Count); ++i) {
        if (counts.dropped[i] > 0)
            parts << QStringLiteral("%1 %2").arg(counts.dropped[i]).arg(QLatin1String(reasons[i]));
    }
    return parts.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(parts.join(QStringLiteral(", ")));
}

void ReportSummary(const XmltvImportRequest& request, int programmesRead, const ImportCounts& counts)
{
    const int unmapped = std::accumulate(counts.unmapped.cbegin(), counts.unmapped.cend(), 0);
    // One call, so that a "%1" in the file's name stays text.
    ShowMessage(QStringLiteral("Import of the listing \"%1\"%2:\r\nprogrammes read: %3\r\nwanted: %4\r\n"
                               "%5: %6\r\nalready there: %7\r\ndropped: %8%9\r\non unmapped channels: %10")
                    .arg(request.listingPath,
                         request.dryRun ? QStringLiteral(" (a dry run: nothing was written)") : QString(),
                         QString::number(programmesRead), QString::number(counts.wanted),
                         request.dryRun ? QStringLiteral("to be added") : QStringLiteral("added"),
                         QString::number(counts.added), QString::number(counts.alreadyThere),
                         QString::number(counts.DroppedTotal()), DroppedText(counts),
                         QString::number(unmapped)),
                MessageIcon::Information);
}

std::optional<WantedList> WantedTitles(const XmltvImportRequest& request)
{
    WantedList wanted;
    try {
        ReadWantedFile(wanted);
    } catch (const GuideError& error) {
        ShowMessage(error.Description() + QStringLiteral("\r\n\r\nNothing has been imported."),
                    MessageIcon::Error);
        return std::nullopt;
    }
    for (const QString& title : request.titles)
        wanted.AddTitle(title);
    if (wanted.IsEmpty()) {
        ShowMessage(QStringLiteral("No programme is wanted: write the titles you follow, one on each line, "
                                   "into \"%1\", or give them with --title.")
                        .arg(AppFilePath(QStringLiteral("wanted.txt"))),
                    MessageIcon::Error);
        return std::nullopt;
    }
    return wanted;
}
} // namespace

XmltvImportResult ImportXmltv(const XmltvImportRequest& request)
{
    XmltvImportResult result;
    const std::optional<WantedList> wanted = WantedTitles(request);
    if (!wanted)
        return result;
    QFile file(request.listingPath);
    if (!file.open(QIODevice::ReadOnly)) {
        ShowMessage(
            QStringLiteral("The listing \"%1\" cannot be opened: %2\r\n\r\nNothing has been imported.")
                .arg(request.listingPath, file.errorString()),
            MessageIcon::Error);
        return result;
    }
    const XmltvListing listing = ReadXmltvListing(file, *wanted);
    if (!listing.error.isEmpty()) {
        ShowMessage(QStringLiteral("The listing \"%1\" cannot be read at line %2, column %3: %4\r\n\r\n"
                                   "Nothing has been imported.")
                        .arg(request.listingPath, QString::number(listing.errorLine),
                             QString::number(listing.errorColumn), listing.error),
                    MessageIcon::Error);
        return result;
    }

    Importer importer(request, listing, *wanted);
    importer.Run();
    result.added = importer.Added();
    // Overlapping wanted programmes, settled before anything is written and reported before the counts.
    const OverlapSettlement overlaps =
        SettleOverlaps(importer.Airings(), result.added, request.resolveOverlaps, !request.dryRun);
    ImportCounts counts = importer.Counts();
    counts.added -= int(overlaps.withdrawn.size());
    result.done = request.dryRun || result.added.isEmpty() || SaveProgrammes();
    if (!overlaps.report.isEmpty())
        ShowMessage(overlaps.report, MessageIcon::Information);
    ReportSummary(request, listing.programmesRead, counts);
    return result;
}

QString AddedProgrammeText(const ProgrammeRecord& programme)
{
    return FormatHeaderDate(programme.Date) + ProgrammeLine(programme);
}
