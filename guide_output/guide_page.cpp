#include "guide_output/guide_page.h"

#include "guide/guide_text.h"
#include "guide/run_state.h"
#include "guide/user_services.h"
#include "guide_output/date_grid_m.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

namespace {
std::function<int()> g_previewResolution;
// The programmes left off the page that the user was last told of: a guide is drawn again and again,
// and the same news once is enough.
QString g_toldHidden;
[[maybe_unused]] const bool g_resetRegistered = AddRunStateReset([] {
    g_previewResolution = {};
    g_toldHidden.clear();
});

// Names every programme the page could not show, once for each new set of them.
void TellHiddenProgrammes(const QList<ProgrammeRecord>& hidden)
{
    if (hidden.isEmpty()) {
        g_toldHidden.clear();
        return;
    }
    // A box cannot show thousands of lines: the first hundred are named, the rest counted.
    constexpr qsizetype Named = 100;
    QString text = QCoreApplication::translate(
                       "DateGridM", "Some evenings hold more programmes at the same time than the guide can "
                                    "show side by side (%1 at most). These are left out of the grid, which "
                                    "shows \"+N more\" in their place, and named below it:")
                       .arg(MostLanes);
    for (qsizetype i = 0; i < std::min(hidden.size(), Named); ++i)
        text +=
            QStringLiteral("\r\n\t") + HiddenProgrammeText(hidden.at(i), QuotedInMessage(hidden.at(i).Name));
    if (hidden.size() > Named)
        text += QCoreApplication::translate("DateGridM", "\r\n\tand %1 more").arg(hidden.size() - Named);
    if (text == g_toldHidden)
        return;
    g_toldHidden = text;
    ShowMessage(text, MessageIcon::Warning);
}
} // namespace

int PreviewResolution()
{
    if (g_previewResolution) {
        const int dpi = g_previewResolution();
        if (dpi > 0)
            return dpi;
    }
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? int(RoundHalfEven(screen->logicalDotsPerInchX())) : 96;
}

void SetPreviewResolutionSource(std::function<int()> source)
{
    g_previewResolution = std::move(source);
}

void DrawGuidePage(DrawingSurface& surface, const QString& printedNotice)
{
    const DrawnGrid drawn = DrawDateGrid(surface, FirstEvening(), printedNotice, PreviewResolution());
    if (drawn.resolutionAssumed)
        ShowMessage(QCoreApplication::translate(
                        "DateGridM", "Unable to determine printer resolution, will assume 300dpi..."),
                    MessageIcon::Warning);
    TellHiddenProgrammes(drawn.hidden);
}
