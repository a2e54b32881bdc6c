#include "app/run_duskplan.h"

#include "app/command_line.h"
#include "app/follow_files.h"
#include "app/start_up.h"
#include "guide/app_info.h"
#include "guide/user_services.h"
#include "shell/app_folder.h"
#include "shell/application.h"
#include "shell/qt_user_services.h"
#include "shell/translations.h"

#include <QApplication>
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
// Made while the command line's application holds the translations: when Qt cannot reach the display,
// no application object exists to translate it.
QString g_noDisplayText;

// Qt ends a program whose display cannot be reached with an abort and the advice to reinstall it; the
// user is told instead what the window needs, and that the guide can be had without one.
void HoldStartMessages(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtFatalMsg) {
        std::fputs(g_noDisplayText.toLocal8Bit().constData(), stderr);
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
    InstallTranslations();
    return app;
}

// The command line's own messages speak the user's language, and which application object the run
// needs is known only once the line is read: a short-lived one holds the translations meanwhile.
CommandLineRequest ReadCommandLine(int argc, char** argv, QString& note)
{
    int readingArgc = 1;
    char* readingArgv[] = {argv[0], nullptr};
    const QCoreApplication reading(readingArgc, readingArgv);
    InstallTranslations();
    const CommandLineRequest request = ParseCommandLine(ArgumentsFrom(argc, argv));
    note = IgnoredArgumentsNote(request);
    g_noDisplayText = NoDisplayText();
    return request;
}

} // namespace

int RunDuskplan(int& argc, char** argv)
{
    QString note;
    const CommandLineRequest request = ReadCommandLine(argc, argv, note);
    if (request.kind != CommandKind::Windows)
        return RunConsoleCommand(request);
    std::fputs(note.toLocal8Bit().constData(), stderr);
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
        if (Main(CommandLineText())) {
            FollowDataFiles();
            result = app->exec();
        } else {
            result = 0;
        }
    }
    SetServices(nullptr);
    return result;
}
