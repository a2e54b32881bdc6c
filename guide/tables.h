#pragma once
// The guide's records and the application-wide state that every layer reads and writes.

#include <QString>
#include <QVector>

#include <utility>

struct ChannelRecord
{
    qint16 Number = 0; // the channel's number on the user's receiver, 0 for none
    QString Name;
    QString ID;
};

struct ProgrammeRecord
{
    ProgrammeRecord() = default;
    // In the order of a programme's line: {date, start, end, channel, name, important}.
    ProgrammeRecord(qint32 date, qint32 start, qint32 end, qint16 channel, QString name,
                    bool important = false, QString unknownChannelID = {})
        : Date(date), Start(start), End(end), Channel(channel), Important(important), Name(std::move(name)),
          UnknownChannelID(std::move(unknownChannelID))
    {
    }

    // The small fields first, together in the first 16 bytes: a record takes 64.
    qint32 Date = 0;    // DayNumber
    qint32 Start = 0;   // EveningMinute
    qint32 End = 0;     // EveningMinute
    qint16 Channel = 0; // slot of Channels; 0 is the placeholder channel
    bool Important = false;
    QString Name;
    // The channel ID as the programme's line gave it, kept while that ID names no channel (Channel 0),
    // so that a rewrite writes it back and the programme finds its channel once it exists.
    QString UnknownChannelID;

    bool operator==(const ProgrammeRecord&) const = default;
};

// The guide shows the evening from 7pm to 4am the next morning, as EveningMinutes.
constexpr qint32 GuideStart = 1140;
constexpr qint32 GuideEnd = 1680;
// It shows eight evenings from its first, one row each: on the page, the preview, the calendar and the
// record of the page printed last.
constexpr int GuideEvenings = 8;

// Counts are 16-bit signed, so no table ever holds more than this many records.
constexpr int MaxTableSlot = 32767;

ChannelRecord PlaceholderChannel();

// Slot 0 of Channels is the placeholder channel that programmes on an unknown channel point to.
// Slot 0 of Programmes is never used, so that a slot number is also the index.
extern QVector<ChannelRecord> Channels;
extern QVector<ProgrammeRecord> Programmes;

inline qint16 ChannelCount()
{
    return qint16(Channels.size() - 1);
}
inline qint16 ProgrammeCount()
{
    return qint16(Programmes.size() - 1);
}

// Appends one programme, or says that the table is full and returns false.
bool AppendProgramme(const ProgrammeRecord& programme);

// Application-wide settings.
extern qint16 StartMode;    // 0 "First", 1 "Today", 2 "Tomorrow", 3 the evening StartEvening
extern qint32 StartEvening; // DayNumber of the first evening a command line gave
extern float PageWidth;     // millimetres
extern float PageHeight;
extern bool Landscape;
extern qint32 LastEditedDate;

// Empties both tables and restores the settings a fresh run starts with.
void ResetGuideState();
