// Switches of the test build read from the environment: where a slot save kills the process
// (TSUMUGI_TEST_KILL_AT=N), whether folder exchanges count as refused
// (TSUMUGI_TEST_NO_EXCHANGE=1) and whether the wave-out devices stand still as a stalled sound
// card does (TSUMUGI_TEST_STALL_WAVE_OUT=1).
#pragma once

namespace tsumugi {

/// Reads the switches and hands them to the platform; nothing in a build without tests.
void ApplyTestHooks();

}  // namespace tsumugi
