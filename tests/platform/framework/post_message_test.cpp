// A message whose post fails for want of memory is not left counted as
// waiting: a loop that delivers until nothing waits would spin for ever.
// Its own program: it replaces operator new to fail on demand.
#include <QCoreApplication>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <new>

#include "platform/framework/native_window.h"
#include "platform/framework/wnd.h"

namespace {

bool g_failAllocations = false;

}  // namespace

void* operator new(std::size_t size) {
  if (g_failAllocations) throw std::bad_alloc();
  if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
  throw std::bad_alloc();
}
void operator delete(void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t /*size*/) noexcept { std::free(block); }

namespace {

TEST(PostMessage, AFailedPostLeavesNothingWaiting) {
  int argc = 1;
  char name[] = "post_message_test";
  char* argv[] = {name, nullptr};
  QCoreApplication toolkit(argc, argv);
  AfxInitMessageQueue();
  const auto window = reinterpret_cast<HWND>(std::uintptr_t{1});

  g_failAllocations = true;
  bool threw = false;
  try {
    PostMessage(window, WM_COMMAND, 0, 0);
  } catch (const std::bad_alloc&) {
    threw = true;
  }
  g_failAllocations = false;
  EXPECT_TRUE(threw) << "the failure reaches the caller, who reports it";
  EXPECT_FALSE(AfxMessagesWaiting());

  ASSERT_TRUE(PostMessage(window, WM_COMMAND, 0, 0));
  EXPECT_TRUE(AfxMessagesWaiting()) << "a post that works is counted";
  QCoreApplication::sendPostedEvents();
  EXPECT_FALSE(AfxMessagesWaiting());
}

}  // namespace
