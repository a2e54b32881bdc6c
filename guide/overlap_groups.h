#pragma once
// Programmes of one evening whose times overlap. The guide gives them lanes of their evening's row
// instead of drawing one box over another, the editor asks before it stores one, and the listing
// import names them: all three by the one rule here.

#include "guide/tables.h"

#include <QList>
#include <QString>
#include <vector>

// Two programmes overlap when they are on the same evening and their times, clipped to the guide's
// 7pm to 4am, share a minute: one that ends at 9pm and one that starts at 9pm do not. A programme
// with no minute in the guide (all before 7pm, or an end typed before its start) overlaps nothing.
bool ProgrammesOverlap(const ProgrammeRecord& a, const ProgrammeRecord& b);

// Where a programme stands in its evening's row.
struct OverlapPlace
{
    int lane = 0;  // counted from the top of the row
    int lanes = 1; // how many lanes the group shares the row's height between; 1 for a programme
                   // that overlaps nothing, which keeps the whole row
};

// One place for each programme, in the order given. Programmes that overlap, directly or through
// others of the same evening, form a group, which gets the fewest lanes in which no two overlapping
// programmes share one. They take lanes in order of start (then in the order given), each the
// topmost lane free at its start.
std::vector<OverlapPlace> PlaceInLanes(const QList<ProgrammeRecord>& programmes);

// The groups of two or more programmes, each as indices into the programmes given, in order of start
// (then in the order given); the groups in order of date and start.
std::vector<std::vector<int>> OverlapGroups(const QList<ProgrammeRecord>& programmes);

// "23:30-00:15": a programme's times as the messages write them ("23:30–00:15" in German).
QString ProgrammeTimesText(const ProgrammeRecord& programme);
// The name of the programme's channel; the placeholder's for a slot the table does not hold.
QString ProgrammeChannelName(const ProgrammeRecord& programme);
