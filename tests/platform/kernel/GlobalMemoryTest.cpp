/*
 * Exercises the Win32 global-memory calls on fixed blocks, whose handle is the data address, and
 * on movable ones, whose handle stays the same while GlobalLock gives the address. The tests
 * allocate, lock, resize and free blocks and often check the last error as well, because some
 * results can only be told apart by it. One block is allocated by a static object before main and
 * read by a test later, so the calls must work without any start-up step.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "win32/kernel.h"

namespace {

// The program's statics allocate before main and free after it.
struct StaticUser {
  StaticUser() {
    block = GlobalAlloc(GMEM_MOVEABLE, 50);
    if (char* bytes = static_cast<char*>(GlobalLock(block))) {
      std::strcpy(bytes, "before main");
      GlobalUnlock(block);
    }
  }
  ~StaticUser() { GlobalFree(block); }
  HGLOBAL block = nullptr;
};
StaticUser s_static_user;

TEST(GlobalMemoryTest, WorksDuringStaticInitialisation) {
  ASSERT_NE(s_static_user.block, nullptr);
  EXPECT_STREQ(static_cast<char*>(GlobalLock(s_static_user.block)), "before main");
  GlobalUnlock(s_static_user.block);
}

TEST(GlobalMemoryTest, AFixedBlockIsItsOwnAddress) {
  HGLOBAL block = GlobalAlloc(GMEM_FIXED, 37);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(GlobalLock(block), block);
  EXPECT_EQ(GlobalSize(block), 37u);
  EXPECT_EQ(GlobalHandle(block), block);
  // A marker value shows that the unlock itself resets the last error: FALSE with ERROR_SUCCESS
  // means "not locked any more", not a failure.
  SetLastError(12345);
  EXPECT_FALSE(GlobalUnlock(block));
  EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
  EXPECT_EQ(GlobalFree(block), nullptr);
}

TEST(GlobalMemoryTest, ZeroInitFillsTheBlock) {
  // GPTR asks for a fixed block and GHND for a movable one, both zeroed.
  for (UINT flags : {GPTR, GHND}) {
    HGLOBAL block = GlobalAlloc(flags, 4096);
    auto* bytes = static_cast<std::uint8_t*>(GlobalLock(block));
    ASSERT_NE(bytes, nullptr);
    for (int i = 0; i < 4096; ++i) ASSERT_EQ(bytes[i], 0) << i;
    GlobalUnlock(block);
    GlobalFree(block);
  }
}

TEST(GlobalMemoryTest, AMovableBlockKeepsItsHandleThroughLocksAndGrowth) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 50);
  ASSERT_NE(block, nullptr);
  char* bytes = static_cast<char*>(GlobalLock(block));
  ASSERT_NE(bytes, nullptr);
  EXPECT_NE(static_cast<void*>(bytes), block);
  // The second lock returns the same address and raises the lock count to two, which the unlocks
  // below take down again.
  EXPECT_EQ(GlobalLock(block), bytes);
  EXPECT_EQ(GlobalHandle(bytes), block);
  std::memset(bytes, 'v', 50);
  EXPECT_TRUE(GlobalUnlock(block));  // still locked once
  SetLastError(12345);
  EXPECT_FALSE(GlobalUnlock(block));
  EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
  EXPECT_FALSE(GlobalUnlock(block));
  EXPECT_EQ(GetLastError(), ERROR_NOT_LOCKED);

  // Growing from 50 to 100 bytes keeps the handle and the first 50 bytes, and clears the 50 added.
  // The data may have moved, so it is locked again before use.
  EXPECT_EQ(GlobalReAlloc(block, 100, GMEM_MOVEABLE | GMEM_ZEROINIT), block);
  EXPECT_EQ(GlobalSize(block), 100u);
  bytes = static_cast<char*>(GlobalLock(block));
  EXPECT_EQ(std::string(bytes, 50), std::string(50, 'v'));
  EXPECT_EQ(std::string(bytes + 50, 50), std::string(50, '\0'));
  GlobalUnlock(block);
  EXPECT_EQ(GlobalFree(block), nullptr);
}

TEST(GlobalMemoryTest, AFixedBlockMovesOnlyWhenAllowed) {
  HGLOBAL block = GlobalAlloc(GMEM_FIXED, 16);
  std::memcpy(block, "sixteen bytes ok", 16);
  // Without GMEM_MOVEABLE a fixed block must stay at its address: growing to 1 MiB is refused and
  // the block keeps its 16 bytes, while shrinking to 8 works in place.
  EXPECT_EQ(GlobalReAlloc(block, 1 << 20, 0), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_NOT_ENOUGH_MEMORY);
  EXPECT_EQ(GlobalSize(block), 16u);
  EXPECT_EQ(GlobalReAlloc(block, 8, 0), block);
  EXPECT_EQ(GlobalSize(block), 8u);
  HGLOBAL moved = GlobalReAlloc(block, 1 << 20, GMEM_MOVEABLE);
  ASSERT_NE(moved, nullptr);
  EXPECT_EQ(GlobalSize(moved), 1u << 20);
  // Just the eight bytes left by the shrink are carried over to the new address.
  EXPECT_EQ(std::memcmp(moved, "sixteen ", 8), 0);
  EXPECT_EQ(GlobalFree(moved), nullptr);
}

TEST(GlobalMemoryTest, UnknownAndFreedHandlesAreRefused) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 8);
  ASSERT_EQ(GlobalFree(block), nullptr);
  // GlobalFree gives null for success and hands the handle back on failure.
  EXPECT_EQ(GlobalFree(block), block);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  EXPECT_EQ(GlobalLock(block), nullptr);
  EXPECT_EQ(GlobalSize(block), 0u);
  EXPECT_EQ(GlobalReAlloc(block, 16, GMEM_MOVEABLE), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  int local = 0;
  EXPECT_EQ(GlobalLock(&local), nullptr);
  EXPECT_EQ(GlobalHandle(&local), nullptr);
}

TEST(GlobalMemoryTest, SizesAreTheSizesAsked) {
  HGLOBAL empty = GlobalAlloc(GMEM_FIXED, 0);
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(GlobalSize(empty), 0u);
  GlobalFree(empty);
  // A header or rounding added to SIZE_MAX would wrap round to a small size, so the request has to
  // be refused.
  EXPECT_EQ(GlobalAlloc(GMEM_MOVEABLE, SIZE_MAX), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_NOT_ENOUGH_MEMORY);
}

}  // namespace
