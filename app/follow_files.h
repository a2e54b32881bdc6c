#pragma once
// The open windows follow the data files. When another run (a scheduled listing import) or a hand edit
// changes progs.txt or channels.txt, the changed files are read again as at start-up, with the same
// messages, and the guide and the programme list are drawn again from them. While the programme editor
// or any dialog or message box is open, the reading waits until it is closed: the entries the user is
// making refer to the tables as they are. A page printed by another run (printed.txt changed) is read
// then too, and the guide drawn again with its word on the page.

// Starts watching the application folder's data files for the windows, once start-up has shown them.
void FollowDataFiles();

// Reads again the data files that changed on disk since this run read or saved them, unless something
// the user has open is in the way; then it tries again a moment later. Returns false while it waits.
bool ReadChangedDataFiles();
