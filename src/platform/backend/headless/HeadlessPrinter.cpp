/*
 * Answers print requests from memory: submitted documents are appended to one list, and page
 * lookups walk it in submission order.
 */
#include "backend/headless/HeadlessPrinter.h"

namespace plat {

HeadlessPrinter::HeadlessPrinter() : m_page(page_geometry("iso_a4_210x297mm", 21000, 29700, 0, 0, 0, 0)) {}

std::optional<PrinterDescription> HeadlessPrinter::default_printer() {
  if (!m_present) return std::nullopt;
  return PrinterDescription{NAME, "headless:", m_page};
}

void HeadlessPrinter::submit(const PrinterDescription&, PrintedDocument document) {
  m_documents.push_back(std::move(document));
}

std::size_t HeadlessPrinter::page_count() const {
  std::size_t n = 0;
  for (const PrintedDocument& d : m_documents) n += d.pages.size();
  return n;
}

// With documents of 2 and 3 pages, n = 3 skips the first, becomes 1 and yields the second
// document's second page.
const Surface* HeadlessPrinter::page_raster(std::size_t n) const {
  for (const PrintedDocument& d : m_documents) {
    if (n < d.pages.size()) return d.pages[n].get();
    n -= d.pages.size();
  }
  return nullptr;
}

}  // namespace plat
