/*
 * Draws a strip's frames in a fixed order: check, locate the frame, save what lies beneath if
 * asked, transfer, then invalidate if asked. Strip and grid counts meet in TamanoCuadro,
 * recomputed when either changes; drawing and saving both take their size from it. A destination
 * and a strip must be set before drawing, a window only for invalidation. There is one background
 * slot, so each save replaces the one before and Borrar can go back a single step.
 */
#include "util/proyector.h"

#include <cstdlib>

#include "util/debug.h"
#include "util/geometry.h"
#include "util/image_ops.h"
#include "util/invalidate_rect.h"
#include "win32/gdi.h"

namespace {
const char* const MENSAJE_HWND = "Proyector::Transparencia: El Hwnd destino es invalido o no ha sido declarado";
}  // namespace

Proyector::Proyector() = default;

// The strip surface and the saved background go with their unique_ptrs; an external strip stays.
Proyector::~Proyector() = default;

void Proyector::HwndDestino(HWND hwnd) {
  DebugStop(hwnd == nullptr, "Proyector::Destino: Se declar\xF3 un Hwnd nulo");
  HwndDest = hwnd;
}

void Proyector::HdcDestino(HDC hdc) {
  DebugStop(hdc == nullptr, "Proyector:Destino: Se declar\xF3 un Hdc nulo");
  CambiarDestino(hdc, true);
}

void Proyector::HdcDestino(HIMAGE image) {
  DebugStop(image == nullptr, "Proyector:Destino: Se declar\xF3 un Hdc nulo");
  CambiarDestino(image, false);
}

// The animation control moves its projector between its own DC and an image. A saved background
// of one kind cannot be taken from or put back into a destination of the other, so it goes.
void Proyector::CambiarDestino(void* destino, bool gdi) {
  if (gdi != DestGdi) {
    FondoDC.reset();
    FondoConservado = false;
  }
  HdcDest = destino;
  DestGdi = gdi;
}

bool Proyector::CargarTira(DWORD id, bool mascara) {
  if (!TiraDC) TiraDC = std::make_unique<ControlDC>();
  if (!TiraDC->LoadResBitmap(id)) return false;
  TipoTiraCompleta = mascara;
  // This handle belongs to TiraDC, so it is fetched again after each load, and before
  // RecalcularCuadro reads the new header through it.
  hImgTira = *TiraDC;
  RecalcularCuadro();
  return true;
}

bool Proyector::DeclararTiraExterna(HIMAGE tira, bool mascara) {
  DebugStop(tira == nullptr, "Proyector::DeclararTiraExterna: HdcExterno NULO");
  // The strip must outlive its use here: its header is read now and on each grid change, its
  // pixels at each draw.
  hImgTira = tira;
  TipoTiraCompleta = mascara;
  RecalcularCuadro();
  return true;
}

// An invalid count keeps the previous one: the frame size divides by it.
void Proyector::CambiarNumCol(int columnas) {
  DebugStop(columnas < 1, "Proyector:CambiarNumCol: numero de columnas invalido");
  if (columnas < 1) return;
  Trans_NumCol = columnas;
  RecalcularCuadro();
}

void Proyector::CambiarNumFil(int filas) {
  DebugStop(filas < 1, "Proyector:CambiarNumFil: numero de filas invalido");
  if (filas < 1) return;
  Trans_NumFil = filas;
  RecalcularCuadro();
}

void Proyector::Transparencia(int cuadro, POINT pos, bool invalidar, bool borrar_fondo, bool conservar_fondo) {
  const bool valido = PuedeDibujar(cuadro, "Proyector::Transparencia:el numero de cuadro enviado es invalido");
  DebugStop(!TipoTiraCompleta, "Proyector:Transparencia: esta funci\xF3n no puede ser llamada con una tira incompleta");
  // Without mask bands the mask pass would read below the strip's frames.
  if (!valido || !TipoTiraCompleta) return;
  const POINT origen = VecCoorCuadro(TamanoCuadro, cuadro, Trans_NumCol, true);
  // The save must precede both passes, or Borrar would put back the figure itself. Without a save
  // here, an earlier one stays pending for Borrar.
  if (conservar_fondo) ConservarFondo(pos);
  // The mask goes first: a mask byte of 255 keeps a destination byte of 90, and a figure byte of 0
  // then leaves it 90; a mask byte of 0 clears it, and a figure byte of 37 then gives 37. In the
  // opposite order the AND would wipe out the figure.
  Dibujar(pos, origen + Vec(0, TamanoCuadro.y), SRCAND);
  Dibujar(pos, origen, SRCINVERT);
  if (invalidar) Invalidar(pos, TamanoCuadro, borrar_fondo, MENSAJE_HWND);
}

void Proyector::TransparenciaParcial(int cuadro, POINT pos, bool invalidar, bool borrar_fondo,
                                     bool conservar_fondo, DWORD rop) {
  if (!PuedeDibujar(cuadro, "Proyector::TransparenciaParcial: el numero de cuadro enviado es invalido")) return;
  // With a complete strip the lookup has to step over the mask bands between rows of frames; with
  // a plain one the rows are adjacent.
  const POINT origen = VecCoorCuadro(TamanoCuadro, cuadro, Trans_NumCol, TipoTiraCompleta);
  if (conservar_fondo) ConservarFondo(pos);
  Dibujar(pos, origen, rop);
  if (invalidar) Invalidar(pos, TamanoCuadro, borrar_fondo, MENSAJE_HWND);
}

void Proyector::Borrar(bool invalidar, bool borrar_fondo) {
  DebugStop(HdcDest == nullptr, "Proyector::Borrar:Hdc Destino no declarado");
  if (HdcDest == nullptr || !FondoConservado) return;
  // Each save is put back at most once: a second Borrar without a new save returns above.
  FondoConservado = false;
  DebugStop(!FondoDC, "Proyector::Borrar: se mando a borrar sin haber creado la clase FondoDC");
  if (!FondoDC) return;
  // The size comes from the saved surface, because a new strip or grid may have changed
  // TamanoCuadro since the save.
  const POINT tam = FondoDC->tam();
  if (DestGdi) {
    ::BitBlt(DestDc(), FondoPos.x, FondoPos.y, tam.x, tam.y, FondoDC->hdc(), 0, 0, SRCCOPY);
  } else {
    BitBlt(DestImg(), FondoPos.x, FondoPos.y, tam.x, tam.y, static_cast<HIMAGE>(*FondoDC), 0, 0, SRCCOPY);
  }
  if (invalidar) Invalidar(FondoPos, tam, borrar_fondo, "Proyector::Borrar: Hwnd Destino no declarado");
}

void Proyector::RecalcularCuadro() {
  if (hImgTira == nullptr) return;
  const BITMAPINFOHEADER& header = *ImageHeader(hImgTira);
  // A masked strip of 320 by 200 with 4 columns and 2 rows gives frames of 80 by 200 / (2 * 2) =
  // 50. Division drops leftover pixels at the right and bottom. The height is negative in a
  // top-down image, hence the abs.
  TamanoCuadro = Vec(header.biWidth / Trans_NumCol, std::abs(header.biHeight) / (Factor() * Trans_NumFil));
}

bool Proyector::PuedeDibujar(int cuadro, const char* mensaje_cuadro) {
  DebugStop(HdcDest == nullptr, "Proyector:Transparencia: El Hdc destino es invalido o no ha sido declarado");
  const bool cuadro_valido = cuadro >= 0 && cuadro <= Trans_NumCol * Trans_NumFil - 1;
  DebugStop(!cuadro_valido, mensaje_cuadro);
  // No strip, no frame to read.
  return HdcDest != nullptr && cuadro_valido && hImgTira != nullptr;
}

void Proyector::ConservarFondo(POINT pos) {
  // An existing surface already suits the destination, since CambiarDestino drops it when the kind
  // changes.
  if (!FondoDC) FondoDC = std::make_unique<ControlDC>(DestGdi);
  FondoPos = pos;
  FondoDC->AjustarTam(TamanoCuadro, false);
  if (DestGdi) {
    ::BitBlt(FondoDC->hdc(), 0, 0, TamanoCuadro.x, TamanoCuadro.y, DestDc(), pos.x, pos.y, SRCCOPY);
  } else {
    HIMAGE fondo = *FondoDC;
    // The colour table goes first because the image BitBlt needs equal bit and colour counts on
    // both sides, here and when Borrar copies back.
    CopyPalette(DestImg(), fondo);
    BitBlt(fondo, 0, 0, TamanoCuadro.x, TamanoCuadro.y, DestImg(), pos.x, pos.y, SRCCOPY);
  }
  FondoConservado = true;
}

void Proyector::Dibujar(POINT pos, POINT origen, DWORD rop) {
  if (DestGdi) {
    // On a DC any `rop` comes out as a copy, so the second pass of Transparencia covers the mask
    // drawn by the first.
    BitBlt(DestDc(), pos.x, pos.y, TamanoCuadro.x, TamanoCuadro.y, hImgTira, origen.x, origen.y, rop);
  } else {
    BitBlt(DestImg(), pos.x, pos.y, TamanoCuadro.x, TamanoCuadro.y, hImgTira, origen.x, origen.y, rop);
  }
}

void Proyector::Invalidar(POINT pos, POINT tam, bool borrar_fondo, const char* mensaje_hwnd) {
  DebugStop(HwndDest == nullptr, mensaje_hwnd);
  // Without a window the frame is already drawn; just the repaint request is skipped.
  if (HwndDest != nullptr) InvalidateRectEx(HwndDest, pos, tam, borrar_fondo);
}
