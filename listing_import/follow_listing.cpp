/*
 * Brings the guide's programme table in step with a newly read listing, then puts what that did
 * into words. FollowInPlace rewrites imported programmes whose airing the listing still has under
 * a different record line. TakeOutWhatTheListingLost removes imported, wanted programmes that the
 * listing no longer has where its coverage of the channel is unbroken, sorting each into renamed,
 * moved or gone; it notes gaps and hand-typed programmes instead of removing them. Both change the
 * shared Programmes table, whose slots start at 1, and remove the collected slots from the back
 * after their loop. The report functions turn a ListingFollow into text, the ImportedLines
 * functions rebuild the record of imported lines with their listing identities, and
 * PrintedPageChanges compares a printed page's evenings before and after.
 */
#include "listing_import/follow_listing.h"

#include "guide/evening_time.h"
#include "guide/guide_text.h"
#include "guide/overlap_groups.h"
#include "guide_files/programme_file.h"
#include "listing_import/import_overlaps.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <cstdlib>
#include <optional>
#include <unordered_map>

namespace {
// A listing's programmes on a channel cover its time where they follow one another with gaps of at most
// this: a programme dropped from a listing without another in its place leaves a gap as long as itself,
// and most are shorter, while a grabber that fails loses the rest of a day or days. Evenings in a longer
// gap, before a channel's first programme or after its last, are never touched.
constexpr qint64 LongestGapSeconds = 2 * 60 * 60;
// "Moved" looks this many evenings either way for the title on its channel.
constexpr int SameWeekEvenings = 6;

// Identifies a programme by evening, start, channel and case-folded name. It finds an airing when
// no identity was noted, and it tests whether the listing still has a guide programme.
QString FollowKey(const ProgrammeRecord& programme)
{
    return QStringLiteral("%1 %2 %3 ").arg(programme.Date).arg(programme.Start).arg(programme.Channel) +
           CaseFoldedKey(programme.Name);
}

// "Tue 23 Nov 23:30-00:15"
QString WhenText(const ProgrammeRecord& programme)
{
    return EveningText(programme.Date) + QLatin1Char(' ') + ProgrammeTimesText(programme);
}

// "Wed 2 Sep 06:00": a moment in the user's time.
QString MomentText(qint64 moment)
{
    // The moment is read in local time, as QDateTime::fromSecsSinceEpoch gives it, before its date
    // becomes an evening.
    return EveningText(DayNumberFromDate(QDateTime::fromSecsSinceEpoch(moment).date())) + QLatin1Char(' ') +
           ClockText(moment);
}

// "\"Planetes\" on Anime Central"
QString TitleText(const ProgrammeRecord& programme)
{
    return QCoreApplication::translate("FollowListing", "\"%1\" on %2")
        .arg(QuotedInMessage(programme.Name), ProgrammeChannelName(programme));
}

// One tab-indented report line: the title first, then when it airs.
QString EntryText(const ProgrammeRecord& programme)
{
    return QStringLiteral("\t%1: %2").arg(TitleText(programme), WhenText(programme));
}

// Where the listing's programmes on the listing channels of each of the user's channels follow one
// another, as stretches of time.
class Coverage
{
  public:
    // A stretch of listing time with no gap longer than LongestGapSeconds, in the moments the
    // listing's spans use.
    struct Stretch
    {
        qint64 from = 0;
        qint64 to = 0;
    };
    // Covered: the programme lies within one stretch. Outside: it starts before the first stretch,
    // ends after the last, or the slot has no stretches at all. Hole: it runs from one stretch
    // into the gap after it.
    enum class Kind { Covered, Outside, Hole };
    struct Verdict
    {
        Kind kind = Kind::Outside;
        Stretch hole; // the gap the programme falls into, for a Hole
    };

    // Listing channels are grouped under the user's channel slot. A channel that slotOf maps to 0,
    // or that has no programmes, is left out, so HasChannel is false for such a slot.
    Coverage(const XmltvListing& listing, const std::function<qint16(int)>& slotOf) : m_listing(listing)
    {
        for (int channel = 0; channel < int(listing.channelIds.size()); ++channel) {
            if (const qint16 slot = slotOf(channel); slot != 0 && !listing.spans[size_t(channel)].empty())
                m_channels[slot].append(channel);
        }
    }

    bool HasChannel(qint16 slot) const { return m_channels.contains(slot); }
    const QList<int> ListingChannels(qint16 slot) const { return m_channels.value(slot); }

    // Example: with stretches 18:00-20:00 and 23:00-01:00, a programme at 19:30-21:00 starts in
    // the first stretch but ends past it, giving a Hole from 20:00 to 23:00. A programme at
    // 18:30-19:30 is Covered, and one at 17:00-18:30 is Outside.
    Verdict Judge(qint16 slot, qint64 from, qint64 to)
    {
        const std::vector<Stretch>& stretches = StretchesOf(slot);
        // A programme whose end comes before its start is judged as an instant at its start.
        to = std::max(from, to);
        if (stretches.empty() || from < stretches.front().from || to > stretches.back().to)
            return {};
        // The last stretch that begins at or before the programme.
        const auto next = std::upper_bound(stretches.begin(), stretches.end(), from,
                                           [](qint64 moment, const Stretch& s) { return moment < s.from; });
        // The bounds check above puts from at or after the first stretch's start, so next is never
        // the first element and stretch is valid.
        const auto stretch = next - 1;
        if (to <= stretch->to)
            return {Kind::Covered, {}};
        // Reaching here means to is past this stretch but within the last one, so this stretch is
        // not the last and next is a real stretch.
        return {Kind::Hole, {stretch->to, next->from}};
    }

  private:
    // Built once per slot and cached. unordered_map keeps its elements in place when it grows, so
    // the returned reference stays valid across later calls for other slots.
    const std::vector<Stretch>& StretchesOf(qint16 slot)
    {
        if (const auto found = m_stretches.find(slot); found != m_stretches.end())
            return found->second;
        std::vector<Stretch> times;
        for (const int channel : m_channels.value(slot)) {
            const std::vector<ListingSpan>& spans = m_listing.spans[size_t(channel)];
            for (size_t i = 0; i < spans.size(); ++i) {
                // Without a stop a programme lasts until the channel's next one begins.
                qint64 to = spans[i].stop;
                // A stop before the start counts as missing too. The last span of a channel
                // without a usable stop lasts no time at all.
                if (to == NoStop || to < spans[i].start)
                    to = i + 1 < spans.size() ? spans[i + 1].start : spans[i].start;
                times.push_back({spans[i].start, to});
            }
        }
        // The spans of several listing channels for one slot are interleaved, so they are sorted
        // by start before merging.
        std::sort(times.begin(), times.end(),
                  [](const Stretch& a, const Stretch& b) { return a.from < b.from; });
        std::vector<Stretch> merged;
        for (const Stretch& time : times) {
            // Example: 18:00-19:00 and 20:30-21:00 are 90 minutes apart and merge into
            // 18:00-21:00, while a next span at 23:30 is 150 minutes on and starts a new stretch.
            // Overlapping spans give a negative gap and always merge.
            if (!merged.empty() && time.from - merged.back().to <= LongestGapSeconds)
                merged.back().to = std::max(merged.back().to, time.to);
            else
                merged.push_back(time);
        }
        return m_stretches.emplace(slot, std::move(merged)).first->second;
    }

    const XmltvListing& m_listing;
    // Maps each user channel slot to the listing's channel indexes that feed it.
    QHash<qint16, QList<int>> m_channels;
    // Merged stretches by slot, filled lazily by StretchesOf.
    std::unordered_map<qint16, std::vector<Stretch>> m_stretches;
};

// Where the listing had an imported programme, by its record line.
const ListingIdentity* IdentityOf(const ImportedRecord& record, const QString& line)
{
    // The pointer points into the record's hash and lasts only while the record is unchanged.
    const auto found = record.listing.constFind(line);
    return found == record.listing.cend() ? nullptr : &*found;
}

// The record line of each programme of the table, by slot (0 unused).
QStringList TableLines()
{
    // Slot 0 holds an empty string so that indexes match slots. The list is a snapshot: later
    // changes to the table do not show in it.
    QStringList lines(ProgrammeCount() + 1);
    for (int slot = 1; slot <= ProgrammeCount(); ++slot)
        lines[slot] = RecordLine(Programmes.at(slot));
    return lines;
}

// The airings of the listing, found by the user's channel and start moment, and by evening, start,
// channel and name.
class AiringIndex
{
  public:
    // Only a reference to airings is kept, so the list must outlive the index.
    explicit AiringIndex(const QList<ListingAiring>& airings) : m_airings(airings)
    {
        for (int i = 0; i < int(airings.size()); ++i) {
            // Several airings may share a channel and start, or a key, so both indexes are
            // multi-hashes.
            m_byStart.insert({airings.at(i).programme.Channel, airings.at(i).identity.start}, i);
            m_byKey.insert(FollowKey(airings.at(i).programme), i);
        }
    }

    // The airing that is this imported programme in the listing: at its channel and start, with its
    // whole title or matched by the same wanted title; without a noted identity, the same evening, start,
    // channel and name. -1 when the listing has no such airing left.
    int SameAiring(const ProgrammeRecord& programme, const ListingIdentity* identity,
                   const QSet<int>& taken) const
    {
        // Among the candidates the lowest index wins, because a QMultiHash returns its values in
        // no set order. Airings in taken are skipped, so no two guide programmes follow the same
        // airing.
        int found = -1;
        if (!identity) {
            for (const int i : m_byKey.values(FollowKey(programme))) {
                if (!taken.contains(i) && (found < 0 || i < found))
                    found = i;
            }
            return found;
        }
        int sameWanted = -1;
        for (const int i : m_byStart.values({programme.Channel, identity->start})) {
            if (taken.contains(i))
                continue;
            const ListingIdentity& airing = m_airings.at(i).identity;
            // A matching title beats a matching wanted title: sameWanted is used only when no
            // candidate has the same title key.
            if (TitleKey(airing.title) == TitleKey(identity->title) && (found < 0 || i < found))
                found = i;
            else if (airing.wanted == identity->wanted && (sameWanted < 0 || i < sameWanted))
                sameWanted = i;
        }
        return found >= 0 ? found : sameWanted;
    }

  private:
    const QList<ListingAiring>& m_airings;
    QMultiHash<std::pair<qint16, qint64>, int> m_byStart;
    QMultiHash<QString, int> m_byKey;
};
} // namespace

// Counts what was taken out of the guide: moves, gones, and renames that were not followed in
// place.
int ListingFollow::Removed() const
{
    const auto outOfPlace = std::count_if(renamed.cbegin(), renamed.cend(),
                                          [](const ListingRename& rename) { return !rename.inPlace; });
    return int(moved.size() + gone.size() + outOfPlace);
}

// Counts what stayed in the guide with changed details, including renames followed in place.
int ListingFollow::Changed() const
{
    const auto inPlace = std::count_if(renamed.cbegin(), renamed.cend(),
                                       [](const ListingRename& rename) { return rename.inPlace; });
    return int(changed.size() + inPlace);
}

QSet<int> FollowInPlace(const ListingFollowInput& input, ListingFollow& follow)
{
    // A record that could not be read tells nothing of what an import added: nothing is followed.
    QSet<int> followed;
    if (!input.record)
        return followed;
    const QStringList lines = TableLines();
    QSet<QString> inTable(lines.cbegin(), lines.cend());
    const AiringIndex airings(input.airings);
    std::vector<int> doubled;
    for (int slot = 1; slot <= ProgrammeCount(); ++slot) {
        // A copy, not a reference: the slot may be overwritten below, and the change must still
        // report the old programme.
        const ProgrammeRecord programme = Programmes.at(slot);
        // Only slots whose record line the last import recorded are followed, so a typed programme
        // is never rewritten here.
        if (!input.record->lines.contains(lines.at(slot)))
            continue;
        const ListingIdentity* identity = IdentityOf(*input.record, lines.at(slot));
        int airing = airings.SameAiring(programme, identity, followed);
        // A listing that moved the start by seconds still has it at that minute.
        if (airing < 0 && identity)
            airing = airings.SameAiring(programme, nullptr, followed);
        if (airing < 0)
            continue;
        // Marked as followed even when nothing changed, so no later slot can claim the same
        // airing.
        followed.insert(airing);
        const ProgrammeRecord& now = input.airings.at(airing).programme;
        const QString line = RecordLine(now);
        // Unchanged programmes are followed but not reported.
        if (line == lines.at(slot))
            continue;
        // Already in the guide as it is now (typed, or an older run's doubling): the old one goes.
        if (inTable.contains(line))
            doubled.push_back(slot);
        else
            Programmes[slot] = now;
        // Recording the new line makes any later slot that follows to the same line count as
        // doubled too.
        inTable.insert(line);
        // When the listing's title differs from the noted one, this is reported as a rename kept
        // in place and in the guide, not as a change.
        if (identity && TitleKey(input.airings.at(airing).identity.title) != TitleKey(identity->title))
            follow.renamed.append({programme, input.airings.at(airing).identity.title, true, true});
        else
            follow.changed.append({programme, now});
    }
    // Doubled slots were gathered in rising order, so removing from the back keeps the lower slot
    // numbers right.
    for (auto slot = doubled.rbegin(); slot != doubled.rend(); ++slot)
        Programmes.removeAt(*slot);
    return followed;
}

// Nothing is taken out without a readable record, since imported programmes cannot then be told
// from typed ones.
void TakeOutWhatTheListingLost(const ListingFollowInput& input, const QList<ProgrammeRecord>& added,
                               ListingFollow& follow)
{
    if (!input.record)
        return;
    Coverage coverage(input.listing, input.slotOf);
    QSet<QString> inListing;
    for (const ListingAiring& airing : input.airings)
        inListing.insert(FollowKey(airing.programme));
    QSet<QString> addedNow;
    // Lines that this run added are never candidates for removal, and they are the only places a
    // programme may have moved to.
    for (const ProgrammeRecord& programme : added)
        addedNow.insert(RecordLine(programme));
    const QStringList lines = TableLines();
    const QSet<QString> inTable(lines.cbegin(), lines.cend());

    // The listing's airing of the same title on the same channel nearest to the programme, within a
    // week: the programme moved there only when this run adds it, never to an episode already there.
    // Without a noted identity only the names as stored can be compared.
    const auto movedTo = [&](const ProgrammeRecord& programme, const ListingIdentity* identity,
                             qint64 at) -> std::optional<ProgrammeRecord> {
        const QString key = TitleKey(identity ? identity->title : programme.Name);
        const ListingAiring* nearest = nullptr;
        qint64 nearestDistance = 0;
        for (const ListingAiring& airing : input.airings) {
            if (airing.programme.Channel != programme.Channel ||
                std::abs(airing.programme.Date - programme.Date) > SameWeekEvenings ||
                TitleKey(identity ? airing.identity.title : airing.programme.Name) != key)
                continue;
            // Distance is measured in moments from the programme's old start; on a tie, the first
            // airing found stays.
            const qint64 distance = std::abs(airing.identity.start - at);
            if (!nearest || distance < nearestDistance) {
                nearest = &airing;
                nearestDistance = distance;
            }
        }
        // Only the nearest airing counts: if this run did not add it, no move is reported, even if
        // it added a farther one.
        if (!nearest || !addedNow.contains(RecordLine(nearest->programme)))
            return std::nullopt;
        return nearest->programme;
    };

    // The listing's title at the programme's channel and start, when it extends or replaces the old one
    // ("X" is now "X: Final") or is wanted itself.
    const auto renamedTo = [&](const ProgrammeRecord& programme,
                               const ListingIdentity& identity) -> std::optional<QString> {
        const QList<int> channels = coverage.ListingChannels(programme.Channel);
        const QString old = TitleKey(identity.title);
        for (const ListingTitleAt& at : input.listing.titlesAt) {
            if (at.start != identity.start || !channels.contains(at.channel))
                continue;
            const QString now = TitleKey(at.title);
            // Example: old "X" and listing "X: Final" share a prefix, so "X: Final" is returned.
            // An unrelated new title is returned only when it is wanted. The first matching entry
            // of titlesAt wins.
            if (now != old && (now.startsWith(old) || old.startsWith(now) || input.wanted.Matches(at.title)))
                return at.title;
        }
        return std::nullopt;
    };

    std::vector<int> takenOut;
    for (int slot = 1; slot <= ProgrammeCount(); ++slot) {
        const ProgrammeRecord& programme = Programmes.at(slot);
        const QString& line = lines.at(slot);
        // Skipped here: channels with no listing coverage, programmes this run added, and
        // programmes the listing still has by evening, start, channel and name.
        if (!coverage.HasChannel(programme.Channel) || addedNow.contains(line) ||
            inListing.contains(FollowKey(programme)))
            continue;
        const bool imported = input.record->lines.contains(line);
        const ListingIdentity* identity = imported ? IdentityOf(*input.record, line) : nullptr;
        // Only the titles this run wants: a title taken off the list is no sign that its airings are off.
        // A name the guide shortened is wanted when a wanted title may be its whole.
        const QString title = identity ? identity->title : programme.Name;
        // U+2026 is the ellipsis character; chopped(1) drops it so the rest can be checked as the
        // start of a wanted title.
        const bool shortened = !identity && programme.Name.endsWith(QChar(0x2026));
        if (!input.wanted.Matches(title) &&
            !(shortened && input.wanted.MayBeginWith(programme.Name.chopped(1))))
            continue;
        // Uses the noted listing moments when known, else the evening and times as the guide
        // stores them.
        const qint64 from = identity ? identity->start : EveningMoment(programme.Date, programme.Start);
        const qint64 to = identity ? identity->end : EveningMoment(programme.Date, programme.End);
        const Coverage::Verdict verdict = coverage.Judge(programme.Channel, from, to);
        if (verdict.kind == Coverage::Kind::Outside)
            continue;
        // A programme that runs into a gap is kept. For imported ones the gap is noted once per
        // channel and bounds, so several programmes in one gap give one entry.
        if (verdict.kind == Coverage::Kind::Hole) {
            if (imported) {
                const ListingHole hole{programme.Channel, verdict.hole.from, verdict.hole.to};
                const bool known =
                    std::any_of(follow.holes.cbegin(), follow.holes.cend(), [&](const ListingHole& h) {
                        return h.channel == hole.channel && h.from == hole.from && h.to == hole.to;
                    });
                if (!known)
                    follow.holes.append(hole);
            }
            continue;
        }
        // A typed programme in covered time is reported but kept.
        if (!imported) {
            follow.keptByHand.append(programme);
            continue;
        }
        if (const std::optional<QString> title = identity ? renamedTo(programme, *identity) : std::nullopt) {
            // inGuide tells the report whether the airing under its new title is already in the
            // table, so the programme lives on there.
            const bool inGuide =
                std::any_of(input.airings.cbegin(), input.airings.cend(), [&](const ListingAiring& a) {
                    return a.identity.start == identity->start && a.programme.Channel == programme.Channel &&
                           TitleKey(a.identity.title) == TitleKey(*title) &&
                           inTable.contains(RecordLine(a.programme));
                });
            follow.renamed.append({programme, *title, false, inGuide});
        } else if (const std::optional<ProgrammeRecord> to = movedTo(programme, identity, from)) {
            follow.moved.append({programme, *to});
        } else {
            follow.gone.append(programme);
        }
        // Renamed, moved and gone programmes all leave the guide. Their slots are removed after
        // the loop, from the back, so earlier slots keep their numbers.
        takenOut.push_back(slot);
    }
    for (auto slot = takenOut.rbegin(); slot != takenOut.rend(); ++slot)
        Programmes.removeAt(*slot);
}

namespace {
QString Worded(FollowOutcome outcome, const char* done, const char* notDone)
{
    // QT_TRANSLATE_NOOP only marks the texts for extraction. The chosen text is translated here,
    // so both must use this context.
    return QCoreApplication::translate("FollowListing", outcome == FollowOutcome::Done ? done : notDone);
}

// ", now 20:00-23:00, important": what changed of the same programme.
QString ChangeText(const ListingChange& change)
{
    QStringList parts;
    // Each differing aspect adds one part, in this order: times, importance, name.
    if (change.from.Date != change.to.Date || change.from.Start != change.to.Start ||
        change.from.End != change.to.End)
        parts << WhenText(change.to);
    if (change.from.Important != change.to.Important)
        parts << (change.to.Important ? QCoreApplication::translate("FollowListing", "important")
                                      : QCoreApplication::translate("FollowListing", "not important"));
    if (change.from.Name != change.to.Name)
        parts
            << QCoreApplication::translate("FollowListing", "as \"%1\"").arg(QuotedInMessage(change.to.Name));
    return parts.join(QStringLiteral(", "));
}
} // namespace

QString ListingFollowReport(const ListingFollow& follow, FollowOutcome outcome)
{
    // Sections appear in a fixed order and only when they have entries. With none, the report is
    // empty and no heading is written.
    QStringList parts;
    if (!follow.changed.isEmpty()) {
        parts << Worded(
            outcome, QT_TRANSLATE_NOOP("FollowListing", "Changed in the listing (the guide follows it):"),
            QT_TRANSLATE_NOOP("FollowListing", "Changed in the listing (the guide would follow it):"));
        for (const ListingChange& change : follow.changed)
            parts << QCoreApplication::translate("FollowListing", "\t%1: %2, now %3")
                         .arg(TitleText(change.from), WhenText(change.from), ChangeText(change));
    }
    if (!follow.renamed.isEmpty()) {
        parts << QCoreApplication::translate("FollowListing", "Renamed in the listing:");
        for (const ListingRename& rename : follow.renamed) {
            const QString where =
                rename.inGuide
                    ? Worded(outcome, QT_TRANSLATE_NOOP("FollowListing", "in the guide under its new title"),
                             QT_TRANSLATE_NOOP("FollowListing", "would be in the guide under its new title"))
                    : Worded(outcome, QT_TRANSLATE_NOOP("FollowListing", "taken out of the guide"),
                             QT_TRANSLATE_NOOP("FollowListing", "would be taken out of the guide"));
            parts << QCoreApplication::translate("FollowListing", "\t%1: %2, now \"%3\" (%4)")
                         .arg(TitleText(rename.from), WhenText(rename.from), QuotedInMessage(rename.title),
                              where);
        }
    }
    if (!follow.moved.isEmpty()) {
        parts << Worded(
            outcome, QT_TRANSLATE_NOOP("FollowListing", "Moved (the old time is taken out of the guide):"),
            QT_TRANSLATE_NOOP("FollowListing", "Moved (the old time would be taken out of the guide):"));
        for (const ListingChange& move : follow.moved)
            parts << QCoreApplication::translate("FollowListing", "\t%1: %2, now %3")
                         .arg(TitleText(move.from), WhenText(move.from), WhenText(move.to));
    }
    if (!follow.gone.isEmpty()) {
        parts << Worded(
            outcome, QT_TRANSLATE_NOOP("FollowListing", "No longer in the listing (taken out of the guide):"),
            QT_TRANSLATE_NOOP("FollowListing",
                              "No longer in the listing (would be taken out of the guide):"));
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
    // The NotSaved heading says nothing was done, which matches the would-be wording that Worded
    // gives for any outcome other than Done.
    const QString heading =
        outcome == FollowOutcome::NotSaved
            ? QCoreApplication::translate(
                  "FollowListing", "The listing no longer has some programmes of your guide as they are; "
                                   "progs.txt could not be written, so none of this was done:\r\n")
            : QCoreApplication::translate("FollowListing",
                                          "The listing no longer has some programmes of your guide:\r\n");
    return heading + parts.join(QStringLiteral("\r\n"));
}

QString ListingHolesReport(const ListingFollow& follow)
{
    if (follow.holes.isEmpty())
        return {};
    QString text = QCoreApplication::translate(
        "FollowListing", "The listing has nothing for hours on some channels, so nothing there was taken out "
                         "of the guide:");
    for (const ListingHole& hole : follow.holes) {
        // A record that holds only the channel, used just to get the channel's name.
        ProgrammeRecord onChannel;
        onChannel.Channel = hole.channel;
        text += QCoreApplication::translate("FollowListing", "\r\n\t%1: from %2 to %3")
                    .arg(ProgrammeChannelName(onChannel), MomentText(hole.from), MomentText(hole.to));
    }
    return text;
}

namespace {
// Every line of the table that is known to be imported, once, in the order of the guide.
QStringList ImportedInTable(const QSet<QString>& known)
{
    // written keeps a line from being listed twice when several slots share it.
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

ImportedLines WithIdentities(const QStringList& lines, const ImportedRecord* before,
                             const QList<ListingAiring>& noted)
{
    // Identities from the old record come first; an airing noted now replaces the identity for the
    // same line.
    QHash<QString, ListingIdentity> identities = before ? before->listing : QHash<QString, ListingIdentity>();
    for (const ListingAiring& airing : noted)
        identities.insert(RecordLine(airing.programme), airing.identity);
    ImportedLines result{lines, {}};
    // Only lines in the list keep an identity; identities of lines not listed are dropped.
    for (const QString& line : lines) {
        if (const auto identity = identities.constFind(line); identity != identities.cend())
            result.listing.insert(line, *identity);
    }
    return result;
}
} // namespace

ImportedLines ImportedLinesAfter(const ImportedRecord* before, const QList<ListingAiring>& noted)
{
    QSet<QString> known = before ? before->lines : QSet<QString>();
    for (const ListingAiring& airing : noted)
        known.insert(RecordLine(airing.programme));
    // Only known lines that are still in the table are kept, in guide order.
    return WithIdentities(ImportedInTable(known), before, noted);
}

ImportedLines ImportedLinesBefore(const ImportedRecord* before, const QList<ListingAiring>& noted)
{
    QSet<QString> known = before ? before->lines : QSet<QString>();
    for (const ListingAiring& airing : noted)
        known.insert(RecordLine(airing.programme));
    // Unlike ImportedLinesAfter, every known line is kept whether or not it is still in the table,
    // sorted as text.
    QStringList lines(known.cbegin(), known.cend());
    std::sort(lines.begin(), lines.end());
    return WithIdentities(lines, before, noted);
}

namespace {
QList<ProgrammeRecord> OnPage(const QVector<ProgrammeRecord>& table, qint32 first)
{
    QList<ProgrammeRecord> page;
    // Slot 0 is skipped. Example: with first at 100 and GuideEvenings of 7, evenings 100 to 106
    // are on the page.
    for (qsizetype slot = 1; slot < table.size(); ++slot) {
        if (table.at(slot).Date >= first && table.at(slot).Date < first + GuideEvenings)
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
    // Programmes are compared by record line, so two that differ in any recorded detail count as
    // missing from each other, and duplicates do not matter.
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
    // Both sides use the evenings the page was printed with, so only changes within those evenings
    // count.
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
                 EveningText(page.firstEvening), EveningText(page.firstEvening + GuideEvenings - 1),
                 dryRun ? QCoreApplication::translate("FollowListing", "What would change on it")
                        : QCoreApplication::translate("FollowListing", "What changed on it"));
    // Removed programmes are listed before added ones.
    for (const ProgrammeRecord& programme : removed)
        text += QCoreApplication::translate("FollowListing", "\r\n\tremoved: %1, %2")
                    .arg(TitleText(programme), WhenText(programme));
    for (const ProgrammeRecord& programme : added)
        text += QCoreApplication::translate("FollowListing", "\r\n\tadded: %1, %2")
                    .arg(TitleText(programme), WhenText(programme));
    // The advice to print again is left out of a dry run.
    if (!dryRun)
        text += QCoreApplication::translate("FollowListing",
                                            "\r\n\r\nPrint the guide again to have the page as it is now.");
    return text;
}
