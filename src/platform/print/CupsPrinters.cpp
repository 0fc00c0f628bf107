/*
 * Finds the default CUPS destination and sends finished documents to it, with all server traffic
 * on worker threads. default_printer() and submit() both hand their work to start(), which records
 * the thread so that it can be joined later. A lookup passes its result back through a shared
 * Lookup, while a submitted document reports its outcome only in the log. The workers hold copies
 * or shared ownership of what they use, so a caller may return before they end.
 */
#include "print/CupsPrinters.h"

#include <cups/cups.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>

#include "print/PageEncoding.h"

namespace plat {
namespace {

// These deleters let every early return release its CUPS objects. Locals are destroyed in reverse
// order, so destination data declared after a connection is freed before that connection closes.
struct HttpCloser {
  void operator()(http_t* http) const { httpClose(http); }
};
struct DestFreer {
  void operator()(cups_dest_t* dest) const { cupsFreeDests(1, dest); }
};
struct DinfoFreer {
  void operator()(cups_dinfo_t* info) const { cupsFreeDestInfo(info); }
};
using Http = std::unique_ptr<http_t, HttpCloser>;
using Dest = std::unique_ptr<cups_dest_t, DestFreer>;
using Dinfo = std::unique_ptr<cups_dinfo_t, DinfoFreer>;

// A read or write that waits longer than the connection's timeout fails instead of waiting on.
int give_up(http_t*, void*) { return 0; }

// The print server, with bounded connect, read and write times; null when it cannot be reached.
Http connect_server(double io_timeout_s) {
  Http http(httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                         CupsPrinters::CONNECT_MS, nullptr));
  if (http) httpSetTimeout(http.get(), io_timeout_s, give_up, nullptr);
  return http;
}

void log(const std::string& text) { std::fprintf(stderr, "velmora: printing: %s\n", text.c_str()); }

// The destination's default media, from its own answer, else from the media it names, else A4.
PageGeometry default_media(http_t* http, cups_dest_t* dest, cups_dinfo_t* info) {
  cups_size_t size{};
  // This is the one source that also gives margins; the fallbacks below know only a paper size.
  if (info && cupsGetDestMediaDefault(http, dest, info, 0, &size))
    return page_geometry(size.media, size.width, size.length, size.left, size.right, size.top, size.bottom);
  const char* name = cupsGetOption("media", dest->num_options, dest->options);
  // ippGetString gives null for a missing attribute, so a destination without a default media
  // falls through to A4.
  if (!name && info) name = ippGetString(cupsFindDestDefault(http, dest, info, "media"), 0, nullptr);
  pwg_media_t* pwg = nullptr;
  if (name) {
    // The name may be in any of three spellings: PWG as in iso_a4_210x297mm, legacy as in iso-a4,
    // or PPD as in A4.
    pwg = pwgMediaForPWG(name);
    if (!pwg) pwg = pwgMediaForLegacy(name);
    if (!pwg) pwg = pwgMediaForPPD(name);
  }
  if (!pwg) pwg = pwgMediaForPWG("iso_a4_210x297mm");
  // With zero margins the whole sheet counts as printable.
  return page_geometry(pwg->pwg, pwg->width, pwg->length, 0, 0, 0, 0);
}

// What the helper thread found, shared with the caller that may stop waiting for it.
struct Lookup {
  // Guards `done` and `printer`, which the helper writes and the waiting caller reads.
  std::mutex mutex;
  std::condition_variable done_cv;
  bool done = false;
  std::optional<PrinterDescription> printer;
};

void send_document(const PrinterDescription& printer, const PrintedDocument& document) {
  // Encoding comes before connecting, so a slow page does not leave a connection idle and a bad
  // document never reaches the server.
  Result<std::string> pdf = encode_pdf(document, printer.page);
  if (pdf.is_error()) return log("cannot encode \"" + document.title + "\": " + pdf.error().detail);
  Http http = connect_server(CupsPrinters::SEND_TIMEOUT_S);
  if (!http) return log("the print server cannot be reached for \"" + document.title + "\"");
  Dest dest(cupsGetNamedDest(http.get(), printer.name.c_str(), nullptr));
  if (!dest) return log("the printer " + printer.name + " is gone");
  Dinfo info(cupsCopyDestInfo(http.get(), dest.get()));
  int job = 0;
  ipp_status_t status = cupsCreateDestJob(http.get(), dest.get(), info.get(), &job, document.title.c_str(), 0, nullptr);
  // IPP success codes run up to ok-conflicting, where the job is accepted although some options
  // clashed. A job number is needed as well before data can be sent.
  if (status > IPP_STATUS_OK_CONFLICTING || job <= 0)
    return log("job \"" + document.title + "\" refused: " + ippErrorString(status) + " (" + cupsLastErrorString() + ")");
  // The final 1 marks this as the job's last document, so the server need not wait for more.
  if (cupsStartDestDocument(http.get(), dest.get(), info.get(), job, document.title.c_str(), CUPS_FORMAT_PDF, 0,
                            nullptr, 1) != HTTP_STATUS_CONTINUE ||
      cupsWriteRequestData(http.get(), pdf.value().data(), pdf.value().size()) != HTTP_STATUS_CONTINUE) {
    // Ends the document request that was begun, even though its data did not get through.
    cupsFinishDestDocument(http.get(), dest.get(), info.get());
    return log("job " + std::to_string(job) + " not sent: " + cupsLastErrorString());
  }
  status = cupsFinishDestDocument(http.get(), dest.get(), info.get());
  log("job " + std::to_string(job) + " \"" + document.title + "\" to " + printer.name + ": " + ippErrorString(status));
}

}  // namespace

std::optional<PrinterDescription> find_default_cups_destination() {
  Http http = connect_server(CupsPrinters::IO_TIMEOUT_S);
  if (!http) return std::nullopt;
  Dest dest(cupsGetNamedDest(http.get(), nullptr, nullptr));
  if (!dest) return std::nullopt;
  Dinfo info(cupsCopyDestInfo(http.get(), dest.get()));
  PrinterDescription printer;
  printer.name = dest->name;
  // Saved option sets of one printer are told apart by instance, written as name/instance.
  if (dest->instance) printer.name += std::string("/") + dest->instance;
  const char* uri = cupsGetOption("device-uri", dest->num_options, dest->options);
  printer.port = uri ? uri : dest->name;
  printer.page = default_media(http.get(), dest.get(), info.get());
  return printer;
}

// Destroying a std::thread that is still joinable ends the program, so all workers are joined
// first.
CupsPrinters::~CupsPrinters() { wait_idle(); }

void CupsPrinters::start(std::function<void()> work) {
  auto done = std::make_shared<std::atomic<bool>>(false);
  std::thread thread([work = std::move(work), done] {
    work();
    // Set as the thread's last act, so joining a worker whose flag is up hardly waits. The flag is
    // shared because the Worker entry may move or be erased independently of the running thread.
    done->store(true);
  });
  std::lock_guard lock(m_mutex);
  std::erase_if(m_workers, [](Worker& w) {
    if (!w.done->load()) return false;
    w.thread.join();
    return true;
  });
  m_workers.push_back({std::move(thread), std::move(done)});
}

void CupsPrinters::wait_idle() {
  std::vector<Worker> workers;
  {
    std::lock_guard lock(m_mutex);
    // Taking the list out lets the joins run without the mutex, so start() is not blocked
    // meanwhile. Threads started after the swap are not waited for.
    workers.swap(m_workers);
  }
  for (Worker& w : workers) w.thread.join();
}

std::optional<PrinterDescription> CupsPrinters::default_printer() {
  // Shared with the helper, so a lookup that finishes after the caller has given up still writes
  // to live memory.
  auto lookup = std::make_shared<Lookup>();
  start([lookup] {
    // The slow lookup runs before the lock is taken; otherwise the caller could not wake from its
    // timed wait until the lookup ended.
    std::optional<PrinterDescription> found = find_default_cups_destination();
    std::lock_guard lock(lookup->mutex);
    lookup->printer = std::move(found);
    lookup->done = true;
    lookup->done_cv.notify_all();
  });
  std::unique_lock lock(lookup->mutex);
  // The predicate covers an answer that arrives before the wait begins, as well as wakes without a
  // cause.
  if (!lookup->done_cv.wait_for(lock, std::chrono::milliseconds(LOOKUP_WAIT_MS), [&] { return lookup->done; })) {
    log("the print server did not answer in time: no printer");
    return std::nullopt;
  }
  return lookup->printer;
}

void CupsPrinters::submit(const PrinterDescription& printer, PrintedDocument document) {
  // std::function needs a copyable callable: the document's pages travel in a shared pointer.
  auto shared = std::make_shared<PrintedDocument>(std::move(document));
  start([printer, shared] { send_document(printer, *shared); });
}

}  // namespace plat
