#pragma once
// The desktop's printers through CUPS: the default destination (lpoptions, LPDEST / PRINTER, the
// server's default), its default media and printable area at 300 dpi, and documents sent as PDF.
//
// Nothing here may hold up the interface: the destination is looked up on a helper thread that the
// caller waits for at most LOOKUP_WAIT_MS, and a finished document is encoded and sent on a worker
// thread of its own. Every connection has bounded connect, read and write times, so the threads end
// by themselves even when the server never answers; the service joins them when it goes. Workers
// only log (stderr): they post nothing. Threads that have ended are joined when the next one starts.

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "print/PrinterService.h"

namespace plat {

class CupsPrinters : public PrinterService {
 public:
  static constexpr int LOOKUP_WAIT_MS = 1500;
  static constexpr int CONNECT_MS = 1000;
  static constexpr double IO_TIMEOUT_S = 1.2;
  static constexpr double SEND_TIMEOUT_S = 10.0;

  CupsPrinters() = default;
  ~CupsPrinters() override;
  CupsPrinters(const CupsPrinters&) = delete;
  CupsPrinters& operator=(const CupsPrinters&) = delete;

  std::optional<PrinterDescription> default_printer() override;
  void submit(const PrinterDescription& printer, PrintedDocument document) override;

  // Waits for every thread started so far (tests, and the end of the run).
  void wait_idle();

 private:
  struct Worker {
    std::thread thread;
    std::shared_ptr<std::atomic<bool>> done;
  };
  // Starts `work` on a thread of its own, joining those that have ended.
  void start(std::function<void()> work);

  std::mutex m_mutex;
  std::vector<Worker> m_workers;
};

// The lookup itself, blocking (bounded by the connection's times): the helper thread's work.
std::optional<PrinterDescription> find_default_cups_destination();

}  // namespace plat
