#include "startup/initialise.h"

#include "guide_data/channel_file.h"
#include "guide_data/guide_error.h"
#include "guide_data/programme_file.h"
#include "guide_data/tables.h"
#include "guide_data/user_services.h"
#include "guide_output/date_grid_m.h"
#include "guide_output/frm_preview.h"
#include "guide_output/page_picture.h"
#include "programme_ui/frm_prog_list.h"
#include "programme_ui/programme_m.h"
#include "shell/app_folder.h"
#include "shell/application.h"
#include "shell/help.h"
#include "shell/qt_user_services.h"
#include "startup/command_line.h"

#include <QApplication>
#include <QDir>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <utility>

namespace {
// The messages Qt gives while it connects to the display, held back until it is known whether it could.
struct HeldMessage
{
    QtMsgType type;
    QByteArray category;
    QString text;
};
QList<HeldMessage> g_heldMessages;

// Qt ends a program whose display cannot be reached with an abort and the advice to reinstall it; the
// user is told instead what the window needs, and that the guide can be had without one.
void HoldStartMessages(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtFatalMsg) {
        std::fputs(NoDisplayText().toLocal8Bit().constData(), stderr);
        std::_Exit(1);
    }
    g_heldMessages.append({type, QByteArray(context.category), text});
}

std::unique_ptr<QApplication> StartWindowSystem(int& argc, char** argv)
{
    const QtMessageHandler previous = qInstallMessageHandler(HoldStartMessages);
    auto app = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(previous);
    // The desktop entry the window belongs to, for desktops that group windows by it.
    QGuiApplication::setDesktopFileName(QStringLiteral("net.quillond.Duskplan"));
    for (const HeldMessage& message : std::exchange(g_heldMessages, {}))
        qt_message_output(message.type, QMessageLogContext(nullptr, 0, nullptr, message.category.constData()),
                          message.text);
    return app;
}

void ShowVersionBox()
{
    ShowMessage(QStringLiteral("This is %1 version %2, dated %3.\r\n\r\nThe resource folder is \"%4\"\r\n")
                    .arg(AppTitle, VersionNumberText(), AppBuildDate, QDir::toNativeSeparators(AppFolder())),
                MessageIcon::Information);
}

// The guide for "Today" in the preview window. Selecting the option draws the guide already; it is
// drawn once more before the window is shown, unless that drawing went through: the page is cleared
// before each drawing and nothing changes in between, so a second one would give the very same page.
void OpenMainWindow()
{
    RunStartupStep(WireWindows);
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
        RunStartupStep([] { DrawDateGrid(frmPreview::Load().picPreview->Surface()); });
    RunStartupStep([] { frmPreview::Load().show(); });
}
} // namespace

// The windows hand control to one another by hiding and showing: "&Edit" in the guide opens the
// programme list, and the list's "&Close" redraws the guide and shows it again.
void WireWindows()
{
    frmPreview::SetEditAction([] {
        FillProgrammeTree(0);
        frmProgList::Load().show();
    });
    frmProgList::SetReturnToGuide([] {
        frmPreview& preview = frmPreview::Load();
        DrawDateGrid(preview.picPreview->Surface());
        preview.show();
    });
}

void ReportUncaughtError(const QString& description, int number, int systemCode, const QString& source)
{
    ShowMessage(
        QStringLiteral("An uncaught error occurred within %1 (this means the problem was not picked up on "
                       "earlier, perhaps when it should have been).\r\n\r\n\tError:\t%2\r\n\tCode:\t%3\r\n"
                       "\tP-DLL:\t%4\r\n\tSource:\t%5\r\n\r\n%1 will try to continue, but your date grid "
                       "may be incomplete.")
            // One call, so that a "%1" in the description (a line of the user's file) stays text.
            .arg(AppTitle, description, QString::number(number), QString::number(systemCode), source),
        MessageIcon::Error, MessageButtons::Ok, false,
        AppTitle + QStringLiteral(" - Decentralised Error Catch"));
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
        !platform.isEmpty()  ? QStringLiteral("the platform \"%1\" cannot be started").arg(platform)
        : !display.isEmpty() ? QStringLiteral("the display \"%1\" cannot be reached").arg(display)
                             : QStringLiteral("DISPLAY is not set");
    return QStringLiteral("duskplan: the window needs a display, and there is none (%1).\n"
                          "Start Duskplan from a desktop session; \"duskplan --pdf FILE\" writes the guide "
                          "without a display.\n")
        .arg(reason);
}

int RunDuskplan(int& argc, char** argv)
{
    const CommandLineRequest request = ParseCommandLine(ArgumentsFrom(argc, argv));
    if (request.kind != CommandKind::Windows)
        return RunConsoleCommand(request);
    std::fputs(IgnoredArgumentsNote(request).toLocal8Bit().constData(), stderr);
    std::unique_ptr<QApplication> app = StartWindowSystem(argc, argv);
    // Duskplan ends when the user closes the guide (ShutDown), and only then. Qt would otherwise end
    // it whenever the last window it counts closes: a message box shown while only the editor (a
    // window of the hidden list) is visible is such a window, and closing it would end the program
    // and lose the editor's entries.
    QApplication::setQuitOnLastWindowClosed(false);
    QtUserServices services;
    SetServices(&services);
    int result = 1;
    const QString problem = SetUpAppFolder(QCoreApplication::applicationDirPath());
    if (!problem.isEmpty()) {
        ShowMessage(problem, MessageIcon::Error);
    } else {
        // Read after Qt has taken its own options (such as -platform) out of the arguments.
        SetCommandLineText(ArgumentsFrom(argc, argv).join(QLatin1Char(' ')));
        result = Main(CommandLineText()) ? app->exec() : 0;
    }
    SetServices(nullptr);
    return result;
}
