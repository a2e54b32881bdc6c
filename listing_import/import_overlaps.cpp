#include "listing_import/import_overlaps.h"

#include "guide/evening_time.h"

#include "guide/guide_text.h"
#include "guide/overlap_groups.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QHash>
#include <QLocale>
#include <QSet>
#include <algorithm>
#include <optional>
#include <vector>

namespace {
// A name without letter case, in any script, as the import compares names.
QString FoldedName(const QString& name)
{
    return CaseFoldedKey(name);
}

QString Key(const ProgrammeRecord& programme)
{
    return QStringLiteral("%1 %2 %3 ").arg(programme.Date).arg(programme.Start).arg(programme.Channel) +
           FoldedName(programme.Name);
}

bool EarlierInGuide(const ProgrammeRecord& a, const ProgrammeRecord& b)
{
    return a.Date != b.Date ? a.Date < b.Date : a.Start < b.Start;
}

// "Fri 30 Nov 19:30-20:00 on Anime Central"
QString AiringText(const ProgrammeRecord& programme)
{
    return EveningText(programme.Date) + QLatin1Char(' ') + ProgrammeTimesText(programme) +
           QCoreApplication::translate("ImportOverlaps", " on ") + ProgrammeChannelName(programme);
}

// The wanted programmes of the guide as the import leaves them: those there before, then the new ones.
struct Wanted
{
    ProgrammeRecord programme;
    QString key;
    bool isNew = false;
    int addedIndex = -1; // its place in added, for a new one
    bool withdrawn = false;
    std::optional<ProgrammeRecord> taken; // the airing taken instead, for a withdrawn one
};

class Settler
{
  public:
    Settler(const QList<ProgrammeRecord>& airings, const QList<ProgrammeRecord>& added, int before)
    {
        for (int slot = 1; slot <= before; ++slot)
            Want(Programmes.at(slot), -1);
        for (int i = 0; i < int(added.size()); ++i)
            Want(added.at(i), i);

        std::vector<ProgrammeRecord> sorted(airings.cbegin(), airings.cend());
        std::stable_sort(sorted.begin(), sorted.end(), EarlierInGuide);
        QSet<QString> seen;
        for (const ProgrammeRecord& airing : sorted) {
            const QString key = Key(airing);
            if (seen.contains(key))
                continue;
            seen.insert(key);
            m_airingsByTitle[FoldedName(airing.Name)].append(airing);
        }
        m_listed = seen;
    }

    OverlapSettlement Settle(bool resolve)
    {
        QList<ProgrammeRecord> programmes;
        for (const Wanted& wanted : m_wanted)
            programmes << wanted.programme;
        std::vector<std::vector<int>> groups;
        for (std::vector<int>& group : OverlapGroups(programmes)) {
            if (std::any_of(group.begin(), group.end(),
                            [this](int i) { return m_listed.contains(m_wanted[size_t(i)].key); }))
                groups.push_back(std::move(group));
        }
        if (resolve) {
            for (const std::vector<int>& group : groups)
                Resolve(group);
        }

        OverlapSettlement settlement;
        QStringList groupTexts;
        for (const std::vector<int>& group : groups)
            groupTexts << GroupText(group);
        if (!groupTexts.isEmpty())
            settlement.report =
                QCoreApplication::translate(
                    "ImportOverlaps",
                    "Wanted programmes that overlap on one evening share its row in the guide:\r\n") +
                groupTexts.join(QStringLiteral("\r\n"));
        for (const Wanted& wanted : m_wanted) {
            if (wanted.withdrawn)
                settlement.withdrawn << wanted.programme;
        }
        return settlement;
    }

    // The places in added of the programmes withdrawn, last first.
    std::vector<int> WithdrawnPlaces() const
    {
        std::vector<int> places;
        for (const Wanted& wanted : m_wanted) {
            if (wanted.withdrawn)
                places.push_back(wanted.addedIndex);
        }
        std::sort(places.rbegin(), places.rend());
        return places;
    }

  private:
    void Want(const ProgrammeRecord& programme, int addedIndex)
    {
        const int index = int(m_wanted.size());
        const QString key = Key(programme);
        m_wanted.push_back({programme, key, addedIndex >= 0, addedIndex, false, std::nullopt});
        m_byDate[programme.Date].push_back(index);
        m_byKey.insert(key, index);
    }

    // Each new programme of the group that still overlaps another once those before it gave way takes
    // the first other airing that overlaps nothing, so that no more programmes move than the clash
    // needs.
    void Resolve(const std::vector<int>& group)
    {
        for (const int i : group) {
            Wanted& wanted = m_wanted[size_t(i)];
            if (!wanted.isNew || !Overlaps(wanted.programme, wanted.key))
                continue;
            const QList<ProgrammeRecord> free = FreeAirings(wanted.programme);
            if (free.isEmpty())
                continue;
            wanted.withdrawn = true;
            wanted.taken = free.constFirst();
        }
    }

    // The evening's line names the group as it was found; below it, each title's other airings as the
    // guide now stands, or the airing taken instead.
    QString GroupText(const std::vector<int>& group) const
    {
        QStringList members;
        for (const int i : group) {
            const Wanted& wanted = m_wanted[size_t(i)];
            members << QCoreApplication::translate("ImportOverlaps", "\"%1\" %2 on %3%4")
                           .arg(wanted.programme.Name, ProgrammeTimesText(wanted.programme),
                                ProgrammeChannelName(wanted.programme),
                                wanted.isNew ? QString()
                                             : QCoreApplication::translate("ImportOverlaps",
                                                                           " (already in progs.txt)"));
        }
        QString text = EveningText(m_wanted[size_t(group.front())].programme.Date) + QStringLiteral(": ") +
                       members.join(QStringLiteral(", "));

        QSet<QString> titlesDone;
        for (const int i : group) {
            const Wanted& wanted = m_wanted[size_t(i)];
            if (wanted.taken) {
                text +=
                    QCoreApplication::translate("ImportOverlaps", "\r\n\t%1 %2: left out, %3 taken instead")
                        .arg(wanted.programme.Name, ProgrammeTimesText(wanted.programme),
                             AiringText(*wanted.taken));
                continue;
            }
            // A title the listing does not show has no other airing to point to.
            const QString title = FoldedName(wanted.programme.Name);
            if (titlesDone.contains(title) || !m_airingsByTitle.contains(title))
                continue;
            titlesDone.insert(title);
            QStringList others;
            for (const ProgrammeRecord& airing : FreeAirings(wanted.programme))
                others << AiringText(airing);
            if (others.isEmpty())
                text += QCoreApplication::translate(
                            "ImportOverlaps", "\r\n\t%1: no other airing in the listing without an overlap")
                            .arg(wanted.programme.Name);
            else
                text += QCoreApplication::translate("ImportOverlaps", "\r\n\t%1: also %2")
                            .arg(wanted.programme.Name, others.join(QStringLiteral(", ")));
        }
        return text;
    }

    // Whether the programme overlaps a wanted programme still in the guide, other than the one with
    // its own key.
    bool Overlaps(const ProgrammeRecord& programme, const QString& ownKey) const
    {
        const auto evening = m_byDate.constFind(programme.Date);
        if (evening == m_byDate.cend())
            return false;
        for (const int j : *evening) {
            const Wanted& other = m_wanted[size_t(j)];
            if (!other.withdrawn && other.key != ownKey && ProgrammesOverlap(programme, other.programme))
                return true;
        }
        return false;
    }

    bool InGuide(const QString& key) const
    {
        for (auto found = m_byKey.constFind(key); found != m_byKey.cend() && found.key() == key; ++found) {
            if (!m_wanted[size_t(found.value())].withdrawn)
                return true;
        }
        return false;
    }

    // The other airings of the programme's title, in order of date and start, that are in the guide and
    // overlap no wanted programme but themselves.
    QList<ProgrammeRecord> FreeAirings(const ProgrammeRecord& programme) const
    {
        const QString own = Key(programme);
        QList<ProgrammeRecord> free;
        for (const ProgrammeRecord& airing : m_airingsByTitle.value(FoldedName(programme.Name))) {
            const QString key = Key(airing);
            if (key != own && InGuide(key) && !Overlaps(airing, key))
                free << airing;
        }
        return free;
    }

    std::vector<Wanted> m_wanted;
    QHash<qint32, std::vector<int>> m_byDate;
    QMultiHash<QString, int> m_byKey;
    QHash<QString, QList<ProgrammeRecord>> m_airingsByTitle; // each showing once, by date and start
    QSet<QString> m_listed;
};
} // namespace

OverlapSettlement SettleOverlaps(const QList<ProgrammeRecord>& airings, QList<ProgrammeRecord>& added,
                                 bool resolve, bool inTable)
{
    const int before = ProgrammeCount() - (inTable ? int(added.size()) : 0);
    Settler settler(airings, added, before);
    OverlapSettlement settlement = settler.Settle(resolve);
    for (const int place : settler.WithdrawnPlaces()) {
        added.removeAt(place);
        if (inTable)
            Programmes.remove(before + 1 + place);
    }
    return settlement;
}
