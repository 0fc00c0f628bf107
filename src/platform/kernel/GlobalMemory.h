#pragma once
// The global-memory blocks of the program. A fixed block's handle is its address; a movable block
// has a handle of its own (from a handle table), which survives a resize that moves the bytes. Every
// block is registered, so a foreign or freed handle is refused instead of being touched. The size is
// the size asked for. The registry is never destroyed: the program's statics allocate before main and
// free after it.

#include <cstddef>
#include <unordered_map>

#include "base/HandleTable.h"

namespace plat {

class GlobalMemory {
 public:
  static GlobalMemory& instance();

  // Null when the memory cannot be had.
  void* allocate(std::size_t bytes, bool movable, bool zero_fill);
  // The handle that stays valid (a fixed block may move only when allowed to), or null on failure.
  void* reallocate(void* handle, std::size_t bytes, bool may_move, bool zero_fill);
  bool free(void* handle);

  // Null for an unknown handle.
  void* lock(void* handle);
  enum class Unlock { StillLocked, Unlocked, WasNotLocked, UnknownHandle };
  // A fixed block counts as unlocked after every unlock, having no lock count.
  Unlock unlock(void* handle);
  bool is_known(void* handle) const { return find(handle) != nullptr; }
  std::size_t size(void* handle) const;
  // The handle of the block whose bytes start at address, or null.
  void* handle_of(const void* address) const;

 private:
  struct Block {
    void* bytes = nullptr;
    std::size_t size = 0;
    bool movable = false;
    int locks = 0;
  };

  GlobalMemory() = default;
  Block* find(void* handle) const;
  static void* grow(void* bytes, std::size_t old_size, std::size_t new_size, bool zero_fill);

  HandleTable<Block> m_movable{HandleKind::GlobalMemory};
  std::unordered_map<const void*, Block> m_fixed;
  std::unordered_map<const void*, void*> m_handle_by_address;
};

}  // namespace plat
