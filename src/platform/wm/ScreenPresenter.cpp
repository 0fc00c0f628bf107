/*
 * Takes the accumulated screen damage and passes it to the backend, skipping empty damage.
 */
#include "wm/ScreenPresenter.h"

#include "backend/Backend.h"
#include "gdi/Screen.h"

namespace plat::wm {

void present_screen_damage() {
  Region damage = take_screen_damage();
  if (!damage.is_empty()) backend().present(screen_surface(), damage);
}

}  // namespace plat::wm
