#include "startup/initialise.h"

#include "guide/guide_error.h"
#include "guide/tables.h"
#include "guide/user_services.h"
#include "guide_files/channel_file.h"
#include "guide_files/guide_records.h"
#include "guide_files/programme_file.h"
#include "guide_output/date_grid_m.h"
#include "guide_output/frm_preview.h"
#include "guide_output/guide_page.h"
#include "guide_output/page_picture.h"
#include "programme_ui/frm_prog_list.h"
#include "programme_ui/programme_m.h"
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
    RunStartupStep(WireWindows);
    RunStartupStep(ReadPrintedPageRecord);
    RunStartupStep([] { frmPreview::Load(); });
    RunStartupStep([] { StartMode = 1; });
    bool drawn = false;
    RunStartupStep([&drawn] {
        PainterSurface& page = frmPreview::Load().picPreview->Surface();
        const int outputs = page.OutputCount();
        frmPreview::Load().SelectStartOption(StartMode);
        drawn = page.OutputCount() != outputs;
    });
    if (!drawn)
        RunStartupStep(DrawGuide);
    RunStartupStep([] { frmPreview::Load().show(); });
}
} // namespace

void DrawGuide()
{
    DrawGuidePage(frmPreview::Load().picPreview->Surface(), PrintedPageNotice());
}

// The windows hand control to one another by hiding and showing: "&Edit" in the guide opens the
// programme list, and the list's "&Close" redraws the guide and shows it again.
void WireWindows()
{
    frmPreview::SetEditAction([] {
        FillProgrammeTree(0);
        frmProgList::Load().show();
    });
    frmProgList::SetReturnToGuide([] {
        DrawGuide();
        frmPreview::Load().show();
    });
}

void ReportUncaughtError(const QString& description, int number, int systemCode, const QString& source)
{
    ShowMessage(QCoreApplication::translate(
                    "Initialise",
                    "An uncaught error occurred within %1 (this means the problem was not picked up on "
                    "earlier, perhaps when it should have been).\r\n\r\n\tError:\t%2\r\n\tCode:\t%3\r\n"
                    "\tP-DLL:\t%4\r\n\tSource:\t%5\r\n\r\n%1 will try to continue, but your date grid "
                    "may be incomplete.")
                    // One call, so that a "%1" in the description (a line of the user's file) stays text.
                    .arg(AppTitle, description, QString::number(number), QString::number(systemCode), source),
                MessageIcon::Error, MessageButtons::Ok, false,
                AppTitle + QCoreApplication::translate("Initialise", " - Decentralised Error Catch"));
}

void RunStartupStep(const std::function<void()>& step)
{
    try {
        step();
    } catch (const GuideError& error) {
        ReportUncaughtError(error.Description(), error.Number(), error.SystemCode(), error.Source());
    } catch (const std::exception& error) {
        ReportUncaughtError(QString::fromLocal8Bit(error.what()), ErrorNumber::InternalError, 0, AppTitle);
    }
}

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
    RunStartupStep(LoadChannels);
    RunStartupStep(LoadProgrammes);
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
