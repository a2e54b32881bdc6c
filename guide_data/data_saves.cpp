#include "guide_data/data_saves.h"

#include "guide_data/app_info.h"
#include "guide_data/channel_file.h"
#include "guide_data/data_text.h"
#include "guide_data/programme_file.h"
#include "guide_data/save_transaction.h"
#include "guide_data/user_services.h"

#include <QCoreApplication>
#include <QDir>
#include <QStringList>
#include <vector>

namespace {
DataFileSave ChannelFileSave(SaveNotice notice)
{
    return {ChannelFilePath(), ChannelFileText(), &ChannelsLoadIncomplete, &ChannelFile, notice};
}

DataFileSave ProgrammeFileSave(SaveNotice notice)
{
    return {ProgrammeFilePath(), ProgrammeFileText(), &ProgrammesLoadIncomplete, &ProgrammeFile, notice};
}

// The file asked for, and the other one too when a failed save left it behind.
bool SaveWithTheOther(const DataFileSave& asked, const DataFileState& other,
                      DataFileSave (*otherSave)(SaveNotice))
{
    std::vector<DataFileSave> saves{asked};
    if (other.behind)
        saves.push_back(otherSave(SaveNotice::Tell));
    return SaveDataFiles(saves).front();
}
} // namespace

bool SaveChannels()
{
    return SaveWithTheOther(ChannelFileSave(SaveNotice::Tell), ProgrammeFile, ProgrammeFileSave);
}

bool SaveProgrammes()
{
    return SaveWithTheOther(ProgrammeFileSave(SaveNotice::Tell), ChannelFile, ChannelFileSave);
}

bool AddChannel(const QString& name, const QString& id, const QString& numberText)
{
    if (ChannelCount() >= MaxTableSlot) {
        ShowMessage(QCoreApplication::translate("DataSaves",
                                                "The channel list is full: %1 can hold at most %2 channels.")
                        .arg(AppTitle)
                        .arg(MaxTableSlot),
                    MessageIcon::Warning);
        return false;
    }
    const std::optional<qint16> number = ToInt16(LeadingNumber(numberText));
    Channels.append(ChannelRecord{number.value_or(0), name, id});
    return SaveChannels();
}

bool MayEndWithFilesBehind()
{
    std::vector<DataFileSave> saves;
    if (ChannelFile.behind)
        saves.push_back(ChannelFileSave(SaveNotice::Quiet));
    if (ProgrammeFile.behind)
        saves.push_back(ProgrammeFileSave(SaveNotice::Quiet));
    const std::vector<bool> saved = SaveDataFiles(saves);
    QStringList lost;
    for (std::size_t i = 0; i < saves.size(); ++i) {
        if (!saved[i])
            lost << QCoreApplication::translate("DataSaves", "\"%1\": %2")
                        .arg(QDir::toNativeSeparators(saves[i].path), saves[i].file->behindReason);
    }
    if (lost.isEmpty())
        return true;
    //: %2 of "%1 could not save your changes to %2: ..."; "these files" when there are more.
    const QString files = lost.size() == 1 ? QCoreApplication::translate("DataSaves", "the file")
                                           : QCoreApplication::translate("DataSaves", "these files");
    return ShowMessage(QCoreApplication::translate(
                           "DataSaves", "%1 could not save your changes to %2:\r\n%3\r\n\r\nIf you quit now, "
                                        "those changes are lost. Quit anyway?")
                           .arg(AppTitle, files, lost.join(QStringLiteral("\r\n"))),
                       MessageIcon::Warning, MessageButtons::YesNo, true) == MessageAnswer::Yes;
}
