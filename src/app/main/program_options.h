#pragma once

#include <optional>

class QApplication;

namespace voltaro {

// --help and --version need no display: before the application object exists,
// this points Qt at its offscreen platform when one of them is asked for, so
// that they work over ssh or in a packaging chroot.
void drawOffscreenForHelpOrVersion(int argc, char* argv[]);

// Handles the command line (Qt's own options are taken out by the application
// object): returns the exit status when the run ends here (--version; --help and
// an unknown option end the process from inside Qt), or nothing to go on.
std::optional<int> processProgramOptions(QApplication& app);

}  // namespace voltaro
