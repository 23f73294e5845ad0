// Snapshots: the write in its fixed order of files, the restore of the layers (surface files
// or their picture files again), of the sounds and of the whole snapshot with its notices.
#include "save/snapshot.h"

#include <cstdio>
#include <memory>

#include "base/layer_surfaces.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "platform/sjis_literal.h"
#include "save/surface_file.h"
#include "save/system_state.h"
#include "save/variable_save.h"
#include "state/engine_state.h"

namespace tsumugi {

namespace {

// Writes the running game into a folder as a state file, a variables file and one file per layer
// in use, and later rebuilds the screen and sounds from it. Restoring reads the state first,
// because the flags and file names it puts into g decide which layers and sounds are brought back
// and from where. Work that belongs to other modules goes through the function pointers in sLinks,
// which are tested for null before each call. Damaged layers or sounds are announced and the
// restore goes on, while an unreadable state file ends it.
SnapshotLinks sLinks;

// A layer file of the table: its name, its layer, the flag that says it is written (nullptr:
// always) and WriteSnapshot's result when it fails.
struct LayerFile {
  const char* name;
  LayerSurface layer;
  // A pointer to member keeps the table constant while g.*flag reads the value current at the time
  // of writing.
  int EngineState::*flag;
  int failure;
};

// The row order is the order of writing, and SnapshotFileNames takes its names from here too, so a
// new row is written and cleared without further changes. RestoreLayers does not use the table: a
// new layer needs its own step there.
const LayerFile kLayerFiles[] = {
    {"pHaikei", LayerSurface::Haikei, &EngineState::hyo_hai, 11},
    {"pCharData", LayerSurface::CharData, nullptr, 12},
    {"pZenkei", LayerSurface::Zenkei, &EngineState::hyo_zen, 13},
    {"pMoji", LayerSurface::Moji, &EngineState::hyo_moji, 14},
    {"pMojiBack", LayerSurface::MojiBack, nullptr, 15},
    {"pParaHyo", LayerSurface::ParaHyo, &EngineState::hyo_para, 16},
    {"pGamenBun", LayerSurface::GamenBun, &EngineState::hyo_gamenBun, 17},
    {"pSenBack", LayerSurface::SenBack, &EngineState::sentaku_wakuF, 18},
    {"pCharData1", LayerSurface::CharData1, &EngineState::ura_e_f, 31},
    {"pCharData2", LayerSurface::CharData2, &EngineState::ura_jin_f, 32},
    {"pCharData3", LayerSurface::CharData3, &EngineState::ura_zen_f, 33},
    {"pZenkei1", LayerSurface::Zenkei1, &EngineState::ura_Saizen_f, 34},
};

std::string InFolder(const std::string& folder, const char* file) { return folder + "\\" + file; }

void Notice(int width, const char* t1, const char* t2, const char* t3) {
  if (sLinks.showNotice != nullptr) sLinks.showNotice(width, t1, t2, t3, nullptr);
}

void Pause(uint32_t ms) { platform::Plat().clock->Sleep(ms); }

// One step of RestoreLayers: a failure replaces the text and the kind.
struct Damage {
  // Refers to the caller's string, so after several failures the text and the kind both describe
  // the last one. With no failure the kind stays 0 and the string is not touched.
  std::string& text;
  int kind = 0;
  void Fail(const char* what, int failureKind) {
    text = what;
    kind = failureKind;
  }
};

void ReadLayer(const std::string& folder, const char* file, LayerSurface layer, Damage& damage,
               const char* what) {
  if (ReadSurfaceFile(Layer(layer), InFolder(folder, file)) != 0) {
    damage.Fail(what, kDamageSurfaceFile);
  }
}

void ReloadLayer(LayerSurface layer, const char* name, int width, int height, Damage& damage,
                 const char* what) {
  if (ReloadPicture(Layer(layer), name, width, height) != 0) {
    damage.Fail(what, kDamagePictureFile);
  }
}

// A missing link counts as a picture that was not found, so the layer is reported as damaged. The
// number selects the scroll: 1 background, 2 person, 3 foreground.
void ReloadScroll(int which, const char* name, Damage& damage, const char* what) {
  const bool found = sLinks.loadScrollPicture != nullptr && sLinks.loadScrollPicture(which, name);
  if (!found) damage.Fail(what, kDamageScroll);
}

// Without a link the answer is 1, which RestoreCd takes as a failed command, since 0 means
// success.
uint32_t Mci(const std::string& command) {
  return sLinks.sendMci != nullptr ? sLinks.sendMci(command.c_str()) : 1;
}

// Step 5 of RestoreSounds: the CD loop, with the shorter play request when the first fails.
int RestoreCd(std::string& problem) {
  // The results of these two commands are not looked at; the play requests below decide whether
  // the CD works.
  Mci("open cdaudio");
  Mci("set cdaudio time format tmsf");
  char command[64];
  // In tmsf format a plain number is a track, so cd_rupu_NO 5 asks for "from 5 to 6", which is
  // track 5 alone. If that is refused, for instance because no track 6 exists, the second request
  // has no end and plays on from track 5.
  std::snprintf(command, sizeof command, "play cdaudio from %d to %d", g.cd_rupu_NO,
                g.cd_rupu_NO + 1);
  if (Mci(command) == 0) return 0;
  std::snprintf(command, sizeof command, "play cdaudio from %d ", g.cd_rupu_NO);
  // The problem text follows the code of this second request; the first one's code is dropped.
  const uint32_t code = Mci(command);
  if (code == 0) return 0;
  if (code == 262) {
    problem = u8"ＣＤが入っていない可能性"_sj;
  } else if (code == 282) {
    problem = u8"違うＣＤの可能性"_sj;
  } else {
    problem = u8"ＣＤトラブルが発生"_sj;
  }
  return 4;
}

}  // namespace

void SetSnapshotLinks(const SnapshotLinks& links) { sLinks = links; }

const SnapshotLinks& CurrentSnapshotLinks() { return sLinks; }

const std::vector<std::string>& SnapshotFileNames() {
  // Built once, on the first call, so the returned reference stays valid. It lists every layer
  // file whatever the flags say, which lets ClearSnapshotFolder find files left by a snapshot with
  // other layers in use.
  static const std::vector<std::string> names = [] {
    std::vector<std::string> all = {"doko_sys", "data"};
    for (const LayerFile& file : kLayerFiles) all.emplace_back(file.name);
    return all;
  }();
  return names;
}

std::string SnapshotFolderName(const char* snapshot) { return InFolder(g.save_folda, snapshot); }

// Deletes just the files a snapshot can consist of; other files and the folder itself stay. Kind 1
// is a folder and 2 a file, so a missing folder is left alone, and so is a folder that bears one
// of the file names.
void ClearSnapshotFolder(const std::string& folder) {
  if (platform::GameFileKind(folder) != 1) return;
  for (const std::string& file : SnapshotFileNames()) {
    const std::string name = InFolder(folder, file.c_str());
    if (platform::GameFileKind(name) == 2) platform::DeleteGameFile(name);
  }
  platform::InvalidateListingCache();
}

// Stops at the first failure and returns its code, leaving the files written up to then. A failing
// pZenkei, for example, gives 13, and pMoji and the rows after it are not tried.
int WriteSnapshot(const char* snapshot) {
  // Without a freeSpace link the minimum itself is assumed, which passes the test below because
  // exactly the minimum is enough.
  const uint64_t freeBytes =
      sLinks.freeSpace != nullptr ? sLinks.freeSpace() : kSnapshotMinFreeBytes;
  if (freeBytes < kSnapshotMinFreeBytes) {
    Notice(500, u8"ハードディスクの空き容量が３０Ｍ以下です"_sj, u8"空き容量を確保してください"_sj,
           u8"安全のため元の画面に戻ります"_sj);
    Pause(10000);
    return kSnapshotNoRoom;
  }
  if (platform::GameFileKind(g.save_folda) != 1 && !platform::CreateGameFolder(g.save_folda)) {
    return kSnapshotNoRoom;
  }
  const std::string folder = SnapshotFolderName(snapshot);
  if (platform::GameFileKind(folder) != 1 && !platform::CreateGameFolder(folder)) {
    return kSnapshotNoFolder;
  }
  // Has to come before the writes: a layer whose flag is now off gets no file, and one left from
  // an earlier snapshot would otherwise remain beside the new state.
  ClearSnapshotFolder(folder);
  if (WriteSystemState(InFolder(folder, "doko_sys").c_str()) != 0) return kSnapshotStateFailed;
  if (SaveVariables(InFolder(folder, "data").c_str()) != 0) return kSnapshotVarsFailed;
  for (const LayerFile& file : kLayerFiles) {
    if (file.flag != nullptr && g.*file.flag != 1) continue;
    if (WriteSurfaceFile(Layer(file.layer), InFolder(folder, file.name)) != 0) {
      return file.failure;
    }
  }
  return 0;
}

// Returns 0 when the picture is loaded, 1 for an empty name or a failed bitmap, and 2 when a JPEG
// exists but does not load. An existing JPEG settles the matter, with no second try as a bitmap.
// The width and height go to the bitmap loader alone.
int ReloadPicture(platform::Surface& layer, const char* name, int width, int height) {
  if (name == nullptr || name[0] == '\0') return 1;
  if (sLinks.jpegExists != nullptr && sLinks.jpegExists(name)) {
    return sLinks.loadJpeg != nullptr && sLinks.loadJpeg(name, layer) ? 0 : 2;
  }
  if (sLinks.loadBitmap == nullptr || sLinks.loadBitmap(layer, name, width, height) == 0) return 1;
  return 0;
}

// Needs g as ReadSystemState filled it. A failed step does not stop the later ones, so as much of
// the screen as possible comes back. If pCharData and then the choice frame fail, the text names
// the choice frame and the result is kDamagePictureFile.
int RestoreLayers(const char* snapshot, std::string& damageText) {
  const std::string folder = SnapshotFolderName(snapshot);
  Damage damage{damageText};
  // 1. Background: its scroll picture, or its surface file.
  if (g.hyo_hai == 1) {
    if (g.scr1_s == 1) {
      ReloadScroll(1, g.scr1_fname, damage, u8"絵スクロール"_sj);
    } else {
      ReadLayer(folder, "pHaikei", LayerSurface::Haikei, damage, u8"絵"_sj);
    }
  }
  // 2. Partial pictures.
  if (g.hyo_BuAni_1 == 1) {
    ReloadLayer(LayerSurface::BuAniStrip1, g.BuAni_1_fname, 640, 160, damage, u8"部分絵１"_sj);
  }
  if (g.hyo_BuAni_2 == 1) {
    ReloadLayer(LayerSurface::BuAniStrip2, g.BuAni_2_fname, 640, 160, damage, u8"部分絵２"_sj);
  }
  // 3. Person: its scroll picture, or its animation frames.
  if (g.hyo_char == 1) {
    if (g.scr2_s == 1) {
      ReloadScroll(2, g.scr2_fname, damage, u8"人物スクロール"_sj);
    } else {
      // The frames load up to the count: ani_max 2 loads CharData1 and CharData2 and leaves
      // CharData3 alone.
      if (g.ani_max > 0) {
        ReloadLayer(LayerSurface::CharData1, g.CharData1_fname, 640, 480, damage,
                    u8"人物アニメ１"_sj);
      }
      if (g.ani_max > 1) {
        ReloadLayer(LayerSurface::CharData2, g.CharData2_fname, 640, 480, damage,
                    u8"人物アニメ２"_sj);
      }
      if (g.ani_max > 2) {
        ReloadLayer(LayerSurface::CharData3, g.CharData3_fname, 640, 480, damage,
                    u8"人物アニメ３"_sj);
      }
    }
  }
  // 4. The person layer itself, always written.
  ReadLayer(folder, "pCharData", LayerSurface::CharData, damage, u8"人物"_sj);
  // 5. Partial persons.
  if (g.hyo_BuAni_3 == 1) {
    ReloadLayer(LayerSurface::BuAniStrip3, g.BuAni_3_fname, 640, 160, damage, u8"部分人物１"_sj);
  }
  if (g.hyo_BuAni_4 == 1) {
    ReloadLayer(LayerSurface::BuAniStrip4, g.BuAni_4_fname, 640, 160, damage, u8"部分人物２"_sj);
  }
  // 6. Foreground: its scroll picture, or its animation frame and its surface file.
  if (g.hyo_zen == 1) {
    if (g.scr3_s == 1) {
      ReloadScroll(3, g.scr3_fname, damage, u8"前景スクロール"_sj);
    } else {
      if (g.ZenAni_max > 0) {
        ReloadLayer(LayerSurface::Zenkei1, g.Zenkei1_fname, 640, 480, damage, u8"前景アニメ１"_sj);
      }
      ReadLayer(folder, "pZenkei", LayerSurface::Zenkei, damage, u8"前景"_sj);
    }
  }
  // 7 to 10. Front-most picture, variable display, dialogue text and frame.
  if (g.hyo_gamenBun == 1) {
    ReadLayer(folder, "pGamenBun", LayerSurface::GamenBun, damage, u8"最前景"_sj);
  }
  if (g.hyo_para == 1)
    ReadLayer(folder, "pParaHyo", LayerSurface::ParaHyo, damage, u8"変数表示"_sj);
  if (g.hyo_moji == 1) ReadLayer(folder, "pMoji", LayerSurface::Moji, damage, u8"セリフ"_sj);
  ReadLayer(folder, "pMojiBack", LayerSurface::MojiBack, damage, u8"セリフ枠"_sj);
  // 11. The choice frame comes from its picture file.
  if (g.sentaku_wakuF == 1) {
    ReloadLayer(LayerSurface::SenBack, g.SenBack_fname, 640, 480, damage, u8"選択枠"_sj);
  }
  // 12. The hidden screens.
  if (g.ura_e_f == 1) {
    // The hidden screens share their layers with the animation frames of steps 3 and 6. Reading
    // them afterwards makes the saved screen replace a frame loaded into the same layer.
    ReadLayer(folder, "pCharData1", LayerSurface::CharData1, damage, u8"絵裏画面"_sj);
  }
  if (g.ura_jin_f == 1) {
    ReadLayer(folder, "pCharData2", LayerSurface::CharData2, damage, u8"人物裏画面"_sj);
  }
  if (g.ura_zen_f == 1) {
    ReadLayer(folder, "pCharData3", LayerSurface::CharData3, damage, u8"前景裏画面"_sj);
  }
  if (g.ura_Saizen_f == 1) {
    ReadLayer(folder, "pZenkei1", LayerSurface::Zenkei1, damage, u8"最前景裏画面"_sj);
  }
  // 13. The colour map follows the restored layers.
  if (sLinks.rebuildColorMap != nullptr) sLinks.rebuildColorMap();
  // 14. Click mark and pseudo cursors.
  if (g.Kle_M_s == 1) {
    ReloadLayer(LayerSurface::KleStrip, g.Kle_M_fname, 640, 160, damage, u8"クリックマーク"_sj);
  }
  if (g.Mouse_Cursol_UraF == 1) {
    ReloadLayer(LayerSurface::UraCursorStrip, g.Mouse_Cursol_UraF_fname, 640, 160, damage,
                u8"マウスカーソル"_sj);
  }
  if (g.Mouse_Cursol_MatiF == 1) {
    // This is the strip the click mark uses, so when both flags are 1 the waiting cursor, loaded
    // later, is what remains.
    ReloadLayer(LayerSurface::KleStrip, g.Mouse_Cursol_MatiF_fname, 640, 160, damage,
                u8"待ちマウスカーソル"_sj);
  }
  if (g.Mouse_Cursol_1F == 1) {
    ReloadLayer(LayerSurface::CursorStrip, g.Mouse_Cursol_1F_fname, 640, 160, damage,
                u8"選択マウスカーソル"_sj);
  }
  // 15. Map mode.
  if (sLinks.restoreMapSurfaces != nullptr && !sLinks.restoreMapSurfaces()) {
    damageText = u8"マップキャラ"_sj;
    return kDamageMap;
  }
  return damage.kind;
}

// Silences everything, then restarts what the flags in g call for. Each problem overwrites the one
// before: a missing MP3 gives 3, but if the CD fails as well the result is 4 with the CD's text,
// and a typing sound failure ends as 5.
int RestoreSounds(std::string& problem) {
  problem.clear();
  int result = 0;
  if (sLinks.stopAllSounds != nullptr) sLinks.stopAllSounds();
  if (g.oto_rupu == 1 && sLinks.playWaveLoop != nullptr) {
    sLinks.playWaveLoop((std::string(g.oto_rupu_fname) + g.wv_kaku).c_str());
  }
  if (g.MIDI_rupu == 1 && sLinks.restartMidi != nullptr) {
    sLinks.restartMidi((std::string(g.MIDI_rupu_fname) + g.md_kaku).c_str());
  }
  if (g.MP3_rupu == 1) {
    const std::string file = std::string(g.MP3_rupu_fname) + g.mp3_kaku;
    if (platform::GameFileKind(file) != 2) {
      // Without its file the loop step would report the missing copy on every tick.
      problem = u8"MP3ファイルが見つかりません"_sj;
      result = 3;
      g.MP3_rupu = 0;
    } else if (sLinks.restartMp3 != nullptr) {
      sLinks.restartMp3(file.c_str());
    }
  }
  if (g.cd_rupu == 1) {
    const int cd = RestoreCd(problem);
    // Assigned only on failure, so a working CD does not wipe out the 3 of a missing MP3.
    if (cd != 0) result = cd;
  }
  // A sound whose flag is not 1 counts as loaded; one that is wanted fails when the link is
  // missing. Both results are computed before the test, so the second sound is tried even if the
  // first fails.
  const bool missLoaded = g.tiye_oto_NO != 1 || (sLinks.loadTypingSound != nullptr &&
                                                 sLinks.loadTypingSound(1, g.tiye_oto_NO_f_name));
  const bool hitLoaded = g.tiye_oto_OK != 1 || (sLinks.loadTypingSound != nullptr &&
                                                sLinks.loadTypingSound(2, g.tiye_oto_OK_f_name));
  if (!missLoaded || !hitLoaded) {
    problem = u8"タイプ音でのメモリ不足"_sj;
    result = 5;
  }
  return result;
}

// Returns 1 when the folder is missing, 2 when the state cannot be read, -1 when a layer was
// damaged and 0 otherwise. A sound problem is announced but does not change the result.
int RestoreSnapshot(const char* snapshot) {
  const std::string folder = SnapshotFolderName(snapshot);
  if (platform::GameFileKind(folder) != 1) return 1;
  // A file cut short would leave the state half read: it comes back as it was.
  auto before = std::make_unique<EngineState>(g);
  // Must precede the layers and sounds, which take their flags and names from g. At this point no
  // surface has been restored, so putting g back is enough to undo the attempt.
  if (ReadSystemState(InFolder(folder, "doko_sys").c_str()) != 0) {
    g = *before;
    return 2;
  }
  int result = 0;
  std::string damage;
  if (RestoreLayers(snapshot, damage) != 0) {
    platform::Plat().window->Beep();
    if (sLinks.showNotice != nullptr) {
      sLinks.showNotice(400, damage.c_str(), u8"画面データに破損がありましたが、"_sj,
                        u8"ゲーム・プレイ可能です"_sj, u8"（重要データ削除の可能性があります）"_sj);
    }
    Pause(3000);
    result = -1;
  }
  std::string problem;
  if (RestoreSounds(problem) != 0) {
    platform::Plat().window->Beep();
    if (sLinks.showNotice != nullptr) {
      sLinks.showNotice(500, problem.c_str(), u8"音声復帰に問題がありました"_sj,
                        u8"プレイ中、問題が発生するかも知れませんが"_sj,
                        u8"ゲーム・プレイは可能です"_sj);
    }
    Pause(3000);
  }
  // Runs after damage too, since play goes on with whatever could be restored.
  if (sLinks.rebuildAfterRestore != nullptr) sLinks.rebuildAfterRestore();
  return result;
}

}  // namespace tsumugi
