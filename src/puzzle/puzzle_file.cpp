/*
 * Converts a saved puzzle to bytes and back, without touching files itself. The layout is a fixed
 * header, the view counts, the piece list, the piece records and the preview's pixels. Reading has
 * an order: DecodificarCabecera checks the magic and takes the fields out, CabeceraCoherente
 * compares them with the file's size, and only then may LeerBloques run, since it has no length to
 * check against. Numbers are written byte by byte in little-endian order, whatever the machine.
 */
#include "puzzle/puzzle_file.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

// Its sizeof is 7, as the closing NUL counts and is stored and compared too.
constexpr char MAGIA[] = "ZRPF10";
constexpr int TAM_MAGIA = 26;
constexpr int OFFSET_RELATIVA = 26;
// Three 32-bit values, rows, columns and id, fill 28..39; the picture's path follows with MAX_PATH
// = 260 bytes, which ends at 300.
constexpr int OFFSET_TROQUEL = 28;
constexpr int OFFSET_IMAGEN = 40;
constexpr int OFFSET_TITULOS = 300;
constexpr int OFFSET_FILAS = 444;
constexpr int OFFSET_COLUMNAS = 448;
constexpr int OFFSET_ESCALA = 456;
constexpr int OFFSET_HINTS = 464;
constexpr int OFFSET_SEGUNDOS = 468;
constexpr int OFFSET_TERMINADO = 472;
constexpr int OFFSET_CON_PREVIEW = 473;
constexpr int OFFSET_PREVIEW_ANCHO = 480;
constexpr int OFFSET_PREVIEW_ALTO = 484;
constexpr std::size_t BYTES_POR_PIEZA = sizeof(DWORD) + sizeof(Pieza);

void Poner32(BYTE* p, DWORD v) {
  // The lowest byte goes first: 0x12345678 is stored as 78 56 34 12.
  for (int i = 0; i < 4; ++i) p[i] = static_cast<BYTE>(v >> (8 * i));
}
DWORD Leer32(const BYTE* p) {
  return static_cast<DWORD>(p[0]) | static_cast<DWORD>(p[1]) << 8 | static_cast<DWORD>(p[2]) << 16 |
         static_cast<DWORD>(p[3]) << 24;
}
// Goes through a signed 32-bit type, so FF FF FF FF reads as -1 and CabeceraCoherente can refuse
// it.
int Leer32s(const BYTE* p) { return static_cast<int>(static_cast<std::int32_t>(Leer32(p))); }

void PonerDouble(BYTE* p, double v) {
  std::uint64_t bits = 0;
  // Copies the bit pattern, so the value comes back exactly.
  std::memcpy(&bits, &v, sizeof bits);
  for (int i = 0; i < 8; ++i) p[i] = static_cast<BYTE>(bits >> (8 * i));
}
double LeerDouble(const BYTE* p) {
  std::uint64_t bits = 0;
  for (int i = 0; i < 8; ++i) bits |= static_cast<std::uint64_t>(p[i]) << (8 * i);
  double v = 0;
  std::memcpy(&v, &bits, sizeof v);
  return v;
}

// A text field: at most size - 1 characters and then zeros to the field's end.
void PonerTexto(BYTE* p, const char* texto, int tam) {
  std::memset(p, 0, static_cast<std::size_t>(tam));
  // Stops at tam - 1, which leaves at least one zero at the end even when the text is cut.
  const std::size_t largo = strnlen(texto, static_cast<std::size_t>(tam) - 1);
  std::memcpy(p, texto, largo);
}
void LeerTexto(const BYTE* p, char* texto, int tam) {
  std::memcpy(texto, p, static_cast<std::size_t>(tam));
  // A field from a file may lack its NUL, so the last byte is forced to zero.
  texto[tam - 1] = '\0';
}

// Records are stored as the engine keeps them, byte for byte, with fixed little-endian fields.
void LeerPieza(const BYTE* p, Pieza* pieza) {
  pieza->Grupo = Leer32(p);
  pieza->Seleccion = p[4];
  // The filler bytes are carried along too, so reading and writing a record gives the same bytes.
  std::memcpy(pieza->Relleno, p + 5, sizeof pieza->Relleno);
  pieza->Pos.x = Leer32s(p + 8);
  pieza->Pos.y = Leer32s(p + 12);
}

}  // namespace

void CodificarCabecera(const CabeceraPuzzle& c, BYTE* d) {
  // Clears the gaps between the fields as well, so equal headers give equal bytes.
  std::memset(d, 0, TAM_CABECERA);
  std::memcpy(d, MAGIA, sizeof MAGIA);
  d[OFFSET_RELATIVA] = c.Relativa;
  Poner32(d + OFFSET_TROQUEL, static_cast<DWORD>(c.TroquelFilas));
  Poner32(d + OFFSET_TROQUEL + 4, static_cast<DWORD>(c.TroquelColumnas));
  Poner32(d + OFFSET_TROQUEL + 8, c.TroquelId);
  PonerTexto(d + OFFSET_IMAGEN, c.Imagen, MAX_PATH);
  for (int b = 0; b < NUMBOXS; ++b) PonerTexto(d + OFFSET_TITULOS + TAM_TITULO_ARCHIVO * b, c.Titulos[b], TAM_TITULO_ARCHIVO);
  Poner32(d + OFFSET_FILAS, static_cast<DWORD>(c.Filas));
  Poner32(d + OFFSET_COLUMNAS, static_cast<DWORD>(c.Columnas));
  PonerDouble(d + OFFSET_ESCALA, c.Escala);
  Poner32(d + OFFSET_HINTS, static_cast<DWORD>(c.Hints));
  Poner32(d + OFFSET_SEGUNDOS, c.Segundos);
  d[OFFSET_TERMINADO] = c.Terminado ? 1 : 0;
  d[OFFSET_CON_PREVIEW] = c.ConPreview;
  Poner32(d + OFFSET_DISTANCIA_PREVIEW, static_cast<DWORD>(c.Distancia));
  Poner32(d + OFFSET_PREVIEW_ANCHO, static_cast<DWORD>(c.PreviewAncho));
  Poner32(d + OFFSET_PREVIEW_ALTO, static_cast<DWORD>(c.PreviewAlto));
}

// Takes no length: the caller must supply at least TAM_CABECERA bytes. When the magic does not
// match, *c is left untouched.
bool DecodificarCabecera(const BYTE* f, CabeceraPuzzle* c) {
  // The magic is a NUL-terminated text: "ZRPF10" followed by anything but the NUL is another text.
  if (strnlen(reinterpret_cast<const char*>(f), TAM_MAGIA) != sizeof MAGIA - 1 ||
      std::memcmp(f, MAGIA, sizeof MAGIA) != 0)
    return false;
  *c = CabeceraPuzzle{};
  c->Relativa = f[OFFSET_RELATIVA];
  c->TroquelFilas = Leer32s(f + OFFSET_TROQUEL);
  c->TroquelColumnas = Leer32s(f + OFFSET_TROQUEL + 4);
  c->TroquelId = Leer32(f + OFFSET_TROQUEL + 8);
  LeerTexto(f + OFFSET_IMAGEN, c->Imagen, MAX_PATH);
  for (int b = 0; b < NUMBOXS; ++b) LeerTexto(f + OFFSET_TITULOS + TAM_TITULO_ARCHIVO * b, c->Titulos[b], TAM_TITULO_ARCHIVO);
  c->Filas = Leer32s(f + OFFSET_FILAS);
  c->Columnas = Leer32s(f + OFFSET_COLUMNAS);
  c->Escala = LeerDouble(f + OFFSET_ESCALA);
  c->Hints = Leer32s(f + OFFSET_HINTS);
  c->Segundos = Leer32(f + OFFSET_SEGUNDOS);
  c->Terminado = f[OFFSET_TERMINADO] != 0;
  // Kept as the raw byte, so that CabeceraCoherente can refuse values above 1.
  c->ConPreview = f[OFFSET_CON_PREVIEW];
  c->Distancia = Leer32s(f + OFFSET_DISTANCIA_PREVIEW);
  c->PreviewAncho = Leer32s(f + OFFSET_PREVIEW_ANCHO);
  c->PreviewAlto = Leer32s(f + OFFSET_PREVIEW_ALTO);
  return true;
}

POINT TamPreviewArchivo(POINT mesa) {
  if (mesa.x <= 0 || mesa.y <= 0) return POINT{0, 0};
  const double ancho = mesa.x;
  const double alto = mesa.y;
  // Scales by the side that reaches its limit first, keeping the proportions: for a table of 800 x
  // 600 the height at full width would be 78, within 123, so the factor is 104 / 800 and the
  // preview 104 x 78.
  const double f = alto * THUMBNAIL_MAX_TAMX / ancho > THUMBNAIL_MAX_TAMY ? THUMBNAIL_MAX_TAMY / alto
                                                                         : THUMBNAIL_MAX_TAMX / ancho;
  return POINT{static_cast<LONG>(ancho * f), static_cast<LONG>(alto * f)};
}

// Two bytes a pixel, padded to a multiple of 4: a width of 103 takes 206 bytes, stored in 208.
int StridePreview(int ancho) { return ((2 * ancho + 3) / 4) * 4; }

std::size_t TamArchivoPuzzle(std::size_t piezas, POINT preview) {
  return TAM_CABECERA + TAM_CUENTAS + BYTES_POR_PIEZA * piezas +
         static_cast<std::size_t>(preview.y) * static_cast<std::size_t>(StridePreview(preview.x));
}

bool CabeceraCoherente(const CabeceraPuzzle& c, std::size_t tam) {
  if (c.Relativa != 0 || c.ConPreview > 1 || c.Filas < 1 || c.Columnas < 1 || c.TroquelFilas < 1 ||
      c.TroquelColumnas < 1 || c.Hints < 0 || !std::isfinite(c.Escala) || c.Escala <= 0.0)
    return false;
  // Without its picture a file carries none; with it, the picture fits 104 x 123.
  const int minimo = c.ConPreview;
  if (c.PreviewAncho < minimo || c.PreviewAncho > minimo * THUMBNAIL_MAX_TAMX || c.PreviewAlto < minimo ||
      c.PreviewAlto > minimo * THUMBNAIL_MAX_TAMY)
    return false;
  // Rows and columns are positive 32-bit values: their product fits 64 bits, and a file holds 20
  // bytes for each piece, so a count beyond the file's size is refused before any multiplication
  // could wrap.
  const std::uint64_t n = static_cast<std::uint64_t>(c.Filas) * static_cast<std::uint64_t>(c.Columnas);
  // The size is tested against the fixed part first; otherwise the subtraction would wrap to a
  // huge number.
  if (tam < TAM_CABECERA + TAM_CUENTAS || n > (tam - TAM_CABECERA - TAM_CUENTAS) / BYTES_POR_PIEZA) return false;
  // The distance must equal the length of the counts, list and records: for 100 pieces,
  // TAM_CUENTAS + 2000.
  if (static_cast<std::uint64_t>(c.Distancia) != TAM_CUENTAS + BYTES_POR_PIEZA * n || c.Distancia < 0) return false;
  // An exact match, so both a shortened file and one with extra bytes are refused.
  return tam == TamArchivoPuzzle(static_cast<std::size_t>(n), POINT{c.PreviewAncho, c.PreviewAlto});
}

// Expects bytes to point just after the header, and the header to have passed CabeceraCoherente.
// On false, *b may be partly filled and must not be used.
bool LeerBloques(const CabeceraPuzzle& c, const BYTE* bytes, BloquesPuzzle* b) {
  const std::size_t n = static_cast<std::size_t>(c.Filas) * static_cast<std::size_t>(c.Columnas);
  // Sixty-four bits, so that large counts cannot wrap round to the right total.
  std::uint64_t suma = 0;
  for (int v = 0; v < NUMVISTAS; ++v) {
    b->Cuentas[v] = Leer32(bytes + 4 * v);
    suma += b->Cuentas[v];
  }
  if (suma != n) return false;
  const BYTE* lista = bytes + TAM_CUENTAS;
  const BYTE* piezas = lista + 4 * n;
  b->Lista.resize(n);
  b->Piezas.resize(n);
  std::vector<bool> visto(n, false);
  for (std::size_t k = 0; k < n; ++k) {
    const DWORD i = Leer32(lista + 4 * k);
    // With n entries, each below n and none repeated, the list must hold every piece exactly once.
    if (i >= n || visto[i]) return false;
    visto[i] = true;
    b->Lista[k] = i;
  }
  for (std::size_t i = 0; i < n; ++i) {
    LeerPieza(piezas + sizeof(Pieza) * i, &b->Piezas[i]);
    // Zero up to and including n is accepted.
    if (b->Piezas[i].Grupo > n) return false;
  }
  return true;
}

// The counterpart of LeerBloques. The caller provides TAM_CUENTAS + BYTES_POR_PIEZA * n bytes at
// d; the preview is not written here.
void CodificarBloques(const DWORD* cuentas, const DWORD* lista, const Pieza* piezas, std::size_t n, BYTE* d) {
  for (int v = 0; v < NUMVISTAS; ++v) Poner32(d + 4 * v, cuentas[v]);
  BYTE* l = d + TAM_CUENTAS;
  for (std::size_t k = 0; k < n; ++k) Poner32(l + 4 * k, lista[k]);
  BYTE* p = l + 4 * n;
  for (std::size_t i = 0; i < n; ++i, p += sizeof(Pieza)) {
    Poner32(p, piezas[i].Grupo);
    p[4] = piezas[i].Seleccion;
    std::memcpy(p + 5, piezas[i].Relleno, sizeof piezas[i].Relleno);
    Poner32(p + 8, static_cast<DWORD>(piezas[i].Pos.x));
    Poner32(p + 12, static_cast<DWORD>(piezas[i].Pos.y));
  }
}
