#pragma once
// The options of a run without windows: the guide written as a PDF file or as a calendar, a TV listing
// imported, a short help and the version. They all begin with "--" and must come first. A command line whose
// second character is h or ? opens the windows for the version box, as it always did; as "-" is the second
// character of each of our options, that switch never meets them ("-h" and "/?" still show the box). Qt's
// own options (such as -platform) are left to Qt. An option written the long way that is not ours is
// refused, so that a misspelt one does not open the windows as if nothing had been asked; any other
// text opens the windows, as a launcher that passes a file name expects, with a note that it was
// ignored.

#include <QStringList>

enum class CommandKind { Windows, Help, Version, Pdf, Print, Ical, ImportXmltv, Weekly, Invalid };

struct CommandLineRequest
{
    CommandKind kind = CommandKind::Windows;
    QString pdfPath;
    QString icalPath;        // --ical
    qint16 startMode = 1;    // "Today", as in the preview window
    qint32 startEvening = 0; // the DayNumber given with --start, for startMode 3
    QString listingPath;     // --import-xmltv
    QStringList titles;      // --title, in the order given
    bool dryRun = false;
    // --resolve-overlaps: a new programme that clashes gives way to another airing of it
    bool resolveOverlaps = false;
    bool keepAll = false; // an import takes nothing out of the guide
    // --no-page-report: an import does not tell what it changed on the page printed last
    bool noPageReport = false;
    bool quiet = false;   // --quiet: only what went wrong is printed
    bool verbose = false; // --verbose: also every programme the import dropped or shortened
    bool now = false;     // --weekly --now: the weekly job at once, whether due or not
    QString error;        // what is wrong with an Invalid command line
    QStringList ignored;  // text that opens the windows without meaning anything to them

    bool operator==(const CommandLineRequest&) const = default;
};

// The arguments after the program's name.
QStringList ArgumentsFrom(int argc, const char* const* argv);
// Reads the arguments after the program's name.
CommandLineRequest ParseCommandLine(const QStringList& arguments);

// The one line on standard error that names the ignored text of a command line; empty when none was.
QString IgnoredArgumentsNote(const CommandLineRequest& request);

// The lines that show how the program is called.
QString UsageSynopsis();
// The text of --help, which names the folder that holds the data files.
QString UsageText(const QString& appFolder);
// The text of --version.
QString VersionText();

// Runs a request that needs no windows and returns the process's exit code: 0 when done, 1 when the
// PDF, the calendar or the imported programmes could not be written, or the data folder could not be made; 2
// for a command line it cannot follow.
int RunConsoleCommand(const CommandLineRequest& request);
