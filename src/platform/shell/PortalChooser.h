#pragma once
// The desktop portal's file chooser, over the session bus: the chooser of the desktop itself, even
// for a program inside a sandbox. Asked first; the caller falls back to its own choosers only when
// no portal answers.

#include <optional>
#include <string>
#include <string_view>

#include "shell/FileChooser.h"

namespace plat {

struct PortalAnswer {
  enum class Kind {
    Unavailable,  // no session bus, no portal on it, or the portal refused or ignored the call
    Chosen,
    Cancelled,
    Failed,  // the portal took the request and then failed it
  };
  Kind kind = Kind::Unavailable;
  std::string path;    // Chosen: the file's POSIX path
  std::string detail;  // Unavailable and Failed: why
};

// Opens the portal's chooser for `request` on the bus at `bus_address` (empty: no bus) and waits
// for the player's answer. The call itself is bounded; the dialog, being modal, is not.
PortalAnswer run_portal_chooser(const ChooserRequest& request, const std::string& bus_address);

// The POSIX path of a local file:// URI (empty or "localhost" host, percent escapes decoded);
// nullopt for any other URI, a malformed escape or an escaped NUL.
std::optional<std::string> path_of_file_uri(std::string_view uri);

}  // namespace plat
