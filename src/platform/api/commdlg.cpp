// The file-open dialog: the desktop's own chooser, and why it failed.

#include "win32/commdlg.h"

#include <cstring>
#include <string>

#include "kernel/ChosenFiles.h"
#include "kernel/Cp1252.h"
#include "kernel/PathMapper.h"
#include "shell/FileChooser.h"

namespace {

DWORD s_last_error = 0;

// Lets a failing path record its code and return in one statement.
BOOL failed(DWORD code) {
  s_last_error = code;
  return FALSE;
}

// The first name and its patterns of a filter string.
void read_filter(LPCSTR filter, plat::ChooserRequest* request) {
  if (!filter || !*filter) return;
  request->filter_name = plat::cp1252_to_utf8(filter);
  // The patterns follow the name's terminator: "Pictures\0*.bmp;*.jpg\0" gives *.bmp and *.jpg.
  // Further pairs in the filter are not read.
  std::string patterns = plat::cp1252_to_utf8(filter + std::strlen(filter) + 1);
  std::size_t start = 0;
  while (start < patterns.size()) {
    std::size_t end = patterns.find(';', start);
    if (end == std::string::npos) end = patterns.size();
    if (end > start) request->patterns.push_back(patterns.substr(start, end - start));
    start = end + 1;
  }
}

}  // namespace

BOOL GetOpenFileName(LPOPENFILENAME dialog) {
  s_last_error = 0;
  if (!dialog || dialog->lStructSize != sizeof(OPENFILENAME) || !dialog->lpstrFile || dialog->nMaxFile == 0)
    return failed(CDERR_INITIALIZATION);
  plat::ChooserRequest request;
  request.title = plat::cp1252_to_utf8(dialog->lpstrTitle ? dialog->lpstrTitle : "Open");
  read_filter(dialog->lpstrFilter, &request);
  if (dialog->lpstrInitialDir && *dialog->lpstrInitialDir) {
    if (auto folder = plat::to_posix_path(dialog->lpstrInitialDir); !folder.is_error()) request.folder = folder.value();
  }
  if (request.folder.empty()) request.folder = plat::pictures_folder();

  auto chosen = plat::run_file_chooser(request);
  if (chosen.is_error()) return failed(CDERR_INITIALIZATION);
  if (!chosen.value()) return FALSE;
  // The POSIX root is drive Z:; a path the program cannot spell comes as a stand-in it can.
  const std::string windows = plat::spell_chosen_file(*chosen.value());
  if (windows.size() + 1 > dialog->nMaxFile || windows.size() + 1 > MAX_PATH) return failed(FNERR_BUFFERTOOSMALL);
  std::memcpy(dialog->lpstrFile, windows.c_str(), windows.size() + 1);
  return TRUE;
}

DWORD CommDlgExtendedError() { return s_last_error; }
