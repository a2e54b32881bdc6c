#pragma once
// The application's windows, the screen, and the one orderly way out.

#include <QList>
#include <QSize>

class QWidget;

// Set when ShutDown begins; only a reset of the whole run state (ResetRunState) clears it.
extern bool ShuttingDown;

// Windows register themselves when they are loaded and leave the list when they are destroyed.
void RegisterLoadedWindow(QWidget* window);
QList<QWidget*> LoadedWindows();

// Closes the help windows, unloads every window from the last loaded to the first, and ends the
// program. Returns at once when a shut-down is already under way; reports no error.
void ShutDown();

// The screen's size in twips (1440 per inch).
QSize ScreenSizeTwips();
