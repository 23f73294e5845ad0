// The quit path (to be completed by the host work).
#include "host/quit.h"

namespace tsumugi {

void QuitProgram() {}

void QuitCommand() { QuitProgram(); }

}  // namespace tsumugi
