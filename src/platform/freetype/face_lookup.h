// Finding the font file for a face name: files the game registered (by any of their family
// names), the MS face names mapped to the IPA faces at Debian's fixed places, and fontconfig
// for everything else.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace tsumugi::platform {

/// A face inside a font file.
struct FaceLocation {
  std::string path;      ///< font file
  int index = 0;         ///< face index inside the file (collections)
  bool standIn = false;  ///< an IPA face standing in for an MS face (sized by its typographic
                         ///< metrics, always taken)
};

/// The IPA family that stands in for an MS face name (UTF-8), or "" when it is not one.
std::string MsFaceSubstitute(const std::string& faceUtf8);

/// Face lookup with a record of the files the game added.
class FaceLookup {
 public:
  FaceLookup();
  /// Finds the face a name (UTF-8) names: a registered file's face by any of its family names
  /// first, then an MS name's or an IPA family's stand-in, then an installed face whose family
  /// is that name. False for an empty name and one that matches nothing.
  bool Find(const std::string& faceUtf8, FaceLocation& out);
  /// The stand-in of an MS face name or IPA family name; false for other names.
  bool FindStandIn(const std::string& faceUtf8, FaceLocation& out);
  /// Registers the faces of a font file under their family names (one list per face index).
  void AddFile(const std::string& path, const std::vector<std::vector<std::string>>& families);
  /// Forgets the added files.
  void ClearAdded();

 private:
  bool FindFamily(const std::string& familyUtf8, FaceLocation& out);

  struct Added {
    std::string family;
    FaceLocation location;
  };
  std::vector<Added> mAdded;
  std::map<std::string, std::pair<bool, FaceLocation>> mFound;
};

}  // namespace tsumugi::platform
