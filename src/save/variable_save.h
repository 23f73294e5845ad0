// The variable save file: every numeric and string variable, the scenario stack and the current
// line as CR LF text (byte-scrambled when the game's save files are), written safely through a
// temporary file and read back with every structural check.
#pragma once

#include <memory>
#include <string>

namespace tsumugi {

namespace platform {
class TextWriter;
}

/// Staging file of a scrambled save (holds the plain text while it is written).
inline constexpr const char* kSaveStagingName = "SAV_D_DMY";
/// Staging file of a scrambled load (holds the plain text while it is read).
inline constexpr const char* kLoadStagingName = "LOD_D_DMY";
/// Most lines a variable save file may have.
inline constexpr int kSaveFileMaxLines = 23190;
/// Most bytes of one line (without its line end).
inline constexpr int kSaveFileMaxLineBytes = 209;

/// Opens the file a save writes its text to (a game file name); nullptr when it cannot.
using SaveFileOpener = std::unique_ptr<platform::TextWriter> (*)(const std::string& name);

/// Replaces how SaveVariables opens that file (tests make writes fail); nullptr restores the
/// game-folder file.
void SetSaveFileOpener(SaveFileOpener opener);

/// Writes the variable save file `name` (relative to the game folder). The text goes to a
/// temporary file beside the target, which replaces the target only when it is complete, so a
/// failed save leaves the previous one intact. 0 on success, 1 after a reported failure.
int SaveVariables(const char* name);

/// Reads the variable save file `name` (relative to the game folder), checks it and replaces
/// all variables; with resume also the scenario stack and the current line, and reloads the
/// scenario at the top of the stack. 1 on success, 0 after a reported failure.
int LoadVariables(const char* name, int resume);

/// The plain (never scrambled) save text of the current variables, stack and line, with LF
/// line ends.
std::string VariableSaveText();

/// Writes the plain save file of the current state to a host path with CR LF line ends (the
/// headless driver's dump-vars). True on success; nothing is reported.
bool SaveVariablesToPath(const std::string& hostPath);

}  // namespace tsumugi
