// A library of the build, loaded into a test by its absolute path.
#pragma once

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

class TestLibrary {
 public:
  explicit TestLibrary(std::string path)
      : path_(std::move(path)), handle_(::dlopen(path_.c_str(), RTLD_NOW | RTLD_LOCAL)) {
    EXPECT_NE(handle_, nullptr) << ::dlerror();
  }
  ~TestLibrary() {
    if (handle_) ::dlclose(handle_);
  }
  TestLibrary(const TestLibrary&) = delete;
  TestLibrary& operator=(const TestLibrary&) = delete;

  // `file` in the build's library folder: that of OVT_BUILD_DIR (CTest sets
  // it), else of the build that holds the running program (bin/ beside
  // lib/), so that a test program runs by hand too.
  static std::string InBuild(std::string_view file) {
    const char* build_dir = std::getenv("OVT_BUILD_DIR");
    if (build_dir != nullptr) return std::string(build_dir) + "/lib/" + std::string(file);
    std::error_code unreadable;
    const std::filesystem::path program =
        std::filesystem::read_symlink("/proc/self/exe", unreadable);
    return (program.parent_path().parent_path() / "lib" / file).string();
  }

  const std::string& Path() const { return path_; }
  bool Loaded() const { return handle_ != nullptr; }

  // An exported function; null when the library has none of that name.
  template <class Function>
  Function Entry(const char* name) const {
    return handle_ ? reinterpret_cast<Function>(::dlsym(handle_, name)) : nullptr;
  }

 private:
  std::string path_;
  void* handle_;
};
