#pragma once
// Start-up: the tables from their files, the version switch, and the main window.

#include <QString>

// The page settings and the two tables from their files, each load under the catch-all: how every
// run begins, with windows or without.
void LoadGuide();

// Runs start-up. Returns false when the program is to end at once (after the version box); otherwise
// the main window is shown and the event loop is to run.
bool Main(const QString& commandLine);

// The version switch: a second character of "h" in either case, or "?" (such as /h, -H, /?).
bool AsksForVersion(const QString& commandLine);

// What a start of the windows without a display says on standard error.
QString NoDisplayText();
