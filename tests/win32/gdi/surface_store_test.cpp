// A surface whose pixels live in a backend's store: blocks taken and given back in pairs, the
// pixels kept when they move there, and the store told before every write and new size.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <vector>

#include "seam/surface.h"

namespace {

struct FakeBlock {
  uint32_t *pixels;
  size_t bytes;
};

int refuse;                      // take gives nothing while set
std::vector<FakeBlock *> live;   // taken and not given back
std::vector<uint32_t> seen;      // the first pixel at each before_write
std::vector<void *> waited_for;  // the block of each before_write

uint32_t *fake_take(size_t bytes, void **block) {
  if (refuse) return nullptr;
  FakeBlock *b = new FakeBlock{static_cast<uint32_t *>(calloc(bytes, 1)), bytes};
  live.push_back(b);
  *block = b;
  return b->pixels;
}

void fake_give_back(void *block) {
  FakeBlock *b = static_cast<FakeBlock *>(block);
  for (size_t i = 0; i < live.size(); i++)
    if (live[i] == b) live.erase(live.begin() + static_cast<long>(i));
  free(b->pixels);
  delete b;
}

void fake_before_write(void *block) {
  waited_for.push_back(block);
  seen.push_back(block != nullptr ? static_cast<FakeBlock *>(block)->pixels[0] : 0);
}

const SurfaceStore fake_store = {fake_take, fake_give_back, fake_before_write};

class SurfaceStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    refuse = 0;
    live.clear();
    seen.clear();
    waited_for.clear();
  }
  void TearDown() override { EXPECT_TRUE(live.empty()) << "a block was never given back"; }
};

TEST_F(SurfaceStoreTest, DrawnPixelsMoveIntoTheStoreWhichThenServesEverySizeUntilFreed) {
  Surface s = {};
  ASSERT_EQ(surface_resize(&s, 40, 30), 0);
  surface_drawn(&s);
  s.pixels[0] = 0x123456;
  s.pixels[40 * 30 - 1] = 0xABCDEF;
  surface_use_store(&s, &fake_store);
  ASSERT_EQ(live.size(), 1u);
  EXPECT_EQ(s.block, live[0]);
  EXPECT_EQ(s.pixels, live[0]->pixels);
  EXPECT_EQ(s.pixels[0], 0x123456u);
  EXPECT_EQ(s.pixels[40 * 30 - 1], 0xABCDEFu);

  // Larger: a fresh block of the new size, the old one given back.
  ASSERT_EQ(surface_resize(&s, 50, 40), 0);
  ASSERT_EQ(live.size(), 1u);
  EXPECT_EQ(s.block, live[0]);
  EXPECT_EQ(live[0]->bytes, 50u * 40 * 4);
  EXPECT_EQ(s.pixels[0], 0u);

  surface_free(&s);
  EXPECT_EQ(s.pixels, nullptr);
  EXPECT_EQ(s.block, nullptr);
  // An empty surface that gets a size again takes from the store again.
  ASSERT_EQ(surface_resize(&s, 8, 8), 0);
  EXPECT_EQ(live.size(), 1u);
  surface_free(&s);
}

// The store hears of every change before it is made, and waits for its readers then.
TEST_F(SurfaceStoreTest, EveryWriteAndNewSizeIsAnnouncedFirst) {
  Surface s = {};
  surface_use_store(&s, &fake_store);
  ASSERT_EQ(surface_resize(&s, 40, 30), 0);
  ASSERT_EQ(waited_for.size(), 1u);
  EXPECT_EQ(waited_for[0], nullptr);  // no pixels yet
  void *block = s.block;
  surface_drawn(&s);
  ASSERT_EQ(waited_for.size(), 2u);
  EXPECT_EQ(waited_for[1], block);
  s.pixels[0] = 7;
  surface_drawn(&s);
  ASSERT_EQ(waited_for.size(), 3u);
  // A smaller size keeps the block and clears what was drawn: the wait comes before the clear.
  ASSERT_EQ(surface_resize(&s, 20, 10), 0);
  ASSERT_EQ(waited_for.size(), 4u);
  EXPECT_EQ(waited_for[3], block);
  EXPECT_EQ(seen[3], 7u);
  EXPECT_EQ(s.block, block);
  EXPECT_EQ(s.pixels[0], 0u);
  surface_free(&s);
}

TEST_F(SurfaceStoreTest, WhereTheStoreGivesNothingTheHeapServes) {
  refuse = 1;
  Surface s = {};
  ASSERT_EQ(surface_resize(&s, 40, 30), 0);
  surface_drawn(&s);
  s.pixels[5] = 9;
  surface_use_store(&s, &fake_store);
  EXPECT_EQ(s.block, nullptr);
  EXPECT_EQ(s.pixels[5], 9u);
  ASSERT_EQ(surface_resize(&s, 80, 60), 0);  // the store is asked again, and refuses again
  EXPECT_EQ(s.block, nullptr);
  ASSERT_NE(s.pixels, nullptr);
  // Heap pixels are announced too, with no block.
  size_t before = waited_for.size();
  surface_drawn(&s);
  ASSERT_EQ(waited_for.size(), before + 1);
  EXPECT_EQ(waited_for.back(), nullptr);
  // Once it gives, the next fresh block is its.
  refuse = 0;
  ASSERT_EQ(surface_resize(&s, 100, 60), 0);
  EXPECT_NE(s.block, nullptr);
  surface_free(&s);  // the heap's block went to free(), the store's goes back: ASan tells
}

}  // namespace
