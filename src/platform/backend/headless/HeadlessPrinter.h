#pragma once
// The headless backend's printer: present or absent and of a given page as a test or script says,
// answering at once, and recording every document it is given (title and page rasters) instead of
// printing it. Present by default, an A4 sheet at 300 dpi printable to its edges.

#include <optional>
#include <string>
#include <vector>

#include "print/PrinterService.h"

namespace plat {

class HeadlessPrinter : public PrinterService {
 public:
  static constexpr const char* NAME = "Velmora Headless Printer";

  HeadlessPrinter();

  void set_present(bool present) { m_present = present; }
  void set_page(PageGeometry page) { m_page = std::move(page); }
  bool present() const { return m_present; }
  const PageGeometry& page() const { return m_page; }

  std::optional<PrinterDescription> default_printer() override;
  void submit(const PrinterDescription& printer, PrintedDocument document) override;

  const std::vector<PrintedDocument>& documents() const { return m_documents; }
  std::size_t page_count() const;
  // Page `n` (from 0) of all documents in order, or null.
  const Surface* page_raster(std::size_t n) const;
  void clear() { m_documents.clear(); }

 private:
  bool m_present = true;
  PageGeometry m_page;
  std::vector<PrintedDocument> m_documents;
};

}  // namespace plat
