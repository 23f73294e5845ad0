// Fuzz target: any display lines and any values in the variable display's fields, drawn into
// ParaHyo and composed; then the text input box fed with any keys, text, compositions and
// clicks, and drawn over a frame: no crash, no overflow, no read outside a surface, and the box
// never holds more than its limit. Input: records, each a tag byte and its bytes:
//   tag % 3 == 0: a field (its number, then a little-endian value of 4 bytes);
//   tag % 3 == 1: a display line (slot, length, that many bytes);
//   tag % 3 == 2: a box message (kind, length, that many bytes: a key, text, or x and y).
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "base/back_buffer.h"
#include "base/layer_surfaces.h"
#include "base/variable_store.h"
#include "gfx/composition.h"
#include "host/engine_lifecycle.h"
#include "platform/edit_box.h"
#include "platform/files.h"
#include "platform/freetype/freetype_text.h"
#include "platform/platform.h"
#include "platform/sjis_literal.h"
#include "state/engine_state.h"
#include "support/temp_folder.h"

namespace {

using tsumugi::EngineState;

int EngineState::*const kFields[] = {
    &EngineState::hen_hyou_Max,   &EngineState::hen_yohaku,      &EngineState::hen_hyou_X,
    &EngineState::hen_hyou_Y,     &EngineState::hen_haba_Max,    &EngineState::henhyo_han_S,
    &EngineState::henhyo_han_col, &EngineState::henhyo_han_kosa, &EngineState::hyo_para,
    &EngineState::hyo_hantou,     &EngineState::hen_henkou,      &EngineState::nyuumoji_MAX,
};
constexpr size_t kFieldCount = sizeof kFields / sizeof kFields[0];

// A game folder and the display's surfaces; false when not made.
bool SetUpOnce() {
  static tsumugi::test::TempFolder folder("fuzz_variable_display");
  static std::unique_ptr<tsumugi::platform::TextRenderer> text;
  static const bool ready = [] {
    using namespace tsumugi;
    if (!folder.Ok() || !platform::SetGameFolder(folder.Path())) return false;
    text = platform::CreateFreeTypeTextRenderer();
    if (text) platform::Plat().text = text.get();
    return CreateBackBuffer() && CreateLayerSurfaces();
  }();
  return ready;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!SetUpOnce()) return 0;
  using namespace tsumugi;
  ResetAll();
  AppendNumericVariable(u8"ＨＰ"_sj);
  SetNumericValue(FindNumericVariable(u8"ＨＰ"_sj), -10000000);
  AppendStringVariable(u8"名前"_sj);
  SetStringValue(FindStringVariable(u8"名前"_sj), u8"”（名前）”"_sj);
  platform::EditBox box;
  box.Open(static_cast<int>(size % 100));
  size_t i = 0;
  while (i + 3 <= size) {
    const uint8_t tag = data[i];
    if (tag % 3 == 0) {
      if (i + 6 > size) break;
      int32_t value;
      std::memcpy(&value, data + i + 2, 4);
      g.*kFields[data[i + 1] % kFieldCount] = value;
      i += 6;
      continue;
    }
    const uint8_t kind = data[i + 1];
    const size_t length = std::min<size_t>(data[i + 2], size - i - 3);
    const char* bytes = reinterpret_cast<const char*>(data + i + 3);
    i += 3 + length;
    if (tag % 3 == 1) {
      // Slot bytes as a restored state may hold them: any bytes, perhaps without an end.
      char* slot = g.hen_hyou[kind % 50];
      std::memset(slot, 0, sizeof g.hen_hyou[0]);
      std::memcpy(slot, bytes, std::min(length, sizeof g.hen_hyou[0]));
      continue;
    }
    platform::WindowMessage msg;
    switch (kind % 4) {
      case 0:
        msg.type = platform::MessageType::kKeyDown;
        msg.key = length > 0 ? static_cast<uint8_t>(bytes[0]) : 0;
        break;
      case 1:
        msg.type = platform::MessageType::kTextInput;
        msg.text.assign(bytes, length);
        break;
      case 2:
        msg.type = platform::MessageType::kTextEditing;
        msg.text.assign(bytes, length);
        break;
      default:
        msg.type = platform::MessageType::kLButtonDown;
        msg.x = length > 0 ? static_cast<uint8_t>(bytes[0]) * 3 : 0;
        msg.y = length > 1 ? static_cast<uint8_t>(bytes[1]) * 2 : 0;
        break;
    }
    box.TakeMessage(msg);
    if (box.Text().size() > size % 100) __builtin_trap();
  }
  g.hen_henkou = 1;
  g.hyo_para = 1;
  ComposeFrame(0);
  g.ErrorShowing = 0;
  box.DrawOver(BackBuffer());
  return 0;
}
