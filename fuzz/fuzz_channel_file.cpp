// The channel reader on any bytes: the table obeys its rules, and saving it and reading it back gives
// the same table without a box.

#include "fuzz_support.h"

#include "guide/guide_error.h"
#include "guide_files/channel_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FreshRun();
    WriteDataFile(QStringLiteral("channels.txt"),
                  QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    try {
        LoadChannels();
    } catch (const GuideError&) {
    }
    CheckTables();
    CheckSaveAndReload();
    return 0;
}
