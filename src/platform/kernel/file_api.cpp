// Files: open, read, write, seek, size, attributes, moves and deletions, over the path mapping.

#include <cstdint>
#include <cstring>
#include <string>

#include "kernel/DirectorySearch.h"
#include "kernel/FileOperations.h"
#include "kernel/OpenFiles.h"
#include "win32/kernel.h"

using plat::OpenFile;
using plat::OpenFiles;

namespace {

// Leaves the last error untouched on success.
BOOL report(const plat::Outcome<void>& outcome) {
  if (!outcome.failed()) return TRUE;
  SetLastError(outcome.error());
  return FALSE;
}

// Sets the last error itself when the handle is unknown, so callers only return their own failure
// value.
OpenFile* file_of(HANDLE handle) {
  OpenFile* file = OpenFiles::instance().lookup(handle);
  if (!file) SetLastError(ERROR_INVALID_HANDLE);
  return file;
}

}  // namespace

HANDLE CreateFile(LPCSTR name, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES, DWORD creation, DWORD,
                  HANDLE) {
  if (!name) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  auto opened = OpenFiles::instance().open(name, access, share, creation);
  if (opened.failed()) {
    SetLastError(opened.error());
    return INVALID_HANDLE_VALUE;
  }
  bool reports_existing = creation == CREATE_ALWAYS || creation == OPEN_ALWAYS;
  // Success sets the last error too: CREATE_ALWAYS over an existing file returns a valid handle
  // with ERROR_ALREADY_EXISTS, and every other success clears what an earlier call left.
  SetLastError(reports_existing && opened.value().existed ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
  return opened.value().handle;
}

BOOL ReadFile(HANDLE handle, LPVOID buffer, DWORD to_read, LPDWORD read, LPOVERLAPPED) {
  // Cleared before any check, so each failure path reports zero bytes.
  if (read) *read = 0;
  OpenFile* file = file_of(handle);
  if (!file) return FALSE;
  // A null buffer is accepted when no bytes are asked for.
  if (!buffer && to_read > 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  auto done = file->read(buffer, to_read);
  if (done.failed()) {
    SetLastError(done.error());
    return FALSE;
  }
  if (read) *read = done.value();
  return TRUE;
}

BOOL WriteFile(HANDLE handle, LPCVOID buffer, DWORD to_write, LPDWORD written, LPOVERLAPPED) {
  if (written) *written = 0;
  OpenFile* file = file_of(handle);
  if (!file) return FALSE;
  if (!buffer && to_write > 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  DWORD count = 0;
  auto done = file->write(buffer, to_write, count);
  // Stored before the failure check, so the caller gets the count that write filled in even when
  // it failed.
  if (written) *written = count;
  if (done.failed()) {
    SetLastError(done.error());
    return FALSE;
  }
  return TRUE;
}

DWORD SetFilePointer(HANDLE handle, LONG distance, LONG* distance_high, DWORD method) {
  OpenFile* file = file_of(handle);
  if (!file) return INVALID_SET_FILE_POINTER;
  // Without a high part the distance is a signed 32-bit value; with one, the two make a 64-bit value.
  std::int64_t offset = distance;
  // The low half goes through DWORD so that its sign does not spread over the high half. High -1
  // with low -10 gives 0xFFFFFFFFFFFFFFF6, which is -10; high 1 with low 0 gives 4 GiB.
  if (distance_high)
    offset = static_cast<std::int64_t>((static_cast<std::uint64_t>(static_cast<DWORD>(*distance_high)) << 32) |
                                       static_cast<DWORD>(distance));
  // Without a high part the new position must be told in 32 bits.
  std::uint64_t largest = distance_high ? INT64_MAX : 0xFFFFFFFFu;
  auto position = file->seek(offset, method, largest);
  if (position.failed()) {
    SetLastError(position.error());
    return INVALID_SET_FILE_POINTER;
  }
  std::uint64_t at = position.value();
  // distance_high is both input and output, and is overwritten only once the seek has succeeded.
  // Position 0x1FFFFFFFF comes back as high 1 and low 0xFFFFFFFF, the case the next check is for.
  if (distance_high) *distance_high = static_cast<LONG>(at >> 32);
  // The low part may legitimately equal the failure value; the caller then reads the last error.
  if (static_cast<DWORD>(at) == INVALID_SET_FILE_POINTER) SetLastError(ERROR_SUCCESS);
  return static_cast<DWORD>(at);
}

DWORD GetFileSize(HANDLE handle, LPDWORD size_high) {
  OpenFile* file = file_of(handle);
  if (!file) return INVALID_FILE_SIZE;
  auto size = file->size();
  if (size.failed()) {
    SetLastError(size.error());
    return INVALID_FILE_SIZE;
  }
  // A caller that passes no size_high gets only the low 32 bits of the size.
  if (size_high) *size_high = static_cast<DWORD>(size.value() >> 32);
  // A size whose low half is 0xFFFFFFFF looks like the failure value; the cleared last error tells
  // the two apart.
  if (static_cast<DWORD>(size.value()) == INVALID_FILE_SIZE) SetLastError(ERROR_SUCCESS);
  return static_cast<DWORD>(size.value());
}

BOOL CloseHandle(HANDLE handle) {
  // File handles and search handles both end here. The search table is asked only when OpenFiles
  // does not close the handle, and the call fails when neither does.
  if (OpenFiles::instance().close(handle) || plat::DirectorySearch::close(handle)) return TRUE;
  SetLastError(ERROR_INVALID_HANDLE);
  return FALSE;
}

DWORD GetFileAttributes(LPCSTR name) {
  if (!name) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_FILE_ATTRIBUTES;
  }
  auto attributes = plat::file_attributes(name);
  if (attributes.failed()) {
    SetLastError(attributes.error());
    return INVALID_FILE_ATTRIBUTES;
  }
  return attributes.value();
}

BOOL SetFileAttributes(LPCSTR name, DWORD attributes) {
  // The Win32Failure converts to a failed Outcome, so the null check takes the same way out as a
  // failed operation.
  if (!name) return report(plat::Win32Failure{ERROR_INVALID_PARAMETER});
  return report(plat::set_file_attributes(name, attributes));
}

BOOL DeleteFile(LPCSTR name) {
  if (!name) return report(plat::Win32Failure{ERROR_INVALID_PARAMETER});
  return report(plat::delete_file(name));
}

BOOL CopyFile(LPCSTR existing, LPCSTR new_name, BOOL fail_if_exists) {
  if (!existing || !new_name) return report(plat::Win32Failure{ERROR_INVALID_PARAMETER});
  return report(plat::copy_file(existing, new_name, fail_if_exists));
}

BOOL CreateDirectory(LPCSTR name, LPSECURITY_ATTRIBUTES) {
  if (!name) return report(plat::Win32Failure{ERROR_INVALID_PARAMETER});
  return report(plat::create_directory(name));
}

BOOL FlushFileBuffers(HANDLE handle) {
  OpenFile* file = file_of(handle);
  if (!file) return FALSE;
  return report(file->flush());
}

BOOL LockFileEx(HANDLE handle, DWORD flags, DWORD, DWORD, DWORD, LPOVERLAPPED overlapped) {
  OpenFile* file = file_of(handle);
  if (!file) return FALSE;
  if (!overlapped) return report(plat::Win32Failure{ERROR_INVALID_PARAMETER});
  return report(file->lock(flags & LOCKFILE_EXCLUSIVE_LOCK, !(flags & LOCKFILE_FAIL_IMMEDIATELY)));
}

BOOL UnlockFileEx(HANDLE handle, DWORD, DWORD, DWORD, LPOVERLAPPED overlapped) {
  OpenFile* file = file_of(handle);
  if (!file) return FALSE;
  if (!overlapped) return report(plat::Win32Failure{ERROR_INVALID_PARAMETER});
  return report(file->unlock());
}

BOOL MoveFileEx(LPCSTR existing, LPCSTR new_name, DWORD flags) {
  // Both names are required, whatever the flags say.
  if (!existing || !new_name) return report(plat::Win32Failure{ERROR_INVALID_PARAMETER});
  return report(plat::move_file(existing, new_name, flags));
}

UINT GetTempFileName(LPCSTR path, LPCSTR prefix, UINT unique, LPSTR temp_file_name) {
  if (!path || !prefix || !temp_file_name || unique != 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  auto created = plat::create_temporary_file(path, prefix);
  if (created.failed()) {
    SetLastError(created.error());
    return 0;
  }
  const std::string& name = created.value();
  if (name.size() >= MAX_PATH) {
    DeleteFile(name.c_str());
    SetLastError(ERROR_FILENAME_EXCED_RANGE);
    return 0;
  }
  std::memcpy(temp_file_name, name.c_str(), name.size() + 1);
  SetLastError(ERROR_SUCCESS);
  // Any non-zero number: the name, not the number, is what the program uses.
  return 1;
}
