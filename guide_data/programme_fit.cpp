#include "guide_data/programme_fit.h"

#include "guide_data/data_text.h"

#include <algorithm>

namespace {
QString DropMessage(GuideSpan span, const QString& name, qint16 duration)
{
    switch (span) {
    case GuideSpan::TooEarly:
        return QStringLiteral("The programme \"%1\" is on too early (the guide can only show programmes "
                              "from 7pm onwards); so it will be omitted from the guide.")
            .arg(QuotedInMessage(name));
    case GuideSpan::TooLate:
        return QStringLiteral("The programme \"%1\" is on too late (the guide can only show programmes "
                              "until 4am); so it will be omitted from the guide.")
            .arg(QuotedInMessage(name));
    case GuideSpan::TooShort:
        return QStringLiteral("The programme \"%1\" is only %2 minutes long, and is therefore too short to "
                              "display properly. It will be omitted from the guide.")
            .arg(QuotedInMessage(name), QString::number(duration));
    case GuideSpan::Fits:
        break;
    }
    return {};
}
} // namespace

ProgrammeFit FitProgrammeToGuide(ProgrammeRecord& programme)
{
    const QString name = programme.Name;
    const qint16 duration = ClippedDuration(programme.Start, programme.End);
    const GuideSpan span = CheckGuideSpan(programme.Start, programme.End);
    if (span != GuideSpan::Fits)
        return ProgrammeFit{span, DropMessage(span, name, duration)};
    programme.Start = std::max(programme.Start, GuideStart);
    programme.End = std::min(programme.End, GuideEnd);
    // About eight characters fit in half an hour of box; longer names are cut to six per half hour.
    const float d = duration;
    if (name.size() > d / 30.0f * 8.0f) {
        const qsizetype keep = qsizetype(RoundHalfEven(d / 30.0f * 6.0f));
        const QString shortened = name.left(keep) + QChar(0x2026);
        // A few durations (18 minutes, say) let the shortened name and its ellipsis pass the limit
        // again: a name that was shortened before stays as it is, without a message at every start.
        if (shortened == name)
            return {};
        programme.Name = shortened;
        return ProgrammeFit{
            GuideSpan::Fits,
            QStringLiteral("The programme \"%1\" name is too long, it will be truncated to \"%2\".")
                .arg(QuotedInMessage(name), shortened)};
    }
    return {};
}
