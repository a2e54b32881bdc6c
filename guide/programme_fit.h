#pragma once
// The one rule that fits a programme to the guide's 7pm to 4am. Every way a programme comes in (a line
// of the programme file at start-up, a showing from a TV listing) goes through it, so that nothing is
// stored that the next start-up would drop or change.

#include "guide/tables.h"

#include <QString>

// Whether the guide can show a programme with these times. The reader drops a programme that ends
// before 7pm, starts after 4am, or lasts under a quarter of an hour once clipped to 7pm to 4am; the
// editor refuses such a programme rather than store what the next start-up would drop.
enum class GuideSpan { Fits, TooEarly, TooLate, TooShort };
constexpr qint32 ShortestProgramme = 15;
GuideSpan CheckGuideSpan(qint32 start, qint32 end);
// The minutes between start and end once both are clipped to the guide's 7pm to 4am.
qint16 ClippedDuration(qint32 start, qint32 end);

struct ProgrammeFit
{
    GuideSpan span = GuideSpan::Fits;
    // What the user is told about it; empty when the programme fits as it is.
    QString message;

    bool Kept() const { return span == GuideSpan::Fits; }
};

// Why the guide cannot show a programme, in one wording for every way a programme comes in; outcome
// says what becomes of it ("will be omitted from the guide"). Empty for a programme that fits.
QString GuideDropMessage(GuideSpan span, const QString& name, qint16 duration, const QString& outcome);

// Clips the programme's times to the guide and shortens a name too long for its box. A programme
// that is not kept is left as it came. Shows nothing: the caller decides when to tell the user.
ProgrammeFit FitProgrammeToGuide(ProgrammeRecord& programme);
