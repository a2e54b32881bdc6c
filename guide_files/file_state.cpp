/*
 * Defines the run-wide state of both data files and their incomplete-load flags.
 */
#include "guide_files/file_state.h"

#include "guide/run_state.h"

bool ChannelsLoadIncomplete = false;
bool ProgrammesLoadIncomplete = false;
DataFileState ChannelFile;
DataFileState ProgrammeFile;

namespace {
// Registered during static initialisation, so each run-state reset returns all four values to
// their defaults.
[[maybe_unused]] const bool g_resetRegistered = AddRunStateReset([] {
    ChannelsLoadIncomplete = ProgrammesLoadIncomplete = false;
    ChannelFile = ProgrammeFile = DataFileState{};
});
} // namespace
