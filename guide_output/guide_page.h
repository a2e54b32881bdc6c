#pragma once
// The guide drawn for the user: the week the start option names, at the preview's resolution, and
// afterwards the boxes the drawing calls for (a printer without a resolution, programmes the grid had
// no room for). The renderer itself only draws (date_grid_m.h).

#include <QString>
#include <functional>

class DrawingSurface;

// Draws the guide from the tables onto the surface, with printedNotice above the grid on the preview
// (the caller reads it from printed.txt's record), then tells the user what the drawing could not do.
void DrawGuidePage(DrawingSurface& surface, const QString& printedNotice = QString());

// The preview window's horizontal resolution in dots per inch, against which the printer's pens are
// scaled. The preview window names its own while it is loaded; without one the primary screen's
// serves.
int PreviewResolution();
void SetPreviewResolutionSource(std::function<int()> source);
