#pragma once
// DateGridM: the eight-evening guide, drawn the same way on the preview page and on the printer. The
// renderer draws and returns: it reads no file, asks nothing of the user or the screen, and gives back
// what its caller must tell (guide_page.h).

#include "guide/tables.h"

#include <QList>
#include <QString>
#include <QtGlobal>

class DrawingSurface;

// An evening's row holds at most this many lanes. What a crowded evening holds beyond that is counted
// as "+N more" in its last lane, listed below the grid and named in a message.
constexpr int MostLanes = 4;

// What one drawing could not do as asked, for its caller to tell the user.
struct DrawnGrid
{
    // The programmes the grid had no lane for, by evening and start.
    QList<ProgrammeRecord> hidden;
    // The printer named no resolution, and its pens were scaled as for 300 dpi.
    bool resolutionAssumed = false;
};

// Draws the whole guide anew from the tables: the grid with its hour and day labels, a box for every
// programme of the eight evenings from firstEvening with its name and channel, and, on the preview
// only, the notice above the grid with printedNotice under it (the caller's word on the printed page;
// none when empty). A printer's pens are scaled against previewResolution, the preview's dots per inch.
// Sets GridRight and GridBottom.
DrawnGrid DrawDateGrid(DrawingSurface& surface, qint32 firstEvening, const QString& printedNotice,
                       int previewResolution);

// The grid's right and bottom edges in millimetres, as the last drawing placed them.
extern float GridRight;
extern float GridBottom;

// "Sat 24 Nov: "Quiz" on BBC 1, 21:00-22:00 (important)": a programme the grid has no lane for, as the
// page and the message name it. name stands in for the programme's own name where that must be
// shortened to fit.
QString HiddenProgrammeText(const ProgrammeRecord& programme, const QString& name);

// The DayNumber of the guide's first evening, as StartMode and the clock give it.
qint32 FirstEvening();
