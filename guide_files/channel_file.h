#pragma once
// The channel table's file, channels.txt in the application folder.

#include "guide/tables.h"

#include <QByteArray>
#include <QString>

// The text written when channels.txt is missing, byte for byte.
QByteArray DefaultChannelText();

// Fills the channel table at start-up, first creating channels.txt from the default text when it is
// missing. Throws GuideError at a line it cannot read, keeping the channels read before it.
void LoadChannels();

// What a save writes into channels.txt: the header and the table (data_saves.h saves it).
QString ChannelFileText();

// The first channel of slots 1 to ChannelCount whose Name, or ID, equals the text without regard to
// letter case; 0 when there is none.
qint16 ChannelWithName(const QString& name);
qint16 ChannelWithID(const QString& id);
qint16 ChannelWithID(QStringView id);

// The channel line as ChannelFileText writes it, without its line end.
QString ChannelLine(const ChannelRecord& channel);

// channels.txt in the application folder.
QString ChannelFilePath();
