#pragma once
// The whole program: a job without windows from the command line, or Qt, the user services, start-up
// and the event loop.

int RunDuskplan(int& argc, char** argv);
