#include "guide/overlap_groups.h"

#include "guide/evening_time.h"

#include <QCoreApplication>
#include <algorithm>
#include <functional>
#include <queue>

namespace {
// A programme's minutes in the guide, clipped to 7pm to 4am; empty when it has none.
struct GuideMinutes
{
    qint32 start = 0;
    qint32 end = 0;

    bool IsEmpty() const { return end <= start; }
};

GuideMinutes MinutesOf(const ProgrammeRecord& programme)
{
    return {std::max(programme.Start, GuideStart), std::min(programme.End, GuideEnd)};
}

// A run of programmes of one evening, each overlapping at least one before it, with their lanes.
struct Group
{
    std::vector<int> members; // indices, in order of start
    std::vector<int> lanes;   // each member's lane
    int laneCount = 0;
};

// Sweeps the programmes in order of evening and start: one that overlaps the programme of the group
// that ends last joins the group, and takes the topmost lane whose last programme it does not
// overlap. Taken in that order, the first free lane never needs more lanes than the most programmes
// that are on at one moment, which is the fewest any drawing can do with. The lanes still in use are
// kept by the end of their last programme, so that a crowded evening costs no more than a sort.
std::vector<Group> SweepGroups(const QList<ProgrammeRecord>& programmes)
{
    std::vector<int> order;
    for (int i = 0; i < int(programmes.size()); ++i) {
        if (!MinutesOf(programmes.at(i)).IsEmpty())
            order.push_back(i);
    }
    std::stable_sort(order.begin(), order.end(), [&programmes](int a, int b) {
        const ProgrammeRecord& pa = programmes.at(a);
        const ProgrammeRecord& pb = programmes.at(b);
        if (pa.Date != pb.Date)
            return pa.Date < pb.Date;
        return MinutesOf(pa).start < MinutesOf(pb).start;
    });

    struct Busy
    {
        qint32 end;
        int lane;
        int programme; // the lane's last programme
        bool operator>(const Busy& other) const { return end > other.end; }
    };
    std::vector<Group> groups;
    int endsLast = -1; // the programme of the group that ends last
    std::priority_queue<Busy, std::vector<Busy>, std::greater<Busy>> busy;
    std::priority_queue<int, std::vector<int>, std::greater<int>> free;
    for (const int index : order) {
        const ProgrammeRecord& programme = programmes.at(index);
        if (endsLast < 0 || !ProgrammesOverlap(programmes.at(endsLast), programme)) {
            groups.emplace_back();
            endsLast = index;
            busy = {};
            free = {};
        }
        // Every lane whose last programme has ended is free again; the one ending first is looked
        // at first, and once it still runs, so do all the others.
        while (!busy.empty() && !ProgrammesOverlap(programmes.at(busy.top().programme), programme)) {
            free.push(busy.top().lane);
            busy.pop();
        }
        Group& group = groups.back();
        int lane = group.laneCount;
        if (free.empty()) {
            ++group.laneCount;
        } else {
            lane = free.top();
            free.pop();
        }
        busy.push({MinutesOf(programme).end, lane, index});
        if (MinutesOf(programme).end > MinutesOf(programmes.at(endsLast)).end)
            endsLast = index;
        group.members.push_back(index);
        group.lanes.push_back(lane);
    }
    return groups;
}

} // namespace

bool ProgrammesOverlap(const ProgrammeRecord& a, const ProgrammeRecord& b)
{
    if (a.Date != b.Date)
        return false;
    const GuideMinutes ma = MinutesOf(a);
    const GuideMinutes mb = MinutesOf(b);
    if (ma.IsEmpty() || mb.IsEmpty())
        return false;
    return ma.start < mb.end && mb.start < ma.end;
}

std::vector<OverlapPlace> PlaceInLanes(const QList<ProgrammeRecord>& programmes)
{
    std::vector<OverlapPlace> places(size_t(programmes.size()));
    for (const Group& group : SweepGroups(programmes)) {
        for (size_t i = 0; i < group.members.size(); ++i)
            places[size_t(group.members[i])] = OverlapPlace{group.lanes[i], group.laneCount};
    }
    return places;
}

std::vector<std::vector<int>> OverlapGroups(const QList<ProgrammeRecord>& programmes)
{
    std::vector<std::vector<int>> found;
    for (Group& group : SweepGroups(programmes)) {
        if (group.members.size() > 1)
            found.push_back(std::move(group.members));
    }
    return found;
}

QString ProgrammeTimesText(const ProgrammeRecord& programme)
{
    //: A programme's times in a message, such as "23:30-00:15".
    return QCoreApplication::translate("OverlapGroups", "%1-%2")
        .arg(EveningClockText(programme.Start), EveningClockText(programme.End));
}

QString ProgrammeChannelName(const ProgrammeRecord& programme)
{
    if (programme.Channel < 0 || programme.Channel > ChannelCount())
        return PlaceholderChannel().Name;
    return Channels.at(programme.Channel).Name;
}
