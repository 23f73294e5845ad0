// Packing a plain game folder into the stored form the player reads, and unpacking it again.
#pragma once

#include <string>

namespace tsumugi::pack {

/// Packs the plain game folder src into out. Nothing is written when any file would not come
/// back intact; problems go to stderr. Returns the exit code (0 ok, 1 refused or failed).
int Pack(const std::string& src, const std::string& out);

/// Unpacks the stored game folder src into plain files in out. Returns the exit code.
int Unpack(const std::string& src, const std::string& out);

}  // namespace tsumugi::pack
