// The two scrambling transforms of the game format and their keys, shared by every scrambled
// game file (scenarios, JPEG pictures, save files, MP3 music) and the packing tool.
#pragma once

#include <cstddef>

namespace tsumugi {

/// Each stored byte is the plain byte exclusive-or this key. Scenario text holds no control
/// bytes but TAB and LF, which become 0x12 and 0x11, and no printable byte becomes 0x1A (which
/// ends a text-mode read) or CR (which text mode would join with a following LF).
inline constexpr unsigned char kByteScrambleKey = 0x1B;

/// Byte i of a word-scrambled file is the plain byte exclusive-or kWordScrambleKey[i % 4]
/// (the key read as the little-endian word 0x93C5A72E applied to each 32-bit word).
inline constexpr unsigned char kWordScrambleKey[4] = {0x2E, 0xA7, 0xC5, 0x93};

/// Applies the byte-scrambling transform in place (it is its own inverse).
void ByteScramble(unsigned char* data, size_t size);

/// Applies the word-scrambling transform in place (its own inverse); byte i uses key byte
/// i % 4, so a last partial word uses the first bytes of the key.
void WordScramble(unsigned char* data, size_t size);

}  // namespace tsumugi
