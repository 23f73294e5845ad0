// Finding the font file for a face name: the MS face names mapped to the IPA faces, font files
// the game registered, and fontconfig for everything else.
#pragma once

#include <string>
#include <vector>

namespace tsumugi::platform {

/// A face inside a font file.
struct FaceLocation {
  std::string path;           ///< font file
  int index = 0;              ///< face index inside the file (collections)
  bool msSubstitute = false;  ///< stands in for an MS face (draws byte 0x5C as a yen sign)
};

/// The IPA family that stands in for an MS face name (UTF-8), or "" when it is not one.
std::string MsFaceSubstitute(const std::string& faceUtf8);

/// Face lookup with a record of the files the game added.
class FaceLookup {
 public:
  FaceLookup();
  /// Finds the face for a name (UTF-8). An empty or unknown name, or one that matches nothing
  /// installed, gives fallbackFamily's face. False when not even that exists.
  bool Find(const std::string& faceUtf8, const std::string& fallbackFamily, FaceLocation& out);
  /// Registers a font file's faces under their family names. False when it holds none.
  bool AddFile(const std::string& path, const std::vector<std::string>& familyNames);
  /// Forgets the added files.
  void ClearAdded();

 private:
  bool FindFamily(const std::string& familyUtf8, FaceLocation& out);

  struct Added {
    std::string family;
    FaceLocation location;
  };
  std::vector<Added> mAdded;
};

}  // namespace tsumugi::platform
