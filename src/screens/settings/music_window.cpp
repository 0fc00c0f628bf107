#include "screens/settings/music_window.h"

#include <algorithm>
#include <memory>

#include "base/globals.h"
#include "base/resource.h"
#include "controls/screen_controls.h"
#include "controls/zr_objects.h"
#include "media/mixer.h"
#include "media/music.h"
#include "media/music_settings.h"
#include "screens/common/window_drag.h"
#include "screens/table/box_window.h"
#include "util/control_dc.h"
#include "util/image_ops.h"
#include "util/proyector.h"
#include "util/window_class.h"
#include "win32/gdi.h"
#include "win32/kernel.h"
#include "win32/user.h"

HWND HwndMusica = nullptr;

namespace {

constexpr const char* CLASE = "CWNDMUSICA";
constexpr DWORD ESTILO = WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN | WS_DLGFRAME;

constexpr DWORD bmpMusicaTitulo = 2100;  // + language
constexpr DWORD bmpMusicaCaptionGen = 503;
constexpr DWORD bmpMusicaCaptionWave = 505;
constexpr DWORD bmpMusicaSlide = 507;

constexpr POINT POS_TITULO{77, 0};
constexpr POINT POS_CAPTION_GEN{35, 51};
constexpr POINT POS_CAPTION_WAVE{155, 53};
constexpr int SLIDE_GEN_X = 69;
constexpr int SLIDE_WAVE_X = 181;
constexpr int SLIDE_Y_CERO = 236;
constexpr int SLIDE_Y_MAXIMO = 100;
constexpr int SLIDE_MAXIMO = 99;  // a full fader shows one below the top

// The track selectors, in the free column between the two slides.
constexpr int NUM_CANCIONES = 5;
constexpr int TEXTO_X = 115;
constexpr int TEXTO_Y = 104;
constexpr int TEXTO_PASO = 26;
constexpr int TEXTO_ALTO = 24;

HWND MusicaHwndOwner = nullptr;
ArrastreVentana MusicaArrastre;
bool ControlCapt = false;
DWORD IdControlGeneral = 0;
DWORD IdControlWave = 0;
DWORD IdControlMidi = 0;

std::unique_ptr<ControlDC> lpFondoMusica;
std::unique_ptr<ControlDC> AceptarDc;
std::unique_ptr<ControlDC> CancelarDc;
std::unique_ptr<ControlDC> Slide;
std::unique_ptr<Proyector> CaptionGen;
std::unique_ptr<Proyector> CaptionWave;

HWND HwndAceptar = nullptr;
HWND HwndCancelar = nullptr;
HWND HwndSldGeneral = nullptr;
HWND HwndSldWave = nullptr;
HWND HwndText[NUM_CANCIONES] = {};

HIMAGE Fondo() { return static_cast<HIMAGE>(*lpFondoMusica); }

DWORD IdVolumen(DWORD tipo) {
  DWORD linea = 0;
  DWORD control = 0;
  if (BuscarIdComponente(tipo, linea)) BuscarIdControl(linea, MIXERCONTROL_CONTROLTYPE_VOLUME, control);
  return control;
}

std::unique_ptr<Proyector> CrearCaption(HWND hwnd, DWORD tira) {
  auto caption = std::make_unique<Proyector>();
  caption->HdcDestino(Fondo());
  caption->HwndDestino(hwnd);
  caption->CambiarNumFil(2);
  caption->CargarTira(tira, false);
  return caption;
}

void MostrarCaption(Proyector& caption, POINT pos, int cuadro) {
  caption.TransparenciaParcial(cuadro, pos, true, false, false, SRCCOPY);
}

int Porcentaje(DWORD control) {
  int porcentaje = 0;
  BuscarPorcentajeFader(control, porcentaje);
  return std::min(porcentaje, SLIDE_MAXIMO);
}

HWND CrearSlide(HWND hwnd, int x, DWORD control) {
  HWND slide = CreateWindowEx(0, "CZRSLIDE", "", WS_CHILD | WS_VISIBLE, 0, 0, 50, 50, hwnd, nullptr,
                              GetModuleHandle(nullptr), nullptr);
  SendMessage(slide, ZRSLIDE_SETFILAS, 0, 1);
  SendMessage(slide, ZRSLIDE_SETCOLUMNAS, 0, 1);
  SendMessage(slide, ZRSLIDE_SETORGRANURA, 0, MAKELPARAM(static_cast<WORD>(x), SLIDE_Y_CERO));
  SendMessage(slide, ZRSLIDE_SETDESTRANURA, 0, MAKELPARAM(static_cast<WORD>(x), SLIDE_Y_MAXIMO));
  SendMessage(slide, ZRSLIDE_SETDCFONDO, 0, reinterpret_cast<LPARAM>(Fondo()));
  SendMessage(slide, ZR_SETDC, 0, reinterpret_cast<LPARAM>(static_cast<HIMAGE>(*Slide)));
  SendMessage(slide, ZRSLIDE_SETMAX, 0, SLIDE_MAXIMO);
  // Whole percentages: a volume set outside the program shows as it is, and 100 % as 99.
  SendMessage(slide, ZRSLIDE_SETSMALLCHANGE, 0, 1);
  SendMessage(slide, ZRSLIDE_SETVALUE, 0, 50);
  SendMessage(slide, ZRSLIDE_SETCUADRO, 0, 0);
  SendMessage(slide, ZRSLIDE_SETVALUE, 0, Porcentaje(control));
  return slide;
}

COLORREF ColorCancion(int k) { return k == NumTrack ? FontColorResalt : FontColor; }

HWND CrearSelector(HWND hwnd, int k) {
  HWND txt = CrearControl(hwnd, "CZRTXT", WS_CHILD | WS_VISIBLE, TEXTO_X, TEXTO_Y + k * TEXTO_PASO, 0, Fondo());
  const char texto[2] = {static_cast<char>('1' + k), '\0'};
  SendMessage(txt, ZRTXT_SETLETRASOMB, 0, 1);
  SendMessage(txt, ZRTXT_SETFONTSIZE, 0, TEXTO_ALTO);
  SendMessage(txt, ZRTXT_SETFONT, 0, reinterpret_cast<LPARAM>(FontName));
  SendMessage(txt, ZRTXT_SETFORECOLOR, 0, static_cast<LPARAM>(ColorCancion(k)));
  SendMessage(txt, ZRTXT_SETTEXT, 0, reinterpret_cast<LPARAM>(texto));
  return txt;
}

void MusicaHandleCreate(HWND hwnd) {
  HwndMusica = hwnd;
  ControlCapt = false;
  MusicaArrastre = {};
  AbrirMixer(hwnd);
  IdControlGeneral = IdVolumen(MIXERLINE_COMPONENTTYPE_DST_SPEAKERS);
  IdControlWave = IdVolumen(MIXERLINE_COMPONENTTYPE_SRC_WAVEOUT);
  IdControlMidi = IdVolumen(MIXERLINE_COMPONENTTYPE_SRC_COMPACTDISC);

  CaptionGen = CrearCaption(hwnd, bmpMusicaCaptionGen);
  CaptionWave = CrearCaption(hwnd, bmpMusicaCaptionWave);

  AceptarDc = std::make_unique<ControlDC>();
  if (AceptarDc->LoadResBitmap(bmpMusicaTitulo + static_cast<DWORD>(Idioma))) {
    const POINT tam = AceptarDc->tam();
    BitBlt(Fondo(), POS_TITULO.x, POS_TITULO.y, tam.x, tam.y, static_cast<HIMAGE>(*AceptarDc), 0, 0, SRCCOPY);
  }
  AceptarDc->LoadResBitmap(bmpDialogoAceptar);
  CancelarDc = std::make_unique<ControlDC>();
  CancelarDc->LoadResBitmap(bmpDialogoCancelar);
  Slide = std::make_unique<ControlDC>();
  Slide->LoadResBitmap(bmpMusicaSlide);

  HwndAceptar = CrearControl(hwnd, "CZRCOMMAND", WS_CHILD | WS_VISIBLE, 0, 256, 0, static_cast<HIMAGE>(*AceptarDc));
  HwndCancelar =
      CrearControl(hwnd, "CZRCOMMAND", WS_CHILD | WS_VISIBLE, 180, 256, 0, static_cast<HIMAGE>(*CancelarDc));
  HwndSldGeneral = CrearSlide(hwnd, SLIDE_GEN_X, IdControlGeneral);
  HwndSldWave = CrearSlide(hwnd, SLIDE_WAVE_X, IdControlWave);

  NumTrack = LeerNumTrack();
  for (int k = 0; k < NUM_CANCIONES; ++k) HwndText[k] = CrearSelector(hwnd, k);

  MostrarCaption(*CaptionGen, POS_CAPTION_GEN, 0);
  MostrarCaption(*CaptionWave, POS_CAPTION_WAVE, 0);
  ControlCapt = false;
}

void MusicaHandleDestroy() {
  lpFondoMusica.reset();
  AceptarDc.reset();
  CancelarDc.reset();
  Slide.reset();
  CaptionGen.reset();
  CaptionWave.reset();
  CerrarMixer();
  HwndAceptar = HwndCancelar = HwndSldGeneral = HwndSldWave = nullptr;
  for (HWND& txt : HwndText) txt = nullptr;
  HwndMusica = nullptr;
  if (MusicaHwndOwner) EnableWindow(MusicaHwndOwner, TRUE);
}

void Pintar(HWND hwnd) {
  PAINTSTRUCT ps;
  HDC hdc = BeginPaint(hwnd, &ps);
  PaintClient(hdc, ps.rcPaint, lpFondoMusica ? Fondo() : nullptr, SRCCOPY);
  EndPaint(hwnd, &ps);
}

void LeerFader(LPARAM control) {
  HWND slide = nullptr;
  if (static_cast<DWORD>(control) == IdControlGeneral) slide = HwndSldGeneral;
  else if (static_cast<DWORD>(control) == IdControlWave) slide = HwndSldWave;
  if (!slide) return;
  const int porcentaje = Porcentaje(static_cast<DWORD>(control));
  if (porcentaje == SendMessage(slide, ZRSLIDE_GETVALUE, 0, 0)) return;
  SendMessage(slide, ZRSLIDE_SETVALUE, 0, porcentaje);
  SendMessage(slide, ZRSLIDE_SETCUADRO, 0, 0);
}

void CambioDeControl(LPARAM control) {
  if (!ControlCapt) LeerFader(control);
}

void EventoSlide(HWND slide, WPARAM codigo, Proyector& caption, POINT pos, DWORD control) {
  switch (codigo) {
    case ZR_MOUSEDOWN:
      ControlCapt = true;
      MostrarCaption(caption, pos, 1);
      break;
    case ZR_MOUSEUP:
      ControlCapt = false;
      MostrarCaption(caption, pos, 0);
      // Changes made elsewhere while the slide was held were ignored: the fader as it is now.
      LeerFader(static_cast<LPARAM>(control));
      break;
    case ZRSLIDE_CHANGE: {
      const int valor = static_cast<int>(SendMessage(slide, ZRSLIDE_GETVALUE, 0, 0));
      SendMessage(slide, ZRSLIDE_SETCUADRO, 0, 0);
      CambiarPorcentajeFader(control, valor);
      break;
    }
    default:
      break;
  }
}

void ElegirCancion(int k) {
  // The track already playing plays on; after Cancel, choosing even the highlighted one starts it.
  if (k == NumTrack && IdCdTrack != 0) return;
  SendMessage(HwndText[NumTrack], ZRTXT_SETFORECOLOR, 0, static_cast<LPARAM>(FontColor));
  NumTrack = k;
  SendMessage(HwndText[NumTrack], ZRTXT_SETFORECOLOR, 0, static_cast<LPARAM>(FontColorResalt));
  GuardarCancion(NumTrack);
  OpenMusic();
}

void MusicaEvents(HWND hwnd, WPARAM codigo, HWND control) {
  if (control == HwndSldGeneral) return EventoSlide(control, codigo, *CaptionGen, POS_CAPTION_GEN, IdControlGeneral);
  if (control == HwndSldWave) return EventoSlide(control, codigo, *CaptionWave, POS_CAPTION_WAVE, IdControlWave);
  if (codigo != ZRCOMMAND_CLICK) return;
  if (control == HwndAceptar) {
    SendMessage(hwnd, WM_CLOSE, 0, 0);
  } else if (control == HwndCancelar) {
    CloseMusic();
    GuardarMusicaApagada();
    SendMessage(hwnd, WM_CLOSE, 0, 0);
  } else {
    for (int k = 0; k < NUM_CANCIONES; ++k)
      if (control == HwndText[k]) return ElegirCancion(k);
  }
}

LRESULT CALLBACK MusicaWinProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  switch (msg) {
    case WM_CREATE:
      MusicaHandleCreate(hwnd);
      return 0;
    case WM_DESTROY:
      MusicaHandleDestroy();
      return 0;
    case WM_PAINT:
      Pintar(hwnd);
      return 0;
    case WM_CLOSE:
      if (MusicaHwndOwner) SetForegroundWindow(MusicaHwndOwner);
      DestroyWindow(hwnd);
      return 0;
    case WM_LBUTTONDOWN:
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
    case WM_CAPTURECHANGED:
      ArrastrarVentana(MusicaArrastre, hwnd, msg, lparam);
      return 0;
    case WM_QUERYNEWPALETTE:
      InvalidateRect(hwnd, nullptr, TRUE);
      return TRUE;
    case WM_PALETTECHANGED:
      if (reinterpret_cast<HWND>(wparam) != hwnd) InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case MM_MIXM_CONTROL_CHANGE:
      CambioDeControl(lparam);
      return 0;
    case WM_ZRMESSAGE:
      MusicaEvents(hwnd, wparam, reinterpret_cast<HWND>(lparam));
      return 0;
    default:
      return DefWindowProc(hwnd, msg, wparam, lparam);
  }
}

}  // namespace

bool RegistrarMusica(HINSTANCE instance) { return RegistrarVentana(instance, CLASE, MusicaWinProc); }

void ShowMusica(HWND owner) {
  QuitarVentanas(nullptr);
  lpFondoMusica = std::make_unique<ControlDC>();
  lpFondoMusica->LoadResBitmap(bmpDialogoFondo);
  const POINT tam = lpFondoMusica->tam();
  RECT marco{0, 0, tam.x, tam.y};
  AdjustWindowRect(&marco, ESTILO, FALSE);
  const int ancho = marco.right - marco.left;
  const int alto = marco.bottom - marco.top;
  MusicaHwndOwner = owner;
  if (owner) EnableWindow(owner, FALSE);
  CreateWindowEx(0, CLASE, "", ESTILO, (GetSystemMetrics(SM_CXSCREEN) - ancho) / 2,
                 (GetSystemMetrics(SM_CYSCREEN) - alto) / 2, ancho, alto, owner, nullptr, GetModuleHandle(nullptr),
                 nullptr);
}
