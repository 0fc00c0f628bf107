/*
 * Registers each block it hands out: a movable one in m_movable under a table handle, a fixed one
 * in m_fixed under its own address. m_handle_by_address leads from the start of a block's bytes
 * back to its handle, so allocate, reallocate and free must change it in step with the block's
 * record. Calls that take a handle go through find first, which yields the record or null before
 * memory is touched.
 */
#include "kernel/GlobalMemory.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace plat {
namespace {
// Blocks of 0 bytes still get an address of their own.
std::size_t storage_size(std::size_t bytes) { return bytes == 0 ? 1 : bytes; }
// A negative count turned into std::size_t, such as -1, lands above this limit and is refused
// before the allocator sees it.
constexpr std::size_t LARGEST_BLOCK = std::numeric_limits<std::ptrdiff_t>::max();
}  // namespace

GlobalMemory& GlobalMemory::instance() {
  static GlobalMemory* memory = new GlobalMemory;
  return *memory;
}

void* GlobalMemory::allocate(std::size_t bytes, bool movable, bool zero_fill) {
  if (bytes > LARGEST_BLOCK) return nullptr;
  void* storage = zero_fill ? std::calloc(1, storage_size(bytes)) : std::malloc(storage_size(bytes));
  if (!storage) return nullptr;
  Block block{storage, bytes, movable, 0};
  void* handle = storage;
  if (movable) {
    handle = m_movable.add(std::make_unique<Block>(block));
  } else {
    m_fixed.emplace(storage, block);
  }
  m_handle_by_address[storage] = handle;
  return handle;
}

void* GlobalMemory::grow(void* bytes, std::size_t old_size, std::size_t new_size, bool zero_fill) {
  // When realloc fails the old bytes stay valid, and reallocate returns before changing the
  // registry, so the handle still works.
  void* moved = std::realloc(bytes, storage_size(new_size));
  if (moved && zero_fill && new_size > old_size)
    std::memset(static_cast<std::uint8_t*>(moved) + old_size, 0, new_size - old_size);
  return moved;
}

void* GlobalMemory::reallocate(void* handle, std::size_t bytes, bool may_move, bool zero_fill) {
  Block* block = find(handle);
  if (!block || bytes > LARGEST_BLOCK) return nullptr;
  if (!block->movable && !may_move) {
    // A fixed block that may not move can only keep its place, which malloc promises for no growth.
    if (bytes > block->size) return nullptr;
    block->size = bytes;
    return handle;
  }
  void* old_bytes = block->bytes;
  void* moved = grow(old_bytes, block->size, bytes, zero_fill);
  if (!moved) return nullptr;
  // The old address goes before the new one is entered: realloc may return the same address, and
  // erasing later would drop the fresh entry.
  m_handle_by_address.erase(old_bytes);
  if (block->movable) {
    block->bytes = moved;
    block->size = bytes;
    m_handle_by_address[moved] = handle;
    return handle;
  }
  Block updated{moved, bytes, false, 0};
  m_fixed.erase(old_bytes);
  m_fixed.emplace(moved, updated);
  m_handle_by_address[moved] = moved;
  return moved;
}

bool GlobalMemory::free(void* handle) {
  Block* block = find(handle);
  if (!block) return false;
  // Read out first: block points into the registry, and its record is removed before the bytes are
  // freed.
  void* bytes = block->bytes;
  m_handle_by_address.erase(bytes);
  if (block->movable) {
    (void)m_movable.remove(handle);
  } else {
    m_fixed.erase(bytes);
  }
  std::free(bytes);
  return true;
}

void* GlobalMemory::lock(void* handle) {
  Block* block = find(handle);
  if (!block) return nullptr;
  // A fixed block has no lock count: its handle already is its address.
  if (block->movable) ++block->locks;
  return block->bytes;
}

GlobalMemory::Unlock GlobalMemory::unlock(void* handle) {
  Block* block = find(handle);
  if (!block) return Unlock::UnknownHandle;
  if (!block->movable) return Unlock::Unlocked;
  if (block->locks == 0) return Unlock::WasNotLocked;
  // With locks at 2, two calls give StillLocked then Unlocked; a third stops above with
  // WasNotLocked.
  return --block->locks > 0 ? Unlock::StillLocked : Unlock::Unlocked;
}

std::size_t GlobalMemory::size(void* handle) const {
  Block* block = find(handle);
  return block ? block->size : 0;
}

// Only the start address matches; a pointer into the middle of a block gives null.
void* GlobalMemory::handle_of(const void* address) const {
  auto it = m_handle_by_address.find(address);
  return it == m_handle_by_address.end() ? nullptr : it->second;
}

GlobalMemory::Block* GlobalMemory::find(void* handle) const {
  if (!handle) return nullptr;
  if (handle_kind(handle) == HandleKind::GlobalMemory) return m_movable.lookup(handle);
  auto it = m_fixed.find(handle);
  return it == m_fixed.end() ? nullptr : const_cast<Block*>(&it->second);
}

}  // namespace plat
