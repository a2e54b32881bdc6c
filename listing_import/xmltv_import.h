#pragma once
// Picking the wanted programmes out of an XMLTV listing into the programme table: the titles of
// wanted.txt (and any given for the run) against the listing's, the listing's channels against the
// user's, every showing fitted to the guide by the programme file's own rule, and progs.txt saved once.

#include "guide/tables.h"
#include "listing_import/wanted_list.h"
#include "listing_import/xmltv_listing.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

struct XmltvImportRequest
{
    QString listingPath;
    QStringList titles; // wanted for this run only, written as in wanted.txt
    bool dryRun = false;
    // A new programme that overlaps another wanted one gives way to another airing of its title.
    bool resolveOverlaps = false;
    // Also tell each showing that was dropped or shortened to fit the guide, not only their count.
    bool verbose = false;
    // Take nothing out: a programme an earlier import added stays when this listing no longer has it.
    bool keepAll = false;
    // The page is written anew right after the import (the weekly job does so): what the import changed
    // on the page printed last is not told, as that page is about to be replaced.
    bool noPageReport = false;
};

struct XmltvImportResult
{
    // The programme file was written, or nothing needed adding (or, in a dry run, would have); false
    // too when a full programme table kept wanted programmes out.
    bool done = false;
    QList<ProgrammeRecord> added; // what was added, or in a dry run would have been, in listing order
    int removed = 0;              // what an earlier import added and this listing no longer has
    int changed = 0;              // what an earlier import added and this listing changed, in place
};

// What an import takes in besides the tables: the wanted titles and the wanted showings of the listing.
struct ImportSources
{
    WantedList wanted;
    XmltvListing listing;
};

// Reads wanted.txt (with the titles given for the run) and the whole listing. Says what is wrong and
// gives nothing when either cannot be read, or nothing is wanted. Reads nothing of the data files, so
// that a run can read a slow listing before it takes the folder's lock.
std::optional<ImportSources> ReadImportSources(const XmltvImportRequest& request);

// Runs on the tables as start-up loaded them; does nothing but say so when start-up could not read the
// programme file to its end. What the user has to act on (map lines that map nothing, wanted
// programmes on channels that are not theirs) is told first, in full; showings dropped or shortened to
// fit the guide are normal in a listing and only counted, unless the request is verbose; a summary
// ends the run. A programme already in the
// table (same date, start, channel and name, ignoring case in any script) is not added again. Unless
// the request keeps all, what an earlier import added and this listing no longer has is taken out
// (follow_listing.h), and imported.txt is kept with progs.txt under the same hold of the folder's lock.
// A change on the evenings of the page last printed is told.
XmltvImportResult ImportXmltv(const XmltvImportRequest& request, const ImportSources& sources);
// The same, reading its sources first.
XmltvImportResult ImportXmltv(const XmltvImportRequest& request);
