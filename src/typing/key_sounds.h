// The typing game's key sounds: the hit and miss wave files held whole in memory and played
// on one shared wave-out device, which the main thread closes after the last sound.
#pragma once

#include <cstddef>
#include <cstdint>

namespace tsumugi {

/// The two key sounds.
enum class KeySound { kHit, kMiss };

/// Where a wave file's format and sound lie in its bytes.
struct WaveChunks {
  size_t formatAt = 0;    ///< offset of the "fmt " chunk's body
  size_t formatSize = 0;  ///< its length in bytes
  size_t dataAt = 0;      ///< offset of the "data" chunk's body
  size_t dataSize = 0;    ///< its length, cut to the bytes present
};

/// Walks the chunks of the RIFF wave in bytes (from the first "RIFF"): the first "fmt " and
/// "data" chunks, both inside the bytes. False when either is missing or the format is short.
bool FindWaveChunks(const uint8_t* bytes, size_t size, WaveChunks& chunks);

/// Reads a key sound's file (a game file name) whole into its memory; the sound's file name is
/// kept for playing from the file. 1 read, 0 the file cannot be opened, -1 no memory for it
/// (KeySoundFromFile is set then: both sounds play from their files).
int LoadKeySound(KeySound sound, const char* fileName);

/// 1 when the key sounds play from their files instead of their memory.
int KeySoundFromFile();

/// Plays a key sound if one is set (tiye_oto_OK, tiye_oto_NO).
void PlayTypingSound(KeySound sound);

/// Plays a wave held in memory on the key-sound device: the sound of its "data" chunk in the
/// format of its "fmt " chunk, cutting off the key sound still playing. Nothing for bytes that
/// are no PCM wave.
void PlayKeySound(const uint8_t* bytes, size_t size);

/// The window procedure's private message 0x800A: a key sound's buffer has finished (param is
/// what the device's callback posted). Frees it and closes the device when nothing else is
/// queued.
void FinishKeySound(void* param);

/// 1 while the key-sound device is open.
int KeySoundDeviceOpen();

/// Loads a key sound again from its file name (a restored game; the name is a state text of
/// at most 256 bytes); false when the load yields no data, after which both sounds play from
/// their files.
bool ReloadKeySound(KeySound sound, const char* fileName);

/// Closes the device and frees both sounds' memory (the quit path, reset and shutdown).
void ReleaseKeySounds();

}  // namespace tsumugi
