#include "app/command_line.h"

#include "app/start_up.h"
#include "app/weekly_job.h"
#include "guide/app_info.h"
#include "guide/guide_text.h"
#include "guide/tables.h"
#include "guide/user_services.h"
#include "guide_files/channel_file.h"
#include "guide_files/folder_lock.h"
#include "guide_files/guide_records.h"
#include "guide_files/save_transaction.h"
#include "guide_output/guide_calendar.h"
#include "guide_output/print_m.h"
#include "listing_import/xmltv_import.h"
#include "shell/app_folder.h"
#include "shell/console_user_services.h"
#include "shell/translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <cstdio>
#include <memory>
#include <optional>

namespace {
const QString HelpOption = QStringLiteral("--help");
const QString VersionOption = QStringLiteral("--version");
const QString PdfOption = QStringLiteral("--pdf");
const QString IcalOption = QStringLiteral("--ical");
const QString PrintOption = QStringLiteral("--print");
const QString WeeklyOption = QStringLiteral("--weekly");
const QString NowOption = QStringLiteral("--now");
const QString StartOption = QStringLiteral("--start");
const QString ImportOption = QStringLiteral("--import-xmltv");
const QString TitleOption = QStringLiteral("--title");
const QString DryRunOption = QStringLiteral("--dry-run");
const QString ResolveOverlapsOption = QStringLiteral("--resolve-overlaps");
const QString KeepAllOption = QStringLiteral("--keep-all");
const QString NoPageReportOption = QStringLiteral("--no-page-report");
const QString QuietOption = QStringLiteral("--quiet");
const QString VerboseOption = QStringLiteral("--verbose");

// Qt's own options, which QApplication takes out of the command line before the windows see it; a
// value follows those of the first list, as the next argument or (for some) after "=".
const QStringList QtOptionsWithValue{QStringLiteral("platform"),
                                     QStringLiteral("platformpluginpath"),
                                     QStringLiteral("platformtheme"),
                                     QStringLiteral("plugin"),
                                     QStringLiteral("qwindowgeometry"),
                                     QStringLiteral("qwindowicon"),
                                     QStringLiteral("qwindowtitle"),
                                     QStringLiteral("session"),
                                     QStringLiteral("style"),
                                     QStringLiteral("stylesheet"),
                                     QStringLiteral("display"),
                                     QStringLiteral("geometry"),
                                     QStringLiteral("name"),
                                     QStringLiteral("title"),
                                     QStringLiteral("visual")};
const QStringList QtOptionsAlone{QStringLiteral("reverse"), QStringLiteral("widgetcount"),
                                 QStringLiteral("nograb"),  QStringLiteral("dograb"),
                                 QStringLiteral("sync"),    QStringLiteral("testability")};

CommandLineRequest Invalid(const QString& error)
{
    CommandLineRequest request;
    request.kind = CommandKind::Invalid;
    request.error = error;
    return request;
}

// An argument that makes no sense where it stands. When the file name before it looks like an option,
// that option was most likely written where the name belongs ("--import-xmltv --title T9 l2.xml"): the
// name taken is said, as the argument alone would not show the slip.
CommandLineRequest Unexpected(const QString& argument, const QString& fileName, CommandKind kind)
{
    QString error = QCoreApplication::translate("CommandLine", "unexpected argument \"%1\"").arg(argument);
    if (fileName.startsWith(QLatin1String("--")))
        error +=
            (kind == CommandKind::ImportXmltv
                 ? QCoreApplication::translate("CommandLine",
                                               " (\"%1\" was taken as the listing's file name, as it follows "
                                               "--import-xmltv)")
             : kind == CommandKind::Ical
                 ? QCoreApplication::translate(
                       "CommandLine",
                       " (\"%1\" was taken as the name of the calendar file, as it follows --ical)")
                 : QCoreApplication::translate(
                       "CommandLine", " (\"%1\" was taken as the name of the PDF file, as it follows --pdf)"))
                .arg(fileName);
    return Invalid(error);
}

std::optional<qint16> StartModeNamed(const QString& name)
{
    const QStringList names{QStringLiteral("first"), QStringLiteral("today"), QStringLiteral("tomorrow")};
    const qsizetype index = names.indexOf(name);
    if (index < 0)
        return std::nullopt;
    return qint16(index);
}

QString NeedsFileName(const QString& option)
{
    return option == PdfOption
               ? QCoreApplication::translate("CommandLine", "--pdf needs the name of the file to write")
               : QCoreApplication::translate("CommandLine", "--ical needs the name of the file to write");
}

// --pdf FILE, --ical FILE or --print, and --start WHEN, in either order. The first of the three chooses
// the run; another is then an argument that does not belong.
CommandLineRequest ParseGuideFileOptions(const QStringList& arguments)
{
    CommandLineRequest request;
    QString fileOption;
    bool hasStart = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& option = arguments.at(i);
        const bool isFileOption = option == PdfOption || option == IcalOption || option == PrintOption;
        if (!isFileOption && option != StartOption)
            return Unexpected(option, request.pdfPath + request.icalPath, request.kind);
        if ((isFileOption && option == fileOption) || (option == StartOption && hasStart))
            return Invalid(QCoreApplication::translate("CommandLine", "%1 is given twice").arg(option));
        if (isFileOption && !fileOption.isEmpty())
            return Unexpected(option, request.pdfPath + request.icalPath, request.kind);
        if (option == PrintOption) {
            fileOption = option;
            request.kind = CommandKind::Print;
            continue;
        }
        if (i + 1 >= arguments.size())
            return Invalid(option == StartOption
                               ? QCoreApplication::translate("CommandLine",
                                                             "--start needs first, today, tomorrow or a date")
                               : NeedsFileName(option));
        const QString& value = arguments.at(++i);
        if (isFileOption) {
            if (value.isEmpty())
                return Invalid(NeedsFileName(option));
            fileOption = option;
            request.kind = option == PdfOption ? CommandKind::Pdf : CommandKind::Ical;
            (option == PdfOption ? request.pdfPath : request.icalPath) = value;
        } else {
            // Any evening as well: last week's page again, or next week's on a Friday.
            const std::optional<qint16> mode = StartModeNamed(value);
            const std::optional<qint32> evening = mode ? std::nullopt : ParseHeaderDate(value);
            if (!mode && !evening)
                return Invalid(QCoreApplication::translate(
                                   "CommandLine", "--start takes first, today, tomorrow or a date "
                                                  "(yyyy/mm/dd, or as your system writes dates), not \"%1\"")
                                   .arg(value));
            request.startMode = mode.value_or(3);
            request.startEvening = evening.value_or(0);
            hasStart = true;
        }
    }
    if (fileOption.isEmpty())
        return Invalid(QCoreApplication::translate("CommandLine",
                                                   "--start goes with --pdf FILE, --ical FILE or --print"));
    return request;
}

CommandLineRequest ParseWeeklyOptions(const QStringList& arguments)
{
    CommandLineRequest request;
    request.kind = CommandKind::Weekly;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        if (arguments.at(i) != NowOption || request.now)
            return Unexpected(arguments.at(i), QString(), CommandKind::Weekly);
        request.now = true;
    }
    return request;
}

CommandLineRequest ParseImportOptions(const QStringList& arguments)
{
    CommandLineRequest request;
    request.kind = CommandKind::ImportXmltv;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& option = arguments.at(i);
        if (option == DryRunOption || option == QuietOption || option == VerboseOption) {
            bool& flag = option == DryRunOption  ? request.dryRun
                         : option == QuietOption ? request.quiet
                                                 : request.verbose;
            if (flag)
                return Invalid(QCoreApplication::translate("CommandLine", "%1 is given twice").arg(option));
            flag = true;
            continue;
        }
        if (option == ResolveOverlapsOption || option == KeepAllOption || option == NoPageReportOption) {
            bool& flag = option == KeepAllOption        ? request.keepAll
                         : option == NoPageReportOption ? request.noPageReport
                                                        : request.resolveOverlaps;
            if (flag)
                return Invalid(QCoreApplication::translate("CommandLine", "%1 is given twice").arg(option));
            flag = true;
            continue;
        }
        if (option != ImportOption && option != TitleOption)
            return Unexpected(option, request.listingPath, CommandKind::ImportXmltv);
        if (option == ImportOption && !request.listingPath.isEmpty())
            return Invalid(QCoreApplication::translate("CommandLine", "--import-xmltv is given twice"));
        const QString value = i + 1 < arguments.size() ? arguments.at(++i) : QString();
        if (value.isEmpty())
            return Invalid(option == ImportOption
                               ? QCoreApplication::translate("CommandLine",
                                                             "--import-xmltv needs the name of the listing")
                               : QCoreApplication::translate("CommandLine", "--title needs a title"));
        if (option == ImportOption)
            request.listingPath = value;
        else
            request.titles.append(value);
    }
    if (request.listingPath.isEmpty())
        return Invalid(QCoreApplication::translate(
            "CommandLine", "--title, --dry-run, --quiet, --verbose, --resolve-overlaps, "
                           "--keep-all and --no-page-report go with --import-xmltv FILE"));
    if (request.quiet && request.verbose)
        return Invalid(
            QCoreApplication::translate("CommandLine", "--quiet and --verbose go against each other"));
    return request;
}

void Write(std::FILE* stream, const QString& text)
{
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
    std::fflush(stream);
}

// The guide needs no display to be drawn into a file: the offscreen platform draws the same, so a
// weekly job works on a machine without a desktop, and a display that has gone away cannot stop it.
void ChooseHeadlessPlatform()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// Qt's own notes on its set-up, such as "XDG_RUNTIME_DIR not set" in cron's bare environment, tell the
// reader of a job's mail nothing they could act on; the output of a run that went well stays empty.
void KeepQtNotesOut(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        Write(stderr, text + QLatin1Char('\n'));
}

// Qt sees no arguments in a run without windows: the file names are ours, whatever they look like.
char g_programName[] = "duskplan";
int g_argc = 1;
char* g_argv[] = {g_programName, nullptr};

// The data folder of a run without windows; false, after saying why, when it cannot be used.
bool UseAppFolder()
{
    const QString problem = SetUpAppFolder(QCoreApplication::applicationDirPath());
    if (!problem.isEmpty())
        ShowMessage(problem, MessageIcon::Error);
    return problem.isEmpty();
}

// A page or a calendar whose channels could not be read names none of them: no file is better than one
// that looks complete to a job that prints or imports it unseen.
bool ChannelsReadForTheGuide(CommandKind kind)
{
    if (!ChannelsLoadIncomplete)
        return true;
    const QString text =
        kind == CommandKind::Ical
            ? QCoreApplication::translate(
                  "CommandLine",
                  "The calendar has not been written: the channel file \"%1\" could not be read to "
                  "its end (the message before this one says why), so its events would not name the "
                  "programmes' channels.")
            : QCoreApplication::translate(
                  "CommandLine",
                  "The guide has not been written: the channel file \"%1\" could not be read to "
                  "its end (the message before this one says why), so the page would not name "
                  "the programmes' channels.");
    ShowMessage(text.arg(QDir::toNativeSeparators(ChannelFilePath())), MessageIcon::Error);
    return false;
}

// With no printer to print on, a job is told so, rather than offered a PDF that nobody is there to name.
bool PrintOnDefaultPrinter()
{
    if (!DefaultPrinterName().isEmpty())
        return PrintGuide();
    ShowMessage(
        QCoreApplication::translate(
            "CommandLine", "The guide has not been printed: no default printer is set up on this system."),
        MessageIcon::Error);
    return false;
}

// The guide without a window: the page into a PDF file (--pdf) or on the default printer (--print), or
// its programmes as a calendar (--ical), which needs no platform at all.
int WriteGuide(const CommandLineRequest& request)
{
    qInstallMessageHandler(KeepQtNotesOut);
    std::unique_ptr<QCoreApplication> app;
    if (request.kind == CommandKind::Ical) {
        app = std::make_unique<QCoreApplication>(g_argc, g_argv);
    } else {
        ChooseHeadlessPlatform();
        app = std::make_unique<QGuiApplication>(g_argc, g_argv);
    }
    InstallTranslations();
    // A job that went well prints nothing: only a box that tells of trouble is written, and a wait for
    // another run, which holds up the guide.
    ConsoleUserServices services(stderr, ConsoleUserServices::TroubleAndWaits);
    SetServices(&services);
    bool written = false;
    if (UseAppFolder()) {
        LoadGuide();
        StartMode = request.startMode;
        StartEvening = request.startEvening;
        written = ChannelsReadForTheGuide(request.kind) &&
                  (request.kind == CommandKind::Ical    ? WriteGuideCalendar(request.icalPath)
                   : request.kind == CommandKind::Print ? PrintOnDefaultPrinter()
                                                        : PrintGuideToPdf(request.pdfPath));
    }
    SetServices(nullptr);
    return written ? 0 : 1;
}

XmltvImportRequest ImportRequestOf(const CommandLineRequest& request)
{
    return {request.listingPath, request.titles,  request.dryRun,      request.resolveOverlaps,
            request.verbose,     request.keepAll, request.noPageReport};
}

// Held from before progs.txt is read until after it is saved: another run's save cannot fall in between
// and be lost, so two imports at once both land. What the import has to say is shown once the lock is
// given back.
bool ImportUnderLock(const CommandLineRequest& request, const ImportSources& sources)
{
    XmltvImportResult result;
    {
        const FolderLock lock;
        if (!lock.IsHeld()) {
            ShowMessage(QCoreApplication::translate("CommandLine", "Nothing has been imported: %1.")
                            .arg(lock.Reason()),
                        MessageIcon::Error);
            return false;
        }
        LoadGuide();
        result = ImportXmltv(ImportRequestOf(request), sources);
    }
    if (request.dryRun) {
        for (const ProgrammeRecord& programme : result.added)
            Write(stdout, RecordLine(programme) + QLatin1Char('\n'));
    }
    return result.done;
}

// A listing import needs no display at all, only the data layer.
int ImportListing(const CommandLineRequest& request)
{
    qInstallMessageHandler(KeepQtNotesOut);
    QCoreApplication app(g_argc, g_argv);
    InstallTranslations();
    ConsoleUserServices services(stderr, request.quiet ? ConsoleUserServices::TroubleOnly
                                                       : ConsoleUserServices::Everything);
    SetServices(&services);
    // The run ends with its one save: a failed one is not tried again.
    SetRunEndsAfterSave(true);
    bool done = false;
    if (UseAppFolder()) {
        // The listing is read before the lock is taken: a slow pipe or disk keeps no other run waiting.
        const std::optional<ImportSources> sources = ReadImportSources(ImportRequestOf(request));
        if (sources)
            done = ImportUnderLock(request, *sources);
    }
    SetServices(nullptr);
    return done ? 0 : 1;
}

// The weekly job speaks only of trouble, and of a run it did, on standard output.
int RunWeekly(const CommandLineRequest& request)
{
    QCoreApplication app(g_argc, g_argv);
    InstallTranslations();
    ConsoleUserServices services(stderr, ConsoleUserServices::TroubleOnly);
    SetServices(&services);
    QString report;
    const bool done = UseAppFolder() && RunWeeklyJob(request.now, report);
    Write(stdout, report);
    SetServices(nullptr);
    return done ? 0 : 1;
}

int PrintUsage()
{
    QCoreApplication app(g_argc, g_argv);
    InstallTranslations();
    Write(stdout, UsageText(PlannedAppFolder(QCoreApplication::applicationDirPath())));
    return 0;
}
} // namespace

QStringList ArgumentsFrom(int argc, const char* const* argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

namespace {
bool IsOurOption(const QString& argument)
{
    return QStringList{HelpOption,    VersionOption,      PdfOption,     IcalOption,
                       PrintOption,   StartOption,        ImportOption,  TitleOption,
                       DryRunOption,  QuietOption,        VerboseOption, ResolveOverlapsOption,
                       KeepAllOption, NoPageReportOption, WeeklyOption,  NowOption}
        .contains(argument);
}

QStringList WithoutQtOptions(const QStringList& arguments)
{
    QStringList rest;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        // Qt takes each of its options with one dash or two.
        QString name = argument.startsWith(QLatin1String("--")) ? argument.mid(2)
                       : argument.startsWith(QLatin1Char('-'))  ? argument.mid(1)
                                                                : QString();
        if (QtOptionsAlone.contains(name))
            continue;
        if (QtOptionsWithValue.contains(name.section(QLatin1Char('='), 0, 0)) &&
            name.contains(QLatin1Char('=')))
            continue;
        if (QtOptionsWithValue.contains(name) && i + 1 < arguments.size()) {
            ++i;
            continue;
        }
        rest << argument;
    }
    return rest;
}
} // namespace

CommandLineRequest ParseCommandLine(const QStringList& allArguments)
{
    // Our own options come first, and their values are taken as they stand, even "-style".
    const QStringList arguments = !allArguments.isEmpty() && IsOurOption(allArguments.constFirst())
                                      ? allArguments
                                      : WithoutQtOptions(allArguments);
    if (arguments.isEmpty())
        return {};
    const QString& first = arguments.constFirst();
    if (first == HelpOption || first == VersionOption) {
        if (arguments.size() > 1)
            return Invalid(QCoreApplication::translate("CommandLine", "%1 takes no arguments").arg(first));
        CommandLineRequest request;
        request.kind = first == HelpOption ? CommandKind::Help : CommandKind::Version;
        return request;
    }
    if (first == PdfOption || first == IcalOption || first == PrintOption || first == StartOption)
        return ParseGuideFileOptions(arguments);
    if (first == WeeklyOption)
        return ParseWeeklyOptions(arguments);
    if (first == NowOption)
        return Invalid(QCoreApplication::translate("CommandLine", "--now goes with --weekly"));
    if (first == ImportOption || first == TitleOption || first == DryRunOption || first == QuietOption ||
        first == VerboseOption || first == ResolveOverlapsOption || first == KeepAllOption ||
        first == NoPageReportOption)
        return ParseImportOptions(arguments);
    // The windows' own switch: a second character of h or ? shows the version box, whatever follows.
    if (AsksForVersion(arguments.join(QLatin1Char(' '))))
        return {};
    // An option written the long way is a request that the windows cannot follow: a misspelt one must
    // not open them as if nothing had been asked.
    for (const QString& argument : arguments) {
        if (!argument.startsWith(QLatin1String("--")))
            continue;
        if (IsOurOption(argument))
            return Invalid(QCoreApplication::translate("CommandLine", "%1 must come first").arg(argument));
        return Invalid(QCoreApplication::translate("CommandLine", "unknown option \"%1\"").arg(argument));
    }
    // Any other text opens the windows, as a launcher that passes a file name expects.
    CommandLineRequest request;
    request.ignored = arguments;
    return request;
}

QString IgnoredArgumentsNote(const CommandLineRequest& request)
{
    if (request.ignored.isEmpty())
        return {};
    QStringList quoted;
    for (const QString& argument : request.ignored)
        quoted << QLatin1Char('"') + argument + QLatin1Char('"');
    const QString verb = request.ignored.size() == 1 ? QCoreApplication::translate("CommandLine", "is")
                                                     : QCoreApplication::translate("CommandLine", "are");
    //: %2 is "is" or "are", as translated here.
    return QCoreApplication::translate(
               "CommandLine",
               "duskplan: %1 %2 not an option and %2 ignored; \"duskplan --help\" lists the "
               "options.\n",
               nullptr, int(request.ignored.size()))
        .arg(quoted.join(QLatin1Char(' ')), verb);
}

QString UsageSynopsis()
{
    return QCoreApplication::translate(
        "CommandLine", "Usage: duskplan                  opens the preview window\n"
                       "       duskplan --pdf FILE [--start first|today|tomorrow|DATE]\n"
                       "       duskplan --ical FILE [--start first|today|tomorrow|DATE]\n"
                       "       duskplan --print [--start first|today|tomorrow|DATE]\n"
                       "       duskplan --import-xmltv FILE [--title TEXT]... [--dry-run]\n"
                       "                [--quiet | --verbose] [--resolve-overlaps] [--keep-all]\n"
                       "                [--no-page-report]\n"
                       "       duskplan --weekly [--now]\n"
                       "       duskplan --help | --version\n");
}

QString UsageText(const QString& appFolder)
{
    // One line for each option, within 80 columns.
    return UsageSynopsis() +
           QCoreApplication::translate(
               "CommandLine",
               "\n"
               "  --pdf FILE           writes the guide into FILE as a one-page PDF, no window\n"
               "  --ical FILE          writes the guide's programmes into FILE as a calendar\n"
               "  --print              prints the guide on the default printer, no window\n"
               "  --start WHEN         the first evening: first, today (the default), tomorrow\n"
               "                       or a DATE, yyyy/mm/dd or as your system writes dates\n"
               "  --import-xmltv FILE  adds the wanted programmes of the XMLTV listing FILE\n"
               "  --title TEXT         also wants this title, for this run; may be given again\n"
               "  --dry-run            prints what the import would add, and changes nothing\n"
               "  --quiet              prints only what went wrong, not the import's summary\n"
               "  --verbose            also lists each programme the import dropped or shortened\n"
               "  --resolve-overlaps   a new programme that overlaps gives way to a free airing\n"
               "  --keep-all           the import removes nothing that the listing no longer has\n"
               "  --no-page-report     does not tell what the import changed on the page printed\n"
               "                       last, for a job that writes the page anew at once\n"
               "  --weekly             runs the weekly job of weekly.txt when it is due\n"
               "  --now                runs it at once, whether due or not\n"
               "  --help               shows this text\n"
               "  --version            shows the version\n"
               "\n"
               "The data files (channels.txt, progs.txt, wanted.txt and weekly.txt) are in\n"
               "  %1\n"
               "A command line whose second character is h, H or ? (such as /h, -h or /?) shows\n"
               "the version box.\n"
               "Exit codes: 0 done, 1 not done (the reason is on standard error), 2 a command\n"
               "line that cannot be followed.\n")
               .arg(QDir::toNativeSeparators(appFolder));
}

QString VersionText()
{
    return QCoreApplication::translate("CommandLine", "%1 version %2, dated %3\n")
        .arg(AppTitle, VersionNumberText(), BuildDateText());
}

int RunConsoleCommand(const CommandLineRequest& request)
{
    switch (request.kind) {
    case CommandKind::Help:
        return PrintUsage();
    case CommandKind::Version: {
        const QCoreApplication app(g_argc, g_argv);
        InstallTranslations();
        Write(stdout, VersionText());
        return 0;
    }
    case CommandKind::Pdf:
    case CommandKind::Print:
    case CommandKind::Ical:
        return WriteGuide(request);
    case CommandKind::Weekly:
        return RunWeekly(request);
    case CommandKind::ImportXmltv:
        return ImportListing(request);
    case CommandKind::Invalid:
    case CommandKind::Windows:
        break;
    }
    const QCoreApplication app(g_argc, g_argv);
    InstallTranslations();
    Write(stderr,
          QStringLiteral("duskplan: %1\n").arg(request.error) + UsageSynopsis() +
              QCoreApplication::translate("CommandLine", "Run \"duskplan --help\" for the options.\n"));
    return 2;
}
