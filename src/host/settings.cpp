// Reading "tumu.ini" into a line table, applying its keys, and the start-up questions.
#include "host/settings.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "base/text_search.h"
#include "platform/files.h"
#include "platform/message_box.h"
#include "platform/platform.h"
#include "platform/sjis_literal.h"
#include "platform/text_stream.h"
#include "state/engine_state.h"

namespace tsumugi {

namespace {

platform::MessageAnswer Ask(const char* text, platform::MessageButtons buttons) {
  return platform::Plat().messageBoxes->Show(g.WindowTitle, text, buttons);
}

enum class Key { kWindow, kTitle, kNoticeOff, kMp3Choice, kSave, kChunk };

struct KeyRow {
  const char* keyword;
  Key key;
};

// Tested in this order; the first key the line begins with wins.
const KeyRow kKeys[] = {
    {u8"＃ウインドウ"_sj, Key::kWindow},  {u8"＃ウィンドウ"_sj, Key::kWindow},
    {u8"＃ゲーム名"_sj, Key::kTitle},     {u8"＃ゲームタイトル"_sj, Key::kTitle},
    {u8"＃注意オフ"_sj, Key::kNoticeOff}, {u8"＃ＭＰ３選択"_sj, Key::kMp3Choice},
    {u8"＃セーブ"_sj, Key::kSave},        {u8"＃チャンク"_sj, Key::kChunk},
};

const KeyRow* MatchKey(const std::string& line) {
  for (const KeyRow& row : kKeys) {
    if (line.compare(0, std::strlen(row.keyword), row.keyword) == 0) return &row;
  }
  return nullptr;
}

bool IsComment(const std::string& line) {
  return line.compare(0, 2, "//") == 0 ||
         line.compare(0, std::strlen(u8"／／"_sj), u8"／／"_sj) == 0;
}

enum class ReadResult { kOk, kLongLine, kTooManyLines };

// Takes whole lines so that an overlong line is seen as one line, however long it is; only the
// first bytes past the limit are kept, which is enough to know it is too long.
ReadResult ReadLines(platform::TextReader& in, std::vector<std::string>& lines) {
  std::string line;
  bool any = false;
  for (int c = in.Get();; c = in.Get()) {
    if (c < 0 || c == '\n') {
      if (c < 0 && !any) break;  // nothing after the last line end
      if (static_cast<int>(lines.size()) == kMaxSettingsLines) return ReadResult::kTooManyLines;
      lines.push_back(line);
      line.clear();
      any = false;
      if (c < 0) break;
      continue;
    }
    any = true;
    if (line.size() == static_cast<size_t>(kMaxSettingsLineBytes)) return ReadResult::kLongLine;
    line.push_back(static_cast<char>(c));
  }
  return ReadResult::kOk;
}

void Apply(const std::vector<std::string>& lines) {
  for (size_t i = 0; i < lines.size(); ++i) {
    // The engine's lines are strings that end at a NUL byte: a line of NUL bytes is an empty
    // line, and nothing after a NUL is part of its line.
    const std::string line(lines[i].c_str());
    if (line.empty() || IsComment(line)) continue;
    const KeyRow* row = MatchKey(line);
    if (row == nullptr) {
      char text[160];
      std::snprintf(text, sizeof text, "%s\n%s", u8"INIファイルの設定ミスです"_sj, line.c_str());
      Ask(text, platform::MessageButtons::kOk);
      continue;
    }
    switch (row->key) {
      case Key::kWindow:
        g.WindowMode = FindText(line.c_str(), u8"選択"_sj) >= 0 ? 2 : 1;
        break;
      case Key::kTitle:
        // The value line is taken as it is, even when it looks like a key or a comment; after
        // the last line the title is empty.
        if (i + 1 < lines.size()) {
          ++i;
          std::snprintf(g.WindowTitle, sizeof g.WindowTitle, "%s", lines[i].c_str());
        } else {
          g.WindowTitle[0] = '\0';
        }
        break;
      case Key::kNoticeOff:
        g.NoticeOffKey = 1;
        break;
      case Key::kMp3Choice:
        g.Mp3ChoiceKey = 1;
        break;
      case Key::kSave:
        g.SaveKey = 1;
        break;
      case Key::kChunk:
        g.ChunkKey = 1;
        break;
    }
  }
}

}  // namespace

void ReadSettings() {
  if (platform::GameFileKind("tumu.ini") != 2) return;
  std::unique_ptr<platform::TextReader> in = platform::TextReader::Open("tumu.ini");
  if (in == nullptr) return;

  // The whole file is read before anything is applied, so that a file refused for its size
  // changes no setting at all.
  std::vector<std::string> lines;
  ReadResult result = ReadLines(*in, lines);
  in.reset();
  if (result == ReadResult::kLongLine) {
    Ask(u8"INIファイルに９５文字を超えた行があります"_sj, platform::MessageButtons::kOk);
    return;
  }
  if (result == ReadResult::kTooManyLines) {
    Ask(u8"INIファイルの行数が２００行を超えています"_sj, platform::MessageButtons::kOk);
    return;
  }
  Apply(lines);
}

void AskWindowMode() {
  if (g.WindowMode != 2) return;
  platform::MessageAnswer answer =
      Ask(u8"●ゲームモードの設定\n\nゲームをウインドウ・タイプでプレイしますか？\n\n"_sj
          u8"（いいえを選ぶと全画面モードになります）\n\n"_sj,
          platform::MessageButtons::kYesNo);
  g.WindowMode = answer == platform::MessageAnswer::kYes ? 1 : 0;
}

void ShowDirectXNotice() {
  if (g.NoticeOffKey == 1) return;
  Ask(u8"●お楽しみいただく前に\n\nこのソフトは「ダイレクトＸ」を使っています。\n"_sj
      u8"ほとんどのマシンでは「ダイレクトＸ」は正常に動きますが、\n\n"_sj
      u8"極めて稀に「一部のマシン」と「ダイレクトＸ」の\n相性が悪い場合があります。\n\n"_sj
      u8"もしプレイ中に以下の様な現象が出ましたら、\n"_sj
      u8"「グラフィックス」の「ハードウェア・アクセラレータ」を\n「なし」にしてください。\n\n"_sj
      u8"・ＭＰ３などの音が、途切れ途切れに鳴る\n・マウスを動かすと画像が乱れる\n"_sj
      u8"・画像が正しく表示されない\n\nなお、繰り返しますが、\n"_sj
      u8"ほとんどのマシンでは問題は起こりませんので\n安心してプレイしてくださいね。\n"_sj,
      platform::MessageButtons::kOk);
}

void AskMp3Mode() {
  if (g.Mp3ChoiceKey != 1) return;
  platform::MessageAnswer answer = Ask(
      u8"●このゲームはＭＰ３を使用しています。\n\n殆どのマシンでは問題ありませんが、\n"_sj
      u8"ごく一部のマシンではＭＰ３の再生に\n問題がある場合があります。\n\n"_sj
      u8"万一、グラフィック・アクセラレータを\n「なし」にしても問題が解決しなかった場合は\n"_sj
      u8"ＭＰ３の再生仕様を変えてプレイしてみてください。\n\n"_sj
      u8"通常のＭＰ３再生仕様を使いますか？\n（特に問題がない場合は「はい」を押して下さい）\n"_sj,
      platform::MessageButtons::kYesNo);
  g.Mp3Mode = answer == platform::MessageAnswer::kYes ? 0 : 1;
}

}  // namespace tsumugi
