/*
 * Runs one step inside a try block and turns an escaping GuideError or std::exception into a
 * single error box, after which the caller goes on. RunUnderCatchAll picks the box's fields from
 * whichever kind was caught, and ReportUncaughtError shows them.
 */
#include "app/catch_all.h"

#include "guide/app_info.h"
#include "guide/guide_error.h"
#include "guide/user_services.h"

#include <QCoreApplication>
#include <exception>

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

void RunUnderCatchAll(const std::function<void()>& step)
{
    // Only these two kinds are caught; any other thrown type leaves this function to its caller.
    try {
        step();
    } catch (const GuideError& error) {
        ReportUncaughtError(error.Description(), error.Number(), error.SystemCode(), error.Source());
    } catch (const std::exception& error) {
        // A standard exception carries only its text, so the box shows InternalError, system code
        // 0 and the program's title as the source.
        ReportUncaughtError(QString::fromLocal8Bit(error.what()), ErrorNumber::InternalError, 0, AppTitle);
    }
}
