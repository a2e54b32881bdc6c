#include "app/start_up.h"

#include "app/catch_all.h"
#include "app/window_wiring.h"
#include "guide/guide_error.h"
#include "guide/tables.h"
#include "guide/user_services.h"
#include "guide_files/channel_file.h"
#include "guide_files/guide_records.h"
#include "guide_files/programme_file.h"
#include "guide_output/frm_preview.h"
#include "guide_output/page_picture.h"
#include "shell/app_folder.h"
#include "shell/application.h"
#include "shell/help.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>

namespace {
void ShowVersionBox()
{
    ShowMessage(
        QCoreApplication::translate(
            "Initialise", "This is %1 version %2, dated %3.\r\n\r\nThe resource folder is \"%4\"\r\n")
            .arg(AppTitle, VersionNumberText(), BuildDateText(), QDir::toNativeSeparators(AppFolder())),
        MessageIcon::Information);
}

// The guide for "Today" in the preview window. Selecting the option draws the guide already; it is
// drawn once more before the window is shown, unless that drawing went through: the page is cleared
// before each drawing and nothing changes in between, so a second one would give the very same page.
void OpenMainWindow()
{
    RunUnderCatchAll(WireWindows);
    RunUnderCatchAll(ReadPrintedPageRecord);
    RunUnderCatchAll([] { frmPreview::Load(); });
    RunUnderCatchAll([] { StartMode = 1; });
    bool drawn = false;
    RunUnderCatchAll([&drawn] {
        PainterSurface& page = frmPreview::Load().picPreview->Surface();
        const int outputs = page.OutputCount();
        frmPreview::Load().SelectStartOption(StartMode);
        drawn = page.OutputCount() != outputs;
    });
    if (!drawn)
        RunUnderCatchAll(RedrawGuide);
    RunUnderCatchAll([] { frmPreview::Load().show(); });
}
} // namespace

bool AsksForVersion(const QString& commandLine)
{
    if (commandLine.size() < 2)
        return false;
    const QChar second = commandLine.at(1);
    return second.toLower() == QLatin1Char('h') || second == QLatin1Char('?');
}

void LoadGuide()
{
    PageWidth = 297;
    PageHeight = 210;
    Landscape = true;
    RunUnderCatchAll(LoadChannels);
    RunUnderCatchAll(LoadProgrammes);
}

bool Main(const QString& commandLine)
{
    LoadGuide();
    // The version box comes after both loads, so a missing file is created and reported first.
    if (AsksForVersion(commandLine)) {
        ShowVersionBox();
        return false;
    }
    OpenMainWindow();
    return true;
}

QString NoDisplayText()
{
    const QString display = qEnvironmentVariable("WAYLAND_DISPLAY", qEnvironmentVariable("DISPLAY"));
    const QString platform = qEnvironmentVariable("QT_QPA_PLATFORM");
    const QString reason =
        !platform.isEmpty()
            ? QCoreApplication::translate("Initialise", "the platform \"%1\" cannot be started").arg(platform)
        : !display.isEmpty()
            ? QCoreApplication::translate("Initialise", "the display \"%1\" cannot be reached").arg(display)
            : QCoreApplication::translate("Initialise", "DISPLAY is not set");
    return QCoreApplication::translate(
               "Initialise",
               "duskplan: the window needs a display, and there is none (%1).\n"
               "Start Duskplan from a desktop session; \"duskplan --pdf FILE\" writes the guide "
               "without a display.\n")
        .arg(reason);
}
