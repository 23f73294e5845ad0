// The engine's side of the multimedia services: MCI command texts sent and their answers read,
// the asynchronous sound call, and the tests on scenario lines and text the sound commands share.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tsumugi {

/// Sends one MCI command text (Shift-JIS); returns its result code, 0 for success.
uint32_t SendMci(std::string_view command);

/// Sends a status query; reply receives its answer (empty when it fails). Result code.
uint32_t QueryMci(std::string_view command, std::string& reply);

/// The device's text for a result code (Shift-JIS).
std::string MciErrorText(uint32_t code);

/// Plays a wave file with the sound call (flags of platform::SoundFlags); false when refused.
bool PlaySoundCall(const char* fileName, unsigned flags);

/// Stops whatever the sound call plays.
void StopSoundCall();

/// True when the line holds the word on a character start.
bool LineHas(const char* line, const char* word);

/// Copies text into a fixed state string, cut to fit.
template <size_t N>
void SetStateText(char (&to)[N], std::string_view text) {
  const size_t n = text.size() < N - 1 ? text.size() : N - 1;
  text.copy(to, n);
  to[n] = 0;
}

}  // namespace tsumugi
