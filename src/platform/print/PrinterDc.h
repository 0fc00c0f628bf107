#pragma once
// The printer side of a printer's device context: its device capabilities, and one document whose
// pages are white rasters of the printable area, drawn with the same engine as the screen and handed
// to the backend's printer service when the document ends.

#include <memory>
#include <string>
#include <vector>

#include "gdi/Surface.h"
#include "print/PrinterService.h"

namespace plat {

class PrinterDc {
 public:
  explicit PrinterDc(PrinterDescription printer) : m_printer(std::move(printer)) {}
  ~PrinterDc();
  PrinterDc(const PrinterDc&) = delete;
  PrinterDc& operator=(const PrinterDc&) = delete;

  const PrinterDescription& printer() const { return m_printer; }
  int device_caps(int index) const;

  // The Win32 results: a job number or SP_ERROR for start_doc, > 0 or SP_ERROR for the others.
  int start_doc(std::string title);
  int start_page();
  int end_page();
  int end_doc();

  // The page being drawn, or null outside StartPage .. EndPage.
  Surface* page() { return m_page.get(); }
  // Test doubles: the page some printer DC is drawing now, or null.
  static const Surface* page_in_progress();

 private:
  PrinterDescription m_printer;
  bool m_in_document = false;
  PrintedDocument m_document;
  std::unique_ptr<Surface> m_page;
};

}  // namespace plat
