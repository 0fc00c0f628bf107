// ImageLoader::ComparePalette, apart from the reader because it is the one member that needs GDI.
#include <memory>
#include <new>

#include "util/debug.h"
#include "util/image_loader.h"

// True when each colour of the loaded file's table occurs somewhere in `palette`. Order, repeats
// and extra palette entries do not matter, and only red, green and blue are compared.
bool ImageLoader::ComparePalette(HPALETTE palette) {
  if (!Loaded()) return false;
  DebugStop(palette == nullptr, "Handle Invalido");
  DebugStop(PalSize < 0, "epa que es este valor!");
  if (palette == nullptr || PalSize <= 0) return false;
  const UINT entries = GetPaletteEntries(palette, 0, 0, nullptr);
  // A shorter palette is refused before any colour is compared, even if repeats in the file's
  // table would let it match: 256 file colours against 236 entries is false.
  if (entries == 0 || entries < static_cast<UINT>(PalSize)) return false;

  std::unique_ptr<PALETTEENTRY[]> paleta(new (std::nothrow) PALETTEENTRY[entries]);
  std::unique_ptr<RGBQUAD[]> colores(new (std::nothrow) RGBQUAD[PalSize]);
  if (!paleta || !colores) return false;
  if (GetPaletteEntries(palette, 0, entries, paleta.get()) != entries) return false;
  if (!GetFilePaletteEntries(0, PalSize, colores.get())) return false;

  for (int c = PalSize - 1; c >= 0; --c) {
    bool encontrado = false;
    for (int e = static_cast<int>(entries) - 1; e >= 0 && !encontrado; --e) {
      encontrado = paleta[e].peRed == colores[c].rgbRed && paleta[e].peGreen == colores[c].rgbGreen &&
                   paleta[e].peBlue == colores[c].rgbBlue;
    }
    // One colour without an exact match settles the answer.
    if (!encontrado) return false;
  }
  return true;
}
