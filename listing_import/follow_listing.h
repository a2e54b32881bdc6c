#pragma once
// The import follows the listing for what it added itself: a programme that an import added (and that
// imported.txt still names as it stands in progs.txt) is taken out when this listing covers its
// channel and time and no longer has it. What the user typed, or changed after an import, stays, and
// is named when the listing contradicts it. The printed page's evenings are watched too: a change on
// them is told, since the sheet on the fridge no longer shows the guide.

#include "guide_data/guide_records.h"
#include "guide_data/tables.h"
#include "listing_import/wanted_list.h"
#include "listing_import/xmltv_listing.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

struct ListingFollowInput
{
    const XmltvListing& listing;
    const WantedList& wanted;
    // The user's channel slot of a listing channel (its index in listing.channelIds), 0 for none.
    std::function<qint16(int)> slotOf;
    // Every showing of a wanted title that fits the guide, as the import fitted it.
    const QList<ProgrammeRecord>& airings;
    // What earlier imports added; nullptr when there is no record that can be trusted, and then
    // nothing is taken out.
    const ImportedRecord* record = nullptr;
};

struct ListingMove
{
    ProgrammeRecord from;
    ProgrammeRecord to;
};

struct ListingFollow
{
    QList<ListingMove> moved;          // taken out; the listing has the title on its channel that week
    QList<ProgrammeRecord> gone;       // taken out; no longer in the listing
    QList<ProgrammeRecord> keptByHand; // typed or changed by the user, contradicted by the listing
    int Removed() const { return int(moved.size() + gone.size()); }
};

// Finds what the listing no longer has and takes it out of the programme table (slots after the
// programmes there before the import keep their order).
ListingFollow FollowListing(const ListingFollowInput& input);

// The one message that names each change, grouped; empty when there is none.
QString ListingFollowReport(const ListingFollow& follow, bool dryRun);

// The record lines imported.txt holds after the import: the programmes of the table that an earlier
// import added and that stand as they were added, and those added now.
QStringList ImportedLinesAfter(const ImportedRecord* before, const QList<ProgrammeRecord>& added);

// What the import changed on the evenings of the page last printed, as the message that tells it;
// empty when nothing changed there. before is the table as the import found it.
QString PrintedPageChanges(const PrintedRecord& page, const QVector<ProgrammeRecord>& before, bool dryRun);
