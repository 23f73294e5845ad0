// The persistence subsystem's links: what a snapshot, a save and the system screen need of the
// other subsystems.
#include "host/persistence_links.h"

#include "audio/mci_requests.h"
#include "audio/mp3_playback.h"
#include "audio/music_commands.h"
#include "audio/sound_channels.h"
#include "base/embedding.h"
#include "gfx/composition.h"
#include "gfx/jpeg_decode.h"
#include "gfx/picture_files.h"
#include "gfx/scrolls.h"
#include "host/engine_lifecycle.h"
#include "host/startup_checks.h"
#include "map/map_pictures.h"
#include "platform/sound_call.h"
#include "save/save_load_commands.h"
#include "save/snapshot.h"
#include "save/system_screen.h"
#include "scenario/sub_scenario.h"
#include "text/fonts.h"
#include "text/notice.h"
#include "typing/key_sounds.h"

namespace tsumugi {

namespace {

// Fixes the picture form to full and moves the surface behind it in the argument order. The
// integer result passes through unchanged, unlike LoadFullJpeg, which turns its result into a
// bool.
int LoadFullBitmap(platform::Surface& surface, const char* name, int width, int height) {
  return LoadBmpToSurface(PictureForm::kFull, surface, name, width, height);
}

bool FullJpegExists(const char* name) { return JpegExists(PictureForm::kFull, name); }

// The loader's result code goes through JpegLoadFailed and is then inverted, so true means the
// picture was loaded.
bool LoadFullJpeg(const char* name, platform::Surface& surface) {
  return !JpegLoadFailed(LoadJpegIntoLayer(PictureForm::kFull, name, surface));
}

// Null selects the game folder in FreeDiskSpace. A result of 0 can also mean that the space could
// not be determined, not only that the disk is full.
uint64_t GameDiskFreeSpace() { return FreeDiskSpace(nullptr); }

// The asynchronous flag lets the call return while the wave plays, and the loop flag repeats it
// until it is stopped or replaced.
void PlayWaveLoop(const char* fileName) {
  PlaySoundCall(fileName, platform::kSndAsync | platform::kSndLoop);
}

uint32_t SendMciText(const char* command) { return SendMci(command); }

int EnterRightClickScenario() { return CallScenario(kCallRightClick); }

}  // namespace

// Fills each link table completely before handing it to its subsystem, then registers the three
// single handlers.
void ConnectPersistence() {
  SnapshotLinks links;
  links.showNotice = ShowNotice;
  links.freeSpace = GameDiskFreeSpace;
  links.loadBitmap = LoadFullBitmap;
  links.jpegExists = FullJpegExists;
  links.loadJpeg = LoadFullJpeg;
  links.loadScrollPicture = RestoreScrollPicture;
  links.rebuildColorMap = RebuildColorMap;
  links.restoreMapSurfaces = [] {
    // The pictures of the state before go; the restored state names the ones to make.
    ReleaseCharacterPictures();
    // Turns the integer result into a bool: 0 gives true, any other value false.
    return RestoreMapCharacters() == 0;
  };
  links.stopAllSounds = StopAllSounds;
  links.playWaveLoop = PlayWaveLoop;
  links.restartMidi = RestartMidi;
  links.restartMp3 = RestoreMp3Music;
  links.sendMci = SendMciText;
  // Only 1 selects the miss sound; any other number, such as 0 or 2, reloads the hit sound.
  links.loadTypingSound = [](int which, const char* fileName) {
    return ReloadKeySound(which == 1 ? KeySound::kMiss : KeySound::kHit, fileName);
  };
  links.rebuildAfterRestore = RebuildAfterRestore;
  SetSnapshotLinks(links);

  SystemScreenLinks screen;
  screen.enterRightClickScenario = EnterRightClickScenario;
  screen.recreateFonts = RecreateFonts;
  SetSystemScreenLinks(screen);

  SetCompleteSaveLoadHandler(CompleteSaveLoadCommand);
  SetSaveTimeExpander(ExpandSaveTimes);
  SetSystemScreenOpener(OpenSystemScreen);
}

}  // namespace tsumugi
