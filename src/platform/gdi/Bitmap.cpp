/*
 * Creates the two kinds of bitmap and answers a bad request with an Error before pixel memory is
 * allocated. Both paths compute the byte size in 64 bits, so a large width and height cannot wrap
 * round and pass the limit.
 */
#include "gdi/Bitmap.h"

#include <new>

#include "gdi/DibImage.h"

namespace plat {

Result<std::unique_ptr<Bitmap>> Bitmap::create(int width, int height, PixelFormat format) {
  if (width < 1 || height < 1) return Error{ErrorCode::InvalidArgument, "bitmap size"};
  if (static_cast<std::int64_t>(row_bytes(format, width)) * height > MAX_BITMAP_BYTES)
    return Error{ErrorCode::OutOfMemory, "bitmap too large"};
  std::unique_ptr<Bitmap> bitmap(new Bitmap);
  bitmap->m_owned = std::make_unique<Surface>(width, height, format);
  return bitmap;
}

Result<std::unique_ptr<Bitmap>> Bitmap::create_dib_section(const BITMAPINFO& info, UINT usage) {
  const BITMAPINFOHEADER& header = info.bmiHeader;
  if (header.biPlanes != 1) return Error{ErrorCode::InvalidArgument, "DIB planes"};
  if (usage != DIB_RGB_COLORS) return Error{ErrorCode::Unsupported, "DIB colours by palette index"};
  // A view over a placeholder row says whether the header describes a picture we draw.
  std::uint8_t placeholder[4] = {};
  auto checked = DibImage::view(info, placeholder, 1);
  if (!checked) return Error{ErrorCode::Unsupported, "DIB format"};
  // The height comes from the view because biHeight is negative for a top-down DIB.
  int height = checked->height();
  std::int64_t size = static_cast<std::int64_t>(row_bytes(checked->surface().format(), header.biWidth)) * height;
  if (size > MAX_BITMAP_BYTES) return Error{ErrorCode::OutOfMemory, "DIB too large"};

  std::unique_ptr<Bitmap> bitmap(new Bitmap);
  // The memory starts zeroed, and nothrow turns a failed allocation into an Error instead of an
  // exception.
  bitmap->m_dib_memory.reset(new (std::nothrow) std::uint8_t[static_cast<std::size_t>(size)]());
  if (!bitmap->m_dib_memory) return Error{ErrorCode::OutOfMemory, "DIB memory"};
  bitmap->m_dib = DibImage::view(info, bitmap->m_dib_memory.get());
  bitmap->m_dib_header = header;
  // The copy holds just the basic header, so its biSize must say so even if the caller's header
  // was longer.
  bitmap->m_dib_header.biSize = sizeof(BITMAPINFOHEADER);
  bitmap->m_dib_header.biSizeImage = static_cast<DWORD>(size);
  return bitmap;
}

}  // namespace plat
