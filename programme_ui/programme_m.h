#pragma once
// Module ProgrammeM, window side: what the programme editor asks of the channel table.

#include "guide_data/channel_file.h"

#include <QString>

// The ID offered for a new channel: the first four characters of its text in capitals, padded with
// "X" to four ("E4" gives "E4XX"); an empty text gives an empty ID.
QString DefaultChannelID(const QString& channelText);

// The slot of the channel named by the text (its Name first, then its ID). When there is none, the
// new-channel dialog runs and -1 is returned, whether a channel was added there or not: the editor
// keeps its entries and finds the new channel when the user accepts again. The caller passes the
// text without surrounding blanks.
qint16 ResolveChannel(const QString& name);
