// Pending sound joins its runs in the order they came, each as it was
// given, and holds the keepers of kept bytes until it is emptied.
#include "platform/media/pending_sound.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Joined(const PendingSound& sound) {
  Bytes to(sound.Size() + 1, 0xEE);  // one byte past the end, which stays
  sound.Join(to.data());
  EXPECT_EQ(to.back(), 0xEE) << "wrote past its size";
  to.pop_back();
  return to;
}

TEST(PendingSound, RunsJoinInOrderAndEmptyOnesAddNothing) {
  const auto bank = std::make_shared<const Bytes>(Bytes{1, 2, 3, 4, 5, 6});
  const std::span<const std::uint8_t> kept(*bank);
  Bytes copied = {9, 8};
  PendingSound sound;
  sound.AddSilence(3, 0x80);
  sound.AddKept(kept.subspan(1, 2), bank);
  sound.AddCopy(copied);
  copied = {0, 0};  // a copy does not follow its source
  sound.AddKept(kept.subspan(4), bank);
  sound.AddSilence(0, 0x80);
  sound.AddKept({}, bank);
  sound.AddCopy({});
  sound.AddSilence(1, 0x00);
  EXPECT_EQ(sound.Size(), 10u);
  EXPECT_EQ(Joined(sound), (Bytes{0x80, 0x80, 0x80, 2, 3, 9, 8, 5, 6, 0x00}));

  sound.clear();
  EXPECT_EQ(sound.Size(), 0u);
  sound.AddCopy(Bytes{7});
  EXPECT_EQ(Joined(sound), Bytes{7}) << "nothing of before is left";
}

TEST(PendingSound, KeepersAreHeldUntilItIsEmptied) {
  auto first = std::make_shared<const Bytes>(Bytes{1, 2});
  auto second = std::make_shared<const Bytes>(Bytes{3});
  const std::weak_ptr<const Bytes> firstGone = first;
  const std::weak_ptr<const Bytes> secondGone = second;
  PendingSound sound;
  sound.AddKept(*first, first);
  sound.AddKept(*second, second);
  sound.AddKept(*first, first);
  first.reset();
  second.reset();
  ASSERT_FALSE(firstGone.expired());
  ASSERT_FALSE(secondGone.expired());
  EXPECT_EQ(Joined(sound), (Bytes{1, 2, 3, 1, 2}));
  sound.clear();
  EXPECT_TRUE(firstGone.expired());
  EXPECT_TRUE(secondGone.expired());
}

}  // namespace
