#include "guide/programme_fit.h"

#include <QCoreApplication>

#include "guide/guide_text.h"

#include <algorithm>
#include <utility>

qint16 ClippedDuration(qint32 start, qint32 end)
{
    return qint16(std::min(end, GuideEnd) - std::max(start, GuideStart));
}

GuideSpan CheckGuideSpan(qint32 start, qint32 end)
{
    if (end < GuideStart)
        return GuideSpan::TooEarly;
    if (start > GuideEnd)
        return GuideSpan::TooLate;
    if (ClippedDuration(start, end) < ShortestProgramme)
        return GuideSpan::TooShort;
    return GuideSpan::Fits;
}

QString GuideDropMessage(GuideSpan span, const QString& name, qint16 duration, const QString& outcome)
{
    switch (span) {
    case GuideSpan::TooEarly:
        return QCoreApplication::translate(
                   "ProgrammeFit", "The programme \"%1\" is on too early (the guide can only show programmes "
                                   "from 7pm onwards); so it %2.")
            .arg(QuotedInMessage(name), outcome);
    case GuideSpan::TooLate:
        return QCoreApplication::translate(
                   "ProgrammeFit", "The programme \"%1\" is on too late (the guide can only show programmes "
                                   "until 4am); so it %2.")
            .arg(QuotedInMessage(name), outcome);
    case GuideSpan::TooShort:
        return QCoreApplication::translate(
                   "ProgrammeFit",
                   "The programme \"%1\" is only %2 minutes long, and is therefore too short to "
                   "display properly. It %3.")
            .arg(QuotedInMessage(name), QString::number(duration), outcome);
    case GuideSpan::Fits:
        break;
    }
    return {};
}

ProgrammeFit FitProgrammeToGuide(ProgrammeRecord& programme)
{
    const QString& name = programme.Name;
    const qint16 duration = ClippedDuration(programme.Start, programme.End);
    const GuideSpan span = CheckGuideSpan(programme.Start, programme.End);
    //: Ends the messages "... so it %2." and "... It %3." about a programme that does not fit.
    if (span != GuideSpan::Fits)
        return ProgrammeFit{span, GuideDropMessage(span, name, duration,
                                                   QCoreApplication::translate(
                                                       "ProgrammeFit", "will be omitted from the guide"))};
    programme.Start = std::max(programme.Start, GuideStart);
    programme.End = std::min(programme.End, GuideEnd);
    // About eight characters fit in half an hour of box; longer names are cut to six per half hour.
    // Characters as the user sees them: an emoji is one, and is never cut in half. (A name has no
    // more characters than UTF-16 units, so a name of few units needs no count.)
    const float d = duration;
    const float most = d / 30.0f * 8.0f;
    if (float(name.size()) > most && CharacterCount(name) > most) {
        const qsizetype keep = qsizetype(RoundHalfEven(d / 30.0f * 6.0f));
        QString shortened = LeftCharacters(name, keep) + QChar(0x2026);
        // A few durations (18 minutes, say) let the shortened name and its ellipsis pass the limit
        // again: a name that was shortened before stays as it is, without a message at every start.
        if (shortened == name)
            return {};
        const QString original = std::exchange(programme.Name, shortened);
        return ProgrammeFit{
            GuideSpan::Fits,
            QCoreApplication::translate(
                "ProgrammeFit", "The programme \"%1\" name is too long, it will be truncated to \"%2\".")
                .arg(QuotedInMessage(original), shortened)};
    }
    return {};
}
