#pragma once
// Two small records that Duskplan keeps beside its data files, so that the guide can stay true to a
// listing that changes: imported.txt, the programmes a listing import added, and printed.txt, what the
// last printed page showed. Both are plain text a person can read: a first line naming the record and
// its version, one programme a line as a dry run prints it ("2007/11/23  programme ANIM, 23h30-00h15,
// \"Planetes\"!"), and a last line that counts them, so that a record cut short or mangled by hand is
// known for what it is. Deleting a record only makes Duskplan forget; a record that cannot be read
// removes nothing and stops nothing.

#include "guide/tables.h"

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

// "2007/11/23  programme ANIM, 23h30-00h15, \"Planetes\"!": a programme on one line, as the records
// hold it and a dry run lists it.
QString RecordLine(const ProgrammeRecord& programme);

// Where a listing had a programme that an import added: what finds it in the next listing, whatever
// the guide made of its name (shortened to fit its box) and of its times (clock times of one evening).
struct ListingIdentity
{
    QString channelId; // the listing's own id of the channel
    qint64 start = 0;  // seconds since 1970 UTC
    qint64 end = 0;
    QString title;  // the listing's title, whole
    QString wanted; // the wanted title that matched it, case-folded

    bool operator==(const ListingIdentity&) const = default;
};

// The programmes an import added, by their record lines, with where the listing had each. Lines of a
// record from before the listing was noted have no identity.
struct ImportedRecord
{
    QSet<QString> lines;
    QHash<QString, ListingIdentity> listing;
};

// What the last printed page showed.
struct PrintedRecord
{
    qint32 firstEvening = 0; // DayNumber of its first row
    QDateTime printed;
    QStringList lines; // the record lines of its programmes, in the order of the file
};

// A record as it was found: absent (nothing known), read, or unreadable with the reason.
template <typename Record> struct FoundRecord
{
    std::optional<Record> record;
    QString problem; // why the file that is there cannot be used; empty when it can, or is absent
    // The file there does not begin like this record, or cannot be read at all: it may be anything (a
    // link to a system file, another program's file), so it is neither copied nor written over.
    bool foreign = false;
};

// Far above any record a real guide makes: imported.txt holds at most the programme table's 32767
// programmes, and a line with where the listing had it and a long title is under 500 bytes, so a full
// record stays under 16 MB (a printed page's record holds only eight evenings). Reading a record costs
// about twenty times its size in memory, so the bound also keeps a record that has grown past all sense
// (a file appended to by mistake) from holding the run for seconds and gigabytes. A record past it is
// one that cannot be read, judged by its size before it is read.
constexpr qint64 MaxRecordSize = 16 * 1024 * 1024;

QString ImportedRecordPath();
QString PrintedRecordPath();

FoundRecord<ImportedRecord> ReadImportedRecord();
FoundRecord<PrintedRecord> ReadPrintedRecord();

QString ImportedRecordText(const QStringList& lines, const QHash<QString, ListingIdentity>& listing = {});
QString PrintedRecordText(const PrintedRecord& record);

// Why the file at path must not be written over by the record that begins with heading: it cannot be
// read, or it is there, not empty, and its first line does not begin as the record does. Empty when the
// record may be written. Only the file's first bytes are read.
QString WhyNotARecord(const QString& path, const QString& heading);

// Writes a record the way every data file is written (under the folder's lock, whole or not at all,
// synced). Tells nothing; returns why it failed, empty when it was written.
QString SaveRecord(const QString& path, const QString& text);

// The record lines of the table's programmes on the page of eight evenings that begins at first,
// ordered as the record keeps them.
QStringList PageLines(qint32 firstEvening);

// "Mon 22 Nov, 18:02": when a page was printed, in the user's language.
QString PrintedWhenText(const QDateTime& printed);

// printed.txt is read when it changes, never while the guide is drawn: the preview redraws at every
// scroll of the start options, and a record read at each of them would make the window wait on the
// disk. These keep the record as it was read last.
//
// Reads printed.txt and keeps what it holds (nothing when it is absent or cannot be read).
void ReadPrintedPageRecord();
// Reads printed.txt again when it is not the file read last (another run printed, or it was deleted
// or edited by hand). True when it was read again.
bool ReadPrintedPageRecordIfChanged();

// The words the preview shows above the grid while the guide differs from the page last printed:
// "The printed page of Mon 22 Nov, 18:02 is out of date." Empty without a record, with one that cannot
// be read, and while the guide shows what the page showed. Made from the record kept and the tables;
// reads no file.
QString PrintedPageNotice();

// Notes what a page that was just printed showed, and keeps it as the record for the notice. Says so,
// without failing the print, when the record cannot be written.
void RecordPrintedPage(qint32 firstEvening);
