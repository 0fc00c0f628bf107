#pragma once
// Proyector: shows one frame at a time of a strip (an HIMAGE of C columns and R rows of equal
// frames, numbered row by row) at any position of a destination, opaque or through the frame's
// mask, and can keep what lay under the frame so that Borrar puts it back.
//
// A complete (masked) strip has under each row of frames a band of the same height with their masks:
// white where the destination shows through, black where the figure is (the figure is black where it
// is transparent). Masks work on an HIMAGE destination only (AND with the mask, then XOR with the
// frame); the DIB drawing service behind a DC destination only copies, so there the frame lands
// opaque. The saved background of an HIMAGE destination is an 8-bit image with the destination's
// palette: such destinations must be indexed 8-bit.

#include <memory>

#include "util/control_dc.h"
#include "util/himage.h"
#include "win32/types.h"

class Proyector {
 public:
  Proyector();
  ~Proyector();
  Proyector(const Proyector&) = delete;
  Proyector& operator=(const Proyector&) = delete;

  void HwndDestino(HWND hwnd);   // the window invalidated after drawing or erasing
  void HdcDestino(HDC hdc);      // draw onto a DC
  void HdcDestino(HIMAGE image);  // draw into an image

  // Loads archive picture `id` as the strip, owned by the projector. False (nothing changed) when
  // the load fails.
  bool CargarTira(DWORD id, bool mascara);
  // Uses a strip owned elsewhere; the projector never frees it.
  bool DeclararTiraExterna(HIMAGE tira, bool mascara);

  void CambiarNumCol(int columnas);
  void CambiarNumFil(int filas);
  int BuscarNumCol() const { return Trans_NumCol; }
  int BuscarNumFil() const { return Trans_NumFil; }
  POINT TamCuadro() const { return TamanoCuadro; }

  // Forgets the saved background without putting it back.
  void IgnorarFondo() { FondoConservado = false; }

  // Frame `cuadro` at `pos` through its mask (complete strips only).
  void Transparencia(int cuadro, POINT pos, bool invalidar, bool borrar_fondo, bool conservar_fondo);
  // Frame `cuadro` at `pos` in one transfer with `rop`, masks or not.
  void TransparenciaParcial(int cuadro, POINT pos, bool invalidar, bool borrar_fondo, bool conservar_fondo,
                            DWORD rop);
  // Puts the saved background back, if there is one.
  void Borrar(bool invalidar, bool borrar_fondo);

 private:
  void CambiarDestino(void* destino, bool gdi);
  void RecalcularCuadro();
  int Factor() const { return TipoTiraCompleta ? 2 : 1; }
  // Whether frame `cuadro` can be drawn now (reports what is missing); the checks Transparencia and
  // TransparenciaParcial share, with the frame message of each.
  bool PuedeDibujar(int cuadro, const char* mensaje_cuadro);
  void ConservarFondo(POINT pos);
  // The rectangle (origen, frame size) of the strip at `pos` of the destination.
  void Dibujar(POINT pos, POINT origen, DWORD rop);
  void Invalidar(POINT pos, POINT tam, bool borrar_fondo, const char* mensaje_hwnd);

  HDC DestDc() const { return static_cast<HDC>(HdcDest); }
  HIMAGE DestImg() const { return static_cast<HIMAGE>(HdcDest); }

  HWND HwndDest = nullptr;
  void* HdcDest = nullptr;  // an HDC when DestGdi, else an HIMAGE
  HIMAGE hImgTira = nullptr;
  std::unique_ptr<ControlDC> TiraDC;
  std::unique_ptr<ControlDC> FondoDC;
  POINT FondoPos{0, 0};
  int Trans_NumFil = 1;
  int Trans_NumCol = 1;
  bool FondoConservado = false;
  bool TipoTiraCompleta = false;
  POINT TamanoCuadro{0, 0};
  bool DestGdi = false;
};
