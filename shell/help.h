#pragma once
// The help file, Duskplan.html in the application folder, shown in Duskplan's own help window.

class QWidget;

// The help window belongs to the main window, also when Help is pressed in another window.
void SetHelpOwner(QWidget* owner);

// Opens the help window on the help file, or brings it to the front when it is open already.
void ShowHelp();
void CloseAllHelp();

// The help windows open now (for tests).
int OpenHelpWindowCount();
