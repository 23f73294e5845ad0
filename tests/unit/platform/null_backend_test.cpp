// The headless services: message queue and stored frame, virtual clock, message boxes.
#include <gtest/gtest.h>

#include "platform/null/headless_message_boxes.h"
#include "platform/null/null_window.h"
#include "platform/null/virtual_clock.h"
#include "platform/sjis_literal.h"

namespace tsumugi::platform {
namespace {

// Runs the three headless services directly, with no screen and no user. Each test builds its own
// objects, so no state passes between tests. The window test posts, presents and destroys before
// it polls, so the queue has to hold everything until it is drained.
TEST(NullWindow, QueuesMessagesInOrderAndKeepsTheLastFrame) {
  NullWindow window;
  ASSERT_TRUE(window.Create(u8"タイトル"_sj, WindowOptions{}));
  EXPECT_EQ(window.LastPresented(), nullptr);
  window.PostMessage(WindowMessage{MessageType::kKeyDown, kVkReturn});
  window.PostMessage(WindowMessage{MessageType::kLButtonDown, 0, 5, 6});
  Surface frame(640, 480);
  frame.FillAll(0x1234);
  window.Present(frame);
  // Clearing the caller's surface after Present proves that the window kept a copy: a mere
  // reference would now read 0 in the corner.
  frame.FillAll(0);
  ASSERT_NE(window.LastPresented(), nullptr);
  EXPECT_EQ(window.LastPresented()->Row(479)[639], 0x1234);
  window.Destroy();
  // The second Destroy must queue nothing, since the list below ends in a single kDestroy behind
  // the posted messages.
  window.Destroy();
  EXPECT_TRUE(window.Destroyed());
  WindowMessage msg;
  std::vector<MessageType> types;
  while (window.PollMessage(msg)) types.push_back(msg.type);
  EXPECT_EQ(types, (std::vector<MessageType>{MessageType::kKeyDown, MessageType::kLButtonDown,
                                             MessageType::kDestroy}));
}

TEST(VirtualClock, AdvancesOnlyByTicksAndSleeps) {
  VirtualClock clock(5);
  EXPECT_EQ(clock.Ticks(), VirtualClock::kStartTicks);
  clock.OnFrameTick();
  clock.Sleep(100);
  // One frame tick of 5 plus the sleep of 100.
  EXPECT_EQ(clock.Ticks(), VirtualClock::kStartTicks + 105);
  // The count is unsigned 32-bit, so one more tick wraps it to 0.
  VirtualClock wrapping(1, 0xFFFFFFFFu);
  wrapping.OnFrameTick();
  EXPECT_EQ(wrapping.Ticks(), 0u);
}

TEST(HeadlessMessageBoxes, AnswersAsConfiguredAndRecords) {
  HeadlessMessageBoxes yes(true, nullptr);
  HeadlessMessageBoxes no(false, nullptr);
  EXPECT_EQ(yes.Show(u8"題"_sj, u8"本文"_sj, MessageButtons::kYesNo), MessageAnswer::kYes);
  EXPECT_EQ(no.Show(u8"題"_sj, u8"本文"_sj, MessageButtons::kYesNo), MessageAnswer::kNo);
  EXPECT_EQ(no.Show(u8"題"_sj, u8"本文"_sj, MessageButtons::kOk), MessageAnswer::kOk);
  ASSERT_EQ(no.Shown().size(), 2u);
  EXPECT_EQ(no.Shown()[0].textSjis, u8"本文"_sj);
}

}  // namespace
}  // namespace tsumugi::platform
