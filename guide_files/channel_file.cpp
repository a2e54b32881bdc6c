#include "guide_files/channel_file.h"

#include "guide/guide_error.h"
#include "guide/guide_text.h"
#include "guide/tables.h"
#include "guide/user_services.h"
#include "guide_files/data_file.h"
#include "guide_files/save_transaction.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>

namespace {
const QString ChannelFileName = QStringLiteral("channels.txt");
const QString LoadSource = AppTitle + QStringLiteral(".LoadChannels");

[[noreturn]] void ThrowBadLine(int lineNumber, const QString& line, const QString& reason, int number)
{
    throw GuideError(QCoreApplication::translate("ChannelFile", "Line %1 of %2 cannot be read (%3): %4")
                         .arg(lineNumber)
                         .arg(ChannelFileName, reason, QuotedInMessage(line)),
                     number, LoadSource);
}

// The text between the nth and the (n+1)th double quote; positions count from 1. The reason is
// translated only when the line fails, not for every line read.
QString BetweenQuotes(const QString& line, int first, int lineNumber, const char* reason)
{
    const auto fail = [&] {
        ThrowBadLine(lineNumber, line, QCoreApplication::translate("ChannelFile", reason),
                     ErrorNumber::InvalidCall);
    };
    qsizetype at = -1;
    for (int i = 0; i < first; ++i) {
        at = line.indexOf(QLatin1Char('"'), at + 1);
        if (at < 0)
            fail();
    }
    const qsizetype end = line.indexOf(QLatin1Char('"'), at + 1);
    if (end < 0)
        fail();
    return line.mid(at + 1, end - at - 1);
}

ChannelRecord ReadChannelLine(const QString& line, int lineNumber)
{
    ChannelRecord channel;
    const std::optional<qint16> number = ToInt16(LeadingNumber(line));
    if (!number)
        ThrowBadLine(
            lineNumber, line,
            QCoreApplication::translate("ChannelFile", "the channel number is outside -32768 to 32767"),
            ErrorNumber::Overflow);
    channel.Number = *number;
    channel.ID = BetweenQuotes(line, 1, lineNumber,
                               QT_TRANSLATE_NOOP("ChannelFile", "the ID needs two double quotes around it"));
    const qsizetype secondQuote = line.indexOf(QLatin1Char('"'), line.indexOf(QLatin1Char('"')) + 1);
    // A comma anywhere after the ID, even in a trailing comment, means a name follows in quotes.
    if (line.indexOf(QLatin1Char(','), secondQuote + 1) >= 0)
        channel.Name = BetweenQuotes(
            line, 3, lineNumber,
            QT_TRANSLATE_NOOP("ChannelFile", "the name after the comma needs two double quotes around it"));
    else
        channel.Name = channel.ID;
    return channel;
}

// A rewrite loses every line the reader passes over; only blank lines and comments carry nothing.
void NoteSkippedLine(int index, const QString& line)
{
    if (ChannelFile.skippedLine == 0 && !IsBlankOrComment(line))
        ChannelFile.skippedLine = index + 1;
}

// Looking a text up among 32767 channels one by one, for each of 32767 programme lines, takes
// seconds; an index answers at once. Each index is built at its first look-up, not with the table: the
// programme file needs only the IDs, and the names are looked up only when a window asks (with a full
// channel file, building both at start cost a fifth of a --pdf run). Each keeps a shallow copy of the
// table it was built from: any change to the table detaches the table from that copy, which is how
// the index knows it is stale.
struct KeyIndex
{
    QVector<ChannelRecord> builtFrom;
    QHash<QString, qint16> keys; // case-folded text, with the first slot that has it
};

struct IdIndex : KeyIndex
{
    // Each channel's ID exactly as the table spells it, with the slot its folded key answers: programme
    // lines name IDs as the channel file writes them, and so find them without a folded copy.
    QHash<QString, qint16> exactIds;
};

bool IsCurrent(const KeyIndex& index)
{
    return index.builtFrom.constData() == Channels.constData() && index.builtFrom.size() == Channels.size();
}

// Fills the index with the folded texts of the table's slots, each with the first slot that has it
// (the slots are walked from the last, so that an earlier slot overwrites a later one). Gives the
// folded texts by slot to a caller that asks for them.
void FillKeys(KeyIndex& index, QString ChannelRecord::*field, QVector<QString>* folded = nullptr)
{
    index.builtFrom = Channels;
    index.keys.clear();
    index.keys.reserve(ChannelCount());
    if (folded)
        folded->resize(Channels.size());
    for (int slot = ChannelCount(); slot >= 1; --slot) {
        const QString key = CaseFoldedKey(Channels.at(slot).*field);
        index.keys.insert(key, qint16(slot));
        if (folded)
            (*folded)[slot] = key;
    }
}

const IdIndex& CurrentIdIndex()
{
    static IdIndex index;
    if (IsCurrent(index))
        return index;
    QVector<QString> folded;
    FillKeys(index, &ChannelRecord::ID, &folded);
    index.exactIds.clear();
    index.exactIds.reserve(ChannelCount());
    for (int slot = 1; slot <= ChannelCount(); ++slot)
        index.exactIds.insert(Channels.at(slot).ID, index.keys.value(folded.at(slot)));
    return index;
}

const KeyIndex& CurrentNameIndex()
{
    static KeyIndex index;
    if (!IsCurrent(index))
        FillKeys(index, &ChannelRecord::Name);
    return index;
}

void ReadChannels(const DataLines& lines)
{
    // As for the programmes: one slot at a time, in room taken once for the most the table can hold.
    Channels.reserve(MaxTableSlot + 1);
    bool inside = false;
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = lines.TrimmedAt(i);
        if (inside) {
            if (line == QLatin1String("}")) {
                // Nothing after the closing line is read, but a rewrite would lose what stands there.
                for (int after = i + 1; after < lines.size() && ChannelFile.skippedLine == 0; ++after)
                    NoteSkippedLine(after, lines.at(after));
                return;
            }
            if (line.isEmpty() || line.startsWith(QLatin1Char(';')))
                continue;
            if (ChannelCount() >= MaxTableSlot) {
                ShowMessage(QCoreApplication::translate(
                                "ChannelFile",
                                "The channel list is full: %1 can hold at most %2 channels, so the "
                                "channels from line %3 of %4 on are left out.")
                                .arg(AppTitle)
                                .arg(MaxTableSlot)
                                .arg(i + 1)
                                .arg(ChannelFileName),
                            MessageIcon::Warning);
                ChannelsLoadIncomplete = true;
                return;
            }
            Channels.append(ReadChannelLine(line, i + 1));
        } else if (line == QLatin1String("CHANNELS")) {
            // The opening brace must follow at once, exactly, without blanks around it.
            ++i;
            if (i >= lines.size())
                ThrowBadLine(i, line,
                             QCoreApplication::translate("ChannelFile", "the file ends after CHANNELS"),
                             ErrorNumber::InputPastEnd);
            inside = lines.at(i) == QLatin1String("{");
            if (!inside) {
                NoteSkippedLine(i - 1, line);
                NoteSkippedLine(i, lines.at(i));
            }
        } else {
            NoteSkippedLine(i, line);
        }
    }
}
} // namespace

QString ChannelFilePath()
{
    return AppFilePath(ChannelFileName);
}

QByteArray DefaultChannelText()
{
    QFile resource(QStringLiteral(":/duskplan/default_channels.txt"));
    if (!resource.open(QIODevice::ReadOnly))
        throw GuideError(QCoreApplication::translate("ChannelFile",
                                                     "The default channel text is missing from the program"),
                         ErrorNumber::FileAccess, LoadSource);
    return resource.readAll();
}

void LoadChannels()
{
    const QString path = ChannelFilePath();
    if (!QFile::exists(path)) {
        try {
            CreateDataFile(path, DefaultChannelText(), LoadSource);
        } catch (...) {
            // No channel is known, and the run must not carry on as if the user had none.
            ChannelsLoadIncomplete = true;
            throw;
        }
        ShowMessage(QCoreApplication::translate(
                        "ChannelFile",
                        "No channel definitions were found, therefore a file with a couple of channels "
                        "has been created.\r\n\r\nYou should edit this as suitable for your own "
                        "receiver..."),
                    MessageIcon::Information);
    }
    Channels[0] = PlaceholderChannel();
    try {
        ReadChannels(ReadDataFile(path, LoadSource, ChannelFile));
    } catch (...) {
        ChannelsLoadIncomplete = QFile::exists(path);
        throw;
    }
}

qint16 ChannelWithName(const QString& name)
{
    return CurrentNameIndex().keys.value(CaseFoldedKey(name), 0);
}

qint16 ChannelWithID(const QString& id)
{
    return ChannelWithID(QStringView(id));
}

qint16 ChannelWithID(QStringView id)
{
    const IdIndex& index = CurrentIdIndex();
    // The caller's characters seen as a QString without a copy (a programme line's ID is looked up
    // where it stands in the line); it goes before they do.
    const QString text = QString::fromRawData(id.data(), id.size());
    if (const auto exact = index.exactIds.constFind(text); exact != index.exactIds.cend())
        return exact.value();
    return index.keys.value(CaseFoldedKey(text), 0);
}

QString ChannelLine(const ChannelRecord& channel)
{
    const QString id = QuotableText(channel.ID);
    const QString name = QuotableText(channel.Name);
    // A name equal to the ID is written once. Only an exact match qualifies: a name that differs in
    // letter case alone would otherwise come back as the ID.
    const QString quoted =
        name == id ? QStringLiteral("\"%1\"").arg(name) : QStringLiteral("\"%1\", \"%2\"").arg(id, name);
    return QStringLiteral("%1 %2").arg(channel.Number, 4).arg(quoted);
}

QString ChannelFileText()
{
    QString text =
        QStringLiteral("; channel data file\r\n;\r\n; automatically created by %1 v%2\r\n; %3\r\n;\r\n\r\n")
            .arg(AppTitle, VersionNumberText(), SupportAddress);
    if (ChannelCount() > 0) {
        text += QStringLiteral("CHANNELS\r\n{\r\n");
        for (int slot = 1; slot <= ChannelCount(); ++slot)
            text += ChannelLine(Channels.at(slot)) + QStringLiteral("\r\n");
        text += QStringLiteral("}\r\n");
    }
    return text;
}
