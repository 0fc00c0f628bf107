#pragma once
// Printed pages as files: a PDF of the document (what a print server is sent) with each page's
// raster placed at the printable area of its paper, and a page alone as PNG (what the headless
// printer records).

#include <string>

#include "base/Result.h"
#include "print/PrinterService.h"

namespace plat {

Result<std::string> encode_pdf(const PrintedDocument& document, const PageGeometry& page);

// Written whole or not at all.
Result<void> write_png(const Surface& page, const std::string& path);

}  // namespace plat
