/*
 * Defines the tables and settings that the header declares, each with the value a fresh run starts
 * with, and the one checked way to add a programme. ResetGuideState restores these same values, so
 * the two must be kept in step.
 */
#include "guide/tables.h"

#include <QCoreApplication>

#include "guide/user_services.h"

QVector<ChannelRecord> Channels{PlaceholderChannel()};
QVector<ProgrammeRecord> Programmes{ProgrammeRecord{}};

qint16 StartMode = 0;
qint32 StartEvening = 0;
float PageWidth = 0;
float PageHeight = 0;
bool Landscape = false;
qint32 LastEditedDate = 0;

ChannelRecord PlaceholderChannel()
{
    return ChannelRecord{0, QStringLiteral("{ch??}"), QStringLiteral("{ch??}")};
}

bool AppendProgramme(const ProgrammeRecord& programme)
{
    // Slot 0 is not counted: with 32767 programmes the vector holds 32768 records and the next is
    // refused, so every slot number fits a qint16.
    if (ProgrammeCount() >= MaxTableSlot) {
        ShowMessage(QCoreApplication::translate(
                        "Tables", "The programme list is full: %1 can hold at most %2 programmes.\r\n\r\n"
                                  "Delete some old programmes before you add another: in the programme "
                                  "list, the Delete key on a year, a month or a day deletes all its "
                                  "programmes at once.")
                        .arg(AppTitle)
                        .arg(MaxTableSlot),
                    MessageIcon::Warning);
        return false;
    }
    Programmes.append(programme);
    return true;
}

void ResetGuideState()
{
    Channels = {PlaceholderChannel()};
    // Refills the unused slot 0, so that a slot number stays its index.
    Programmes = {ProgrammeRecord{}};
    StartMode = 0;
    StartEvening = 0;
    PageWidth = PageHeight = 0;
    Landscape = false;
    LastEditedDate = 0;
}
