#pragma once
// The guide's records and the application-wide state that every layer reads and writes.

#include "guide_data/text_encoding.h"

#include <QByteArray>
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
extern float GridRight; // set by the renderer at every drawing
extern float GridBottom;
extern bool Landscape;
extern qint32 LastEditedDate;

// Set when a data file stopped loading part-way: its first rewrite keeps the original as a .bak.
extern bool ChannelsLoadIncomplete;
extern bool ProgrammesLoadIncomplete;

// What start-up found out about a data file, which its rewrites follow.
struct DataFileState
{
    TextEncoding encoding = TextEncoding::CodePage;
    // The first line, counted from 1, that the reader passed over although it was neither blank nor a
    // comment; 0 when there was none. Its first rewrite keeps the original as a .bak, as the rewritten
    // file will not hold that line.
    int skippedLine = 0;
    // What the file held when it was last read or written here: a hash of its bytes (empty when there
    // was no file), so that a rewrite notices another program's change. Unknown before any read.
    bool diskKnown = false;
    QByteArray diskHash;
    // The last save failed: the file lacks changes that the table holds, for the reason given.
    bool behind = false;
    QString behindReason;
};
// Whether a failed save is told to the user at once, or only noted for a question asked later.
enum class SaveNotice { Tell, Quiet };

extern DataFileState ChannelFile;
extern DataFileState ProgrammeFile;

// Empties both tables and restores the settings a fresh run starts with.
void ResetGuideState();
