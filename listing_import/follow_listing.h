#pragma once
// The import follows the listing for what it added itself. imported.txt notes where the listing had
// each programme an import added (its channel, start and end as moments, its whole title), so that a
// name the guide shortened to fit its box is still the listing's programme. Such a programme follows
// the listing in place when the listing changes its end, its importance or its title; it is taken out
// when the listing covers its time on its channel and no longer has it. What the user typed, or changed
// after an import, stays, and is named when the listing contradicts it. The printed page's evenings are
// watched too: a change on them is told, since the sheet on the fridge no longer shows the guide.

#include "guide/tables.h"
#include "guide_files/guide_records.h"
#include "listing_import/wanted_list.h"
#include "listing_import/xmltv_listing.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>

// A showing of a wanted title as the guide would store it, with where the listing has it.
struct ListingAiring
{
    ProgrammeRecord programme;
    ListingIdentity identity;
};

struct ListingFollowInput
{
    const XmltvListing& listing;
    const WantedList& wanted;
    // The user's channel slot of a listing channel (its index in listing.channelIds), 0 for none.
    std::function<qint16(int)> slotOf;
    // Every showing of a wanted title that fits the guide, as the import fitted it.
    const QList<ListingAiring>& airings;
    // What earlier imports added; nullptr when there is no record that can be trusted, and then
    // nothing is followed.
    const ImportedRecord* record = nullptr;
};

struct ListingChange
{
    ProgrammeRecord from;
    ProgrammeRecord to;
};

// A moment of a channel the listing says nothing of, although it has programmes on both sides.
struct ListingHole
{
    qint16 channel = 0; // the user's channel slot
    qint64 from = 0;
    qint64 to = 0;
};

// How a run that follows the listing ended, for the words of its report.
enum class FollowOutcome { Done, DryRun, NotSaved };

// The listing has another title at the programme's channel and start.
struct ListingRename
{
    ProgrammeRecord from;
    QString title;        // the listing's title now
    bool inPlace = false; // matched by the same wanted title: the programme is changed, not taken out
    bool inGuide = false; // the new title is in the guide after the run
};

struct ListingFollow
{
    QList<ListingChange> changed;      // the same programme with another end or importance, in place
    QList<ListingRename> renamed;      // the listing's title at that channel and start changed
    QList<ListingChange> moved;        // taken out; the run adds the title's nearest airing
    QList<ProgrammeRecord> gone;       // taken out; no longer in the listing
    QList<ProgrammeRecord> keptByHand; // typed or changed by the user, contradicted by the listing
    QList<ListingHole> holes;          // kept something from being followed

    // The programmes taken out of the guide.
    int Removed() const;
    // The programmes changed in place.
    int Changed() const;
};

// What the listing has of the programmes that imports added and that stand in the table as added. A
// programme the listing has with another end, importance or (matched by the same wanted title) title
// is changed in the table in place. Returns the indexes of the airings that are programmes already in
// the guide: they are not added again.
QSet<int> FollowInPlace(const ListingFollowInput& input, ListingFollow& follow);

// Takes out of the table what imports added and the listing, where it covers the programme's time on
// its channel, no longer has; names what the user typed that the listing contradicts. added is what
// this run added: "moved" only ever names one of those. Slots after the programmes there before the
// import keep their order.
void TakeOutWhatTheListingLost(const ListingFollowInput& input, const QList<ProgrammeRecord>& added,
                               ListingFollow& follow);

// The one message that names each change, grouped; empty when there is none.
QString ListingFollowReport(const ListingFollow& follow, FollowOutcome outcome);
// The warning that names the listing's holes, in which nothing was taken out; empty when none.
QString ListingHolesReport(const ListingFollow& follow);

// The record of imported programmes after the run: every programme of the table that an earlier import
// added and that stands as added, and those added or changed now, each with where the listing has it.
struct ImportedLines
{
    QStringList lines;
    QHash<QString, ListingIdentity> listing;
};
ImportedLines ImportedLinesAfter(const ImportedRecord* before, const QList<ListingAiring>& noted);
// The record before the programme file is saved: all it held, and what this run adds or changes. A run
// stopped between the two saves leaves no added programme out of the record.
ImportedLines ImportedLinesBefore(const ImportedRecord* before, const QList<ListingAiring>& noted);

// What the import changed on the evenings of the page last printed, as the message that tells it;
// empty when nothing changed there. before is the table as the import found it.
QString PrintedPageChanges(const PrintedRecord& page, const QVector<ProgrammeRecord>& before, bool dryRun);
