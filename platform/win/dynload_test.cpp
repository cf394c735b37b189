/*
 * Tests the loader on the library that holds TlsAlloc, which the test program already uses. Its
 * path comes from the function's address, and the other tests load that file or a copy of it.
 */
#include "win/dynload.h"

#include "win/system.h"
#include "win/tls.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string PathOfOwnLibrary() {
  std::string path;
  EXPECT_EQ(GetModuleFileName(reinterpret_cast<const void*>(&TlsAlloc), &path), S_OK);
  return path;
}

TEST(DynloadTest, ModuleFileNameOfFunctionInLibrary) {
  std::string path = PathOfOwnLibrary();
  EXPECT_TRUE(fs::path(path).is_absolute());
  EXPECT_EQ(fs::path(path).filename(), "libovtwin.so");
  EXPECT_TRUE(fs::exists(path));
}

TEST(DynloadTest, LoadsByPathAndFindsSymbols) {
  HMODULE module = LoadLibraryA(PathOfOwnLibrary().c_str());
  ASSERT_NE(module, nullptr);
  // The lookup needs the mangled C++ name. Loading an already loaded library yields the same
  // instance, so both addresses agree.
  EXPECT_EQ(reinterpret_cast<void*>(GetProcAddress(module, "_Z8TlsAllocv")),
            reinterpret_cast<void*>(&TlsAlloc));
  EXPECT_EQ(GetProcAddress(module, "NoSuchSymbol"), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_PROC_NOT_FOUND);
  EXPECT_TRUE(FreeLibrary(module));

  EXPECT_EQ(LoadLibraryA("libovt-no-such-library.so"), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_MOD_NOT_FOUND);
}

TEST(DynloadTest, PathOfMaxPathCharactersIsRefused) {
  fs::path dir = fs::temp_directory_path() / ("ovtwin-dynload-" + std::to_string(getpid()));
  // With a 30-character dir this is 30 + 1 + 230 = 261 characters, so the path exceeds the limit
  // even before the file name. Splitting it keeps the last component within the usual
  // 255-character limit for one name.
  std::string long_dir = dir.string() + "/" + std::string(MAX_PATH - dir.string().size(), 'd');
  fs::create_directories(long_dir);
  fs::path copy = fs::path(long_dir) / "libovtwin-copy.so";
  // A copy is a different file, so it is loaded as a second instance whose functions lie under the
  // long path.
  fs::copy_file(PathOfOwnLibrary(), copy);

  HMODULE module = LoadLibraryA(copy.c_str());
  ASSERT_NE(module, nullptr);
  FARPROC function = GetProcAddress(module, "_Z8TlsAllocv");
  ASSERT_NE(function, nullptr);
  std::string path = "unchanged";
  // 0x8007007A is HRESULT_FROM_WIN32(ERROR_INSUFFICIENT_BUFFER).
  EXPECT_EQ(GetModuleFileName(reinterpret_cast<const void*>(function), &path),
            static_cast<HRESULT>(0x8007007A));
  EXPECT_EQ(path, "unchanged");
  FreeLibrary(module);
  fs::remove_all(dir);
}

}  // namespace
