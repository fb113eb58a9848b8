#pragma once

namespace voltaro {

// From now on Ctrl-C (SIGINT) only asks the running sweep to stop after the row
// it is writing, so that the rows written stay whole; a write waiting for a
// reader is given up.
void stopOnInterrupt();
bool interrupted();

}  // namespace voltaro
