#include "listing_import/follow_listing.h"

#include "guide_data/data_text.h"
#include "guide_data/overlap_groups.h"
#include "guide_data/programme_file.h"
#include "listing_import/import_overlaps.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <cstdlib>
#include <optional>

namespace {
// A listing that skips a day on a channel (two separate weeks in one file) says nothing of that day.
constexpr qint64 LongestGapSeconds = 24 * 60 * 60;
// "Moved" looks this many evenings either way for the title on its channel.
constexpr int SameWeekEvenings = 6;

QString FollowKey(const ProgrammeRecord& programme)
{
    return QStringLiteral("%1 %2 %3 ").arg(programme.Date).arg(programme.Start).arg(programme.Channel) +
           CaseFoldedKey(programme.Name);
}

qint64 StartSeconds(const ProgrammeRecord& programme)
{
    return QDateTime(DateFromDayNumber(programme.Date), QTime(0, 0))
        .addSecs(qint64(programme.Start) * 60)
        .toSecsSinceEpoch();
}

// A channel's time is covered when the listing has programmes on that channel around it: a start at
// or before it and one at or after it, at most a day apart. So evenings before the listing's first
// programme on a channel, and after its last start, are never covered.
class Coverage
{
  public:
    Coverage(const XmltvListing& listing, const std::function<qint16(int)>& slotOf) : m_listing(listing)
    {
        for (int channel = 0; channel < int(listing.channelIds.size()); ++channel) {
            if (const qint16 slot = slotOf(channel); slot != 0 && !listing.starts[size_t(channel)].empty())
                m_channels[slot].append(channel);
        }
    }

    bool HasChannel(qint16 slot) const { return m_channels.contains(slot); }

    bool Covers(const ProgrammeRecord& programme) const
    {
        const qint64 start = StartSeconds(programme);
        for (const int channel : m_channels.value(programme.Channel)) {
            const std::vector<qint64>& starts = m_listing.starts[size_t(channel)];
            const auto after = std::lower_bound(starts.begin(), starts.end(), start);
            if (after == starts.end())
                continue;
            if (*after == start)
                return true;
            if (after != starts.begin() && *after - *(after - 1) <= LongestGapSeconds)
                return true;
        }
        return false;
    }

  private:
    const XmltvListing& m_listing;
    QHash<qint16, QList<int>> m_channels;
};

// The listing's airing of the same title on the same channel nearest to the programme, within a week.
std::optional<ProgrammeRecord> MovedTo(const ProgrammeRecord& programme,
                                       const QList<ProgrammeRecord>& airings)
{
    const QString name = CaseFoldedKey(programme.Name);
    const qint64 at = qint64(programme.Date) * 1440 + programme.Start;
    std::optional<ProgrammeRecord> nearest;
    qint64 nearestDistance = 0;
    for (const ProgrammeRecord& airing : airings) {
        if (airing.Channel != programme.Channel ||
            std::abs(airing.Date - programme.Date) > SameWeekEvenings || CaseFoldedKey(airing.Name) != name)
            continue;
        const qint64 distance = std::abs(qint64(airing.Date) * 1440 + airing.Start - at);
        if (!nearest || distance < nearestDistance) {
            nearest = airing;
            nearestDistance = distance;
        }
    }
    return nearest;
}

// "Tue 23 Nov 23:30-00:15"
QString WhenText(const ProgrammeRecord& programme)
{
    return EveningText(programme.Date) + QLatin1Char(' ') + ProgrammeTimesText(programme);
}

// "\"Planetes\" on Anime Central"
QString TitleText(const ProgrammeRecord& programme)
{
    return QCoreApplication::translate("FollowListing", "\"%1\" on %2")
        .arg(QuotedInMessage(programme.Name), ProgrammeChannelName(programme));
}

QString EntryText(const ProgrammeRecord& programme)
{
    return QStringLiteral("\t%1: %2").arg(TitleText(programme), WhenText(programme));
}
} // namespace

ListingFollow FollowListing(const ListingFollowInput& input)
{
    // A record that could not be read tells nothing of what an import added: nothing is followed.
    if (!input.record)
        return {};
    ListingFollow follow;
    const Coverage coverage(input.listing, input.slotOf);
    QSet<QString> inListing;
    for (const ProgrammeRecord& airing : input.airings)
        inListing.insert(FollowKey(airing));
    std::vector<int> takenOut;
    for (int slot = 1; slot <= ProgrammeCount(); ++slot) {
        const ProgrammeRecord& programme = Programmes.at(slot);
        // Only the titles this run wants: a title taken off the list is no sign that its airings are off.
        if (!coverage.HasChannel(programme.Channel) || !input.wanted.Matches(programme.Name) ||
            inListing.contains(FollowKey(programme)) || !coverage.Covers(programme))
            continue;
        if (!input.record->lines.contains(RecordLine(programme))) {
            follow.keptByHand.append(programme);
            continue;
        }
        if (const std::optional<ProgrammeRecord> to = MovedTo(programme, input.airings))
            follow.moved.append({programme, *to});
        else
            follow.gone.append(programme);
        takenOut.push_back(slot);
    }
    for (auto slot = takenOut.rbegin(); slot != takenOut.rend(); ++slot)
        Programmes.removeAt(*slot);
    return follow;
}

QString ListingFollowReport(const ListingFollow& follow, bool dryRun)
{
    QStringList parts;
    if (!follow.moved.isEmpty()) {
        parts << (dryRun ? QCoreApplication::translate(
                               "FollowListing", "Moved (the old time would be taken out of the guide):")
                         : QCoreApplication::translate("FollowListing",
                                                       "Moved (the old time is taken out of the guide):"));
        for (const ListingMove& move : follow.moved)
            parts << QCoreApplication::translate("FollowListing", "\t%1: %2, now %3")
                         .arg(TitleText(move.from), WhenText(move.from), WhenText(move.to));
    }
    if (!follow.gone.isEmpty()) {
        parts << (dryRun ? QCoreApplication::translate(
                               "FollowListing", "No longer in the listing (would be taken out of the guide):")
                         : QCoreApplication::translate("FollowListing",
                                                       "No longer in the listing (taken out of the guide):"));
        for (const ProgrammeRecord& programme : follow.gone)
            parts << EntryText(programme);
    }
    if (!follow.keptByHand.isEmpty()) {
        parts << QCoreApplication::translate(
            "FollowListing", "Kept, typed by you (the listing does not have them at that time; delete "
                             "them in the programme list if they are not on):");
        for (const ProgrammeRecord& programme : follow.keptByHand)
            parts << EntryText(programme);
    }
    if (parts.isEmpty())
        return {};
    return QCoreApplication::translate("FollowListing",
                                       "The listing no longer has some programmes of your guide:\r\n") +
           parts.join(QStringLiteral("\r\n"));
}

QStringList ImportedLinesAfter(const ImportedRecord* before, const QList<ProgrammeRecord>& added)
{
    QSet<QString> known = before ? before->lines : QSet<QString>();
    for (const ProgrammeRecord& programme : added)
        known.insert(RecordLine(programme));
    QStringList lines;
    QSet<QString> written;
    for (const int slot : SlotsByDateAndStart()) {
        const QString line = RecordLine(Programmes.at(slot));
        if (known.contains(line) && !written.contains(line)) {
            lines << line;
            written.insert(line);
        }
    }
    return lines;
}

namespace {
QList<ProgrammeRecord> OnPage(const QVector<ProgrammeRecord>& table, qint32 first)
{
    QList<ProgrammeRecord> page;
    for (qsizetype slot = 1; slot < table.size(); ++slot) {
        if (table.at(slot).Date >= first && table.at(slot).Date < first + PageEvenings)
            page.append(table.at(slot));
    }
    std::sort(page.begin(), page.end(), [](const ProgrammeRecord& a, const ProgrammeRecord& b) {
        return a.Date != b.Date ? a.Date < b.Date : a.Start < b.Start;
    });
    return page;
}

// The programmes of one list whose record line the other does not have.
QList<ProgrammeRecord> Missing(const QList<ProgrammeRecord>& from, const QList<ProgrammeRecord>& in)
{
    QSet<QString> lines;
    for (const ProgrammeRecord& programme : in)
        lines.insert(RecordLine(programme));
    QList<ProgrammeRecord> missing;
    for (const ProgrammeRecord& programme : from) {
        if (!lines.contains(RecordLine(programme)))
            missing.append(programme);
    }
    return missing;
}
} // namespace

QString PrintedPageChanges(const PrintedRecord& page, const QVector<ProgrammeRecord>& before, bool dryRun)
{
    const QList<ProgrammeRecord> was = OnPage(before, page.firstEvening);
    const QList<ProgrammeRecord> now = OnPage(Programmes, page.firstEvening);
    const QList<ProgrammeRecord> added = Missing(now, was);
    const QList<ProgrammeRecord> removed = Missing(was, now);
    if (added.isEmpty() && removed.isEmpty())
        return {};
    QString text =
        QCoreApplication::translate("FollowListing",
                                    "The printed page of %1 %2 out of date (its evenings are %3 to %4). %5:")
            .arg(PrintedWhenText(page.printed),
                 dryRun ? QCoreApplication::translate("FollowListing", "would be")
                        : QCoreApplication::translate("FollowListing", "is"),
                 EveningText(page.firstEvening), EveningText(page.firstEvening + PageEvenings - 1),
                 dryRun ? QCoreApplication::translate("FollowListing", "What would change on it")
                        : QCoreApplication::translate("FollowListing", "What changed on it"));
    for (const ProgrammeRecord& programme : removed)
        text += QCoreApplication::translate("FollowListing", "\r\n\tremoved: %1, %2")
                    .arg(TitleText(programme), WhenText(programme));
    for (const ProgrammeRecord& programme : added)
        text += QCoreApplication::translate("FollowListing", "\r\n\tadded: %1, %2")
                    .arg(TitleText(programme), WhenText(programme));
    if (!dryRun)
        text += QCoreApplication::translate("FollowListing",
                                            "\r\n\r\nPrint the guide again to have the page as it is now.");
    return text;
}
