#pragma once
// The programme table's file, progs.txt in the application folder.

#include "guide/tables.h"

#include <QString>
#include <vector>

// Fills the programme table at start-up, asking about 12-hour start times and fitting each programme
// to the guide's 7pm to 4am. Throws GuideError at a line it cannot read, keeping the programmes read
// before it.
void LoadProgrammes();

// What a save writes into progs.txt: the header and the table ordered by date and start, although the
// table itself keeps its order (data_saves.h saves it).
QString ProgrammeFileText();

// The slots 1 to ProgrammeCount ordered by date, then start; programmes that tie keep their table
// order. The file is written in this order and the programme list shows it.
std::vector<int> SlotsByDateAndStart();

// The channel ID that the programme's line carries: its channel's, or the unknown ID it was read with.
QString ChannelIDText(const ProgrammeRecord& programme);
// The programme line as ProgrammeFileText writes it, without its line end.
QString ProgrammeLine(const ProgrammeRecord& programme);

// progs.txt in the application folder.
QString ProgrammeFilePath();
