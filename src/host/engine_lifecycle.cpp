// Reset, release and rebuild of the engine's state, each an ordered list of the subsystems'
// own functions. A subsystem that keeps state outside g adds its line here.
#include "host/engine_lifecycle.h"

#include <type_traits>

#include "audio/mp3_playback.h"
#include "base/back_buffer.h"
#include "base/embedding.h"
#include "base/error_report.h"
#include "base/frame_hooks.h"
#include "base/layer_surfaces.h"
#include "base/loader.h"
#include "base/pixel_format.h"
#include "base/pixels.h"
#include "base/quit.h"
#include "base/random.h"
#include "base/stack.h"
#include "base/variable_display_hooks.h"
#include "base/variable_store.h"
#include "choice/choice_time_limit.h"
#include "choice/choice_window.h"
#include "gfx/composition.h"
#include "gfx/picture_files.h"
#include "gfx/scrolls.h"
#include "gfx/transitions.h"
#include "host/display.h"
#include "host/persistence_links.h"
#include "host/startup_checks.h"
#include "map/map_pictures.h"
#include "movie/movie_commands.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "save/save_load_commands.h"
#include "save/variable_save.h"
#include "scenario/all_off_command.h"
#include "scenario/sub_scenario.h"
#include "state/engine_state.h"
#include "text/dialogue.h"
#include "text/font_folder.h"
#include "text/fonts.h"
#include "text/notice.h"
#include "text/text_style.h"
#include "typing/key_sounds.h"
#include "typing/typing_game.h"
#include "vars/variable_display.h"

namespace tsumugi {

// A snapshot restore copies the state object as bytes.
static_assert(std::is_trivially_copyable_v<EngineState>,
              "the engine state must stay copyable as bytes");

namespace {

struct Piece {
  const char* name;
  void (*reset)();
};

void ResetRandom() { SeedRandom(1); }
void ResetHooks() {
  SetErrorPageObserver(nullptr);
  SetSaveTimeExpander(nullptr);
  SetCompleteSaveLoadHandler(nullptr);
  SetSaveFileOpener(nullptr);
  SetFreeSpaceProbe(nullptr);
  SetTextLineObserver(nullptr);
  SetTypingTimeUpHandler(nullptr);
  SetNoticeObserver(nullptr);
  ConnectSubsystems();
}

// The order matters where one piece's reset reads another: the line table and the stack are
// cleared after g, whose line count and stack level describe them.
constexpr Piece kResetOrder[] = {
    {"engine state", ResetEngineState},
    {"MP3 playback", ResetMp3Playback},
    {"movie", ReleaseMovie},
    {"line table", ClearScenarioText},
    {"scenario stack", ResetScenarioStack},
    {"variables", ClearVariables},
    {"random generator", ResetRandom},
    {"display settings", ResetDisplaySettings},
    {"pixel format", ResetPixelFormat},
    {"mask colour", ResetMaskColor},
    {"transition pictures", DropNewPictures},
    {"scroll pictures", StopAllScrolls},
    {"sweeper start", [] { EnableSweeperStart(false); }},
    {"hooks", ResetHooks},
    {"text reveal", ResetReveal},
    {"folder listings", platform::InvalidateListingCache},
    {"fonts", ReleaseFonts},
    {"text input box", [] { platform::Plat().textInput->Close(); }},
    {"key sounds", ReleaseKeySounds},
    {"map characters", ReleaseMapCharacters},
};

}  // namespace

void ResetAll() {
  for (const Piece& piece : kResetOrder) piece.reset();
}

namespace {

// The dialogue window's frame pictures come from the picture folder as bitmap files.
int LoadFramePicture(platform::Surface& surface, const char* name, int width, int height) {
  return LoadBmpToSurface(PictureForm::kRelative, surface, name, width, height);
}

// The variable display makes its font anew at each redraw.
const platform::Font* MakeVariableDisplayFont() {
  MakeKindFont(FontKind::kVariableDisplay);
  return VariableDisplayFont();
}

// Map characters and the map's colour map are stored and loaded by their full names.
int LoadFullPicture(platform::Surface& surface, const char* name, int width, int height) {
  return LoadBmpToSurface(PictureForm::kFull, surface, name, width, height);
}

}  // namespace

void ConnectSubsystems() {
  SetMeasuredFrameDrawer(MachineCheckFrame);
  SetFrameComposer(ComposeFrame);
  SetBitmapFileLoader(LoadFramePicture);
  SetVariableDisplayDrawer(DrawVariableDisplay);
  SetDisplayFontMaker(MakeVariableDisplayFont);
  SetPicturesOffHook(StopAllScrolls);
  ChoiceLinks choice;
  choice.font = ChoiceFont;
  choice.remakeFont = [] { return MakeKindFont(FontKind::kChoice); };
  choice.highlightColor = TextStyleColor;
  choice.callScenario = [] { return CallScenario(kCallChoiceScenario); };
  choice.returnFromScenario = ReturnFromChoiceScenario;
  SetChoiceLinks(choice);
  ConnectPersistence();
  SetTypingLineWriter(WriteTypingKeys);
  SetTypingFontSource([](int recreate) {
    if (recreate == 1) MakeKindFont(FontKind::kTyping);
    return TypingFont();
  });
  SetTypingTimeUpHandler(TypingTimeUp);
  SetMapCharacterDrawer(DrawMapCharacters);
  MapLinks map;
  map.loadBitmap = LoadFullPicture;
  SetMapLinks(map);
}

void ReleaseAll() {
  // The MP3 decoding thread ends and the wave-out sink closes before anything else goes.
  ResetMp3Playback();
  // A movie's sound device and file.
  ReleaseMovie();
  // The key sounds' device closes before their memory goes.
  ReleaseKeySounds();
  // The new pictures of a transition that did not finish.
  DropNewPictures();
  StopAllScrolls();
  // The map-character surfaces, then the layer surfaces in reverse order of creation.
  ReleaseMapCharacters();
  ReleaseLayerSurfaces();
  ReleaseBackBuffer();
  ReleaseFonts();
  UnregisterFontFolder();
}

void RebuildAfterRestore() {
  // The face settings and sizes came back with g: the fonts follow them.
  RecreateFonts();
  RebuildReveal();
}

}  // namespace tsumugi
