// The start-up checks: folder depth, a writable disk with enough room, and the free-space
// query shared with the snapshot code.
#include "host/startup_checks.h"

#include <cstdio>
#include <string>

#include "platform/encoding.h"
#include "platform/files.h"
#include "platform/message_box.h"
#include "platform/platform.h"
#include "platform/sjis_literal.h"
#include "state/engine_state.h"

namespace tsumugi {

namespace {

FreeSpaceProbe sProbe = nullptr;

void ShowOk(const char* text) {
  platform::Plat().messageBoxes->Show(g.WindowTitle, text, platform::MessageButtons::kOk);
}

}  // namespace

void SetFreeSpaceProbe(FreeSpaceProbe probe) { sProbe = probe; }

int CheckFolderDepth() {
  // The engine names its folder in Shift-JIS like every other name it handles; a folder name
  // that has no Shift-JIS form keeps the best-effort conversion, whose length is what counts.
  std::string sjis;
  platform::Utf8ToSjis(platform::GameFolderPath(), sjis);
  // Only "/" separates host folders; a final 0x5C may be the second byte of a character.
  size_t length = sjis.size();
  while (length > 0 && sjis[length - 1] == '/') --length;
  std::snprintf(g.GameFolder, sizeof g.GameFolder, "%.*s", static_cast<int>(length), sjis.data());

  if (length <= kMaxGameFolderBytes) return 1;

  char text[512];
  std::snprintf(
      text, sizeof text, "%s\n%s\n\n%s\n%s", u8"●このゲームのフォルダのある位置が深すぎるか、"_sj,
      u8"間に長い名前のフォルダをはさんでいます。"_sj, u8"ゲームのフォルダを「ﾃﾞｽｸﾄｯﾌﾟ」などの"_sj,
      u8"浅い階層に移動する事をお勧めします。"_sj);
  ShowOk(text);
  std::snprintf(text, sizeof text, "%s\n\n%s\n%s", u8"●安全のため終了します。"_sj,
                u8"終了後にゲームのフォルダを「ﾃﾞｽｸﾄｯﾌﾟ」などの"_sj,
                u8"浅い階層に移動してからプレイしてください。"_sj);
  ShowOk(text);
  return 0;
}

int CheckGameDisk() {
  // Created through the game folder's own file functions, so the probe file can never land
  // anywhere but the game folder.
  if (!platform::WriteGameFileBytes("dummy_test", "")) {
    ShowOk(
        u8"● 起動ディスクのミス！ \n\n「ＣＤ」や「書き込み禁止フロッピーディスク」などから\n"_sj
        u8"プログラムを直接起動していませんか？\n\nこの作品はﾃﾞｽｸﾄｯﾌﾟなど「ハードディスク」に\n"_sj
        u8"「コピーして」からお楽しみください"_sj);
    ShowOk(
        u8"●安全のため終了します。\n\n終了後に「本作品のフォルダ」ごと「ﾃﾞｽｸﾄｯﾌﾟ」などの\n"_sj
        u8"「ハードディスクにコピー」してプレイしてください。\n"_sj);
    return 1;
  }
  platform::DeleteGameFile("dummy_test");

  if (FreeDiskSpace("") >= kMinFreeDiskBytes) return 0;

  platform::MessageAnswer answer = platform::Plat().messageBoxes->Show(
      g.WindowTitle,
      u8"●空き容量の不足注意！！\n\nハードディスクの空き容量が３０Ｍｂ以下です\n"_sj
      u8"快適なプレイのため、空き容量を確保することをお勧めします。\n\n"_sj
      u8"この状態でもプレイが可能ですが、\n問題が発生する可能性があります\n\n"_sj
      u8"この状態でもプレイしますか？\n（ NOを押すと終了します）\n"_sj,
      platform::MessageButtons::kYesNo);
  if (answer == platform::MessageAnswer::kYes) {
    ShowOk(
        u8"本作品を起動しますが、\n空き容量不足のため問題が発生する場合があります\n\n"_sj
        u8"問題が発生した場合は、一度終了し\nハードディスクに空き容量を確保してから\n"_sj
        u8"プレイすることをお勧めします"_sj);
    return 0;
  }
  ShowOk(u8"終了します\n"_sj);
  return 2;
}

uint64_t FreeDiskSpace(const char* pathOrEmpty) {
  bool gameFolder = pathOrEmpty == nullptr || *pathOrEmpty == '\0';
  const std::string& folder = platform::GameFolderPath();
  // The current folder is the game folder, so "." stands for it when it has no name of its own.
  std::string hostPath = !gameFolder      ? platform::ResolveGamePath(pathOrEmpty)
                         : folder.empty() ? std::string(".")
                                          : folder;
  return sProbe != nullptr ? sProbe(hostPath) : platform::FreeBytesAt(hostPath);
}

}  // namespace tsumugi
