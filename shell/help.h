#pragma once
// The help file, Duskplan.html in the help folder (the application folder unless set), shown in
// Duskplan's own help window.

#include <QString>

class QWidget;

// The help window belongs to the main window, also when Help is pressed in another window.
void SetHelpOwner(QWidget* owner);

// Where the help file is, when it is not the application folder.
void SetHelpFolder(const QString& folder);
QString HelpFolder();

// F1 in window opens the help, as its help button does.
void AddHelpKey(QWidget* window);

// Opens the help window on the help file, or brings it to the front when it is open already.
void ShowHelp();
void CloseAllHelp();

// The help windows open now (for tests).
int OpenHelpWindowCount();
