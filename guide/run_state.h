#pragma once
// One reset for everything a run keeps between events: the tables and settings, the user services,
// the application folder and the command line, and what the layers above keep (the loaded windows,
// the shut-down flag, the help window). A run starts in this state; the tests return to it before and
// after every case, so that no case sees what another left behind.

#include <functional>

// Adds the reset of state that a layer above this one keeps. Returns true, so that the layer can
// register from the initialiser of a constant beside the state itself: the reset is then linked in
// exactly when the state is. Resets must not depend on one another's order.
bool AddRunStateReset(std::function<void()> reset);

// Runs every registered reset, then empties the tables, restores the settings of a fresh run and
// forgets the user services, the application folder and the command line.
void ResetRunState();
