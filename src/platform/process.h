// Processes: the program's own file name and id, starting the sweeper, waiting for a process.
#pragma once

#include <string>

namespace tsumugi::platform {

/// Full path of the running executable (UTF-8).
std::string ExecutablePath();
/// The folder the executable lies in (UTF-8), or "" when unknown.
std::string ExecutableFolder();
/// The current working folder (UTF-8), or "" when unknown.
std::string CurrentFolder();
/// Id of the current process.
int CurrentProcessId();
/// Starts the program file again with the arguments {"/sweep", pid} without waiting for it;
/// the child is detached so that it outlives this process. Returns true when it started.
bool StartSweeperProcess(const std::string& executable, int pid);
/// Waits without time-out until the process with that id has ended (no wait when it is gone).
void WaitForProcessEnd(int pid);

}  // namespace tsumugi::platform
