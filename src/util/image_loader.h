#pragma once
// ImageLoader: the reader of the puzzle pictures, Windows BMP files on disk. Opening validates the
// two headers and keeps the file open (shared for reading); the colour table and the pixel rows are
// read from the file whenever a caller asks, as stored or resampled (nearest neighbour) to another
// size while streaming the rows. The colour table is always taken at byte 54 and the pixels right
// behind it, which is the layout the program writes itself.

#include "win32/gdi.h"
#include "win32/types.h"

constexpr int IL_INVALID = 0;
constexpr int IL_BITMAP = 1;
constexpr int IL_NONE = 0;
constexpr int IL_RLE = 1;

// Colour tables longer than this do not fit the 1064-byte info blocks every caller hands in.
constexpr int IL_MAX_PALETTE = 256;

// Bytes of pixel rows the header describes: |height| x (row padded to 4 bytes). Saturates at
// 0xFFFFFFFF for sizes no 32-bit buffer can hold.
DWORD GetDibSize(const BITMAPINFOHEADER* header);

class ImageLoader {
 public:
  ImageLoader();
  ~ImageLoader();
  ImageLoader(const ImageLoader&) = delete;
  ImageLoader& operator=(const ImageLoader&) = delete;

  // On any failure the previous picture is gone as well and the object is empty.
  bool OpenImageFile(const char* path);
  void CloseImageFile();

  // Length of the stored path with its NUL (0 when none); the path is copied only when `buffer`
  // holds that many bytes, so a null buffer asks for the size.
  int GetImageFileName(char* buffer, int size) const;

  bool GetInfoFromFile(BITMAPINFOHEADER* header);
  // Header and the whole colour table, as a BITMAPINFO (callers hand in 1064 bytes).
  bool FillBitmapInfoStruct(BITMAPINFO* info);
  bool GetFilePaletteEntries(int first, int count, RGBQUAD* entries);
  // The rows exactly as stored: GetDibSize(header) bytes.
  bool GetDibFromFile(void* pixels);
  // The picture resampled to width x |height| at the same bit count; bottom-up rows for a positive
  // height, top-down for a negative one. `pixels` holds GetDibSize of a header of that size.
  bool GetDibFromFile(int width, int height, void* pixels);

  POINT GetSize() const;  // (width, signed height); (0, 0) when empty
  int PaletteSize() const { return PalSize; }
  // True when every colour of the picture's table occurs in `palette`.
  bool ComparePalette(HPALETTE palette);

 private:
  bool Loaded() const;
  bool CargarBitmap();
  bool CargarBitmapDeArchivo(int width, int height, BYTE* pixels);
  // Reads exactly `count` bytes at `offset`; a short read is a failure.
  bool ReadAt(LONGLONG offset, void* out, DWORD count);

  HANDLE hFile;
  char* ImageName;
  int ImageType;
  int ImageComp;
  int PalSize;
  BITMAPINFOHEADER* FileInfo;  // the first 40 bytes of the file's header, its size field set to 40
  DWORD PaletteOffset;         // file position of the colour table
  DWORD PixelOffset;           // file position of the first row
};
