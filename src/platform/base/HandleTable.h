#pragma once
// Handles are index + generation in one table per kind, with the kind in the top byte. A slot is
// reused only with a new generation, so a handle value is never handed out twice in a run, and a
// stale or foreign handle looks up as null instead of reaching another object.
//
// Layout of a handle value (64-bit): kind (8 bits) | generation (32 bits) | index (24 bits).

#include <cstdint>
#include <memory>
#include <vector>

#include "base/Verify.h"

namespace plat {

enum class HandleKind : std::uint8_t {
  None = 0,
  Window,
  DeviceContext,
  Bitmap,
  Brush,
  Pen,
  Font,
  Palette,
  Region,
  Cursor,
  File,
  FindSearch,
  GlobalMemory,
  DrawDib,
  Mixer,
  RegistryKey,
  Instance,
  Resource,
};

inline HandleKind handle_kind(const void* handle) {
  return static_cast<HandleKind>(reinterpret_cast<std::uintptr_t>(handle) >> 56);
}

template <typename T>
class HandleTable {
 public:
  explicit HandleTable(HandleKind kind) : m_kind(kind) {}

  // Takes ownership of the object and returns its new handle value.
  void* add(std::unique_ptr<T> object) {
    std::uint32_t index;
    if (!m_free.empty()) {
      index = m_free.back();
      m_free.pop_back();
    } else {
      index = static_cast<std::uint32_t>(m_slots.size());
      PLAT_VERIFY(index < INDEX_LIMIT);
      m_slots.push_back({});
    }
    Slot& slot = m_slots[index];
    ++slot.generation;
    PLAT_VERIFY(slot.generation != 0);
    slot.object = std::move(object);
    ++m_live;
    return encode(index, slot.generation);
  }

  T* lookup(const void* handle) const {
    const Slot* slot = find(handle);
    return slot ? slot->object.get() : nullptr;
  }

  // Detaches the object; the handle is stale from now on.
  std::unique_ptr<T> remove(const void* handle) {
    Slot* slot = const_cast<Slot*>(find(handle));
    if (!slot) return nullptr;
    std::unique_ptr<T> object = std::move(slot->object);
    m_free.push_back(index_of(handle));
    --m_live;
    return object;
  }

  std::size_t size() const { return m_live; }

  // Calls f(handle, object&) for every live object, in slot order.
  template <typename F>
  void for_each(F&& f) const {
    for (std::uint32_t i = 0; i < m_slots.size(); ++i) {
      if (m_slots[i].object) f(encode(i, m_slots[i].generation), *m_slots[i].object);
    }
  }

 private:
  static constexpr std::uint32_t INDEX_LIMIT = 1u << 24;

  struct Slot {
    std::uint32_t generation = 0;
    std::unique_ptr<T> object;
  };

  void* encode(std::uint32_t index, std::uint32_t generation) const {
    std::uintptr_t value = (static_cast<std::uintptr_t>(m_kind) << 56) |
                           (static_cast<std::uintptr_t>(generation) << 24) | index;
    return reinterpret_cast<void*>(value);
  }
  static std::uint32_t index_of(const void* handle) {
    return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(handle) & (INDEX_LIMIT - 1));
  }
  const Slot* find(const void* handle) const {
    if (handle_kind(handle) != m_kind) return nullptr;
    std::uintptr_t value = reinterpret_cast<std::uintptr_t>(handle);
    std::uint32_t index = index_of(handle);
    std::uint32_t generation = static_cast<std::uint32_t>(value >> 24);
    if (index >= m_slots.size()) return nullptr;
    const Slot& slot = m_slots[index];
    if (slot.generation != generation || !slot.object) return nullptr;
    return &slot;
  }

  HandleKind m_kind;
  std::vector<Slot> m_slots;
  std::vector<std::uint32_t> m_free;
  std::size_t m_live = 0;
};

}  // namespace plat
