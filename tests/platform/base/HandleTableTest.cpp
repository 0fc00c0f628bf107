/*
 * Pins down the lifetime rules of handles: a handle finds its object only in the table of its own
 * kind and only until it is removed. The second test churns through slots to show that reuse still
 * gives fresh handle values.
 */
#include "base/HandleTable.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(HandleTable, StaleAndForeignHandlesLookUpAsNull) {
  plat::HandleTable<int> pens(plat::HandleKind::Pen);
  plat::HandleTable<int> brushes(plat::HandleKind::Brush);
  void* a = pens.add(std::make_unique<int>(7));
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(plat::handle_kind(a), plat::HandleKind::Pen);
  EXPECT_EQ(*pens.lookup(a), 7);
  EXPECT_EQ(brushes.lookup(a), nullptr);

  auto removed = pens.remove(a);
  ASSERT_TRUE(removed);
  EXPECT_EQ(pens.lookup(a), nullptr);
  EXPECT_EQ(pens.remove(a), nullptr);
  EXPECT_EQ(pens.lookup(nullptr), nullptr);
}

TEST(HandleTable, ReusedSlotsNeverRepeatAHandleValue) {
  plat::HandleTable<int> windows(plat::HandleKind::Window);
  std::set<void*> seen;
  for (int i = 0; i < 1000; ++i) {
    void* h = windows.add(std::make_unique<int>(i));
    EXPECT_TRUE(seen.insert(h).second) << "handle value repeated at " << i;
    if (i % 3 != 0) windows.remove(h);
  }
  // Multiples of 3 from 0 to 999 are kept, which is 999 / 3 + 1 = 334 entries.
  EXPECT_EQ(windows.size(), 334u);
  int live = 0;
  windows.for_each([&](void* h, int& v) {
    EXPECT_EQ(*windows.lookup(h), v);
    ++live;
  });
  EXPECT_EQ(live, 334);
}

}  // namespace
