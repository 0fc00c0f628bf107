#include "screens/info/info_window.h"

#include <cstring>
#include <memory>
#include <new>

#include "base/globals.h"
#include "base/resource.h"
#include "controls/screen_controls.h"
#include "controls/zr_objects.h"
#include "screens/closing/wallpaper.h"
#include "screens/common/justified_text.h"
#include "screens/info/print_sheet.h"
#include "screens/info/print_wait_window.h"
#include "util/app_path.h"
#include "util/control_dc.h"
#include "util/file_manager.h"
#include "util/image_loader.h"
#include "util/image_ops.h"
#include "util/window_class.h"
#include "win32/drawdib.h"
#include "win32/gdi.h"
#include "win32/kernel.h"
#include "win32/user.h"

namespace {

const char* const CLASE_INFO = "CWNDINFO";
const char* const CLASE_PREVIEWINFO = "CWNDPREVIEWINFO";
constexpr DWORD ESTILO_PANTALLA = WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN | WS_MAXIMIZE | WS_DLGFRAME;
constexpr DWORD ESTILO_CONTROL = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;

constexpr DWORD bmpInfoPanel = 265;
constexpr DWORD bmpInfoBoton = 700;          // picture button k of the first page: + k
constexpr DWORD bmpInfoBotonPagina = 320;    // picture button k of page p >= 1: + 5 (p - 1) + k
constexpr DWORD bmpInfoPaginaAnterior = 330;
constexpr DWORD bmpInfoPaginaSiguiente = 331;
constexpr DWORD bmpInfoImprimir = 260;
constexpr DWORD bmpInfoCerrar = 128;
constexpr int TAM_MOSAICO = 80;

constexpr int MAX_NOMBRE = 50;
constexpr int MAX_DESCRIPCION = 1000;
constexpr int ANCHO_IMAGEN = 450;
constexpr int ALTO_IMAGEN = 288;
constexpr int TAM_FORMATO = 1064;

constexpr int ID_CERRAR = 15;
constexpr int ID_ANTERIOR = 16;
constexpr int ID_SIGUIENTE = 17;
constexpr POINT POS_BOTON[NUM_BOTONES_INFO] = {{0, 90}, {195, 90}, {385, 90}, {619, 90}, {0, 199}};
constexpr POINT POS_CERRAR{669, 496};
constexpr POINT POS_IMPRIMIR{589, 496};
constexpr POINT POS_ANTERIOR{669, 336};
constexpr POINT POS_SIGUIENTE{669, 416};

// Top-left corner of the 800 x 600 content area on this screen.
POINT Origen() { return {(ScreenTam.x - 800) / 2, (ScreenTam.y - 600) / 2}; }

LPARAM Imagen(ControlDC& dc) { return reinterpret_cast<LPARAM>(static_cast<HIMAGE>(dc)); }

// The shared background: the screen's size, tiled with the information cloth.
void CrearFondo(ControlDC& fondo) {
  ControlDC mosaico;
  mosaico.LoadResBitmap(bmpMosaicoPantalla);
  fondo.AjustarTam(ScreenTam, true);
  CopyPalette(static_cast<HIMAGE>(mosaico), static_cast<HIMAGE>(fondo));
  for (int y = 0; y < ScreenTam.y; y += TAM_MOSAICO)
    for (int x = 0; x < ScreenTam.x; x += TAM_MOSAICO)
      BitBlt(static_cast<HIMAGE>(fondo), x, y, TAM_MOSAICO, TAM_MOSAICO, static_cast<HIMAGE>(mosaico), 0, 0, SRCCOPY);
}

void PintarFondo(HDC dc, ControlDC& fondo) {
  const POINT tam = fondo.tam();
  BitBlt(dc, (ScreenTam.x - tam.x) / 2, (ScreenTam.y - tam.y) / 2, tam.x, tam.y, static_cast<HIMAGE>(fondo), 0, 0,
         SRCCOPY);
}

// A ten-frame animated button at its first frame.
HWND CrearAnimado(HWND padre, POINT pos, int id, HIMAGE tira) {
  HWND boton = CrearControl(padre, "CZRANIM", ESTILO_CONTROL, pos.x, pos.y, id, nullptr);
  SendMessage(boton, ZRANIM_SETFILAS, 0, 1);
  SendMessage(boton, ZRANIM_SETCOLUMNAS, 0, 10);
  SendMessage(boton, ZRANIM_SETCUADRO, 0, 0);
  SendMessage(boton, ZR_SETDC, 0, reinterpret_cast<LPARAM>(tira));
  return boton;
}

HWND CrearVentana(const char* clase, HWND owner) {
  return CreateWindowEx(0, clase, "", ESTILO_PANTALLA, 0, 0, 100, 100, owner, nullptr, GetModuleHandle(nullptr),
                        nullptr);
}

// --- the index

struct SuperficiesIndice {
  ControlDC Fondo;
  ControlDC Cerrar;
  ControlDC Anterior;
  ControlDC Siguiente;
  ControlDC Botones[NUM_PAGINAS_INFO][NUM_BOTONES_INFO];
};
std::unique_ptr<SuperficiesIndice> Indice;
FileManager ListaInfo;
HWND HwndBotonInfo[NUM_BOTONES_INFO] = {};
int PaginaInfo = 0;

DWORD ImagenBoton(int pagina, int k) {
  return pagina == 0 ? bmpInfoBoton + static_cast<DWORD>(k)
                     : bmpInfoBotonPagina + static_cast<DWORD>(NUM_BOTONES_INFO * (pagina - 1) + k);
}

void MostrarPagina(int pagina) {
  PaginaInfo = pagina;
  for (int k = 0; k < NUM_BOTONES_INFO; ++k) {
    SendMessage(HwndBotonInfo[k], ZR_SETDC, 0, Imagen(Indice->Botones[pagina][k]));
    InvalidateRect(HwndBotonInfo[k], nullptr, FALSE);
  }
}

void CrearIndice(HWND hwnd) {
  Indice = std::make_unique<SuperficiesIndice>();
  CrearFondo(Indice->Fondo);
  const POINT o = Origen();
  {
    ControlDC panel;
    panel.LoadResBitmap(bmpInfoPanel);
    const POINT t = panel.tam();
    BitBlt(static_cast<HIMAGE>(Indice->Fondo), o.x, o.y, t.x, t.y, static_cast<HIMAGE>(panel), 0, 0, SRCCOPY);
  }
  for (int p = 0; p < NUM_PAGINAS_INFO; ++p)
    for (int k = 0; k < NUM_BOTONES_INFO; ++k) Indice->Botones[p][k].LoadResBitmap(ImagenBoton(p, k));
  for (int k = 0; k < NUM_BOTONES_INFO; ++k)
    HwndBotonInfo[k] = CrearControl(hwnd, "CZRCOMMAND", ESTILO_CONTROL, o.x + POS_BOTON[k].x, o.y + POS_BOTON[k].y, k,
                                    static_cast<HIMAGE>(Indice->Botones[0][k]));
  Indice->Cerrar.LoadResBitmap(bmpInfoCerrar);
  CrearAnimado(hwnd, {o.x + POS_CERRAR.x, o.y + POS_CERRAR.y}, ID_CERRAR, static_cast<HIMAGE>(Indice->Cerrar));
  Indice->Anterior.LoadResBitmap(bmpInfoPaginaAnterior);
  CrearAnimado(hwnd, {o.x + POS_ANTERIOR.x, o.y + POS_ANTERIOR.y}, ID_ANTERIOR,
                              static_cast<HIMAGE>(Indice->Anterior));
  Indice->Siguiente.LoadResBitmap(bmpInfoPaginaSiguiente);
  CrearAnimado(hwnd, {o.x + POS_SIGUIENTE.x, o.y + POS_SIGUIENTE.y}, ID_SIGUIENTE,
                               static_cast<HIMAGE>(Indice->Siguiente));
  MostrarPagina(0);
  String patron(AppPath);
  patron += "image\\*.bmp";
  ListaInfo.AddFiles(patron.ptr());
}

// Opens picture number `numero` (index numero - 1) when the list holds a file of that number.
void AbrirImagen(HWND hwnd, int numero) {
  char nombre[MAX_NOMBRE_LISTA + 1] = "";
  for (int i = 0; i < ListaInfo.GetNumFiles(); ++i) {
    char candidato[MAX_NOMBRE_LISTA + 1];
    ListaInfo.GetFileName(i, false, candidato, sizeof candidato);
    if (NumeroDeImagen(candidato) == numero) {
      std::strcpy(nombre, candidato);
      break;
    }
  }
  if (nombre[0] == '\0') return;
  String ruta(AppPath);
  ruta += "Image\\";
  ruta += nombre;
  ShowPreviewInfo(hwnd, numero - 1, ruta.ptr(), false);
}

void NotificacionIndice(HWND hwnd, WPARAM codigo, HWND control) {
  const int id = GetDlgCtrlID(control);
  if (id >= 0 && id < NUM_BOTONES_INFO) {
    if (codigo == ZRCOMMAND_CLICK) AbrirImagen(hwnd, NUM_BOTONES_INFO * PaginaInfo + id + 1);
  } else if (id == ID_CERRAR) {
    // The button is gone once the window is: the layer answers a message to it with 0.
    if (codigo == ZRANIM_CLICK) SendMessage(hwnd, WM_CLOSE, 0, 0);
    AnimarBoton(control, codigo);
  } else if (id == ID_ANTERIOR || id == ID_SIGUIENTE) {
    AnimarBoton(control, codigo);
    if (codigo != ZRANIM_CLICK) return;
    // The pages go round: past the last comes the first again.
    MostrarPagina((PaginaInfo + (id == ID_SIGUIENTE ? 1 : NUM_PAGINAS_INFO - 1)) % NUM_PAGINAS_INFO);
  }
}

LRESULT CALLBACK InfoWndProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  switch (msg) {
    case WM_CREATE:
      CrearIndice(hwnd);
      return 0;
    case WM_DESTROY:
      Indice.reset();
      for (HWND& boton : HwndBotonInfo) boton = nullptr;
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      if (Indice) PintarFondo(dc, Indice->Fondo);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_ZRMESSAGE:
      NotificacionIndice(hwnd, wparam, reinterpret_cast<HWND>(lparam));
      return 0;
    default:
      return DefWindowProc(hwnd, msg, wparam, lparam);
  }
}

// --- the picture window

// What the open picture window shows; replaced (and the old one freed) at each opening.
struct ImagenInfo {
  std::unique_ptr<BYTE[]> Formato;
  std::unique_ptr<BYTE[]> Pixeles;
  std::unique_ptr<char[]> Nombre;
  std::unique_ptr<char[]> Descripcion;
  BITMAPINFOHEADER* Header() const { return reinterpret_cast<BITMAPINFOHEADER*>(Formato.get()); }
};
ImagenInfo Actual;

struct SuperficiesImagen {
  ControlDC Fondo;
  ControlDC Imprimir;
  ControlDC Cerrar;
};
std::unique_ptr<SuperficiesImagen> Vista;
HWND OwnerInfo = nullptr;
int IndiceInfo = 0;
bool OfrecerFondo = false;
HDRAWDIB DrawDibInfo = nullptr;
HWND HwndImprimir = nullptr;
HWND HwndCerrarImagen = nullptr;

void CrearImagen(HWND hwnd) {
  DrawDibInfo = DrawDibOpen();
  Vista = std::make_unique<SuperficiesImagen>();
  CrearFondo(Vista->Fondo);
  const POINT o = Origen();
  Vista->Imprimir.LoadResBitmap(bmpInfoImprimir);
  HwndImprimir = CrearAnimado(hwnd, {o.x + POS_IMPRIMIR.x, o.y + POS_IMPRIMIR.y}, 0, static_cast<HIMAGE>(Vista->Imprimir));
  Vista->Cerrar.LoadResBitmap(bmpInfoCerrar);
  HwndCerrarImagen = CrearAnimado(hwnd, {o.x + POS_CERRAR.x, o.y + POS_CERRAR.y}, 0, static_cast<HIMAGE>(Vista->Cerrar));
}

void PintarImagen(HWND hwnd) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  if (Vista) PintarFondo(dc, Vista->Fondo);
  if (Actual.Pixeles) {
    const POINT o = Origen();
    const int w = Actual.Header()->biWidth;
    const int h = Actual.Header()->biHeight;
    DrawDibDraw(DrawDibInfo, dc, o.x + 20, o.y + 20, w, h, Actual.Header(), Actual.Pixeles.get(), 0, 0, w, h, 0);
    DibujarTextoJustificado(dc, Actual.Descripcion.get(), FontName, 700, 19, RGB(255, 255, 255), true, RGB(0, 0, 0), 2,
                            o.x + 20, o.y + h + 40, 700, 300);
    DibujarTextoJustificado(dc, Actual.Nombre.get(), FontName, 700, 23, RGB(255, 255, 255), true, RGB(0, 0, 0), 2,
                            o.x + w + 40, o.y + 40, 300, 300);
  }
  EndPaint(hwnd, &ps);
}

void NotificacionImagen(HWND hwnd, WPARAM codigo, HWND control) {
  AnimarBoton(control, codigo);
  if (codigo != ZRANIM_CLICK) return;
  if (control == HwndCerrarImagen) SendMessage(hwnd, WM_CLOSE, 0, 0);
  else if (control == HwndImprimir) ImprimirInfo(hwnd, IndiceInfo);
}

LRESULT CALLBACK PreviewInfoWndProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  switch (msg) {
    case WM_CREATE:
      CrearImagen(hwnd);
      return 0;
    case WM_PAINT:
      PintarImagen(hwnd);
      return 0;
    case WM_ZRMESSAGE:
      NotificacionImagen(hwnd, wparam, reinterpret_cast<HWND>(lparam));
      return 0;
    case WM_CLOSE:
      SetForegroundWindow(OwnerInfo);
      DestroyWindow(hwnd);
      return 0;
    case WM_DESTROY:
      DrawDibClose(DrawDibInfo);
      DrawDibInfo = nullptr;
      Vista.reset();
      HwndImprimir = HwndCerrarImagen = nullptr;
      EnableWindow(OwnerInfo, TRUE);
      if (OfrecerFondo) PreguntarFondo();
      return 0;
    default:
      return DefWindowProc(hwnd, msg, wparam, lparam);
  }
}

std::unique_ptr<char[]> Texto(UINT id, int max) {
  std::unique_ptr<char[]> texto(new (std::nothrow) char[static_cast<std::size_t>(max) + 1]());
  if (texto) LoadString(GetModuleHandle(nullptr), id, texto.get(), max + 1);
  return texto;
}

// Everything the window shows, or nothing when the picture or the memory cannot be had.
bool CargarImagen(int indice, const char* ruta, ImagenInfo& imagen) {
  ImageLoader archivo;
  if (!archivo.OpenImageFile(ruta)) return false;
  imagen.Formato.reset(new (std::nothrow) BYTE[TAM_FORMATO]());
  if (!imagen.Formato || !archivo.FillBitmapInfoStruct(reinterpret_cast<BITMAPINFO*>(imagen.Formato.get())))
    return false;
  BITMAPINFOHEADER& h = *imagen.Header();
  const double ancho = h.biWidth;
  const double alto = h.biHeight < 0 ? -static_cast<double>(h.biHeight) : h.biHeight;
  // Pictures are enlarged as well as reduced to fill the area.
  const double factor = alto * ANCHO_IMAGEN / ancho <= ALTO_IMAGEN ? ANCHO_IMAGEN / ancho : ALTO_IMAGEN / alto;
  h.biWidth = static_cast<LONG>(ancho * factor);
  h.biHeight = static_cast<LONG>(alto * factor);
  h.biSizeImage = 0;
  if (h.biWidth < 1 || h.biHeight < 1) return false;
  const DWORD bytes = GetDibSize(&h);
  imagen.Pixeles.reset(bytes == 0xFFFFFFFFu ? nullptr : new (std::nothrow) BYTE[bytes]());
  if (!imagen.Pixeles) return false;
  // Rows that cannot be read stay black.
  archivo.GetDibFromFile(h.biWidth, h.biHeight, imagen.Pixeles.get());
  imagen.Descripcion = Texto(IdTextoAnimal(IDS_DESCRIPCION_ANIMAL, indice, Idioma), MAX_DESCRIPCION);
  imagen.Nombre = Texto(IdTextoAnimal(IDS_NOMBRE_ANIMAL, indice, Idioma), MAX_NOMBRE);
  return imagen.Descripcion && imagen.Nombre;
}

bool AbrirPreviewInfo(HWND owner, int indice, const char* ruta, bool ofrecerFondo) {
  // An owner being destroyed is hidden first, while its owned windows go: a window opened now would
  // outlive the program.
  if (!IsWindowVisible(owner)) return false;
  ImagenInfo nueva;
  if (!CargarImagen(indice, ruta, nueva)) return false;
  Actual = std::move(nueva);
  IndiceInfo = indice;
  OfrecerFondo = ofrecerFondo;
  OwnerInfo = owner;
  EnableWindow(owner, FALSE);
  if (CrearVentana(CLASE_PREVIEWINFO, owner) != nullptr) return true;
  // A window that could not be made must not leave its owner unusable.
  EnableWindow(owner, TRUE);
  Actual = ImagenInfo{};
  return false;
}

}  // namespace

int NumeroDeImagen(const char* nombre) {
  int numero = 0;
  const char* c = nombre;
  for (; *c >= '0' && *c <= '9'; ++c) {
    if (numero > 100000) return 0;
    numero = numero * 10 + (*c - '0');
  }
  if (c == nombre || (*c != '\0' && *c != '.')) return 0;
  if (*c == '.' && std::strchr(c + 1, '.') != nullptr) return 0;
  return numero;
}

bool RegistrarInfo(HINSTANCE instance) {
  const HBRUSH negro = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  return RegistrarVentana(instance, CLASE_PREVIEWINFO, PreviewInfoWndProc, negro) &&
         RegistrarVentana(instance, CLASE_INFO, InfoWndProc, negro) && RegistrarEspera(instance);
}

void ShowInfo(HWND owner) { CrearVentana(CLASE_INFO, owner); }

bool ShowPreviewInfo(HWND owner, int indice, const char* ruta, bool ofrecerFondo) {
  if (AbrirPreviewInfo(owner, indice, ruta, ofrecerFondo)) return true;
  // After a finished puzzle the chain goes on to the wallpaper question and the honour roll.
  if (ofrecerFondo) PreguntarFondo();
  return false;
}
