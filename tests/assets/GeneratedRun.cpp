#include "GeneratedRun.h"

#include <cstdlib>
#include <filesystem>

#include "kernel/Folders.h"

namespace assets_check {

std::string game_file(const std::string& relative) { return std::string(VELMORA_GAME_DIR) + "/" + relative; }

void map_run_folder() {
  [[maybe_unused]] static const bool mapped = [] {
    // The player's folders are kept out of the run folder so that nothing is read from them.
    const std::string scratch = std::filesystem::temp_directory_path() / "velmora_assets_check";
    std::filesystem::create_directories(scratch + "/config");
    std::filesystem::create_directories(scratch + "/data");
    plat::set_folders(plat::Folders{VELMORA_GAME_DIR, scratch + "/config", scratch + "/data"});
    return true;
  }();
}

}  // namespace assets_check
