// The programme reader on any bytes, beside the default channels: the table obeys its rules, and
// saving it and reading it back gives the same table without a box.

#include "fuzz_support.h"

#include "guide_files/channel_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FreshRun();
    WriteDataFile(QStringLiteral("channels.txt"), DefaultChannelText());
    WriteDataFile(QStringLiteral("progs.txt"),
                  QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    LoadBoth();
    CheckTables();
    CheckSaveAndReload();
    return 0;
}
