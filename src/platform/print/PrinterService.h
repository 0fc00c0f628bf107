#pragma once
// Printers behind the layer. A backend offers one service: the default printer with its page, and
// the hand-off of a finished document. The base class is "no printer"; the SDL backend's service
// is the desktop's default CUPS destination, the headless one a scriptable printer that records
// what it is given.
//
// Pages are 32-bit rasters of the printable area at the printer's resolution; the geometry says
// where that area lies on the paper.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gdi/Surface.h"

namespace plat {

struct PageGeometry {
  std::string media;  // the paper's name, as the printer calls it
  int dpi = 300;
  int paper_width = 0;  // pixels at dpi
  int paper_height = 0;
  int left = 0;  // the printable area on the paper, pixels at dpi
  int top = 0;
  int width = 0;
  int height = 0;

  bool operator==(const PageGeometry&) const = default;
};

// A page of paper `w` x `l` hundredths of millimetre with the given margins, at `dpi`.
PageGeometry page_geometry(std::string media, int width_hmm, int length_hmm, int left_hmm, int right_hmm,
                           int top_hmm, int bottom_hmm, int dpi = 300);

struct PrinterDescription {
  std::string name;
  std::string port;  // where the printer's output goes (its device), for the printer list
  PageGeometry page;
};

struct PrintedDocument {
  std::string title;
  std::vector<std::unique_ptr<Surface>> pages;
};

class PrinterService {
 public:
  virtual ~PrinterService() = default;
  // The default printer, found within a bounded time; none when there is none or it did not answer.
  virtual std::optional<PrinterDescription> default_printer() { return std::nullopt; }
  // A finished document for `printer`. Returns at once: sending it may go on elsewhere.
  virtual void submit(const PrinterDescription& printer, PrintedDocument document) { (void)printer, (void)document; }
};

}  // namespace plat
