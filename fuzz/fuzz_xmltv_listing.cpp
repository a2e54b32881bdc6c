// The listing import on any bytes, as a daily job runs it: beside the default channels, an empty
// programme file and a few wanted titles (exact, important, prefix, mapped channels). Whatever the
// listing holds, the reader stays within its limits, keeps nothing of a listing it refuses, and what
// the import stores obeys the table's rules and reads back the same from the file without a box.

#include "fuzz_support.h"

#include "guide_files/channel_file.h"

#include "guide/tables.h"
#include "listing_import/wanted_list.h"
#include "listing_import/xmltv_import.h"
#include "listing_import/xmltv_listing.h"

#include <QBuffer>

namespace {
const QByteArray WantedText = "Planetes!\r\nNews at Ten\r\nTom & Jerry*\r\ndoctor who\r\n\"Go!\"*!\r\n"
                              "map bbc1.example.uk BBC1\r\nmap \"film 4\" FLM4\r\n";

WantedList FuzzWantedList()
{
    WantedList list;
    for (const char* title : {"Planetes!", "News at Ten", "Tom & Jerry*", "doctor who", "\"Go!\"*!"})
        list.AddTitle(QString::fromLatin1(title));
    return list;
}

void CheckListing(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    const WantedList wanted = FuzzWantedList();
    const XmltvListing listing = ReadXmltvListing(buffer, wanted);
    if (!listing.error.isEmpty()) {
        if (listing.programmesRead != 0 || !listing.wanted.empty() || !listing.channelIds.isEmpty())
            Fail(QStringLiteral("a listing that cannot be read keeps what it read: %1").arg(listing.error));
        return;
    }
    const qsizetype channels = listing.channelIds.size();
    if (channels > ListingLimit::Channels || size_t(channels) != listing.channelNames.size() ||
        size_t(channels) != listing.spans.size())
        Fail(QStringLiteral("%1 channel ids, %2 name lists, %3 span lists")
                 .arg(channels)
                 .arg(listing.channelNames.size())
                 .arg(listing.spans.size()));
    if (listing.programmesRead > ListingLimit::Programmes ||
        listing.wanted.size() > size_t(listing.programmesRead))
        Fail(QStringLiteral("%1 wanted showings of %2 programmes read")
                 .arg(listing.wanted.size())
                 .arg(listing.programmesRead));
    for (const XmltvShowing& showing : listing.wanted) {
        if (showing.channel < 0 || showing.channel >= channels)
            Fail(QStringLiteral("a showing on channel index %1 of %2").arg(showing.channel).arg(channels));
        if (showing.match.title.size() > ListingLimit::Text || !wanted.Matches(showing.match.title))
            Fail(QStringLiteral("the showing \"%1\" is kept, but no wanted title matches it")
                     .arg(showing.match.title));
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    CheckListing(bytes);

    FreshRun();
    WriteDataFile(QStringLiteral("channels.txt"), DefaultChannelText());
    WriteDataFile(QStringLiteral("progs.txt"), QByteArray());
    WriteDataFile(QStringLiteral("wanted.txt"), WantedText);
    WriteDataFile(QStringLiteral("listing.xml"), bytes);
    LoadBoth();
    ImportXmltv({AppFilePath(QStringLiteral("listing.xml")), {}, false});
    CheckTables();
    CheckSaveAndReload();
    return 0;
}
