/*
 * Converts paper sizes and margins from hundredths of a millimetre to pixels.
 */
#include "print/PrinterService.h"

#include <cmath>

namespace plat {

PageGeometry page_geometry(std::string media, int width_hmm, int length_hmm, int left_hmm, int right_hmm,
                           int top_hmm, int bottom_hmm, int dpi) {
  const auto px = [dpi](int hmm) { return static_cast<int>(std::lround(hmm * static_cast<double>(dpi) / 2540.0)); };
  PageGeometry g;
  g.media = std::move(media);
  g.dpi = dpi;
  g.paper_width = px(width_hmm);
  g.paper_height = px(length_hmm);
  g.left = px(left_hmm);
  g.top = px(top_hmm);
  // Subtracting rounded values makes margins and printable width add up exactly to the paper
  // width; 21000 at 300 dpi is 2480.
  g.width = g.paper_width - g.left - px(right_hmm);
  g.height = g.paper_height - g.top - px(bottom_hmm);
  return g;
}

}  // namespace plat
