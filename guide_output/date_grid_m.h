#pragma once
// DateGridM: the eight-evening guide, drawn the same way on the preview page and on the printer.

#include <QString>
#include <QtGlobal>
#include <functional>

class DrawingSurface;

// Draws the whole guide anew from the tables: the grid with its hour and day labels, a box for every
// programme of the eight evenings with its name and channel, and, on the preview only, the notice
// above the grid with printedNotice under it (the caller's word on the printed page; none when empty).
// Reads no file. Sets GridRight and GridBottom.
void DrawDateGrid(DrawingSurface& surface, const QString& printedNotice = QString());

// The guide shows the evenings FirstEvening() to FirstEvening() + GuideEvenings - 1, one row each.
constexpr int GuideEvenings = 8;

// The DayNumber of the guide's first evening, as StartMode and the clock give it.
qint32 FirstEvening();

// The preview window's horizontal resolution in dots per inch, against which the printer's pens are
// scaled. The preview window names its own while it is loaded; without one the primary screen's
// serves.
int PreviewResolution();
void SetPreviewResolutionSource(std::function<int()> source);
