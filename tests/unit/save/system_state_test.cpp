// The system state file: its exact written form, a full round trip, and how the reader treats
// unknown, short, long, damaged and truncated files.
#include "save/system_state.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/sjis_literal.h"
#include "state/state_table.h"
#include "support/temp_game_folder.h"

namespace tsumugi {
namespace {

// Checks WriteSystemState and ReadSystemState against the text format they share: a start marker,
// a count of named entries, the entries, an end marker and a trailing number. A single value takes
// a name line and a value line; an array has a count line with a tab after its name, then one line
// per element. Tests either write the global state g, reset it and read it back, or build a file
// by hand and read that. In the round trips the reset sits between writing and reading, so values
// that match afterwards came from the file.
class SystemState : public test::TempGameFolder {
 protected:
  // A file of the given lines, each ended by CR LF, between the markers and the count.
  void PutState(const std::vector<std::string>& entryLines, int count, bool endMarker = true) {
    // The count is passed separately because it counts entries and not lines: moji_r and 5 are two
    // lines but one entry. The closing 385 stays the same for any count, and the reader accepts
    // that.
    std::string text = "#TUMU_SYS_DATA_START\r\n" + std::to_string(count) + "\r\n";
    for (const std::string& line : entryLines) text += line + "\r\n";
    if (endMarker) text += "#TUMU_SYS_DATA_END\r\n385\r\n";
    Put("doko_sys", text);
  }
};

// Every table variable of a and b holds the same value (strings up to their terminator).
void ExpectSameTableValues(EngineState& a, EngineState& b) {
  for (const StateEntry& e : SystemStateTable) {
    // A count of 0 marks a single variable, which still has one value to compare.
    int n = e.count == 0 ? 1 : e.count;
    for (int i = 0; i < n; ++i) {
      const void* pa = StateEntryAddress(a, e, i);
      const void* pb = StateEntryAddress(b, e, i);
      if (e.type == kStateString) {
        // strnlen stops at the buffer size, so a string without a terminator is not read past its
        // end.
        ASSERT_EQ(std::string(static_cast<const char*>(pa),
                              strnlen(static_cast<const char*>(pa), e.size)),
                  std::string(static_cast<const char*>(pb),
                              strnlen(static_cast<const char*>(pb), e.size)))
            << e.name << "[" << i << "]";
      } else {
        ASSERT_EQ(std::memcmp(pa, pb, 4), 0) << e.name << "[" << i << "]";
      }
    }
  }
}

TEST_F(SystemState, WrittenFileHas6139CrLfLinesBetweenItsMarkers) {
  ASSERT_EQ(WriteSystemState("doko_sys"), 0);
  std::string text = Get("doko_sys");
  size_t crlf = 0;
  // Equal counts of CR LF pairs and of LF bytes prove that no line ends in a bare LF.
  for (size_t i = 0; i + 1 < text.size(); ++i) crlf += text.compare(i, 2, "\r\n") == 0 ? 1 : 0;
  size_t lf = static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
  EXPECT_EQ(crlf, 6139u);
  EXPECT_EQ(lf, 6139u);
  EXPECT_EQ(text.rfind("\r\n"), text.size() - 2);
  EXPECT_EQ(text.rfind("#TUMU_SYS_DATA_START\r\n385\r\nen_code\r\n0\r\n", 0), 0u);
  EXPECT_NE(text.find("\r\nhen_hyou\r\n50\textra\r\n\r\n"), std::string::npos);
  EXPECT_NE(text.find("\r\nANI_TIME\r\n40\r\n"), std::string::npos);
  // The marker's 18 characters, the number's 3 and two CR LF pairs make 25 bytes.
  EXPECT_EQ(text.substr(text.size() - 25), "#TUMU_SYS_DATA_END\r\n385\r\n");
}

TEST_F(SystemState, RoundTripRestoresEveryValueIncludingFullBuffers) {
  g.moji_r = -123456;
  // This value and the next lie above INT_MAX, so they survive only if written and read as
  // unsigned.
  g.ANI_TIME = UINT32_MAX;
  g.Time_Up = 3000000000u;
  std::memset(g.bm_path, 'p', sizeof g.bm_path - 1);  // a full 255-byte buffer: 254 characters
  std::memset(g.type_key, 'k', sizeof g.type_key - 1);
  std::memset(
      g.Font_name, 'f',
      sizeof g.Font_name - 1);  // 255 characters: a 256-byte line  // 999 characters on one line
  std::snprintf(g.save_folda, sizeof g.save_folda, "%s", u8"セーブ\\フォルダ"_sj);
  std::snprintf(g.hen_hyou[49], sizeof g.hen_hyou[49], "%s", "last element");
  std::snprintf(g.map_char_Fname[1199], sizeof g.map_char_Fname[1199], "%s", "chara.sb1");
  g.map_chara_W[1199] = 77;
  g.map_iro_sen_switch[0] = -1;
  auto expected = std::make_unique<EngineState>();
  std::memcpy(static_cast<void*>(expected.get()), &g, sizeof(EngineState));

  ASSERT_EQ(WriteSystemState("doko_sys"), 0);
  ResetEngineState();
  ASSERT_EQ(ReadSystemState("doko_sys"), 0);
  ExpectSameTableValues(g, *expected);
}

// Bytes a text-mode file cannot hold inside a line are left out, so the file stays readable.
TEST_F(SystemState, LineBreakAndEndOfTextBytesInAStringDoNotBreakTheFile) {
  // The literal is split because a hex escape takes in every hex digit that follows, so c would
  // become part of it.
  std::snprintf(g.R_spt, sizeof g.R_spt,
                "a\nb\x1A"
                "c");
  g.moji_g = 5;
  ASSERT_EQ(WriteSystemState("doko_sys"), 0);
  ResetEngineState();
  ASSERT_EQ(ReadSystemState("doko_sys"), 0);
  EXPECT_STREQ(g.R_spt, "abc");
  EXPECT_EQ(g.moji_g, 5);
}

TEST_F(SystemState, EntriesApplyByNameAndUnknownNamesAreSkipped) {
  // The skipped lines are traps themselves. If the line after no_such were not skipped, moji_g
  // would be taken for a name and lose its default of 247. For a name the table does not know,
  // only the tab in the count line tells an array from a single value.
  std::vector<std::string> lines = {
      "no_such",       "moji_g",                   // unknown single value: its line is skipped
      "no_such_array", "3\textra", "a", "b", "c",  // unknown array: its count line and 3 more
      "moji_r",        "5",                        // then known entries apply again
      "map_iro_sen",   "2\textra", "7", "8",       // fewer elements: the rest keep their values
      "hen_hyou",      "52\textra"};               // more elements: the extra lines are skipped
  for (int i = 0; i < 52; ++i) lines.push_back("row" + std::to_string(i));
  // Five entries, although the list holds 67 lines.
  PutState(lines, 5);
  g.map_iro_sen[2] = 99;

  ASSERT_EQ(ReadSystemState("doko_sys"), 0);
  EXPECT_EQ(g.moji_g, 247);
  EXPECT_EQ(g.moji_r, 5);
  EXPECT_EQ(g.map_iro_sen[0], 7);
  EXPECT_EQ(g.map_iro_sen[1], 8);
  EXPECT_EQ(g.map_iro_sen[2], 99);
  EXPECT_STREQ(g.hen_hyou[0], "row0");
  EXPECT_STREQ(g.hen_hyou[49], "row49");
}

TEST_F(SystemState, NumbersAreReadAsLeadingDecimalsAndSaturate) {
  struct Case {
    const char* name;
    const char* value;
    long long expected;
  } cases[] = {
      {"moji_r", "12abc", 12},
      {"moji_r", "  -3", -3},
      {"moji_r", "x", 0},
      {"moji_r", "99999999999", INT_MAX},
      {"moji_r", "-99999999999", INT_MIN},
      {"ANI_TIME", "4294967295", UINT32_MAX},
      {"ANI_TIME", "-1", UINT32_MAX},
      {"ANI_TIME", "77", 77},
  };
  for (const Case& c : cases) {
    PutState({c.name, c.value}, 1);
    ASSERT_EQ(ReadSystemState("doko_sys"), 0) << c.name << " " << c.value;
    long long got = std::string(c.name) == "ANI_TIME" ? static_cast<long long>(g.ANI_TIME)
                                                      : static_cast<long long>(g.moji_r);
    EXPECT_EQ(got, c.expected) << c.name << " " << c.value;
  }
}

TEST_F(SystemState, LongStringsAreCutToTheBufferWithoutSplittingACharacter) {
  PutState({"oto_rupu_n", std::string(300, 'x')}, 1);
  ASSERT_EQ(ReadSystemState("doko_sys"), 0);
  EXPECT_EQ(std::string(g.oto_rupu_n), std::string(254, 'x'));

  // The single a shifts the two-byte characters by one: after 1 + 126 * 2 = 253 bytes the next
  // character would need bytes 254 and 255, and only 254 fit. Without it, 127 whole characters
  // would fill the 254 exactly.
  std::string wide = "a";
  for (int i = 0; i < 150; ++i)
    wide += u8"あ"_sj;  // byte 254 would be the first half of a character
  PutState({"oto_rupu_n", wide}, 1);
  ASSERT_EQ(ReadSystemState("doko_sys"), 0);
  EXPECT_EQ(std::string(g.oto_rupu_n), wide.substr(0, 253));
}

TEST_F(SystemState, DamagedFilesGiveTheirResults) {
  // Results by cause: 2001 for the start line, 2002 for a count outside 0 to 10000, 2003 when
  // complete entries are not followed by the end marker, 2004 for a file that runs out earlier.
  // With a count of 10000 the end marker passes for an unknown name and 385 for its value, then
  // the file runs out, hence 2004.
  struct Case {
    const char* what;
    std::string text;
    int result;
  } cases[] = {
      {"empty count", "#TUMU_SYS_DATA_START\r\n0\r\n#TUMU_SYS_DATA_END\r\n385\r\n", 0},
      {"line feeds only", "#TUMU_SYS_DATA_START\n1\nmoji_b\n3\n#TUMU_SYS_DATA_END\n", 0},
      {"bad start", "#TUMU_SYS_DATA_STARTX\r\n0\r\n#TUMU_SYS_DATA_END\r\n", 2001},
      {"lower case start", "#tumu_sys_data_start\r\n0\r\n#TUMU_SYS_DATA_END\r\n", 2001},
      {"negative count", "#TUMU_SYS_DATA_START\r\n-1\r\n#TUMU_SYS_DATA_END\r\n", 2002},
      {"count too large", "#TUMU_SYS_DATA_START\r\n10001\r\n#TUMU_SYS_DATA_END\r\n", 2002},
      {"wrong end", "#TUMU_SYS_DATA_START\r\n1\r\nmoji_b\r\n3\r\n#TUMU_SYS_DATA_ENDE\r\n", 2003},
      {"no end", "#TUMU_SYS_DATA_START\r\n1\r\nmoji_b\r\n3\r\n", 2003},
      {"count larger than entries",
       "#TUMU_SYS_DATA_START\r\n10000\r\nmoji_b\r\n3\r\n#TUMU_SYS_DATA_END\r\n385\r\n", 2004},
      {"cut inside an array", "#TUMU_SYS_DATA_START\r\n1\r\nmap_iro_sen\r\n200\textra\r\n1\r\n",
       2004},
      {"cut after a name", "#TUMU_SYS_DATA_START\r\n1\r\nmoji_b", 2004},
      {"empty file", "", 2004},
      {"end of text byte", "#TUMU_SYS_DATA_START\r\n1\r\nmoji_b\r\n3\r\n\x1A#TUMU_SYS_DATA_END\r\n",
       2003},
  };
  for (const Case& c : cases) {
    // Without the reset, moji_b could still hold 3 from an earlier case.
    ResetEngineState();
    Put("doko_sys", c.text);
    EXPECT_EQ(ReadSystemState("doko_sys"), c.result) << c.what;
    if (c.text.find("moji_b\r\n3") != std::string::npos ||
        c.text.find("moji_b\n3") != std::string::npos) {
      EXPECT_EQ(g.moji_b, 3) << c.what << ": entries read before the damage stay applied";
    }
  }
}

TEST_F(SystemState, NegativeArrayCountReadsNoElements) {
  // No element lines follow the negative count; moji_r must be the next name read, or its 4 is
  // lost.
  PutState({"map_iro_sen", "-5\textra", "moji_r", "4"}, 2);
  ASSERT_EQ(ReadSystemState("doko_sys"), 0);
  EXPECT_EQ(g.moji_r, 4);
  EXPECT_EQ(g.map_iro_sen[0], 0);
}

TEST_F(SystemState, WriterNeverWritesThroughLinksNamedLikeItsFiles) {
  // A link named like the file or its working file must not carry the state into the game
  // file it points at; the link itself is replaced.
  for (const std::string& link :
       {std::string("doko_sys"), "doko_sys" + std::string(platform::kWorkingFileSuffix)}) {
    // remove deletes a link itself and not its target; it also clears the file left by the
    // previous pass, so that the new link can be made.
    std::filesystem::remove(Host("doko_sys"));
    Put("save1.dat", "a save");
    std::filesystem::create_symlink(Host("save1.dat"), Host(link));
    // The link was made behind the platform layer's back, so its cached folder listing has to be
    // dropped.
    platform::InvalidateListingCache();
    ASSERT_EQ(WriteSystemState("doko_sys"), 0) << link;
    EXPECT_EQ(Get("save1.dat"), "a save") << link;
    EXPECT_FALSE(std::filesystem::is_symlink(Host("doko_sys"))) << link;
    EXPECT_EQ(Get("doko_sys").rfind("#TUMU_SYS_DATA_START\r\n385\r\n", 0), 0u) << link;
  }
}

TEST_F(SystemState, FilesThatCannotBeOpenedOrCreatedFail) {
  EXPECT_NE(ReadSystemState("missing"), 0);
  std::filesystem::create_directories(Host("a_folder"));
  EXPECT_NE(ReadSystemState("a_folder"), 0);
  EXPECT_NE(WriteSystemState("a_folder"), 0);
  // The backslash separates folders in game names, so this one climbs out of the game folder; the
  // next check looks on the host for the file it would have made.
  EXPECT_NE(WriteSystemState("..\\outside_doko_sys"), 0);
  EXPECT_FALSE(std::filesystem::exists(mFolder.Path() + "/../outside_doko_sys"));
}

}  // namespace
}  // namespace tsumugi
