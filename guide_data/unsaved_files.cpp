/*
 * Gives each data file whose last save failed one more quiet attempt as the program ends, and
 * turns those that still fail into one Yes/No question whose answer decides whether the program
 * may end.
 */
#include "guide_data/unsaved_files.h"

#include "guide_data/app_info.h"
#include "guide_data/channel_file.h"
#include "guide_data/programme_file.h"
#include "guide_data/tables.h"
#include "guide_data/user_services.h"

#include <QDir>
#include <QStringList>

bool MayEndWithFilesBehind()
{
    QStringList lost;
    // Only a file marked behind is written again; a failed quiet write adds a line with its native
    // path and the reason its state holds once the write has returned, so two failures give two
    // lines and "these files".
    const auto retry = [&lost](DataFileState& file, bool (*write)(SaveNotice), const QString& name) {
        if (file.behind && !write(SaveNotice::Quiet))
            lost << QStringLiteral("\"%1\": %2")
                        .arg(QDir::toNativeSeparators(AppFilePath(name)), file.behindReason);
    };
    retry(ChannelFile, WriteChannelFile, QStringLiteral("channels.txt"));
    retry(ProgrammeFile, WriteProgrammeFile, QStringLiteral("progs.txt"));
    if (lost.isEmpty())
        return true;
    const QString files = lost.size() == 1 ? QStringLiteral("the file") : QStringLiteral("these files");
    return ShowMessage(QStringLiteral("%1 could not save your changes to %2:\r\n%3\r\n\r\nIf you quit now, "
                                      "those changes are lost. Quit anyway?")
                           .arg(AppTitle, files, lost.join(QStringLiteral("\r\n"))),
                       MessageIcon::Warning, MessageButtons::YesNo, true) == MessageAnswer::Yes;
}
