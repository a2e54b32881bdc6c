#pragma once
// The channel table's file, channels.txt in the application folder.

#include "guide_data/tables.h"

#include <QByteArray>
#include <QString>

// The text written when channels.txt is missing, byte for byte.
QByteArray DefaultChannelText();

// Fills the channel table at start-up, first creating channels.txt from the default text when it is
// missing. Throws GuideError at a line it cannot read, keeping the channels read before it.
void LoadChannels();

// Rewrites channels.txt from the table; tells the user and returns false when that fails.
bool SaveChannels();
// Rewrites channels.txt alone, telling a failure or only noting it (SaveChannels also tries again to
// save a programme file that is behind).
bool WriteChannelFile(SaveNotice notice);

// Appends a channel and saves the file. The caller has checked the three texts already; the number
// text is read as its leading number. Returns false when the table is full (nothing is added) or the
// file could not be saved (the channel stays in the table).
bool AddChannel(const QString& name, const QString& id, const QString& numberText);

// The first channel of slots 1 to ChannelCount whose Name, or ID, equals the text without regard to
// letter case; 0 when there is none.
qint16 ChannelWithName(const QString& name);
qint16 ChannelWithID(const QString& id);
qint16 ChannelWithID(QStringView id);

// The channel line as SaveChannels writes it, without its line end.
QString ChannelLine(const ChannelRecord& channel);
