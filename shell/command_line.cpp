/*
 * Turns the program's arguments into a CommandLineRequest and carries out the requests that need
 * no window. ArgumentsFrom drops the program name, and ParseCommandLine chooses by the first
 * argument: --help and --version alone, --pdf or --start runs to ParsePdfOptions, and import runs
 * to ParseImportOptions. Any other first argument gives a default-constructed request.
 * RunConsoleCommand then writes the help or version text, or builds a minimal Qt application with
 * console user services for a PDF or an import. It returns the exit code: 0 when done, 1 when the
 * work failed, 2 for a command line it cannot use.
 */
#include "shell/command_line.h"

#include "guide_data/app_info.h"
#include "guide_data/folder_lock.h"
#include "guide_data/tables.h"
#include "guide_data/user_services.h"
#include "guide_data/xmltv_import.h"
#include "guide_output/print_m.h"
#include "shell/console_user_services.h"
#include "shell/initialise.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <cstdio>
#include <optional>

namespace {
const QString HelpOption = QStringLiteral("--help");
const QString VersionOption = QStringLiteral("--version");
const QString PdfOption = QStringLiteral("--pdf");
const QString StartOption = QStringLiteral("--start");
const QString ImportOption = QStringLiteral("--import-xmltv");
const QString TitleOption = QStringLiteral("--title");
const QString DryRunOption = QStringLiteral("--dry-run");

// Only the kind and the message are set. RunConsoleCommand prints the message to standard error
// and returns 2.
CommandLineRequest Invalid(const QString& error)
{
    CommandLineRequest request;
    request.kind = CommandKind::Invalid;
    request.error = error;
    return request;
}

// The mode is the name's position in the list: first gives 0, today 1 and tomorrow 2. Any other
// spelling, including capitals such as "Today", gives none.
std::optional<qint16> StartModeNamed(const QString& name)
{
    const QStringList names{QStringLiteral("first"), QStringLiteral("today"), QStringLiteral("tomorrow")};
    const qsizetype index = names.indexOf(name);
    if (index < 0)
        return std::nullopt;
    return qint16(index);
}

// The two options may come in either order, each at most once, and each takes the next argument as
// its value whatever it looks like. For example, "--start tomorrow --pdf out.pdf" gives startMode
// 2 and pdfPath "out.pdf". Without --start, startMode keeps the request's own default.
CommandLineRequest ParsePdfOptions(const QStringList& arguments)
{
    CommandLineRequest request;
    request.kind = CommandKind::Pdf;
    bool hasFile = false;
    bool hasStart = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& option = arguments.at(i);
        if (option != PdfOption && option != StartOption)
            return Invalid(QStringLiteral("unexpected argument \"%1\"").arg(option));
        if ((option == PdfOption && hasFile) || (option == StartOption && hasStart))
            return Invalid(QStringLiteral("%1 is given twice").arg(option));
        // Checked before the value is read, so ++i never steps past the last argument.
        if (i + 1 >= arguments.size())
            return Invalid(option == PdfOption ? QStringLiteral("--pdf needs the name of the file to write")
                                               : QStringLiteral("--start needs first, today or tomorrow"));
        const QString& value = arguments.at(++i);
        if (option == PdfOption) {
            if (value.isEmpty())
                return Invalid(QStringLiteral("--pdf needs the name of the file to write"));
            request.pdfPath = value;
            hasFile = true;
        } else {
            const std::optional<qint16> mode = StartModeNamed(value);
            if (!mode)
                return Invalid(
                    QStringLiteral("--start takes first, today or tomorrow, not \"%1\"").arg(value));
            request.startMode = *mode;
            hasStart = true;
        }
    }
    // Reached only when --start came without --pdf.
    if (!hasFile)
        return Invalid(QStringLiteral("--start goes with --pdf FILE"));
    return request;
}

// --dry-run takes no value and may appear once, --import-xmltv takes one and may appear once, and
// --title may repeat, each value appended to titles in order.
CommandLineRequest ParseImportOptions(const QStringList& arguments)
{
    CommandLineRequest request;
    request.kind = CommandKind::ImportXmltv;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& option = arguments.at(i);
        if (option == DryRunOption) {
            if (request.dryRun)
                return Invalid(QStringLiteral("--dry-run is given twice"));
            request.dryRun = true;
            continue;
        }
        if (option != ImportOption && option != TitleOption)
            return Invalid(QStringLiteral("unexpected argument \"%1\"").arg(option));
        if (option == ImportOption && !request.listingPath.isEmpty())
            return Invalid(QStringLiteral("--import-xmltv is given twice"));
        // A missing value reads as empty, so an option at the end and an empty argument after it
        // get the same message.
        const QString value = i + 1 < arguments.size() ? arguments.at(++i) : QString();
        if (value.isEmpty())
            return Invalid(option == ImportOption
                               ? QStringLiteral("--import-xmltv needs the name of the listing")
                               : QStringLiteral("--title needs a title"));
        if (option == ImportOption)
            request.listingPath = value;
        else
            request.titles.append(value);
    }
    if (request.listingPath.isEmpty())
        return Invalid(QStringLiteral("--title and --dry-run go with --import-xmltv FILE"));
    return request;
}

// Encodes in the local 8-bit encoding and flushes at once, so the text is out before the program
// goes on or ends.
void Write(std::FILE* stream, const QString& text)
{
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
    std::fflush(stream);
}

// Qt's default platform needs a display and ends the program without one. A run without windows
// draws the same on the offscreen platform, so a weekly job on a machine without a desktop works.
void ChooseHeadlessPlatform()
{
    // Only when no platform was chosen and neither an X nor a Wayland display is named. A
    // QT_QPA_PLATFORM the user set is left as it is.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// The services object lives on this stack frame: it is installed before the guide is loaded, so
// load messages reach the console. It is removed again before it is destroyed on return.
int WritePdf(const CommandLineRequest& request)
{
    ChooseHeadlessPlatform();
    // Qt sees no arguments: the file name is ours, whatever it looks like.
    static char programName[] = "duskplan";
    int argc = 1;
    char* argv[] = {programName, nullptr};
    QGuiApplication app(argc, argv);
    ConsoleUserServices services;
    SetServices(&services);
    // The data files are read from the executable's own folder, as the usage text says.
    SetAppFolder(QCoreApplication::applicationDirPath());
    LoadGuide();
    // Set after loading, so the print that follows starts on the evening the command line chose.
    StartMode = request.startMode;
    const bool written = PrintGuideToPdf(request.pdfPath);
    SetServices(nullptr);
    return written ? 0 : 1;
}

// A listing import needs no display at all, only the data layer.
int ImportListing(const CommandLineRequest& request)
{
    // Built the same way as WritePdf's application, but as a QCoreApplication, which opens no
    // display.
    static char programName[] = "duskplan";
    int argc = 1;
    char* argv[] = {programName, nullptr};
    QCoreApplication app(argc, argv);
    ConsoleUserServices services;
    SetServices(&services);
    SetAppFolder(QCoreApplication::applicationDirPath());
    // Held from before progs.txt is read until after it is saved: another run's save cannot fall in
    // between and be lost, so two imports at once both land.
    const FolderLock lock;
    // Without the lock, nothing is read or written; the reason is shown and the run ends with 1.
    if (!lock.IsHeld()) {
        ShowMessage(QStringLiteral("Nothing has been imported: %1.").arg(lock.Reason()), MessageIcon::Error);
        SetServices(nullptr);
        return 1;
    }
    LoadGuide();
    const XmltvImportResult result = ImportXmltv({request.listingPath, request.titles, request.dryRun});
    // A dry run prints each programme that would be added on a line of standard output. The exit
    // code follows result.done either way.
    if (request.dryRun) {
        for (const ProgrammeRecord& programme : result.added)
            Write(stdout, AddedProgrammeText(programme) + QLatin1Char('\n'));
    }
    SetServices(nullptr);
    return result.done ? 0 : 1;
}
} // namespace

// Starts at 1 to skip the program's own name, and decodes each argument from the local 8-bit
// encoding.
QStringList ArgumentsFrom(int argc, const char* const* argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

CommandLineRequest ParseCommandLine(const QStringList& arguments)
{
    // An empty command line and an unrecognised first argument both give the default request
    // rather than an Invalid one.
    if (arguments.isEmpty())
        return {};
    const QString& first = arguments.constFirst();
    // These two are accepted only alone: "--help x" is invalid.
    if (first == HelpOption || first == VersionOption) {
        if (arguments.size() > 1)
            return Invalid(QStringLiteral("%1 takes no arguments").arg(first));
        CommandLineRequest request;
        request.kind = first == HelpOption ? CommandKind::Help : CommandKind::Version;
        return request;
    }
    // The first argument only picks the parser. The parser reads the list again from its start, so
    // the first option is checked as any other.
    if (first == PdfOption || first == StartOption)
        return ParsePdfOptions(arguments);
    if (first == ImportOption || first == TitleOption || first == DryRunOption)
        return ParseImportOptions(arguments);
    return {};
}

// Shown by --help; RunConsoleCommand writes it to standard output.
QString UsageText()
{
    return QStringLiteral(
        "Usage: duskplan                  opens the preview window\n"
        "       duskplan --pdf FILE [--start first|today|tomorrow]\n"
        "       duskplan --import-xmltv FILE [--title TEXT]... [--dry-run]\n"
        "       duskplan --help | --version\n"
        "\n"
        "  --pdf FILE     writes the printed guide into FILE, a one-page A4 landscape PDF, and ends.\n"
        "                 No window opens; messages go to standard error, and every question\n"
        "                 takes its default answer.\n"
        "  --start WHEN   the guide's first evening: first (the earliest programme's), today\n"
        "                 (the default) or tomorrow.\n"
        "  --import-xmltv FILE\n"
        "                 adds the programmes of the XMLTV listing FILE whose title is wanted\n"
        "                 (wanted.txt in the program's folder, one title on each line) to the\n"
        "                 programme file, and ends. Programmes already there are not added again.\n"
        "  --title TEXT   also wants this title, for this run only; may be given several times.\n"
        "  --dry-run      prints the programmes that would be added, and leaves the programme\n"
        "                 file as it is.\n"
        "  --help         shows this text.\n"
        "  --version      shows the version.\n"
        "\n"
        "The channel and programme files are read from the program's folder, as at start-up.\n"
        "A command line whose second character is h, H or ? (such as /h, -h or /?) shows the\n"
        "version box.\n");
}

QString VersionText()
{
    return QStringLiteral("%1 version %2, dated %3\n").arg(AppTitle, VersionNumberText(), AppBuildDate);
}

// Invalid and Windows requests are not console commands, so both fall through to the error
// message.
int RunConsoleCommand(const CommandLineRequest& request)
{
    switch (request.kind) {
    case CommandKind::Help:
        Write(stdout, UsageText());
        return 0;
    case CommandKind::Version:
        Write(stdout, VersionText());
        return 0;
    case CommandKind::Pdf:
        return WritePdf(request);
    case CommandKind::ImportXmltv:
        return ImportListing(request);
    case CommandKind::Invalid:
    case CommandKind::Windows:
        break;
    }
    // The exit code 2 for an unusable command line stays apart from 1, which a PDF or import run
    // returns when its work fails.
    Write(stderr,
          QStringLiteral("duskplan: %1\nRun \"duskplan --help\" for the options.\n").arg(request.error));
    return 2;
}
