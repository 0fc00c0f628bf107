#include "Referencia.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "util/control_dc.h"
#include "util/geometry.h"

namespace referencia {

namespace {

// BITMAPINFO declares room for one colour. This has the same layout with 256, so
// FillBitmapInfoStruct can be given it through a cast.
struct InfoCompleta {
  BITMAPINFOHEADER header;
  RGBQUAD colores[256];
};

struct Etiquetas {
  int propia, arriba, derecha, abajo, izquierda;
};

// Die labels that cell (dr, dc) may meet. Cells are numbered from 1 by rows, and the outer border
// continues from K: top, right, bottom, left. With R = 2 and C = 3, K is 7 and the border runs
// 7-9, 10-11, 12-14, 15-16; cell (0, 1) gets own 2, above 8, right 3, below 5, left 1.
Etiquetas EtiquetasDeCelda(int dr, int dc, int R, int C) {
  const int K = R * C + 1;
  Etiquetas e{};
  e.propia = dr * C + dc + 1;
  e.arriba = dr > 0 ? e.propia - C : K + dc;
  e.derecha = dc < C - 1 ? e.propia + 1 : K + C + dr;
  e.abajo = dr < R - 1 ? e.propia + C : K + C + R + dc;
  e.izquierda = dc > 0 ? e.propia - 1 : K + 2 * C + R + dr;
  return e;
}

// The cast is sound because the sheet arrives as a non-const reference; it lets writing share the
// address arithmetic of reading.
BYTE* PixelMutable(Hoja& hoja, DWORD i, int tx, int ty) { return const_cast<BYTE*>(hoja.Pixel(i, tx, ty)); }

// Whether tile point (tx, ty) of piece i, anywhere, is inside it.
bool Dentro(const Hoja& hoja, DWORD i, int tx, int ty) {
  return tx >= 0 && ty >= 0 && tx < TamTile.x && ty < TamTile.y && hoja.Pixel(i, tx, ty)[3] != 0;
}

// Whether tile point (tx, ty) of piece i is inside it or inside a neighbour joined to it, at the
// neighbour's place in the solved picture.
bool EnGrupo(const Hoja& hoja, DWORD i, int tx, int ty) {
  if (Dentro(hoja, i, tx, ty)) return true;
  const DWORD grupo = Piezas[i].Grupo;
  if (grupo == 0) return false;
  const int r = static_cast<int>(i / NumColumnas), c = static_cast<int>(i % NumColumnas);
  for (int dr = -1; dr <= 1; ++dr) {
    for (int dc = -1; dc <= 1; ++dc) {
      const int rr = r + dr, cc = c + dc;
      if ((dr == 0 && dc == 0) || rr < 0 || rr >= NumFilas || cc < 0 || cc >= NumColumnas) continue;
      const DWORD j = static_cast<DWORD>(rr * NumColumnas + cc);
      if (Piezas[j].Grupo == grupo && Dentro(hoja, j, tx - dc * TamCelda.x, ty - dr * TamCelda.y)) return true;
    }
  }
  return false;
}

// The bevel of inside pixel (tx, ty) of piece i: k > 0 when the nearest outline above or to the left
// lies k pixels away, -k for below or to the right, 0 beyond the bevel's width; light wins a tie.
int Bisel(const Hoja& hoja, DWORD i, int tx, int ty) {
  const int grosor = GrosorBisel(TamCelda);
  int luz = 0, oscuro = 0;
  for (int k = grosor; k >= 1; --k) {
    if (!EnGrupo(hoja, i, tx - k, ty) || !EnGrupo(hoja, i, tx, ty - k)) luz = k;
    if (!EnGrupo(hoja, i, tx + k, ty) || !EnGrupo(hoja, i, tx, ty + k)) oscuro = k;
  }
  if (luz != 0 && (oscuro == 0 || luz <= oscuro)) return luz;
  return -oscuro;
}

// The shadow piece i casts on its tile pixel (tx, ty): 2 under the piece moved down and right, 1 on
// that shape's rim, 0 elsewhere, on the piece itself and on its joined neighbours.
int SombraDe(const Hoja& hoja, DWORD i, int tx, int ty) {
  if (EnGrupo(hoja, i, tx, ty)) return 0;
  const int o = DesplazamientoSombra(TamCelda);
  const int x = tx - o, y = ty - o;
  if (Dentro(hoja, i, x, y)) return 2;
  if (Dentro(hoja, i, x - 1, y) || Dentro(hoja, i, x + 1, y) || Dentro(hoja, i, x, y - 1) || Dentro(hoja, i, x, y + 1))
    return 1;
  return 0;
}

}  // namespace

void Color(const Hoja& hoja, DWORD i, int tx, int ty, BYTE bgr[3]) {
  const BYTE* p = hoja.Pixel(i, tx, ty);
  const int tono = Relieve ? Bisel(hoja, i, tx, ty) : 0;
  for (int k = 0; k < 3; ++k) bgr[k] = Tono(p[k], tono);
}

// Tiles lie in piece order, NumColumnas to a row. With 4 columns, 3 rows and tiles of 50 x 40,
// pixel (3, 5) of piece 6 is sheet row 45, column 103, so byte ((119 - 45) * 200 + 103) * 4 =
// 59612. Nothing is range-checked.
const BYTE* Hoja::Pixel(DWORD i, int tx, int ty) const {
  const int fila = static_cast<int>(i / NumColumnas) * TamTile.y + ty;
  const int columna = static_cast<int>(i % NumColumnas) * TamTile.x + tx;
  return pixeles.data() + (static_cast<std::ptrdiff_t>(alto_menos1 - fila) * ancho + columna) * 4;
}

// Both early returns come before the sheet is touched, so a failed cut leaves the previous one
// intact.
bool Cortar(Hoja& hoja) {
  const POINT original = ilActual.GetSize();
  const int alto_original = std::abs(original.y);
  const POINT escalada = Vec(static_cast<LONG>(original.x * Escala), static_cast<LONG>(alto_original * Escala));
  InfoCompleta info{};
  ilActual.FillBitmapInfoStruct(reinterpret_cast<BITMAPINFO*>(&info));
  const int bits = info.header.biBitCount;
  // DIB rows are padded to 4 bytes: 101 pixels at 24 bits take 303 bytes and give a stride of 304.
  const int stride = ((original.x * bits + 31) / 32) * 4;
  std::vector<BYTE> imagen(static_cast<std::size_t>(stride) * alto_original);
  if (!ilActual.GetDibFromFile(imagen.data())) return false;
  ControlDC troquel;
  if (!troquel.LoadResBitmap(TroquelId)) return false;
  const HIMAGE die = static_cast<HIMAGE>(troquel);
  const BITMAPINFOHEADER* dh = ImageHeader(die);
  const int alto_troquel = std::abs(dh->biHeight);
  const int stride_troquel = (dh->biWidth + 3) & ~3;
  // A positive biHeight means the die's last row comes first in memory; y here counts from the top
  // in either case.
  const auto fila_troquel = [&](int y) {
    return ImagePixels(die) + static_cast<std::ptrdiff_t>(dh->biHeight > 0 ? alto_troquel - 1 - y : y) * stride_troquel;
  };

  std::vector<int> columnas(escalada.x), filas(escalada.y), troquel_x(TamTile.x), troquel_y(TamTile.y);
  // Source column for each scaled column: with Escala 1.5, column 4 reads source column 2. The min
  // holds an index that rounding could push past the edge.
  for (int i = 0; i < escalada.x; ++i) columnas[i] = std::min(static_cast<int>(i / Escala), original.x - 1);
  for (int j = 0; j < escalada.y; ++j) filas[j] = std::min(static_cast<int>(j / Escala), alto_original - 1);
  MapaTroquel(TamCelda.x, TamPestana.x, TamTile.x, troquel_x.data());
  MapaTroquel(TamCelda.y, TamPestana.y, TamTile.y, troquel_y.data());

  hoja.ancho = TamTile.x * NumColumnas;
  hoja.alto_menos1 = TamTile.y * NumFilas - 1;
  // Clearing to 0 marks the whole sheet as outside until the loops below say otherwise.
  hoja.pixeles.assign(static_cast<std::size_t>(hoja.ancho) * (hoja.alto_menos1 + 1) * 4, 0);
  const int R = TroquelFilas, C = TroquelColumnas;
  const int tw = TamTile.x, th = TamTile.y, pw = TamPestana.x, ph = TamPestana.y;
  for (int r = 0; r < NumFilas; ++r) {
    for (int c = 0; c < NumColumnas; ++c) {
      // The die is smaller than the puzzle may be, so it repeats: with 3 die rows, puzzle row 4
      // uses die row 1.
      const int dr = r % R, dc = c % C;
      const Etiquetas e = EtiquetasDeCelda(dr, dc, R, C);
      const bool primera_fila = r == 0, ultima_fila = r == NumFilas - 1;
      const bool primera_columna = c == 0, ultima_columna = c == NumColumnas - 1;
      const DWORD i = static_cast<DWORD>(r * NumColumnas + c);
      for (int y = 0; y < th; ++y) {
        BYTE* destino = PixelMutable(hoja, i, 0, y);
        // A tile starts one tab above its cell. With cells of 40 and tabs of 10, the first line of
        // row 2 is picture row 70, and that of row 0 is -10, outside the picture.
        const int py = r * TamCelda.y + y - ph;
        if (py < 0 || py >= escalada.y) {
          for (int x = 0; x < tw; ++x) destino[4 * x + 3] = 0;
          continue;
        }
        const BYTE* etiquetas = fila_troquel(troquel_y[y] + TAMCUERPO * dr) + TAMCUERPO * dc;
        const BYTE* fuente = imagen.data() + static_cast<std::ptrdiff_t>(alto_original - 1 - filas[py]) * stride;
        for (int x = 0; x < tw; ++x, destino += 4) {
          const int px = c * TamCelda.x + x - pw;
          bool dentro = false;
          if (px >= 0 && px < escalada.x) {
            const int L = etiquetas[troquel_x[x]];
            // Own pixels count except in the tab margin along the picture's edge, which gives edge
            // pieces a straight side. A row at exactly ph + TamCelda.y is still accepted, here and
            // in the bottom branch.
            if (L == e.propia) {
              dentro = !((primera_fila && y < ph) || (primera_columna && x < pw) ||
                         (ultima_fila && y > ph + TamCelda.y) || (ultima_columna && x > pw + TamCelda.x));
            } else if (L == e.arriba) {
              dentro = primera_fila && y >= ph;
            } else if (L == e.derecha) {
              dentro = ultima_columna && x <= pw + TamCelda.x;
            } else if (L == e.abajo) {
              dentro = ultima_fila && y <= ph + TamCelda.y;
            } else if (L == e.izquierda) {
              dentro = primera_columna && x >= pw;
            }
          }
          destino[3] = dentro ? 1 : 0;
          if (!dentro) continue;
          const int columna = columnas[px];
          // 24-bit pixels are already in blue, green, red order; otherwise the byte is taken as a
          // palette index.
          if (bits == 24) {
            const BYTE* p = fuente + 3 * columna;
            destino[0] = p[0];
            destino[1] = p[1];
            destino[2] = p[2];
          } else {
            const RGBQUAD& q = info.colores[fuente[columna]];
            destino[0] = q.rgbBlue;
            destino[1] = q.rgbGreen;
            destino[2] = q.rgbRed;
          }
        }
      }
    }
  }
  return true;
}

namespace {

// The far corner must be computed before x and y are clamped. With x = -10, w = 30 and ancho = 100
// it is 20, leaving x = 0 and w = 20. A rectangle wholly outside ends with a size of 0 or less and
// returns false.
bool Recortar(int& x, int& y, int& w, int& h, int ancho, int alto) {
  const int x1 = std::min(x + w, ancho), y1 = std::min(y + h, alto);
  x = std::max(x, 0);
  y = std::max(y, 0);
  w = x1 - x;
  h = y1 - y;
  return w > 0 && h > 0;
}

// Borrows a 24-bit bottom-up picture without owning it, so the buffer must outlive it.
struct Lienzo {
  BYTE* imagen;
  int stride;
  int alto_menos1;
  BYTE* Pixel(int X, int Y) const { return imagen + static_cast<std::ptrdiff_t>(alto_menos1 - Y) * stride + 3 * X; }
};

// Fills the pixels whose mark is 0. The tile is anchored at the view's origin, not at the
// rectangle, so neighbouring parts join without a seam. x and y must not be negative, as the
// remainders index the texture.
void PintarTextura(const Lienzo& lienzo, int x, int y, int w, int h, const BYTE* cubierto) {
  const BYTE* textura = ImagePixels(TexturaMesa);
  const RGBQUAD* colores = ImagePalette(TexturaMesa);
  const bool abajo_arriba = ImageHeader(TexturaMesa)->biHeight > 0;
  for (int Y = y; Y < y + h; ++Y) {
    const int ty = Y % MOSAICO_TAMY;
    const BYTE* fuente = textura + (abajo_arriba ? MOSAICO_TAMY - 1 - ty : ty) * MOSAICO_TAMX;
    BYTE* destino = lienzo.Pixel(x, Y);
    const BYTE* marca = cubierto + static_cast<std::ptrdiff_t>(Y - y) * w;
    int tx = x % MOSAICO_TAMX;
    for (int X = 0; X < w; ++X, destino += 3) {
      if (marca[X] == 0) {
        const RGBQUAD& c = colores[fuente[tx]];
        destino[0] = c.rgbBlue;
        destino[1] = c.rgbGreen;
        destino[2] = c.rgbRed;
      }
      if (++tx == MOSAICO_TAMX) tx = 0;
    }
  }
}

// Marks of a part's pixels: 0 free, 1 covered, 2 covered by a dot of a selected piece.
int PintarPieza(const Hoja& hoja, const Lienzo& lienzo, DWORD i, int x, int y, int w, int h,
                std::vector<BYTE>& marcas, std::vector<int>& filas, std::vector<BYTE>& sombras) {
  const POINT pos = Piezas[i].Pos;
  const int x0 = std::max(x, static_cast<int>(pos.x)), x1 = std::min(x + w, static_cast<int>(pos.x + TamTile.x));
  const int y0 = std::max(y, static_cast<int>(pos.y)), y1 = std::min(y + h, static_cast<int>(pos.y + TamTile.y));
  if (x0 >= x1 || y0 >= y1) return 0;
  const bool seleccionada = Seleccionada(i);
  int cubiertos = 0;
  for (int Y = y0; Y < y1; ++Y) {
    int& en_fila = filas[Y - y];
    if (en_fila == w) continue;
    const int ty = Y - pos.y;
    BYTE* destino = lienzo.Pixel(x0, Y);
    const std::ptrdiff_t fila = static_cast<std::ptrdiff_t>(Y - y) * w;
    const bool fila_par = ty % 2 == 0;
    for (int X = x0; X < x1; ++X, destino += 3) {
      BYTE& marca = marcas[static_cast<std::size_t>(fila + (X - x))];
      const int tx = X - pos.x;
      if (marca != 0) continue;
      if (hoja.Pixel(i, tx, ty)[3] == 0) {
        BYTE& sombra = sombras[static_cast<std::size_t>(fila + (X - x))];
        if (Relieve) sombra = static_cast<BYTE>(std::max<int>(sombra, SombraDe(hoja, i, tx, ty)));
        continue;
      }
      marca = seleccionada && fila_par && tx % 3 == 0 ? 2 : 1;
      ++cubiertos;
      ++en_fila;
      Color(hoja, i, tx, ty, destino);
    }
  }
  return cubiertos;
}

void PintarRectangulo(const Hoja& hoja, const Lienzo& lienzo, int v, int x, int y, int w, int h, bool sin_tope) {
  std::vector<BYTE> marcas(static_cast<std::size_t>(w) * h, 0), sombras(static_cast<std::size_t>(w) * h, 0);
  std::vector<int> filas(static_cast<std::size_t>(h), 0);
  const int total = w * h;
  int cubiertos = 0;
  for (DWORD k = sin_tope ? 1 : 0; k < VistaCuenta[v] && cubiertos < total; ++k) {
    const DWORD i = PiezaDeVista(v, k);
    if (VecSolaparCuadros(Piezas[i].Pos, TamTile, Vec(x, y), Vec(w, h), VEC_NO_CALCULAR).resultado)
      cubiertos += PintarPieza(hoja, lienzo, i, x, y, w, h, marcas, filas, sombras);
  }
  PintarTextura(lienzo, x, y, w, h, marcas.data());
  // The shadows darken whatever ended up below them; then the selected pieces' dots are inverted.
  for (int Y = y; Y < y + h; ++Y) {
    for (int X = x; X < x + w; ++X) {
      const std::size_t en = static_cast<std::size_t>(Y - y) * w + static_cast<std::size_t>(X - x);
      BYTE* p = lienzo.Pixel(X, Y);
      for (int c = 0; c < 3; ++c) {
        if (sombras[en] != 0) p[c] = Oscurecer(p[c], sombras[en]);
        if (marcas[en] == 2) p[c] = static_cast<BYTE>(255 - p[c]);
      }
    }
  }
}

}  // namespace

std::vector<BYTE> PintarVista(const Hoja& hoja, int v, int x, int y, int w, int h, bool sin_tope) {
  const Vista& vista = Vistas[v];
  const std::size_t bytes = static_cast<std::size_t>(vista.Stride) * (vista.AltoMenos1 + 1);
  std::vector<BYTE> imagen(vista.Imagen.get(), vista.Imagen.get() + bytes);
  const Lienzo lienzo{imagen.data(), vista.Stride, vista.AltoMenos1};
  if (!Recortar(x, y, w, h, vista.Header.biWidth, vista.Header.biHeight)) return imagen;
  if (w > TamTile.x && h > TamTile.y) {
    // The last part takes the remainder: a width of 103 gives four parts of 20 and one of 23.
    const int pw = w / 5, ph = h / 5;
    for (int fila = 0; fila < 5; ++fila) {
      const int py = y + fila * ph, alto = fila == 4 ? y + h - py : ph;
      for (int columna = 0; columna < 5; ++columna) {
        const int px = x + columna * pw, ancho = columna == 4 ? x + w - px : pw;
        PintarRectangulo(hoja, lienzo, v, px, py, ancho, alto, sin_tope);
      }
    }
  } else {
    PintarRectangulo(hoja, lienzo, v, x, y, w, h, sin_tope);
  }
  return imagen;
}

namespace {

void PonerPixel(const FormatoPantalla& f, BYTE* fila, int x, BYTE b, BYTE g, BYTE r) {
  if (f.Bits == 16) {
    const unsigned v = ((r / f.Divisor[0]) << f.Desplazamiento[0]) + ((g / f.Divisor[1]) << f.Desplazamiento[1]) +
                       ((b / f.Divisor[2]) << f.Desplazamiento[2]);
    fila[2 * x] = static_cast<BYTE>(v);
    fila[2 * x + 1] = static_cast<BYTE>(v >> 8);
  } else if (f.Bits == 24) {
    fila[3 * x] = b;
    fila[3 * x + 1] = g;
    fila[3 * x + 2] = r;
  } else if (f.Bits == 32) {
    fila[4 * x] = b;
    fila[4 * x + 1] = g;
    fila[4 * x + 2] = r;
    fila[4 * x + 3] = 0;
  }
}

}  // namespace

void DibujarPieza(const Hoja& hoja, const FormatoPantalla& f, DWORD i, int v, POINT pos, POINT lugar, BYTE* bits,
                  int stride, int alto_menos1) {
  const bool seleccionada = Seleccionada(i);
  const Vista& vista = Vistas[v];
  const Lienzo lienzo{vista.Imagen.get(), vista.Stride, vista.AltoMenos1};
  for (int ty = 0; ty < TamTile.y; ++ty) {
    const BYTE* fuente = hoja.Pixel(i, 0, ty);
    BYTE* fila = bits + static_cast<std::ptrdiff_t>(alto_menos1 - (lugar.y + ty)) * stride;
    const bool fila_par = ty % 2 == 0;
    for (int tx = 0; tx < TamTile.x; ++tx, fuente += 4) {
      const int x = lugar.x + tx;
      if (fuente[3] == 0) {
        const int X = pos.x + tx, Y = pos.y + ty;
        const int nivel = Relieve ? SombraDe(hoja, i, tx, ty) : 0;
        if (nivel == 0 || X < 0 || Y < 0 || X >= vista.Header.biWidth || Y >= vista.Header.biHeight) continue;
        const BYTE* q = lienzo.Pixel(X, Y);
        PonerPixel(f, fila, x, Oscurecer(q[0], nivel), Oscurecer(q[1], nivel), Oscurecer(q[2], nivel));
        continue;
      }
      BYTE bgr[3];
      Color(hoja, i, tx, ty, bgr);
      BYTE b = bgr[0], g = bgr[1], r = bgr[2];
      if (seleccionada && fila_par && tx % 3 == 0) {
        b = static_cast<BYTE>(255 - b);
        g = static_cast<BYTE>(255 - g);
        r = static_cast<BYTE>(255 - r);
      }
      PonerPixel(f, fila, x, b, g, r);
    }
  }
}

}  // namespace referencia
