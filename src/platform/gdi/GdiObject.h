#pragma once
// Bookkeeping every GDI object carries: how many DCs have it selected, whether it is a stock object
// (never deleted), and whether DeleteObject came while it was selected (it goes when deselected).

namespace plat {

struct GdiObjectState {
  int selections = 0;
  bool stock = false;
  bool delete_pending = false;
};

}  // namespace plat
