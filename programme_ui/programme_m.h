#pragma once
// Module ProgrammeM, window side: the programme tree of the list window, deleting a programme, the
// programme editor, and what the editor asks of the channel table.

#include "guide_files/channel_file.h"
#include "guide_files/data_saves.h"

#include <QDate>
#include <QList>
#include <QSet>
#include <QString>
#include <optional>

// Rebuilds the list window's tree from the tables, shows the window, and opens and selects the day
// given as a DayNumber (0 for today). Leaves NodeID empty and the edit and delete buttons off. With
// an empty table it changes nothing.
void FillProgrammeTree(qint32 date);

// What the user sees of the list window's tree: the node selected, the node clicked last, the branches
// open and how far it is scrolled, with the programmes named so that they are found again in a table
// read anew.
struct TreeView
{
    QString currentKey;
    QString nodeID;
    std::optional<ProgrammeIdentity> currentProgramme;
    std::optional<ProgrammeIdentity> nodeIDProgramme;
    QSet<QString> expanded;
    QSet<QString> collapsed;
    int scroll = 0;
};
TreeView KeepTreeView();
// Rebuilds the tree from the tables as KeepTreeView saw it: a programme that is still in the table
// stays selected, branches stay open or closed, the tree stays scrolled where it was.
void RestoreTreeView(const TreeView& view);

// Asks, removes the programme in that slot (the later ones move down a slot), saves the programme
// file and rebuilds the tree.
void DeleteProgramme(qint16 slot);
// Asks once, then removes the programmes in the chosen slots (of a year, month or day of the list, which
// the question names as what), saves the programme file once and rebuilds the tree. A single
// programme gets DeleteProgramme's own question.
void DeleteProgrammes(const QList<qint16>& chosen, const QString& what);

// A day of the list as the question that deletes its programmes names it: "Monday 14th"; in German
// with its month and year, which the day's node leaves to the branches above it.
QString DayToDeleteText(const QDate& day);

// Opens the editor empty, on today's date, to add a programme.
void NewProgramme();
// Opens the editor on the programme in that slot, 1 to ProgrammeCount.
void EditProgramme(qint16 slot);
// Checks the editor's entries and stores them in the table and the programme file; false, with the
// editor left open and nothing stored, when a check fails.
bool AcceptProgramme();

// The ID offered for a new channel: the first four characters of its text in capitals, padded with
// "X" to four ("E4" gives "E4XX"); an empty text gives an empty ID.
QString DefaultChannelID(const QString& channelText);

// The slot of the channel named by the text (its Name first, then its ID). When there is none, the
// new-channel dialog runs and -1 is returned, whether a channel was added there or not: the editor
// keeps its entries and finds the new channel when the user accepts again. The caller passes the
// text without surrounding blanks.
qint16 ResolveChannel(const QString& name);
