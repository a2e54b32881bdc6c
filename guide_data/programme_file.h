#pragma once
// The programme table's file, progs.txt in the application folder.

#include "guide_data/tables.h"

#include <QString>

// Fills the programme table at start-up, asking about 12-hour start times and fitting each programme
// to the guide's 7pm to 4am. Throws GuideError at a line it cannot read, keeping the programmes read
// before it.
void LoadProgrammes();

// Rewrites progs.txt from the table, ordered by date and start; tells the user and returns false when
// that fails. The table itself keeps its order.
bool SaveProgrammes();

// "HH" of an EveningMinute: hours past midnight are written as the morning's hours (1530 gives "01").
QString EveningHourText(qint32 eveningMinute);
// The programme line as SaveProgrammes writes it, without its line end.
QString ProgrammeLine(const ProgrammeRecord& programme);
