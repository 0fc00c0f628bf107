// The executable's resources: strings, WAVE sounds (found, loaded and locked in place: they are
// part of the program image and live as long as it does).

#include <algorithm>
#include <cstring>
#include <strings.h>

#include "base/HandleTable.h"
#include "gdi/PictureFile.h"
#include "kernel/PathMapper.h"
#include "resources/ResourceTable.h"
#include "win32/kernel.h"
#include "win32/user.h"

using namespace plat;

namespace {
constexpr DWORD ERROR_RESOURCE_NAME_NOT_FOUND = 1814;
constexpr DWORD ERROR_RESOURCE_TYPE_NOT_FOUND = 1813;

// A found resource: the handle stands for the table entry, and "loading" hands out the same value.
struct Found {
  const res::WaveResource* wave;
};

HandleTable<Found>& found() {
  static auto* table = new HandleTable<Found>(HandleKind::Resource);
  return *table;
}

const res::WaveResource* wave_of(const void* handle) {
  const Found* entry = found().lookup(handle);
  return entry ? entry->wave : nullptr;
}
}  // namespace

int LoadString(HINSTANCE, UINT id, LPSTR buffer, int max_count) {
  if (!buffer || max_count <= 0) return 0;
  buffer[0] = '\0';
  for (const res::StringResource& s : res::installed().strings) {
    if (s.id != id) continue;
    int n = static_cast<int>(std::strlen(s.text));
    if (n > max_count - 1) n = max_count - 1;
    std::memcpy(buffer, s.text, static_cast<std::size_t>(n));
    buffer[n] = '\0';
    return n;
  }
  SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
  return 0;
}

HRSRC FindResource(HMODULE, LPCSTR name, LPCSTR type) {
  if (!type || IS_INTRESOURCE(type) || strcasecmp(type, "WAVE") != 0) {
    SetLastError(ERROR_RESOURCE_TYPE_NOT_FOUND);
    return nullptr;
  }
  if (!IS_INTRESOURCE(name)) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
  }
  auto id = static_cast<std::uint32_t>(reinterpret_cast<ULONG_PTR>(name));
  for (const res::WaveResource& w : res::installed().waves) {
    if (w.id == id) {
      return static_cast<HRSRC>(found().add(std::make_unique<Found>(Found{&w})));
    }
  }
  SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
  return nullptr;
}

HGLOBAL LoadResource(HMODULE, HRSRC resource) { return wave_of(resource) ? static_cast<HGLOBAL>(resource) : nullptr; }

LPVOID LockResource(HGLOBAL resource) {
  const res::WaveResource* w = wave_of(resource);
  return w ? const_cast<unsigned char*>(w->data) : nullptr;
}

DWORD SizeofResource(HMODULE, HRSRC resource) {
  const res::WaveResource* w = wave_of(resource);
  return w ? static_cast<DWORD>(w->size) : 0;
}

HANDLE LoadImage(HINSTANCE, LPCSTR name, UINT type, int width, int height, UINT flags) {
  // Bitmaps from files are the player's own pictures, decoded whatever their format; bitmap and
  // cursor resources are found elsewhere (LoadCursor) or not at all.
  if ((flags & LR_LOADFROMFILE) && type == IMAGE_BITMAP && name) {
    auto path = plat::to_posix_path(name);
    if (path.is_error()) {
      SetLastError(ERROR_FILE_NOT_FOUND);
      return nullptr;
    }
    return plat::load_picture_file(path.value(), plat::PictureSize{std::max(width, 0), std::max(height, 0)});
  }
  SetLastError((flags & LR_LOADFROMFILE) || type != IMAGE_BITMAP ? ERROR_NOT_SUPPORTED : ERROR_RESOURCE_TYPE_NOT_FOUND);
  return nullptr;
}
