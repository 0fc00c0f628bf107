// Printing through a real print server: a private cupsd started here on a Unix socket in this
// test's folder (no network), with a queue that writes what it gets to a file as its default
// destination. The scheduler hands a raw queue's file: device nothing to write when no filter is
// installed (cups-daemon alone has none), so the queue's device is a small backend of this test
// that copies the document to the file. The sheet printed from
// the program reaches the queue as a one-page PDF of the queue's paper that looks like the headless
// page; with no server, or one that never answers, the printer lookup gives up within its bound.

#include <cups/cups.h>
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "AppFixture.h"
#include "base/globals.h"
#include "print/CupsPrinters.h"
#include "PrivatePath.h"
#include "screens/info/info_window.h"
#include "util/app_path.h"
#include "win32/user.h"

namespace app_test {
namespace {

namespace fs = std::filesystem;

std::string Salida(const std::string& comando) {
  std::string out;
  if (FILE* p = ::popen((comando + " 2>&1").c_str(), "r")) {
    char buf[512];
    while (std::fgets(buf, sizeof buf, p)) out += buf;
    ::pclose(p);
  }
  return out;
}

bool Hay(const char* programa) { return std::system((std::string("command -v ") + programa + " >/dev/null 2>&1").c_str()) == 0; }

// cupsd in the foreground on $T/cups.sock, with every folder it keeps under $T; stopped by its pid.
class ServidorPrivado {
 public:
  explicit ServidorPrivado(const std::string& t) : m_t(t) {
    for (const char* d : {"root", "state", "cache", "spool", "tmp", "log", "out", "bin/backend"})
      fs::create_directories(m_t + "/" + d);
    // The server's programs are the installed ones, and the backend `velmora:PATH`.
    for (const auto& e : fs::directory_iterator("/usr/lib/cups"))
      if (e.path().filename() != "backend") fs::create_symlink(e.path(), m_t + "/bin/" + e.path().filename().string());
    if (fs::exists("/usr/lib/cups/backend"))
      for (const auto& e : fs::directory_iterator("/usr/lib/cups/backend"))
        fs::create_symlink(e.path(), m_t + "/bin/backend/" + e.path().filename().string());
    std::ofstream(m_t + "/bin/backend/velmora")
        << "#!/bin/sh\n[ $# -eq 0 ] && { echo 'direct velmora \"Unknown\" \"Velmora test file\"'; exit 0; }\n"
        << "out=\"${DEVICE_URI#velmora:}\"\nif [ -n \"$6\" ]; then cat \"$6\" > \"$out\"; else cat > \"$out\"; fi\n";
    ::chmod((m_t + "/bin/backend/velmora").c_str(), 0755);
    // The scheduler's own user writes the queue's file and its temporary files.
    for (const char* d : {"", "/root", "/bin", "/bin/backend"}) ::chmod((m_t + d).c_str(), 0755);
    for (const char* d : {"/out", "/tmp"}) ::chmod((m_t + d).c_str(), 0777);
    std::ofstream(m_t + "/root/cupsd.conf") << "Listen " << socket() << "\nLogLevel warn\nWebInterface No\nBrowsing No\n"
                                            << "DefaultAuthType None\n<Location />\n  Order allow,deny\n  Allow all\n"
                                            << "</Location>\n<Location /admin>\n  Order allow,deny\n  Allow all\n"
                                            << "</Location>\n<Policy default>\n  <Limit All>\n    Order deny,allow\n"
                                            << "  </Limit>\n</Policy>\n";
    std::ofstream(m_t + "/root/cups-files.conf")
        << "ServerRoot " << m_t << "/root\nStateDir " << m_t << "/state\nCacheDir " << m_t << "/cache\nRequestRoot "
        << m_t << "/spool\nTempDir " << m_t << "/tmp\nAccessLog " << m_t << "/log/access_log\nErrorLog " << m_t
        << "/log/error_log\nPageLog " << m_t << "/log/page_log\nServerBin " << m_t << "/bin\nSandboxing Relaxed\n";
    m_pid = ::fork();
    if (m_pid == 0) {
      const std::string c = m_t + "/root/cupsd.conf", s = m_t + "/root/cups-files.conf";
      ::execl("/usr/sbin/cupsd", "cupsd", "-f", "-c", c.c_str(), "-s", s.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    for (int i = 0; i < 100 && !fs::exists(socket()); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  ~ServidorPrivado() {
    if (m_pid <= 0) return;
    ::kill(m_pid, SIGTERM);
    int estado = 0;
    ::waitpid(m_pid, &estado, 0);
  }
  ServidorPrivado(const ServidorPrivado&) = delete;
  ServidorPrivado& operator=(const ServidorPrivado&) = delete;

  std::string socket() const { return m_t + "/cups.sock"; }
  std::string pdf() const { return m_t + "/out/page.pdf"; }
  bool listo() const { return m_pid > 0 && fs::exists(socket()); }
  std::string admin(const std::string& argumentos) const { return Salida("lpadmin -h " + socket() + " " + argumentos); }
  std::string estado(const std::string& argumentos) const { return Salida("lpstat -h " + socket() + " " + argumentos); }
  std::string log() const {
    std::ifstream in(m_t + "/log/error_log");
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

 private:
  std::string m_t;
  pid_t m_pid = -1;
};

// A P6 or P5 image from pdftoppm.
struct Ppm {
  int w = 0, h = 0, canales = 3;
  std::vector<std::uint8_t> px;
};
Ppm LeerPpm(const std::string& ruta) {
  Ppm p;
  std::ifstream in(ruta, std::ios::binary);
  std::string magia;
  int max = 0;
  in >> magia >> p.w >> p.h >> max;
  in.get();
  p.canales = magia == "P5" ? 1 : 3;
  p.px.resize(static_cast<std::size_t>(p.w) * p.h * p.canales);
  in.read(reinterpret_cast<char*>(p.px.data()), static_cast<std::streamsize>(p.px.size()));
  return p;
}

class CupsPrintTest : public AppTest {
 protected:
  void SetUp() override {
    if (!Hay("cupsd") && !fs::exists("/usr/sbin/cupsd")) GTEST_SKIP() << "cups-daemon is not installed";
    if (!Hay("lpadmin") || !Hay("pdfinfo") || !Hay("pdftoppm")) GTEST_SKIP() << "cups-client or poppler-utils missing";
    for (const char* v : {"LPDEST", "PRINTER", "CUPS_SERVER"}) {
      if (const char* antes = std::getenv(v)) m_entorno.emplace_back(v, antes);
      ::unsetenv(v);
    }
    m_path.emplace(Carpeta() + "/path",
                   std::initializer_list<const char*>{"lpadmin", "lpstat", "pdfinfo", "pdftoppm", "timeout"});
  }
  void TearDown() override {
    m_path.reset();
    ::unsetenv("CUPS_SERVER");
    for (const auto& [v, valor] : m_entorno) ::setenv(v.c_str(), valor.c_str(), 1);
    AppTest::TearDown();
  }

  std::vector<std::pair<std::string, std::string>> m_entorno;
  std::optional<test_support::PrivatePath> m_path;
};

TEST_F(CupsPrintTest, TheSheetReachesTheDefaultQueueAsAOnePagePdfOfItsPaper) {
  ServidorPrivado cups(Carpeta());
  ASSERT_TRUE(cups.listo()) << cups.log();
  // Raw queues are deprecated (lpadmin says so) but still take a PDF as it is.
  cups.admin("-p velmora -E -v velmora:" + cups.pdf() + " -m raw -o media-default=iso_a4_210x297mm");
  cups.admin("-d velmora");
  ASSERT_NE(cups.estado("-d").find("velmora"), std::string::npos) << cups.estado("-d");
  ::setenv("CUPS_SERVER", cups.socket().c_str(), 1);

  plat::CupsPrinters impresoras;
  const std::optional<plat::PrinterDescription> destino = impresoras.default_printer();
  ASSERT_TRUE(destino.has_value()) << cups.log();
  EXPECT_EQ(destino->name, "velmora");
  EXPECT_EQ(destino->page.width, 2480);
  EXPECT_EQ(destino->page.height, 3508);

  // The same sheet twice: on the headless printer given the queue's page, then on the queue.
  std::vector<Paso> pasos;
  pasos.push_back([&] {
    hb().printer().set_page(destino->page);
    const std::string ruta = std::string(AppPath.ptr()) + "Image\\3.bmp";
    ASSERT_TRUE(ShowPreviewInfo(HwndPrincipal, 2, ruta.c_str(), false));
  });
  const auto imprimir = [&] {
    const RECT r = Rect(Hijo(Ventana("CWNDPREVIEWINFO"), "CZRANIM", 0));
    hb().click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  };
  pasos.push_back(imprimir);
  pasos.push_back([&] {
    ASSERT_EQ(hb().printer().page_count(), 1u);
    hb().set_printers(&impresoras);
    imprimir();
  });
  pasos.push_back([&] {
    hb().set_printers(nullptr);
    impresoras.wait_idle();
  });
  Ejecutar(pasos);

  Salida("timeout 10 lpstat -h " + cups.socket() + " -W completed -o velmora");
  for (int i = 0; i < 100 && cups.estado("-o velmora").find("velmora-") != std::string::npos; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  ASSERT_TRUE(fs::exists(cups.pdf())) << cups.log();
  const std::string info = Salida("pdfinfo " + cups.pdf());
  EXPECT_NE(info.find("Pages:           1"), std::string::npos) << info;
  EXPECT_NE(info.find("595.2 x 841.92 pts (A4)"), std::string::npos) << info;
  EXPECT_NE(info.find("Title:           Tresvanda"), std::string::npos) << info;
  // The job's name as the server keeps it.
  http_t* http = httpConnect2(cups.socket().c_str(), ippPort(), nullptr, AF_UNSPEC, HTTP_ENCRYPTION_IF_REQUESTED, 1,
                              1000, nullptr);
  ASSERT_NE(http, nullptr);
  cups_job_t* trabajos = nullptr;
  const int n = cupsGetJobs2(http, &trabajos, "velmora", 0, CUPS_WHICHJOBS_COMPLETED);
  ASSERT_EQ(n, 1);
  EXPECT_STREQ(trabajos[0].title, "Tresvanda");
  EXPECT_STREQ(trabajos[0].format, CUPS_FORMAT_PDF);
  cupsFreeJobs(n, trabajos);
  httpClose(http);

  // At 75 dpi the PDF looks like the headless page shrunk four times.
  Salida("pdftoppm -r 75 -singlefile " + cups.pdf() + " " + Carpeta() + "/pagina");
  const Ppm ppm = LeerPpm(Carpeta() + "/pagina.ppm");
  const plat::Surface& pagina = *hb().printer().page_raster(0);
  ASSERT_EQ(ppm.w, pagina.width() / 4);
  ASSERT_EQ(ppm.h, pagina.height() / 4);
  double diferencia = 0;
  for (int y = 0; y < ppm.h; ++y)
    for (int x = 0; x < ppm.w; ++x)
      for (int c = 0; c < 3; ++c) {
        double suma = 0;
        for (int j = 0; j < 4; ++j)
          for (int i = 0; i < 4; ++i) suma += (pagina.pixel_rgb(4 * x + i, 4 * y + j) >> (16 - 8 * c)) & 0xFF;
        diferencia += std::abs(suma / 16 - ppm.px[(static_cast<std::size_t>(y) * ppm.w + x) * 3 + c]);
      }
  EXPECT_LT(diferencia / (3.0 * ppm.w * ppm.h) / 255, 0.03);
}

// No server at the named socket: no printer, at once.
TEST_F(CupsPrintTest, WithoutAServerThereIsNoPrinter) {
  ::setenv("CUPS_SERVER", (Carpeta() + "/none.sock").c_str(), 1);
  plat::CupsPrinters impresoras;
  const auto inicio = std::chrono::steady_clock::now();
  EXPECT_FALSE(impresoras.default_printer().has_value());
  EXPECT_LT(std::chrono::steady_clock::now() - inicio, std::chrono::seconds(2));
}

// A server that takes the connection and never answers: the lookup gives up within its bound, and
// its helper thread ends by itself.
TEST_F(CupsPrintTest, AServerThatNeverAnswersIsNoPrinterWithinTwoSeconds) {
  const std::string ruta = Carpeta() + "/mute.sock";
  const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(s, 0);
  sockaddr_un a{};
  a.sun_family = AF_UNIX;
  std::snprintf(a.sun_path, sizeof a.sun_path, "%s", ruta.c_str());
  ASSERT_EQ(::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
  ASSERT_EQ(::listen(s, 8), 0);
  ::setenv("CUPS_SERVER", ruta.c_str(), 1);
  {
    plat::CupsPrinters impresoras;
    const auto inicio = std::chrono::steady_clock::now();
    EXPECT_FALSE(impresoras.default_printer().has_value());
    EXPECT_LT(std::chrono::steady_clock::now() - inicio, std::chrono::milliseconds(2000));
    impresoras.wait_idle();
  }
  ::close(s);
}

}  // namespace
}  // namespace app_test
