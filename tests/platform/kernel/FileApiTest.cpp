/*
 * Exercises the Win32 file calls on a sandbox and checks handles, error codes and the resulting
 * files. Each test starts with existing.bin holding "abc" and no fresh.bin. Calls go in through
 * drive paths such as C:\VELMORA, while the posix helpers prepare and inspect the same files from
 * outside, so a result does not rest on the tested calls alone. Table-driven tests run their rows
 * in order, and some rows depend on the state left by the one before.
 */
#include <sys/stat.h>

#include <cstdint>

#include "KernelSandbox.h"

namespace {

constexpr const char* EXISTING = "C:\\VELMORA\\existing.bin";
constexpr const char* FRESH = "C:\\VELMORA\\fresh.bin";

class FileApiTest : public KernelSandbox {
 protected:
  void SetUp() override {
    KernelSandbox::SetUp();
    write_posix(program() + "/existing.bin", "abc");
  }
  static HANDLE open(const char* name, DWORD access, DWORD share, DWORD disposition = OPEN_EXISTING) {
    return CreateFile(name, access, share, nullptr, disposition, 0, nullptr);
  }
  static DWORD size_of(HANDLE file) { return GetFileSize(file, nullptr); }
};

// The last error is expected on success as well: CREATE_ALWAYS and OPEN_ALWAYS open an existing
// file and still report ERROR_ALREADY_EXISTS.
struct DispositionCase {
  DWORD disposition;
  bool file_exists;
  bool opens;
  DWORD last_error;
  DWORD size_after;  // when it opens
};

TEST_F(FileApiTest, CreationDispositionsBehaveAsOnWindows) {
  // The size tells which dispositions empty the file: OPEN_ALWAYS keeps the 3 bytes, CREATE_ALWAYS
  // and TRUNCATE_EXISTING leave 0. The last two rows use 0 and 6, just outside the valid range of
  // 1 to 5.
  const DispositionCase cases[] = {
      {CREATE_NEW, true, false, ERROR_FILE_EXISTS, 0},
      {CREATE_NEW, false, true, ERROR_SUCCESS, 0},
      {CREATE_ALWAYS, true, true, ERROR_ALREADY_EXISTS, 0},
      {CREATE_ALWAYS, false, true, ERROR_SUCCESS, 0},
      {OPEN_EXISTING, true, true, ERROR_SUCCESS, 3},
      {OPEN_EXISTING, false, false, ERROR_FILE_NOT_FOUND, 0},
      {OPEN_ALWAYS, true, true, ERROR_ALREADY_EXISTS, 3},
      {OPEN_ALWAYS, false, true, ERROR_SUCCESS, 0},
      {TRUNCATE_EXISTING, true, true, ERROR_SUCCESS, 0},
      {TRUNCATE_EXISTING, false, false, ERROR_FILE_NOT_FOUND, 0},
      {0, true, false, ERROR_INVALID_PARAMETER, 0},
      {6, false, false, ERROR_INVALID_PARAMETER, 0},
  };
  for (const DispositionCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "disposition " << c.disposition << (c.file_exists ? " existing" : " new"));
    const char* name = c.file_exists ? EXISTING : FRESH;
    // A marker value, so that a successful open is seen to set ERROR_SUCCESS and not merely leave
    // the old error in place.
    SetLastError(12345);
    HANDLE file = open(name, GENERIC_READ | GENERIC_WRITE, 0, c.disposition);
    EXPECT_EQ(GetLastError(), c.last_error);
    // Stops the test on a mismatch, since the branches below rely on the handle being valid
    // exactly when c.opens is set.
    ASSERT_EQ(file != INVALID_HANDLE_VALUE, c.opens);
    if (c.opens) {
      EXPECT_EQ(size_of(file), c.size_after);
      EXPECT_TRUE(CloseHandle(file));
    } else {
      // A refused open must not leave a new file behind.
      EXPECT_EQ(exists_posix(program() + "/fresh.bin"), false);
    }
    // Puts both files back to their starting state, because a row may have emptied one or created
    // the other.
    write_posix(program() + "/existing.bin", "abc");
    std::filesystem::remove(program() + "/fresh.bin");
  }
}

struct SharingCase {
  DWORD first_access, first_share, second_access, second_share;
  bool second_opens;
};

// Two openers are compatible when each one's access is covered by the other's share mode. In the
// row {W, SR | SW, R, SR} the first allows the second's reading, but the second does not share the
// writing that the first holds, so it is refused.
TEST_F(FileApiTest, ShareModesBindOpenersWithinTheProcess) {
  const DWORD R = GENERIC_READ, W = GENERIC_WRITE, SR = FILE_SHARE_READ, SW = FILE_SHARE_WRITE;
  const SharingCase cases[] = {
      {R, 0, R, SR, false},           // the archive: a second opener is locked out
      {R, SR, R, SR, true},           // pictures: readers share
      {R, SR, W, SR | SW, false},     // the first opener does not share writing
      {W, 0, R, SR | SW, false},
      {R, SR | SW, W, SR | SW, true},
      {R, SR, R, 0, false},           // the second refuses the reading the first holds
      {W, SR | SW, R, SR, false},     // ... or the writing
      {0, 0, R, 0, true},             // no access, nothing to conflict with
  };
  for (const SharingCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.first_access << "/" << c.first_share << " then " << c.second_access << "/"
                                    << c.second_share);
    HANDLE first = open(EXISTING, c.first_access, c.first_share);
    ASSERT_NE(first, INVALID_HANDLE_VALUE);
    // Another spelling of the same name, so the conflict must be found by file and not by
    // comparing the strings.
    HANDLE second = open("c:\\velmora\\EXISTING.BIN", c.second_access, c.second_share);
    EXPECT_EQ(second != INVALID_HANDLE_VALUE, c.second_opens);
    if (second == INVALID_HANDLE_VALUE) {
      EXPECT_EQ(GetLastError(), ERROR_SHARING_VIOLATION);
    } else {
      CloseHandle(second);
    }
    CloseHandle(first);
    // The same request succeeds once the first handle is closed, which shows that closing releases
    // the share claim.
    HANDLE after_close = open(EXISTING, c.second_access, c.second_share);
    EXPECT_NE(after_close, INVALID_HANDLE_VALUE);
    CloseHandle(after_close);
  }
}

TEST_F(FileApiTest, AnOpenFileIsDeletedOnlyWithDeleteSharing) {
  // Sharing for reading does not permit deletion; the second open below adds FILE_SHARE_DELETE,
  // and the deletion then works while the handle is still open.
  HANDLE held = open(EXISTING, GENERIC_READ, FILE_SHARE_READ);
  EXPECT_FALSE(DeleteFile(EXISTING));
  EXPECT_EQ(GetLastError(), ERROR_SHARING_VIOLATION);
  CloseHandle(held);
  held = open(EXISTING, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE);
  EXPECT_TRUE(DeleteFile(EXISTING));
  CloseHandle(held);
  // Checked after the close because Windows may keep a deleted file's name until its last handle
  // is gone.
  EXPECT_FALSE(exists_posix(program() + "/existing.bin"));
}

TEST_F(FileApiTest, ReadsStopAtTheEndAndSucceed) {
  HANDLE file = open(EXISTING, GENERIC_READ, FILE_SHARE_READ);
  char buffer[8] = {};
  // Starts at 99 so that a count the call failed to store would show.
  DWORD read = 99;
  ASSERT_TRUE(ReadFile(file, buffer, sizeof buffer, &read, nullptr));
  EXPECT_EQ(read, 3u);
  EXPECT_EQ(std::string(buffer, 3), "abc");
  // The position is now at the end. Reaching it is reported as success with 0 bytes, so a read
  // loop has to stop on the count and not on a failure.
  ASSERT_TRUE(ReadFile(file, buffer, sizeof buffer, &read, nullptr));
  EXPECT_EQ(read, 0u);
  DWORD written = 99;
  EXPECT_FALSE(WriteFile(file, "x", 1, &written, nullptr));
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  // The count is set to 0 even when the write is refused.
  EXPECT_EQ(written, 0u);
  EXPECT_TRUE(CloseHandle(file));
}

TEST_F(FileApiTest, StaleAndForeignHandlesAreRefused) {
  HANDLE file = open(EXISTING, GENERIC_READ, FILE_SHARE_READ);
  ASSERT_TRUE(CloseHandle(file));
  char buffer[4];
  DWORD read = 99;
  // The handle's value is unchanged after the close, but each use of it must now fail with
  // ERROR_INVALID_HANDLE, including a second close.
  EXPECT_FALSE(ReadFile(file, buffer, sizeof buffer, &read, nullptr));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  EXPECT_EQ(read, 0u);
  EXPECT_FALSE(CloseHandle(file));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  EXPECT_FALSE(CloseHandle(INVALID_HANDLE_VALUE));
  EXPECT_EQ(GetFileSize(INVALID_HANDLE_VALUE, nullptr), INVALID_FILE_SIZE);
  EXPECT_EQ(SetFilePointer(nullptr, 0, nullptr, FILE_BEGIN), INVALID_SET_FILE_POINTER);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  HANDLE reopened = open(EXISTING, GENERIC_READ, FILE_SHARE_READ);
  // With a reused value, code still holding the stale handle would reach the newly opened file.
  EXPECT_NE(reopened, file);  // handles are never reused
  CloseHandle(reopened);
}

// with_high chooses between passing the high half by pointer and passing null, which decides
// whether the distance is read as 64 or 32 bits.
struct SeekCase {
  LONG distance;
  bool with_high;
  LONG high;
  DWORD method;
  std::int64_t expected;  // -1: fails with `error`, the position unchanged
  DWORD error;
};

TEST_F(FileApiTest, SetFilePointerMovesFromEachBase) {
  write_posix(program() + "/existing.bin", std::string(100, 'x'));
  // The rows share one handle, so FILE_CURRENT counts from the row before: 14 + 10 gives 24. Near
  // the end, 0x7FFFFFFF twice gives 0xFFFFFFFE, and 2 more would give 0x100000000, which does not
  // fit in 32 bits and is refused when no high part is passed.
  const SeekCase cases[] = {
      {14, false, 0, FILE_BEGIN, 14, 0},
      {10, false, 0, FILE_CURRENT, 24, 0},
      {-4, false, 0, FILE_END, 96, 0},
      {0, false, 0, FILE_END, 100, 0},
      {50, false, 0, FILE_END, 150, 0},  // past the end is allowed
      {-101, false, 0, FILE_END, -1, ERROR_NEGATIVE_SEEK},
      {-1, false, 0, FILE_BEGIN, -1, ERROR_NEGATIVE_SEEK},
      {0, false, 0, 3, -1, ERROR_INVALID_PARAMETER},
      {-4, true, -1, FILE_END, 96, 0},  // a 64-bit -4
      {0, true, 1, FILE_BEGIN, 0x1'0000'0000LL, 0},
      {static_cast<LONG>(0xFFFFFFFFu), true, 0, FILE_BEGIN, 0xFFFFFFFFLL, 0},
      {0x7FFFFFFF, false, 0, FILE_BEGIN, 0x7FFFFFFF, 0},
      {0x7FFFFFFF, false, 0, FILE_CURRENT, 0xFFFFFFFELL, 0},
      {2, false, 0, FILE_CURRENT, -1, ERROR_INVALID_PARAMETER},  // not expressible without a high part
  };
  HANDLE file = open(EXISTING, GENERIC_READ, FILE_SHARE_READ);
  std::int64_t position = 0;
  for (const SeekCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.distance << " high " << c.high << " method " << c.method);
    // A copy, because the call writes the new high half back through the pointer.
    LONG high = c.high;
    SetLastError(12345);
    DWORD low = SetFilePointer(file, c.distance, c.with_high ? &high : nullptr, c.method);
    if (c.expected < 0) {
      EXPECT_EQ(low, INVALID_SET_FILE_POINTER);
      EXPECT_EQ(GetLastError(), c.error);
    } else {
      position = c.expected;
      EXPECT_EQ(low, static_cast<DWORD>(position));
      if (c.with_high) {
        // For position 0x100000000 the low half is 0 and the high half is 1.
        EXPECT_EQ(high, static_cast<LONG>(position >> 32));
      }
      // Position 0xFFFFFFFF has the same low half as the failure value, so a caller can tell them
      // apart only by the last error, which success must therefore reset.
      if (low == INVALID_SET_FILE_POINTER) {
        EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
      }
    }
    LONG now_high = 0;
    // Moving by 0 from the current position reads it without changing it. The high part is passed
    // so that positions beyond 32 bits can be read, and after a failed row the result must equal
    // the previous position.
    DWORD now = SetFilePointer(file, 0, &now_high, FILE_CURRENT);
    EXPECT_EQ((static_cast<std::int64_t>(now_high) << 32) | now, position);
  }
  // Moves to 150 in a 100-byte file. Reading there yields 0 bytes, and the size stays 100 because
  // seeking alone does not extend a file.
  SetFilePointer(file, 50, nullptr, FILE_END);
  char buffer[4];
  DWORD read = 99;
  EXPECT_TRUE(ReadFile(file, buffer, sizeof buffer, &read, nullptr));
  EXPECT_EQ(read, 0u);
  DWORD high = 99;
  EXPECT_EQ(GetFileSize(file, &high), 100u);
  EXPECT_EQ(high, 0u);
  CloseHandle(file);
}

TEST_F(FileApiTest, TheReadOnlyAttributeGuardsTheFile) {
  EXPECT_EQ(GetFileAttributes(EXISTING), FILE_ATTRIBUTE_NORMAL);
  ASSERT_TRUE(SetFileAttributes(EXISTING, FILE_ATTRIBUTE_READONLY));
  EXPECT_EQ(GetFileAttributes(EXISTING), FILE_ATTRIBUTE_READONLY);
  // CREATE_ALWAYS would normally empty an existing file; the attribute blocks that as well as
  // deletion, while reading stays possible.
  EXPECT_EQ(open(EXISTING, GENERIC_WRITE, 0, CREATE_ALWAYS), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  EXPECT_FALSE(DeleteFile(EXISTING));
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  HANDLE reader = open(EXISTING, GENERIC_READ, FILE_SHARE_READ);
  EXPECT_NE(reader, INVALID_HANDLE_VALUE);
  CloseHandle(reader);
  // The attribute has to be cleared before write_file can replace the content.
  ASSERT_TRUE(SetFileAttributes(EXISTING, FILE_ATTRIBUTE_NORMAL));
  EXPECT_TRUE(write_file(EXISTING, "new"));
  EXPECT_EQ(read_posix(program() + "/existing.bin"), "new");
}

TEST_F(FileApiTest, NamesOfMissingThingsAndFolders) {
  EXPECT_EQ(GetFileAttributes("C:\\VELMORA\\missing"), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  // The missing part is a folder in the middle of the path, so the error is ERROR_PATH_NOT_FOUND
  // and not ERROR_FILE_NOT_FOUND.
  EXPECT_EQ(GetFileAttributes("C:\\VELMORA\\missing\\x"), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
  EXPECT_FALSE(DeleteFile("C:\\VELMORA\\missing"));
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);

  EXPECT_TRUE(CreateDirectory("C:\\VELMORA\\folder", nullptr));
  EXPECT_EQ(GetFileAttributes("C:\\VELMORA\\FOLDER"), FILE_ATTRIBUTE_DIRECTORY);
  // Differs from the folder just made by case alone, so it counts as already existing.
  EXPECT_FALSE(CreateDirectory("C:\\VELMORA\\Folder", nullptr));
  EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
  EXPECT_FALSE(CreateDirectory("C:\\VELMORA\\missing\\folder", nullptr));
  EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
  // A folder is found but cannot be opened or deleted as a file, hence ERROR_ACCESS_DENIED and not
  // a not-found error.
  EXPECT_EQ(open("C:\\VELMORA\\folder", GENERIC_READ, FILE_SHARE_READ), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  EXPECT_FALSE(DeleteFile("C:\\VELMORA\\folder"));
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
}

TEST_F(FileApiTest, OnlyRegularFilesOpenAndAFifoNeverBlocks) {
  // A FIFO without a writer would hold a blocking open for ever; the test itself would hang.
  ASSERT_EQ(::mkfifo((program() + "/pipe.bmp").c_str(), 0644), 0);
  for (DWORD access : {GENERIC_READ, GENERIC_WRITE, GENERIC_READ | GENERIC_WRITE}) {
    // OPEN_ALWAYS must not treat the FIFO as an ordinary existing file, whichever access is asked
    // for.
    for (DWORD disposition : {OPEN_EXISTING, OPEN_ALWAYS}) {
      SetLastError(ERROR_SUCCESS);
      EXPECT_EQ(open("C:\\VELMORA\\pipe.bmp", access, FILE_SHARE_READ, disposition), INVALID_HANDLE_VALUE);
      EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED) << access << " " << disposition;
    }
  }
  // A device is refused like the FIFO, even though reading it would not block.
  HANDLE device = open("Z:\\dev\\null", GENERIC_READ, FILE_SHARE_READ);
  EXPECT_EQ(device, INVALID_HANDLE_VALUE);
  // An ordinary file still opens and reads its 3 bytes after the refusals.
  HANDLE plain = open(EXISTING, GENERIC_READ, FILE_SHARE_READ);
  ASSERT_NE(plain, INVALID_HANDLE_VALUE);
  char bytes[4] = {};
  DWORD read = 0;
  EXPECT_TRUE(ReadFile(plain, bytes, 4, &read, nullptr));
  EXPECT_EQ(read, 3u);
  CloseHandle(plain);
}

TEST_F(FileApiTest, CopyFileKeepsOrRefusesTheTarget) {
  write_posix(program() + "/other.bin", "other");
  // The last argument TRUE means fail if the target exists. The target is found although its case
  // differs from other.bin on disk, and its content is left alone.
  EXPECT_FALSE(CopyFile(EXISTING, "C:\\VELMORA\\OTHER.bin", TRUE));
  EXPECT_EQ(GetLastError(), ERROR_FILE_EXISTS);
  EXPECT_EQ(read_posix(program() + "/other.bin"), "other");
  EXPECT_TRUE(CopyFile(EXISTING, "C:\\VELMORA\\OTHER.bin", FALSE));
  // The copy went into the existing other.bin under its old spelling and did not create a second
  // file beside it.
  EXPECT_EQ(read_posix(program() + "/other.bin"), "abc");
  // The WINDOWS folder of the drive is kept in the sandbox's config() folder.
  EXPECT_TRUE(CopyFile(EXISTING, "C:\\WINDOWS\\copy.bin", TRUE));
  EXPECT_EQ(read_posix(config() + "/copy.bin"), "abc");
  // Source and target are one file under two spellings. The copy has to be refused before the
  // target is emptied, or the content would be lost; the check below still finds "abc".
  EXPECT_FALSE(CopyFile(EXISTING, "c:\\velmora\\Existing.bin", FALSE));
  EXPECT_EQ(GetLastError(), ERROR_SHARING_VIOLATION);
  EXPECT_EQ(read_posix(program() + "/existing.bin"), "abc");
  EXPECT_FALSE(CopyFile("C:\\VELMORA\\missing", "C:\\VELMORA\\x", FALSE));
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
}

TEST_F(FileApiTest, MoveFileExReplacesOnlyWhenAsked) {
  write_posix(program() + "/Saved.tmp", "new");
  // Without MOVEFILE_REPLACE_EXISTING an existing target is an error, and both files stay as they
  // were.
  EXPECT_FALSE(MoveFileEx("C:\\VELMORA\\saved.tmp", EXISTING, 0));
  EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
  EXPECT_EQ(read_posix(program() + "/existing.bin"), "abc");
  // The usual way to save: write a temporary file, then move it over the old one. Both names are
  // given in a different case from the one on disk.
  EXPECT_TRUE(MoveFileEx("C:\\VELMORA\\saved.tmp", "c:\\velmora\\EXISTING.BIN",
                         MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH));
  EXPECT_EQ(read_posix(program() + "/existing.bin"), "new");
  EXPECT_FALSE(exists_posix(program() + "/Saved.tmp"));
  EXPECT_TRUE(MoveFileEx(EXISTING, FRESH, 0));
  EXPECT_EQ(read_posix(program() + "/fresh.bin"), "new");
  EXPECT_FALSE(MoveFileEx("C:\\VELMORA\\missing", "C:\\VELMORA\\x", MOVEFILE_REPLACE_EXISTING));
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
}

TEST_F(FileApiTest, AnOpenFileIsNeitherMovedNorReplaced) {
  write_posix(program() + "/other.bin", "other");
  // FILE_SHARE_DELETE is not granted, so the held file may be neither the target of a replacing
  // move nor the source of a plain one.
  HANDLE held = CreateFile(EXISTING, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  EXPECT_FALSE(MoveFileEx("C:\\VELMORA\\other.bin", EXISTING, MOVEFILE_REPLACE_EXISTING));
  EXPECT_EQ(GetLastError(), ERROR_SHARING_VIOLATION);
  EXPECT_FALSE(MoveFileEx(EXISTING, "C:\\VELMORA\\moved.bin", 0));
  EXPECT_EQ(GetLastError(), ERROR_SHARING_VIOLATION);
  CloseHandle(held);
  EXPECT_EQ(read_posix(program() + "/existing.bin"), "abc");
}

TEST_F(FileApiTest, FlushFileBuffersNeedsWriteAccess) {
  HANDLE writer = CreateFile("C:\\VELMORA\\flushed.bin", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(writer, INVALID_HANDLE_VALUE);
  DWORD written = 0;
  ASSERT_TRUE(WriteFile(writer, "xyz", 3, &written, nullptr));
  EXPECT_TRUE(FlushFileBuffers(writer));
  // Read while the writer is still open, so the bytes must have reached the file without the help
  // of CloseHandle.
  EXPECT_EQ(read_posix(program() + "/flushed.bin"), "xyz");
  CloseHandle(writer);
  HANDLE reader = CreateFile(EXISTING, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  EXPECT_FALSE(FlushFileBuffers(reader));
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  CloseHandle(reader);
  // The same handle value now gives ERROR_INVALID_HANDLE, so whether the handle is valid counts
  // before its access rights.
  EXPECT_FALSE(FlushFileBuffers(reader));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
}

// C:\APPDATA leads to the sandbox's data() folder, apart from the program folder, and names in it
// also match without regard to case.
TEST_F(FileApiTest, TheDataFolderIsADriveFolderOfItsOwn) {
  EXPECT_TRUE(write_file("C:\\APPDATA\\resume.vpf", "kept"));
  EXPECT_EQ(read_posix(data() + "/resume.vpf"), "kept");
  EXPECT_EQ(read_file("c:\\appdata\\RESUME.vpf"), "kept");
  EXPECT_TRUE(DeleteFile("C:\\APPDATA\\resume.vpf"));
  EXPECT_FALSE(exists_posix(data() + "/resume.vpf"));
}

}  // namespace
