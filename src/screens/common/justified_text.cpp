#include "screens/common/justified_text.h"

#include "util/debug.h"
#include "win32/gdi.h"

namespace {

// A line longer than this is taken for a text without its terminator.
constexpr int MAX_LINEA = 1000;

bool Corte(char c) { return c == '\0' || c == '\n'; }

SIZE Medir(HDC dc, const char* texto, int n) {
  SIZE tam{0, 0};
  GetTextExtentPoint32(dc, texto, n, &tam);
  return tam;
}

// One measuring step: from `i`, the rest of the word and the run of spaces after it. Ends on the
// text's end or a line feed, or on the last space of the run when another word follows.
int Explorar(const char* linea, int i) {
  while (i < MAX_LINEA && linea[i] != ' ' && !Corte(linea[i])) ++i;
  while (i < MAX_LINEA && linea[i] == ' ') {
    if (i + 1 < MAX_LINEA && linea[i + 1] != ' ' && !Corte(linea[i + 1])) return i;
    ++i;
  }
  DebugStop(i >= MAX_LINEA, "text muy largo o no NULL-TERMINATED");
  return i;
}

// A word wider than the area alone on its line: as many of its `largo` characters as fit, dropping
// one at a time from its end, and never fewer than one, so that every line moves the text on.
int Cortar(HDC dc, const char* linea, int largo, int ancho) {
  int n = largo - 1;
  while (n > 1 && Medir(dc, linea, n).cx >= ancho) --n;
  return n > 1 ? n : 1;
}

// Stretching a paragraph's last line, or a line of one or two words, only opens wide gaps.
bool Justificar(const char* linea, int n) {
  if (linea[n] == '\0' || linea[n] == '\n') return false;
  int palabras = 0;
  for (int k = 0; k < n; ++k)
    if (linea[k] != ' ' && (k == 0 || linea[k - 1] == ' ')) ++palabras;
  return palabras >= 3;
}

}  // namespace

void DibujarTextoJustificado(HDC dc, const char* texto, const char* fuente, int peso, int altoFuente, COLORREF color,
                             bool sombra, COLORREF colorSombra, int desplazamiento, int x, int y, int ancho,
                             int alto) {
  const bool valido = dc != nullptr && texto != nullptr && fuente != nullptr && altoFuente >= 1 && ancho >= 1 &&
                      alto >= 1 && !(sombra && desplazamiento == 0);
  DebugStop(!valido, "");
  if (!valido) return;

  HFONT font = CreateFont(altoFuente, 0, 0, 0, peso, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                          CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, fuente);
  if (font == nullptr) return;
  HGDIOBJ previa = SelectObject(dc, font);
  if (!sombra) SetTextColor(dc, color);
  SetBkMode(dc, TRANSPARENT);
  const int altoVacio = Medir(dc, " ", 1).cy;
  const int fondo = y + alto;

  const char* p = texto;
  for (;;) {
    int pasos = 0;
    int cabe = 0;
    int i = 0;
    SIZE tam;
    for (;;) {
      i = Explorar(p, i);
      ++pasos;
      tam = Medir(dc, p, i);
      if (tam.cx == 0 && Corte(p[i])) break;
      if (tam.cx < ancho && p[i] == ' ') {
        cabe = i;
        ++i;
        continue;
      }
      break;
    }
    if (tam.cx == 0 && Corte(p[i])) {
      if (p[i] == '\0') break;
      y += altoVacio;
      p += i + 1;
      continue;
    }

    DebugStop(cabe == 0 && p[i] == ' ', "la ultima palabra es mas grande que el area asignada para el texto");
    int n = tam.cx >= ancho ? cabe : i;
    if (n == 0) n = Cortar(dc, p, i, ancho);
    tam = Medir(dc, p, n);
    const bool ultima = p[n] == '\0';
    if (Justificar(p, n)) SetTextJustification(dc, ancho - tam.cx, pasos);
    if (sombra) {
      SetTextColor(dc, colorSombra);
      TextOut(dc, x + desplazamiento, y + desplazamiento, p, n);
      SetTextColor(dc, color);
    }
    TextOut(dc, x, y, p, n);
    if (ultima) break;

    SetTextJustification(dc, 0, 0);
    y += tam.cy;
    p += n;
    // The space or line feed the line ended on is not drawn; a word cut in two keeps every letter.
    if (*p == ' ' || *p == '\n') ++p;
    DebugStop(y + tam.cy > fondo, "el texto es mas alto que el area asignada");
  }

  SelectObject(dc, previa);
  DeleteObject(font);
}
