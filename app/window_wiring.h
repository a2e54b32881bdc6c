#pragma once
// The running windows: how they hand control to one another, and the guide drawn again from the
// tables whenever they change under it.

// Draws the guide into the main window's page from the tables, with the printed page's word above it:
// at start-up, when the programme list returns to the guide, and when the files changed on disk.
void RedrawGuide();

// Connects the windows that open one another: the guide's "&Edit" and the programme list's way back.
void WireWindows();
