// Screenshots, state and variable dumps for the headless driver. They go to host paths named by the
// script (outside the game folder as a rule), so they are opened directly, not as game files.
#include "app/frame_files.h"

#include "platform/files.h"
#include "platform/platform.h"
#include "platform/png/png_io.h"
#include "platform/text_stream.h"
#include "save/system_state.h"
#include "save/variable_save.h"

namespace tsumugi {

bool WriteShot(const std::string& hostPath, std::string& error) {
  const platform::Surface* frame = platform::Plat().window->LastPresented();
  if (frame == nullptr) {
    error = "shot: no frame has been presented yet";
    return false;
  }
  if (!platform::WritePng(*frame, hostPath)) {
    error = "shot: cannot write " + hostPath;
    return false;
  }
  return true;
}

bool DumpState(const std::string& hostPath, std::string& error) {
  std::unique_ptr<platform::TextWriter> out = platform::TextWriter::CreateHost(hostPath);
  if (!out) {
    error = "dump-state: cannot create " + hostPath;
    return false;
  }
  const int result = WriteSystemState(*out);
  const bool closed = out->Close();
  if (result != 0 || !closed) {
    error = "dump-state: writing " + hostPath + " failed";
    return false;
  }
  return true;
}

bool DumpVars(const std::string& hostPath, std::string& error) {
  if (!SaveVariablesToPath(hostPath)) {
    error = "dump-vars: cannot write " + hostPath;
    return false;
  }
  return true;
}

}  // namespace tsumugi
