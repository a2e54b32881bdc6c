/*
 * Starts a run and settles its first steps. RunDuskplan reads the arguments before any
 * QApplication exists, so every request but Windows goes to RunConsoleCommand without one. For
 * windows it installs the Qt user services, sets the folder and command line, and loads channels,
 * then programmes. It then either shows the version box and returns 0 without an event loop, or
 * opens the start window and runs the loop. Each startup step runs inside RunStartupStep, which
 * turns a thrown GuideError or std::exception into an uncaught-error box, so the next step still
 * runs.
 */
#include "shell/initialise.h"

#include "guide_data/channel_file.h"
#include "guide_data/guide_error.h"
#include "guide_data/programme_file.h"
#include "guide_data/tables.h"
#include "guide_data/user_services.h"
#include "shell/application.h"
#include "shell/command_line.h"
#include "shell/help.h"
#include "shell/qt_user_services.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QMainWindow>

namespace {
// The main window until the guide's preview takes its place: closing it ends the program.
class StartWindow : public QMainWindow
{
public:
    StartWindow()
    {
        setWindowTitle(CaptionText());
        resize(800, 560);
        // Registered, it is among the windows OwnerWindow falls back on, so a box can belong to it
        // when no window is active.
        RegisterLoadedWindow(this);
        SetHelpOwner(this);
    }

protected:
    void closeEvent(QCloseEvent* event) override
    {
        // Only a close from the window system, such as the user's close box, ends the program; a
        // close() called by the program itself leaves it running.
        if (event->spontaneous())
            ShutDown();
        event->accept();
    }
};

void ShowVersionBox()
{
    ShowMessage(QStringLiteral("This is %1 version %2, dated %3.\r\n\r\nThe resource folder is \"%4\"\r\n")
                    .arg(AppTitle, VersionNumberText(), AppBuildDate, QDir::toNativeSeparators(AppFolder())),
                MessageIcon::Information);
}

void OpenMainWindow()
{
    RunStartupStep([] { (new StartWindow)->show(); });
}
} // namespace

void ReportUncaughtError(const QString& description, int number, int systemCode, const QString& source)
{
    ShowMessage(QStringLiteral("An uncaught error occurred within %1 (this means the problem was not picked up on "
                               "earlier, perhaps when it should have been).\r\n\r\n\tError:\t%2\r\n\tCode:\t%3\r\n"
                               "\tP-DLL:\t%4\r\n\tSource:\t%5\r\n\r\n%1 will try to continue, but your date grid "
                               "may be incomplete.")
                    .arg(AppTitle, description)
                    .arg(number)
                    .arg(systemCode)
                    .arg(source),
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
        // A std::exception carries no number, code or source, so InternalError, 0 and the title
        // take their place.
        ReportUncaughtError(QString::fromLocal8Bit(error.what()), ErrorNumber::InternalError, 0, AppTitle);
    }
}

bool AsksForVersion(const QString& commandLine)
{
    // "-h", "/H" and "/?" all qualify through their second character; an empty or one-character
    // line never does.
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

int RunDuskplan(int& argc, char** argv)
{
    const CommandLineRequest request = ParseCommandLine(ArgumentsFrom(argc, argv));
    if (request.kind != CommandKind::Windows)
        return RunConsoleCommand(request);
    QApplication app(argc, argv);
    QtUserServices services;
    SetServices(&services);
    SetAppFolder(QCoreApplication::applicationDirPath());
    SetCommandLineText(CommandLineTextFrom(argc, argv));
    // When Main shows the version box, the loop never starts and the run returns 0.
    const int result = Main(CommandLineText()) ? app.exec() : 0;
    // The services object is local, so the global pointer is cleared before it is destroyed.
    SetServices(nullptr);
    return result;
}
