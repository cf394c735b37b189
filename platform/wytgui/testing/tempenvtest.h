// Test fixture: a fresh private directory per test, and settings of the base
// library that are restored after the test.
#pragma once

#include "wytgui/env.h"
#include "wytgui/trace.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class TempEnvTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "wytgui-test-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    SetSetting("OVT_TEMP_DIR", (dir_ / "base").string());
  }

  void TearDown() override {
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) Put(it->first, it->second);
    std::filesystem::remove_all(dir_);
  }

  // Sets (or with none, removes) an environment variable for this test and
  // makes the base library read its settings again.
  void SetSetting(const std::string& name, std::optional<std::string> value) {
    const char* old = std::getenv(name.c_str());
    saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
    Put(name, value);
  }

  const std::filesystem::path& Dir() const { return dir_; }

 private:
  static void Put(const std::string& name, const std::optional<std::string>& value) {
    if (value) {
      ::setenv(name.c_str(), value->c_str(), 1);
    } else {
      ::unsetenv(name.c_str());
    }
    WytGuiBase::ResetEnvForTesting();
    WytGuiTrace::ResetTraceForTesting();
  }

  std::filesystem::path dir_;
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};
