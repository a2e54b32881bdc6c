#pragma once
// What a listing import says about wanted programmes that overlap on one evening, and how it settles
// such a clash when asked to: a new programme gives way to another airing of the same title that
// overlaps nothing wanted.

#include "guide/tables.h"

#include <QList>
#include <QString>

struct OverlapSettlement
{
    // New programmes left out because another airing of theirs was taken instead.
    QList<ProgrammeRecord> withdrawn;
    // The report on every group of overlapping programmes the listing has a part in; empty when there
    // is none.
    QString report;
};

// airings: every showing of a wanted title in the listing, fitted to the guide, in listing order.
// added: the programmes the import is adding (in a dry run, would add); when inTable they are already
// appended to the programme table, after the programmes that were there before.
//
// Groups are formed among the programmes there before and the added ones; a group is reported when
// it holds a programme of the listing. For each title in it that the listing shows, the report lists
// the title's other airings that are in the guide and overlap no other wanted programme. With
// resolve, a new programme that still overlaps another gives way to the first such airing (in order
// of date and start): it is taken out of added, and out of the table when inTable. Programmes there
// before are never moved.
OverlapSettlement SettleOverlaps(const QList<ProgrammeRecord>& airings, QList<ProgrammeRecord>& added,
                                 bool resolve, bool inTable);
