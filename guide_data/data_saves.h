#pragma once
// The saves of the two data files, each through the one save transaction. A file that a failed save
// left behind its table is never forgotten: every later save of either file tries it again, under
// the same hold of the folder's lock, and the end of the program asks before it loses it.

#include "guide_data/tables.h"

#include <QString>

// Rewrites channels.txt from the table; tells the user and returns false when that fails.
bool SaveChannels();
// Rewrites progs.txt from the table, ordered by date and start; tells the user and returns false when
// that fails.
bool SaveProgrammes();

// Appends a channel and saves the file. The caller has checked the three texts already; the number
// text is read as its leading number. Returns false when the table is full (nothing is added) or the
// file could not be saved (the channel stays in the table).
bool AddChannel(const QString& name, const QString& id, const QString& numberText);

// Called when the user closes the guide window, which ends the program. Tries once more to save each
// data file that is behind; when one still cannot be saved, asks whether to quit and lose the changes,
// naming the file and the reason (No is the default). True when the program may end.
bool MayEndWithFilesBehind();
