// The map mode's commands. Blanks are taken out of the hero and character lines before their
// number and sub-command are read; the map block reads its entries up to the first empty line.
#include "map/map_commands.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "base/error_report.h"
#include "base/frame_hooks.h"
#include "base/label_search.h"
#include "base/parameters.h"
#include "base/scenario_text.h"
#include "base/stack.h"
#include "base/text_search.h"
#include "map/map_pictures.h"
#include "map/map_walk.h"
#include "platform/sjis_literal.h"
#include "state/engine_state.h"

namespace tsumugi {

namespace {

// The line without half- and full-width spaces.
std::string WithoutBlanks(const char* line) {
  // Works on Shift-JIS bytes, where a lead byte and its trail byte are taken as one character. The
  // full-width space is the pair 0x81 0x40; looking for it bytewise could cut other characters
  // apart. A lead byte right before the terminator has no partner and is copied as a single byte,
  // so the loop never steps past the end.
  std::string out;
  for (size_t i = 0; line[i] != '\0';) {
    const auto c = static_cast<unsigned char>(line[i]);
    if (IsLeadByte(c) && line[i + 1] != '\0') {
      if (!(c == 0x81 && static_cast<unsigned char>(line[i + 1]) == 0x40)) {
        out.append(line + i, 2);
      }
      i += 2;
    } else {
      if (c != ' ') out.push_back(line[i]);
      i += 1;
    }
  }
  return out;
}

// The digit at text, half- or full-width: its value and byte length, or -1.
int DigitAt(const char* text, int& length) {
  const auto c = static_cast<unsigned char>(text[0]);
  if (c >= '0' && c <= '9') {
    length = 1;
    return c - '0';
  }
  // Full-width digits are 0x82 followed by 0x4F to 0x58, so 0x82 0x52 gives 3 with length 2.
  // Reading text[1] stays inside the string: text[0] is not the terminator here, and a terminator
  // in text[1] fails the range test.
  if (c != 0x82) return -1;
  const auto d = static_cast<unsigned char>(text[1]);
  if (d >= 0x4F && d <= 0x58) {
    length = 2;
    return d - 0x4F;
  }
  return -1;
}

// The first number in text (half- or full-width digits, saturated far above any character
// number). Its start and end are given back; false when there is none.
bool FirstNumber(const char* text, int64_t& value, size_t& start, size_t& end) {
  // Moves by whole characters, because 0x82 can also be the trail byte of another character and
  // would then look like the start of a digit. When no digit is found, value, start and end are
  // left as the caller set them.
  for (size_t i = 0; text[i] != '\0';) {
    int length = 0;
    if (DigitAt(text + i, length) >= 0) {
      start = i;
      value = 0;
      int digit = 0;
      while ((digit = DigitAt(text + i, length)) >= 0) {
        // The cap at 2 to the 40th keeps value * 10 + digit within 64 bits however many digits
        // follow, and the loop still consumes them so that end lies behind the last one.
        value = std::min<int64_t>(value * 10 + digit, int64_t{1} << 40);
        i += static_cast<size_t>(length);
      }
      end = i;
      return true;
    }
    const bool lead = IsLeadByte(static_cast<unsigned char>(text[i])) && text[i + 1] != '\0';
    i += lead ? 2 : 1;
  }
  return false;
}

// Takes c as an index without checking it; callers pass 0 for the hero or a number that has
// already been limited.
bool Exists(int c) { return g.hyo_map_char_f[c] == 1; }

bool ReadNumber(int& value) {
  return NextIntegerParameter(u8"数字の指定がありません"_sj, "", value);
}

void SizeCommand(int c) {
  int width = 0;
  if (!ReadNumber(width)) return;
  // The width is stored before the height is read, so a line with only one valid number still
  // changes the width. The lower bound of 1 keeps the box from becoming empty.
  g.map_C_hex_W[c] = std::clamp(width, 1, 640);
  int height = 0;
  if (!ReadNumber(height)) return;
  g.map_C_hex_H[c] = std::clamp(height, 1, 480);
}

// The highest corner position that keeps a box of this size on the screen (0 when it is wider;
// a size from a damaged restore may be anything).
int RoomLeft(int screen, int size) {
  // With a 640 screen, size 48 gives 592, size 700 gives -60 and so 0, and a negative size gives
  // 640. The 64-bit subtraction cannot overflow for extreme sizes.
  return static_cast<int>(std::clamp<int64_t>(int64_t{screen} - size, 0, screen));
}

void PositionCommand(int c) {
  int x = 0;
  if (!ReadNumber(x)) return;
  // The limit depends on the box size at this moment. SizeCommand does not adjust the position
  // afterwards, so a box enlarged later can reach over the edge. The frame is composed again only
  // when both numbers were read.
  g.map_C_hex_X[c] = std::clamp(x, 0, RoomLeft(640, g.map_C_hex_W[c]));
  int y = 0;
  if (!ReadNumber(y)) return;
  g.map_C_hex_Y[c] = std::clamp(y, 0, RoomLeft(480, g.map_C_hex_H[c]));
  ComposeFrameFromBelow(1);
}

void MovementCommand(int c, const char* sub) {
  // The old movement and its waiting state are dropped first, so a sub-command naming none of the
  // kinds below leaves the character with movement 0.
  g.map_char_ugoki[c] = 0;
  g.map_char_mati_f[c] = 0;
  g.map_char_mati_count[c] = 0;
  if (Contains(sub, u8"ランダム"_sj)) {
    g.map_char_ugoki[c] = 1;
  } else if (Contains(sub, u8"障害物"_sj)) {
    g.map_char_ugoki[c] = 2;
  } else if (Contains(sub, u8"主人公"_sj) && Contains(sub, u8"追"_sj)) {
    g.map_char_ugoki[c] = 3;
  }
}

// The sub-commands in their order of tests.
void CharacterCommand(int c, const char* sub, const char* line) {
  // Nothing after the name or number means creation: set 0 is loaded, which is why this comes
  // before the test for existence.
  if (sub[0] == '\0') {
    LoadCharacterPictures(c, 0);
    return;
  }
  const bool off = !Contains(sub, u8"立ち"_sj) && !Contains(sub, u8"サイズ"_sj) &&
                   !BeginsWith(sub, u8"左"_sj) && !BeginsWith(sub, u8"上"_sj) &&
                   !BeginsWith(sub, u8"右"_sj) && !BeginsWith(sub, u8"位置"_sj) &&
                   BeginsWith(sub, u8"オフ"_sj);
  // Switching off is also handled before the existence test, so doing it to a character that is
  // not there passes without a report; RemoveMapCharacter simply returns.
  if (off) {
    RemoveMapCharacter(c);
    return;
  }
  if (!Exists(c)) {
    ErrorReport(u8"このマップキャラ（又は主人公）が設定されていません"_sj, line);
    return;
  }
  const bool mirror = Contains(sub, u8"反転"_sj);
  if (BeginsWith(sub, u8"左"_sj)) {
    if (mirror) {
      MirrorCharacterPictures(c, 1);
    } else {
      LoadCharacterPictures(c, 1);
    }
  } else if (BeginsWith(sub, u8"上"_sj)) {
    LoadCharacterPictures(c, 2);
  } else if (BeginsWith(sub, u8"右"_sj)) {
    if (mirror) {
      MirrorCharacterPictures(c, 3);
    } else {
      LoadCharacterPictures(c, 3);
    }
  } else if (Contains(sub, u8"立ち"_sj) || Contains(sub, u8"サイズ"_sj)) {
    SizeCommand(c);
  } else if (BeginsWith(sub, u8"位置"_sj)) {
    // The next test has to stay ahead of the one for 動, since 移動 contains that character and a
    // step length would otherwise be taken for a movement kind. The hero never reaches
    // MovementCommand; such a line ends in the report below.
    PositionCommand(c);
  } else if (Contains(sub, u8"移動"_sj) || Contains(sub, u8"距離"_sj)) {
    int length = 0;
    if (ReadNumber(length)) g.map_C_idou[c] = std::clamp(length, 1, 640);
  } else if (Contains(sub, u8"動"_sj) && c >= 1 && c < kMapCharacters) {
    MovementCommand(c, sub);
  } else {
    ErrorReport(u8"＃マップキャラ（又は主人公）の使い方が間違っています"_sj, line);
  }
}

// Copies a text into a state field, cut on a character boundary.
void StoreName(char* to, size_t size, const char* text) { StoreFitting(to, size, text); }

// After the entry-count report the rest of the list is passed over, so that none of it runs
// as scenario lines.
void SkipRestOfEntries() {
  // Stops on the last non-empty line, leaving the empty line that closes the list as the next one.
  while (g.CurrentLine + 1 < g.LineCount && ScenarioLine(g.CurrentLine + 1)[0] != '\0') {
    g.CurrentLine += 1;
  }
}

// Reads the entry lines; false after a report.
bool ReadEntries() {
  g.map_sen_Max = 0;
  for (int i = 0; i < 200; ++i) {
    g.map_iro_sen[i] = 0;
    g.map_iro_sen_switch[i] = 0;
  }
  // Looks one line ahead, so the current line ends on the last entry and not on the empty line
  // behind it. OpenMapBlock takes map_start_n from this position.
  while (g.CurrentLine + 1 < g.LineCount && ScenarioLine(g.CurrentLine + 1)[0] != '\0') {
    g.CurrentLine += 1;
    const char* line = ScenarioLine(g.CurrentLine);
    int value = ColorClassOfName(line);
    if (value < 0) {
      if (!Contains(line, u8"キャラ"_sj)) {
        ErrorReport(u8"＃マップ裏画面の色（又はキャラＮＯ）の指定ミスです"_sj, line);
        return false;
      }
      int64_t n = 0;
      size_t start = 0;
      size_t end = 0;
      if (!FirstNumber(line, n, start, end) || n < 1) {
        ErrorReport(u8"マップキャラの番号がありません"_sj, line);
        return false;
      }
      // Colour entries and character entries share one table; character n is stored as
      // kCharacterEntry + n. Capping n first keeps the narrowing to int and the sum in range.
      value = kCharacterEntry + static_cast<int>(std::min<int64_t>(n, 1000000));
    }
    int sw = 0;
    if (Contains(line, u8"通過"_sj)) {
      sw = 1;
    } else if (Contains(line, u8"相互"_sj)) {
      sw = 2;
    }
    if (g.map_sen_Max >= kMapEntryLimit) {
      ErrorReport(u8"マップ裏画面の選択肢が９９を超えています"_sj, line);
      SkipRestOfEntries();
      return false;
    }
    g.map_iro_sen[g.map_sen_Max] = value;
    g.map_iro_sen_switch[g.map_sen_Max] = sw;
    g.map_sen_Max += 1;
  }
  return true;
}

}  // namespace

void OpenMapBlock() {
  if (!Exists(0)) {
    ErrorReport(u8"マップ主人公が設定されていません"_sj,
                u8"＃マップ裏画面は設定後に使用してください"_sj);
    return;
  }
  const char* name = NextLine();
  if (name[0] == '\0') {
    ErrorReport(u8"＃マップ裏画面の"_sj, u8"「裏画面」が指定されていません"_sj);
    return;
  }
  char full[sizeof g.map_ura_fname];
  // The name is cut to the field size before it is loaded, so the file opened here is the same one
  // that MapBlockEnd later opens from map_ura_fname. The field is overwritten only after the load
  // succeeded.
  StoreName(full, sizeof full, (std::string(g.bm_path) + name).c_str());
  if (!LoadMapColorMap(full)) {
    ErrorReport(u8"＃マップ裏画面の「裏画面」ファイル名が違います"_sj, name);
    return;
  }
  std::memcpy(g.map_ura_fname, full, sizeof full);
  if (!ReadEntries()) return;
  BuildMapColorSets();
  g.map_start_n = g.CurrentLine;
  g.map_end_n = BlockSearch(u8"＃＃＃＃"_sj, u8"数"_sj);
  if (g.map_start_n < 0) {
    ErrorReport(u8"予想外のトラブルです"_sj, u8"＃マップ裏画面の行がマイナスになりました"_sj);
    return;
  }
  if (g.map_end_n < g.map_start_n) {
    ErrorReport(u8"＃＃＃＃の位置がおかしいかありません"_sj,
                u8"＃マップ裏画面～＃＃＃＃までを調べてみて下さい"_sj);
    return;
  }
  // The flags are set only once the picture, the entries and the block's range are all accepted.
  // Stack level and scenario name are kept with the range, because a line number alone would also
  // match in another scenario or call level.
  g.map_f = 1;
  g.map_mode_f = 1;
  g.map_spt_k = g.StackLevel;
  StoreName(g.map_spt_name, sizeof g.map_spt_name, CurrentScenarioName());
  g.hyo_map_char_f[0] = 1;
}

void MapCommand() {
  const char* line = ScenarioLine(g.CurrentLine);
  if (BeginsWith(line, u8"＃マップ裏画面"_sj)) {
    OpenMapBlock();
    return;
  }
  const bool hero = BeginsWith(line, u8"＃マップ主人公"_sj);
  const bool character = BeginsWith(line, u8"＃マップキャラ"_sj);
  if (!hero && !character) {
    ErrorReport(u8"＃マップは主人公、キャラ、裏画面などの使い方をして下さい"_sj, line);
    return;
  }
  // For "＃マップキャラ 3 左 反転" the text becomes "＃マップキャラ3左反転", rest is "3左反転", the number is 3 with end
  // 1, and CharacterCommand gets "左反転", which mirrors set 1. rest points into text, so text must
  // live until the call returns. Reports show the untouched line.
  const std::string text = WithoutBlanks(line);
  const char* rest =
      text.c_str() + std::strlen(hero ? u8"＃マップ主人公"_sj : u8"＃マップキャラ"_sj);
  int64_t n = 0;
  size_t start = 0;
  size_t end = 0;
  const bool hasNumber = FirstNumber(rest, n, start, end);
  if (hero) {
    if (hasNumber && n >= 1) {
      ErrorReport(u8"マップ主人公に数が入っています"_sj, line);
      return;
    }
    CharacterCommand(0, rest, line);
    return;
  }
  if (!hasNumber) {
    ErrorReport(u8"マップキャラの番号がありません"_sj, line);
    return;
  }
  if (n > 25) {
    ErrorReport(u8"マップキャラの番号が25を超えています"_sj, line);
    return;
  }
  CharacterCommand(static_cast<int>(n), rest + end, line);
}

void MapBlockEnd() {
  // The line, the stack level and the scenario name must all match those noted by OpenMapBlock;
  // otherwise this end mark belongs to something else and nothing is changed.
  if (g.map_mode_f != 1 || g.CurrentLine != g.map_end_n || g.StackLevel != g.map_spt_k) return;
  if (std::strncmp(CurrentScenarioName(), g.map_spt_name, sizeof g.map_spt_name) != 0) return;
  if (g.hyo_map_char_f[0] != 1) {
    g.map_f = 0;
    g.map_mode_f = 0;
    return;
  }
  g.map_f = 1;
  g.CurrentLine = g.map_start_n - 1;
  // The length is bounded by the field size, so a stored name that fills the field without a
  // terminator is not read beyond its end.
  char name[sizeof g.map_ura_fname];
  StoreName(name, sizeof name,
            std::string(g.map_ura_fname, strnlen(g.map_ura_fname, sizeof name)).c_str());
  if (!LoadMapColorMap(name))
    ErrorReport(u8"＃マップ裏画面の「裏画面」ファイルに異常です"_sj, name);
}

void AllMapCharactersOff() {
  // Starts at 1 to spare the hero; numbers without a character are passed over inside
  // RemoveMapCharacter.
  for (int c = 1; c < kMapCharacters; ++c) RemoveMapCharacter(c);
}

}  // namespace tsumugi
