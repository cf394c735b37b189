// A running ovthost whose server folder, and kernel runtime directory where
// uploads are stored, is a fresh folder of the test, removed after it.
#pragma once

#include "host/testing/hostprocess.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

class UploadHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "ovt-e2e-uploads-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    setenv("OVT_RUNTIME_DIR", RuntimeFolder().c_str(), 1);
    std::vector<std::string> args = {"--port",       "0",
                                     "--threads",    "2",
                                     "--model",      std::string(OVT_E2E_DIR) + "/fixture.json",
                                     "--server-dir", root_.string()};
    host_.emplace(args);
    const std::optional<std::string> base = host_->BaseUrl();
    ASSERT_TRUE(base) << "ovthost did not start";
    url_ = *base + "/ovt";
  }

  void TearDown() override {
    host_.reset();
    if (!root_.empty()) std::filesystem::remove_all(root_);
  }

  // The upload folders left. The request removes them as it ends, which may
  // be just after its answer went out, so a remaining one gets a moment.
  std::vector<std::string> RemainingUploads() const {
    for (int attempt = 1;; ++attempt) {
      std::vector<std::string> found;
      for (const auto& entry : std::filesystem::recursive_directory_iterator(root_)) {
        if (entry.path().filename().string().starts_with("zirk-")) {
          found.push_back(entry.path().string());
        }
      }
      if (found.empty() || attempt == 50) return found;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
  }

  // The kernel's runtime directory, below which uploads are stored.
  virtual std::filesystem::path RuntimeFolder() const { return root_; }

  std::filesystem::path root_;
  std::optional<HostProcess> host_;
  std::string url_;  // the engine's page
};
