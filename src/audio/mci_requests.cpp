// Requests to the platform's MCI service and sound call, as the sound commands send them.
#include "audio/mci_requests.h"

#include "base/text_search.h"
#include "platform/platform.h"

namespace tsumugi {

uint32_t SendMci(std::string_view command) {
  std::string reply;
  return platform::Plat().mci->SendString(command, reply);
}

uint32_t QueryMci(std::string_view command, std::string& reply) {
  return platform::Plat().mci->SendString(command, reply);
}

std::string MciErrorText(uint32_t code) { return platform::Plat().mci->ErrorText(code); }

bool PlaySoundCall(const char* fileName, unsigned flags) {
  return platform::Plat().sound->PlaySound(fileName, flags);
}

void StopSoundCall() { platform::Plat().sound->PlaySound("", 0); }

bool LineHas(const char* line, const char* word) { return FindText(line, word) >= 0; }

}  // namespace tsumugi
