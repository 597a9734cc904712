// Shared pieces of the naming tests: owned copies of texts and fixtures
// that check the allocation seam for leaks.
#ifndef TARVELO_TESTS_UNIT_NAMING_TEST_SUPPORT_H
#define TARVELO_TESTS_UNIT_NAMING_TEST_SUPPORT_H

#include <gtest/gtest.h>

#include <cstring>
#include <string_view>

#include "run/heap.h"

namespace tarvelo::naming_test {

// A heap copy of text, as the plug-in would own it.
inline OwnedText ownedCopy(std::string_view text) {
  OwnedText copy(static_cast<char *>(allocateBlock(text.size() + 1)));
  if (!text.empty()) std::memcpy(copy.get(), text.data(), text.size());
  copy[text.size()] = '\0';
  return copy;
}

// Starts each test with a clean seam and ends it with no block left; the
// test's own owners are gone by then.
template <class Base = ::testing::Test>
class HeapChecked : public Base {
 protected:
  void SetUp() override { heap_seam::reset(); }
  void TearDown() override {
    EXPECT_EQ(heap_seam::liveBlocks(), 0);
    heap_seam::reset();
  }
};

}  // namespace tarvelo::naming_test

#endif
