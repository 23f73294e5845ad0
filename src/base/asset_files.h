// Game-folder file operations of the asset layer: the existence test, the three copies that
// make scrambled assets and save files readable, and asset file names.
#pragma once

#include <string>
#include <string_view>

namespace tsumugi {

/// What a game file name names: 0 nothing, 1 a folder, 2 a file.
int FileExists(const char* name);

/// What a copy writes: a file the game keeps (a save: synced to the disk before it replaces the
/// old one, so it survives a power loss) or a work file the engine decodes from and deletes
/// ("jp_deco" and the like: not synced, which would cost every picture load a disk flush).
enum class CopyTarget { kKept, kWorkFile };

/// Writes the byte-unscrambled bytes of source to destination (created or replaced). 1 on
/// success; 0 when the source cannot be read or is empty, or the destination cannot be written.
/// A failed copy leaves the destination as it was.
int ByteUnscrambleCopy(const char* source, const char* destination,
                       CopyTarget target = CopyTarget::kKept);

/// The same with the word-scrambling transform.
int WordUnscrambleCopy(const char* source, const char* destination,
                       CopyTarget target = CopyTarget::kKept);

/// The same with the bytes unchanged.
int PlainCopy(const char* source, const char* destination, CopyTarget target = CopyTarget::kKept);

/// An asset file name: path setting, name and extension joined without separators.
std::string AssetName(std::string_view path, std::string_view name, std::string_view ext);

}  // namespace tsumugi
