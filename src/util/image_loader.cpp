#include "util/image_loader.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

#include "util/debug.h"
#include "util/dib_header.h"
#include "util/file_io.h"
#include "win32/kernel.h"

namespace {

constexpr WORD BMP_SIGNATURE = 0x4D42;  // "BM"
constexpr LONGLONG INFO_OFFSET = sizeof(BITMAPFILEHEADER);

LONGLONG RowBytes(LONGLONG width, LONGLONG bits) { return ((width * bits + 31) / 32) * 4; }

// One source row into one destination row through the column map. A 4-bit destination byte keeps
// the nibble that the pixel does not cover.
void ConvertRow(int bits, const BYTE* source, BYTE* dest, const LONGLONG* map, int width) {
  switch (bits) {
    case 4:
      for (int x = 0; x < width; ++x) {
        const LONGLONG s = map[x];
        const BYTE nibble = (s & 1) ? source[s / 2] & 0x0F : source[s / 2] >> 4;
        BYTE& d = dest[x / 2];
        d = (x & 1) ? static_cast<BYTE>((d & 0xF0) | nibble) : static_cast<BYTE>((d & 0x0F) | (nibble << 4));
      }
      break;
    case 8:
      for (int x = 0; x < width; ++x) dest[x] = source[map[x]];
      break;
    default: {  // 24 and 32 bits: whole bytes per pixel
      const LONGLONG pixel = bits / 8;
      for (int x = 0; x < width; ++x) std::memcpy(dest + x * pixel, source + map[x] * pixel, pixel);
    }
  }
}

}  // namespace

DWORD GetDibSize(const BITMAPINFOHEADER* header) {
  const LONGLONG rows = std::llabs(static_cast<LONGLONG>(header->biHeight));
  const LONGLONG row = RowBytes(header->biWidth, header->biBitCount);
  if (row < 0 || (row > 0 && rows > 0xFFFFFFFFll / row)) return 0xFFFFFFFFu;
  return static_cast<DWORD>(rows * row);
}

ImageLoader::ImageLoader()
    : hFile(INVALID_HANDLE_VALUE), ImageName(nullptr), ImageType(IL_INVALID), ImageComp(IL_NONE), PalSize(0),
      FileInfo(nullptr), PaletteOffset(0), PixelOffset(0) {}

ImageLoader::~ImageLoader() { CloseImageFile(); }

void ImageLoader::CloseImageFile() {
  if (hFile != INVALID_HANDLE_VALUE) CloseHandle(hFile);
  delete[] ImageName;
  delete FileInfo;
  hFile = INVALID_HANDLE_VALUE;
  ImageName = nullptr;
  ImageType = IL_INVALID;
  ImageComp = IL_NONE;
  PalSize = 0;
  FileInfo = nullptr;
  PaletteOffset = 0;
  PixelOffset = 0;
}

bool ImageLoader::Loaded() const { return hFile != INVALID_HANDLE_VALUE && ImageType != IL_INVALID; }

bool ImageLoader::ReadAt(LONGLONG offset, void* out, DWORD count) {
  return SeekTo(hFile, offset) && ReadExact(hFile, out, count);
}

bool ImageLoader::OpenImageFile(const char* path) {
  DebugStop(path == nullptr, "Nombre de Archivo Invalido");
  if (path == nullptr) {
    CloseImageFile();
    return false;
  }
  const std::size_t length = strnlen(path, MAX_PATH);
  DebugStop(length >= MAX_PATH, "Path Muy Grande");
  CloseImageFile();
  // Longer paths are refused: the stored name must stay within the program's path buffers.
  if (length >= MAX_PATH) return false;

  hFile = CreateFile(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (hFile == INVALID_HANDLE_VALUE) return false;
  if (!CargarBitmap()) {
    CloseImageFile();
    return false;
  }
  ImageName = new char[length + 1];
  std::memcpy(ImageName, path, length + 1);
  return true;
}

bool ImageLoader::CargarBitmap() {
  BITMAPFILEHEADER file;
  BITMAPINFOHEADER header;
  if (!ReadAt(0, &file, sizeof file) || file.bfType != BMP_SIGNATURE) return false;
  if (!ReadExact(hFile, &header, sizeof header)) return false;
  ImageType = IL_BITMAP;
  if (!DibHeaderAcceptable(header)) return false;
  ImageComp = header.biCompression != BI_RGB ? IL_RLE : IL_NONE;
  if (header.biClrUsed != 0) {
    PalSize = static_cast<int>(header.biClrUsed);
  } else {
    switch (header.biBitCount) {
      case 4: PalSize = 16; break;
      case 8: PalSize = 256; break;
      case 24:
      case 32: PalSize = 0; break;
      default: return false;
    }
  }
  // The colour table follows the whole header, whatever its size; the rows lie where the file header
  // says, at or after the table's end, and an uncompressed file must hold all of them.
  const LONGLONG table = INFO_OFFSET + header.biSize;
  const LONGLONG length = FileLength(hFile);
  const LONGLONG rows = ImageComp == IL_NONE ? GetDibSize(&header) : 0;
  if (file.bfOffBits < table + 4ll * PalSize || file.bfOffBits + rows > length) return false;
  PaletteOffset = static_cast<DWORD>(table);
  PixelOffset = file.bfOffBits;
  // The copy handed to callers is the 40-byte header the DIB code reads, its table right behind it.
  header.biSize = sizeof header;
  FileInfo = new BITMAPINFOHEADER(header);
  return true;
}

int ImageLoader::GetImageFileName(char* buffer, int size) const {
  if (ImageName == nullptr) return 0;
  const int length = static_cast<int>(strnlen(ImageName, MAX_PATH));
  DebugStop(length >= static_cast<int>(MAX_PATH), "error path almacenado demasiado largo(?)");
  const int needed = length + 1;
  if (buffer != nullptr && size >= needed) {
    std::memcpy(buffer, ImageName, length);
    buffer[length] = '\0';
  }
  return needed;
}

POINT ImageLoader::GetSize() const {
  if (FileInfo == nullptr) return POINT{0, 0};
  return POINT{FileInfo->biWidth, FileInfo->biHeight};
}

bool ImageLoader::GetInfoFromFile(BITMAPINFOHEADER* header) {
  if (!Loaded()) return false;
  DebugStop(header == nullptr, "Puntero Invalido");
  if (header == nullptr) return false;
  *header = *FileInfo;
  return true;
}

bool ImageLoader::FillBitmapInfoStruct(BITMAPINFO* info) {
  if (!Loaded()) return false;
  DebugStop(info == nullptr, "Puntero Invalido");
  if (info == nullptr) return false;
  info->bmiHeader = *FileInfo;
  // A picture without a colour table (24 or 32 bits) is complete with its header alone.
  if (PalSize == 0) return true;
  return GetFilePaletteEntries(0, PalSize, info->bmiColors);
}

bool ImageLoader::GetFilePaletteEntries(int first, int count, RGBQUAD* entries) {
  if (!Loaded() || PalSize == 0) return false;
  DebugStop(entries == nullptr, "puntero invalido");
  const bool in_range = first >= 0 && count >= 0 && static_cast<LONGLONG>(first) + count <= PalSize;
  DebugStop(!in_range, "Valor invalido");
  if (entries == nullptr || !in_range || count == 0) return false;
  return ReadAt(PaletteOffset + 4ll * first, entries, 4u * static_cast<DWORD>(count));
}

bool ImageLoader::GetDibFromFile(void* pixels) {
  if (!Loaded()) return false;
  DebugStop(pixels == nullptr, "Puntero Invalido");
  if (pixels == nullptr) return false;
  return ReadAt(PixelOffset, pixels, GetDibSize(FileInfo));
}

bool ImageLoader::GetDibFromFile(int width, int height, void* pixels) {
  if (!Loaded()) return false;
  DebugStop(pixels == nullptr, "Puntero Invalido");
  DebugStop(width < 1 || height == 0, "Valores Invalidos");
  if (pixels == nullptr || width < 1 || height == 0) return false;
  return CargarBitmapDeArchivo(width, height, static_cast<BYTE*>(pixels));
}

bool ImageLoader::CargarBitmapDeArchivo(int width, int height, BYTE* out) {
  const int bits = FileInfo->biBitCount;
  DebugStop(bits == 1 || bits == 16 || bits == 32, "esta funcion no soporta estos formatos");
  // Only these depths have a row conversion; anything else would leave the rows unread or be read
  // with the wrong pixel size.
  if (bits != 4 && bits != 8 && bits != 24 && bits != 32) return false;
  if (ImageComp == IL_RLE) return false;

  const LONGLONG source_width = FileInfo->biWidth;
  const LONGLONG source_rows = std::llabs(static_cast<LONGLONG>(FileInfo->biHeight));
  const LONGLONG rows = std::llabs(static_cast<LONGLONG>(height));
  if (source_rows == 0) return false;  // a picture without rows has nothing to resample
  const bool shrinking = source_rows >= rows;
  const double step = shrinking ? static_cast<double>(source_rows) / rows : static_cast<double>(rows) / source_rows;
  const LONGLONG loop_count = shrinking ? source_rows : rows;
  const bool flip = (FileInfo->biHeight < 0) != (height < 0);

  const LONGLONG source_row = RowBytes(source_width, bits);
  const LONGLONG dest_row = RowBytes(width, bits);
  // A row longer than the whole file cannot be read: refuse before allocating for it.
  if (source_row > FileLength(hFile) || source_row > 0xFFFFFFFFll) return false;
  std::unique_ptr<BYTE[]> source(new (std::nothrow) BYTE[source_row]());
  std::unique_ptr<BYTE[]> dest(new (std::nothrow) BYTE[dest_row]());
  std::unique_ptr<LONGLONG[]> map(new (std::nothrow) LONGLONG[width]);
  if (!source || !dest || !map) return false;

  const double ratio = static_cast<double>(source_width) / width;
  for (int x = width - 1; x >= 0; --x) {
    const LONGLONG column = static_cast<LONGLONG>(x * ratio);
    map[x] = column < source_width ? column : source_width - 1;
  }

  LONGLONG position = PixelOffset;
  if (!SeekTo(hFile, position)) return false;
  LONGLONG consumed = 0;  // source rows read or skipped
  LONGLONG pending_skip = 0;
  LONGLONG written = 0;
  double accumulator = 0.0;
  bool fresh = false;
  for (LONGLONG i = 0; i < loop_count && (!shrinking || written < rows);) {
    const LONGLONG next = static_cast<LONGLONG>(accumulator);
    if (next == i) {
      accumulator += step;
      fresh = true;
      // Enlarging, the accumulator's rounding may ask for one row past the last: the last one stays.
      if (consumed < source_rows) {
        if (pending_skip != 0) {
          position += pending_skip;
          pending_skip = 0;
          if (!SeekTo(hFile, position)) return false;
        }
        if (!ReadExact(hFile, source.get(), static_cast<DWORD>(source_row))) return false;
        position += source_row;
        ++consumed;
        ConvertRow(bits, source.get(), dest.get(), map.get(), width);
      }
    } else if (shrinking) {
      // Rows the accumulator steps over are skipped unread, all at once.
      const LONGLONG skip_to = next < loop_count ? next : loop_count;
      pending_skip += (skip_to - i) * source_row;
      consumed += skip_to - i;
      i = skip_to;
      continue;
    }
    if (fresh || !shrinking) {
      fresh = false;
      LONGLONG r = shrinking ? written++ : i;
      if (flip) r = rows - 1 - r;
      std::memcpy(out + r * dest_row, dest.get(), dest_row);
    }
    ++i;
  }
  return true;
}
