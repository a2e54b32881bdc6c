#pragma once
// A data file that a failed save left behind its table is never forgotten: every later change tries
// it again (SaveChannels, SaveProgrammes), and the end of the program asks before it loses it.

// Called when the user closes the guide window, which ends the program. Tries once more to save each
// data file that is behind; when one still cannot be saved, asks whether to quit and lose the changes,
// naming the file and the reason (No is the default). True when the program may end.
bool MayEndWithFilesBehind();
