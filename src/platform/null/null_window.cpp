// The headless window: queued messages and the stored last frame.
#include "platform/null/null_window.h"

#include <algorithm>

namespace tsumugi::platform {

bool NullWindow::Create(std::string_view titleSjis, const WindowOptions& options) {
  mTitle.assign(titleSjis);
  mDestroyed = false;
  return true;
}

bool NullWindow::PollMessage(WindowMessage& msg) {
  std::lock_guard<std::mutex> lock(mQueueLock);
  if (mQueue.empty()) return false;
  msg = std::move(mQueue.front());
  mQueue.pop_front();
  return true;
}

void NullWindow::PostMessage(const WindowMessage& msg) {
  std::lock_guard<std::mutex> lock(mQueueLock);
  mQueue.push_back(msg);
}

void NullWindow::Present(const Surface& frame) {
  // The copy is kept in a surface of the frame's size; the same size is reused every frame.
  if (!mLast || mLast->Width() != frame.Width() || mLast->Height() != frame.Height()) {
    mLast = std::make_unique<Surface>(frame.Width(), frame.Height());
  }
  std::copy_n(frame.Pixels(), static_cast<size_t>(frame.Width()) * frame.Height(), mLast->Pixels());
  mLast->SetColorKey(frame.ColorKey());
  ++mPresents;
}

void NullWindow::Destroy() {
  if (mDestroyed) return;
  mDestroyed = true;
  WindowMessage msg;
  msg.type = MessageType::kDestroy;
  PostMessage(msg);
}

size_t NullWindow::PendingCount() const {
  std::lock_guard<std::mutex> lock(mQueueLock);
  return mQueue.size();
}

}  // namespace tsumugi::platform
