#pragma once
// The programme table's file, progs.txt in the application folder.

#include "guide_data/tables.h"

#include <QString>
#include <vector>

// Fills the programme table at start-up, asking about 12-hour start times and fitting each programme
// to the guide's 7pm to 4am. Throws GuideError at a line it cannot read, keeping the programmes read
// before it.
void LoadProgrammes();

// Rewrites progs.txt from the table, ordered by date and start; tells the user and returns false when
// that fails. The table itself keeps its order.
bool SaveProgrammes();
// Rewrites progs.txt alone, telling a failure or only noting it (SaveProgrammes also tries again to
// save a channel file that is behind).
bool WriteProgrammeFile(SaveNotice notice);

// Whether the guide can show a programme with these times. The reader drops a programme that ends
// before 7pm, starts after 4am, or lasts under a quarter of an hour once clipped to 7pm to 4am; the
// editor refuses such a programme rather than store what the next start-up would drop.
enum class GuideSpan { Fits, TooEarly, TooLate, TooShort };
constexpr qint32 ShortestProgramme = 15;
GuideSpan CheckGuideSpan(qint32 start, qint32 end);
// The minutes between start and end once both are clipped to the guide's 7pm to 4am.
qint16 ClippedDuration(qint32 start, qint32 end);

// The slots 1 to ProgrammeCount ordered by date, then start; programmes that tie keep their table
// order. The file is written in this order and the programme list shows it.
std::vector<int> SlotsByDateAndStart();

// "HH" of an EveningMinute: hours past midnight are written as the morning's hours (1530 gives "01").
QString EveningHourText(qint32 eveningMinute);
// The channel ID that the programme's line carries: its channel's, or the unknown ID it was read with.
QString ChannelIDText(const ProgrammeRecord& programme);
// The programme line as SaveProgrammes writes it, without its line end.
QString ProgrammeLine(const ProgrammeRecord& programme);
