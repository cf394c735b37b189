// A library of the build, loaded into a test by its absolute path.
#pragma once

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <string_view>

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

  // `file` in the build's library folder (OVT_BUILD_DIR is set by CTest).
  static std::string InBuild(std::string_view file) {
    const char* build_dir = std::getenv("OVT_BUILD_DIR");
    EXPECT_NE(build_dir, nullptr) << "OVT_BUILD_DIR is not set";
    return std::string(build_dir ? build_dir : ".") + "/lib/" + std::string(file);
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
