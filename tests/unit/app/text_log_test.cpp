// The text log's lines: milliseconds, kind and the text in UTF-8 on one line.
#include "app/text_log.h"

#include <gtest/gtest.h>

#include "platform/sjis_literal.h"

namespace tsumugi {
namespace {

TEST(TextLog, OneTabSeparatedUtf8LinePerText) {
  EXPECT_EQ(TextLogLine(1234, TextLineKind::kDialogue, u8"こんにちは、ABC"_sj),
            reinterpret_cast<const char*>(u8"1234\tdialogue\tこんにちは、ABC"));
  EXPECT_EQ(TextLogLine(0, TextLineKind::kFullScreen, "a\tb\r\nc"), "0\tscreen\ta b  c");
  EXPECT_EQ(TextLogLine(7, TextLineKind::kFullScreen, ""), "7\tscreen\t");
}

}  // namespace
}  // namespace tsumugi
