#pragma once

namespace voltaro {

// Ends the event loop when the process is sent SIGTERM, as closing the main
// window does, so that the program ends in its usual way (the results log
// reaching its session file included) rather than where the signal met it.
void quitOnTerminationSignal();

}  // namespace voltaro
