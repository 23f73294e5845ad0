// Surfaces: fills, keyed and unkeyed copies checked against a slow reference over many clip
// cases, and the 5-6-5 expansion.
#include "platform/surface.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "platform/keyed_copy.h"

namespace tsumugi::platform {
namespace {

// The copy as it is meant: every source pixel inside both surfaces, skipping the key.
void ReferenceCopy(Surface& dst, int x, int y, const Surface& src, const Rect& r, bool keyed) {
  // The rectangle may reach outside both surfaces. Testing each pixel alone avoids any clipping
  // arithmetic that could share a mistake with CopySurface.
  for (int sy = r.top; sy < r.bottom; ++sy) {
    for (int sx = r.left; sx < r.right; ++sx) {
      if (sx < 0 || sy < 0 || sx >= src.Width() || sy >= src.Height()) continue;
      // The rectangle's own corner lands on (x, y), even when it lies outside the source: with
      // r.left = -3 and x = 0, source column 0 goes to column 3.
      const int dx = x + sx - r.left;
      const int dy = y + sy - r.top;
      if (dx < 0 || dy < 0 || dx >= dst.Width() || dy >= dst.Height()) continue;
      const uint16_t p = src.Row(sy)[sx];
      // The key is read whether or not one is set, so callers of a keyed reference copy set it
      // first.
      if (keyed && p == src.ColorKey()) continue;
      dst.Row(dy)[dx] = p;
    }
  }
}

void Scribble(Surface& s, std::mt19937& rng) {
  // Few distinct values, so that the key occurs often.
  for (int i = 0; i < s.Width() * s.Height(); ++i) s.Pixels()[i] = static_cast<uint16_t>(rng() % 4);
}

// Only a's size is used, so both surfaces must have the same dimensions; callers compare a surface
// with a changed copy of itself.
bool SamePixels(const Surface& a, const Surface& b) {
  return std::equal(a.Pixels(), a.Pixels() + a.Width() * a.Height(), b.Pixels());
}

TEST(CopySurface, MatchesReferenceOverClipAndKeyCases) {
  std::mt19937 rng(7);
  for (int round = 0; round < 3000; ++round) {
    Surface src(1 + rng() % 40, 1 + rng() % 30);
    Surface dst(1 + rng() % 40, 1 + rng() % 30);
    Scribble(src, rng);
    Scribble(dst, rng);
    src.SetColorKey(static_cast<uint16_t>(rng() % 4));
    // Copied before the call with all its pixels, so a write outside the target area also shows up
    // as a difference.
    Surface expected = dst;
    // Gives -15 to span + 14, so positions fall before, inside and beyond the surface: a span of
    // 10 yields -15 to 24.
    auto coord = [&rng](int span) { return static_cast<int>(rng() % (span + 30)) - 15; };
    Rect r{coord(src.Width()), coord(src.Height()), 0, 0};
    // Width and height may come out as 0; the reference then copies nothing, and CopySurface must
    // leave dst alone too.
    r.right = r.left + static_cast<int>(rng() % 50);
    r.bottom = r.top + static_cast<int>(rng() % 40);
    const int x = coord(dst.Width());
    const int y = coord(dst.Height());
    const bool keyed = rng() % 2 == 0;
    ReferenceCopy(expected, x, y, src, r, keyed);
    CopySurface(dst, x, y, src, r, keyed);
    ASSERT_TRUE(SamePixels(dst, expected))
        << "round " << round << " rect " << r.left << "," << r.top << "-" << r.right << ","
        << r.bottom << " to " << x << "," << y << " keyed " << keyed;
  }
}

TEST(CopySurface, OverlappingCopyWithinOneSurfaceReadsTheOriginal) {
  std::mt19937 rng(3);
  for (int round = 0; round < 500; ++round) {
    Surface s(24, 18);
    Scribble(s, rng);
    s.SetColorKey(1);
    // The reference reads from this snapshot. Reading from the surface being written would pick up
    // pixels that the copy had already replaced.
    const Surface original = s;
    Surface expected = s;
    Rect r{static_cast<int>(rng() % 12), static_cast<int>(rng() % 9), 0, 0};
    r.right = r.left + 1 + static_cast<int>(rng() % 12);
    r.bottom = r.top + 1 + static_cast<int>(rng() % 9);
    // Shifts by -3 to 3 in each direction, so source and target usually overlap and neither a
    // fixed forward nor a fixed backward order would do.
    const int x = r.left + static_cast<int>(rng() % 7) - 3;
    const int y = r.top + static_cast<int>(rng() % 7) - 3;
    const bool keyed = rng() % 2 == 0;
    ReferenceCopy(expected, x, y, original, r, keyed);
    CopySurface(s, x, y, s, r, keyed);
    ASSERT_TRUE(SamePixels(s, expected)) << "round " << round;
  }
}

// Runs of key and of picture of every length, as layers hold them, so that the vector loops
// meet whole groups of either, mixed groups and every length of remainder.
TEST(KeyedCopyRow, EveryVersionMatchesThePlainCopyOverRunsAndLengths) {
  std::mt19937 rng(13);
  constexpr uint16_t kKey = 0xFFFF;
  std::vector<uint16_t> from(1000);
  // The inner loop advances i, and its bound check cuts the last run at the end of the vector.
  for (size_t i = 0; i < from.size();) {
    const bool key = rng() % 2 == 0;
    // About one run in four is 1 to 3 pixels long, the others 1 to 90.
    const size_t run = 1 + rng() % (rng() % 4 == 0 ? 3 : 90);
    for (size_t k = 0; k < run && i < from.size(); ++k, ++i) {
      // The remainder is at most 0xFFFE, so a picture pixel never equals the key by chance.
      from[i] = key ? kKey : static_cast<uint16_t>(rng() % 0xFFFF);
    }
  }
  ASSERT_GE(KeyedRowKernels().size(), 1u);
  // The plain version closes the list.
  EXPECT_STREQ(KeyedRowKernels().back().name, "plain");
  for (const KeyedRowKernel& kernel : KeyedRowKernels()) {
    // Moving the start varies the alignment of the source; the furthest read, 39 + 138, stays well
    // inside the 1000 pixels.
    for (int start = 0; start < 40; ++start) {
      for (int count = 0; count < 140; ++count) {
        // The copy begins at index 3 and ends by 141, leaving sevens on both sides. Comparing the
        // whole vector therefore catches writes before the start or past the count.
        std::vector<uint16_t> to(200, 7);
        std::vector<uint16_t> want = to;
        for (int k = 0; k < count; ++k) {
          if (from[start + k] != kKey) want[3 + k] = from[start + k];
        }
        kernel.copy(to.data() + 3, from.data() + start, count, kKey);
        ASSERT_EQ(to, want) << kernel.name << " start " << start << " count " << count;
      }
    }
  }
}

TEST(CopySurface, WholeSurfacesOfOneWidthCopyAsOneRow) {
  std::mt19937 rng(17);
  for (const bool keyed : {false, true}) {
    Surface src(33, 21);
    Surface dst(33, 25);
    Scribble(src, rng);
    Scribble(dst, rng);
    src.SetColorKey(2);
    Surface expected = dst;
    // The 21 rows land on rows 3 to 23, so rows 0 to 2 and row 24 must stay as they were.
    ReferenceCopy(expected, 0, 3, src, Rect{0, 0, 33, 21}, keyed);
    CopySurface(dst, 0, 3, src, Rect{0, 0, 33, 21}, keyed);
    EXPECT_TRUE(SamePixels(dst, expected)) << keyed;
    // Cut at the bottom: the rows that fit.
    expected = dst;
    // Only 15 of the 21 rows fit, on rows 10 to 24; a single run over the full source would pass
    // the end of dst.
    ReferenceCopy(expected, 0, 10, src, Rect{0, 0, 33, 21}, keyed);
    CopySurface(dst, 0, 10, src, Rect{0, 0, 33, 21}, keyed);
    EXPECT_TRUE(SamePixels(dst, expected)) << keyed;
  }
  // A surface without a key copies every pixel, keyed or not.
  Surface src(4, 1);
  Surface dst(4, 1);
  src.ClearColorKey();
  dst.FillAll(5);
  CopySurface(dst, 0, 0, src, Rect{0, 0, 4, 1}, true);
  // The 0 is what a new Surface holds; it replaces the 5 although a keyed copy was asked for.
  EXPECT_EQ(dst.Row(0)[0], 0);
}

TEST(CopySurface, EmptyOrOutsideSourceRectIsRefused) {
  Surface a(8, 8);
  Surface b(8, 8);
  EXPECT_FALSE(CopySurface(a, 0, 0, b, Rect{4, 4, 4, 8}, false));
  // Right lies left of left, which counts as empty, not as a width of -3.
  EXPECT_FALSE(CopySurface(a, 0, 0, b, Rect{5, 0, 2, 8}, false));
  EXPECT_FALSE(CopySurface(a, 0, 0, b, Rect{8, 8, 12, 12}, false));
  // The result speaks for the source rectangle only: a target wholly outside draws nothing yet
  // still succeeds.
  EXPECT_TRUE(CopySurface(a, 100, 100, b, Rect{0, 0, 8, 8}, false));
}

TEST(Surface, FillIsClippedAndCreateRefusesBadSizes) {
  Surface s(4, 3);
  s.FillAll(1);
  // Clipped to columns 0 and 1 of rows 1 and 2, which gives the four nines below.
  s.Fill(Rect{-2, 1, 2, 10}, 9);
  const uint16_t expected[] = {1, 1, 1, 1, 9, 9, 1, 1, 9, 9, 1, 1};
  EXPECT_TRUE(std::equal(expected, expected + 12, s.Pixels()));
  // Pixels whose two bytes are equal take the byte fill, over part of a row and over whole
  // rows; the pixels around stay.
  s.Fill(Rect{1, 0, 3, 2}, 0xFFFF);
  s.Fill(Rect{0, 2, 4, 3}, 0);
  const uint16_t bytes[] = {1, 0xFFFF, 0xFFFF, 1, 9, 0xFFFF, 0xFFFF, 1, 0, 0, 0, 0};
  EXPECT_TRUE(std::equal(bytes, bytes + 12, s.Pixels()));
  EXPECT_EQ(CreateSurface(0, 5), nullptr);
  EXPECT_EQ(CreateSurface(5, -1), nullptr);
  // Ten billion pixels, a count that does not fit in 32 bits.
  EXPECT_EQ(CreateSurface(100000, 100000), nullptr);
  ASSERT_NE(CreateSurface(640, 480), nullptr);
}

TEST(Rgb565, ExpansionRepeatsHighBitsAndRoundTrips) {
  int r, g, b;
  Rgb565ToRgb(0xFFFF, r, g, b);
  EXPECT_EQ(r, 255);
  EXPECT_EQ(g, 255);
  EXPECT_EQ(b, 255);
  // These values survive because their low bits already repeat the high ones: 0x84 keeps five
  // bits, 0x10, and expands to 0x80 | 0x04.
  Rgb565ToRgb(RgbTo565(0x84, 0x82, 0x08), r, g, b);
  EXPECT_EQ(r, 0x84);
  EXPECT_EQ(g, 0x82);
  EXPECT_EQ(b, 0x08);
  // The counter is an int because a uint16_t would wrap before reaching 0x10000 and the loop would
  // never end.
  for (int p = 0; p < 0x10000; ++p) {
    Rgb565ToRgb(static_cast<uint16_t>(p), r, g, b);
    ASSERT_EQ(RgbTo565(r, g, b), p);
  }
}

}  // namespace
}  // namespace tsumugi::platform
