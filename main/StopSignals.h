#pragma once

#include <string>

// SIGTERM, SIGINT and SIGHUP (a closed terminal) ask the program to end: the frame loop polls
// stopSignal() and ends at the next frame, so the run shuts down as after a quit, storing the open page.
// A second signal while the first is being handled ends the program at once.

// Installs the handlers; SDL is told to leave the signals alone (it would turn them into window events
// that a headless run never reads).
void catchStopSignals();
// The signal that asked the program to end, 0 while none has.
int stopSignal();
// "SIGTERM", "SIGINT" or "SIGHUP".
std::string signalName(int signal);
