// Test fixture for code that uses the registry of the process. OVT_REGISTRY
// is read once per process, so every test of one process shares one file in
// the temporary folder, emptied before and after each test.
#pragma once

#include "com/registry.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

class ProcessRegistryTest : public ::testing::Test {
 protected:
  static const std::string& RegistryPath() {
    static const std::string path = [] {
      std::string file = fmt::format("{}/ovtcom-registry-{}.json",
                                     std::filesystem::temp_directory_path().string(), ::getpid());
      ::setenv("OVT_REGISTRY", file.c_str(), 1);
      return file;
    }();
    return path;
  }

  // The registry file as JSON; an empty object when there is none.
  static nlohmann::json RegistryEntries() {
    std::ifstream file(RegistryPath());
    return file ? nlohmann::json::parse(file) : nlohmann::json::object();
  }

  // Writes the file by hand, as another process would, and lets the registry
  // read it at once rather than after its recheck interval.
  static void WriteRegistry(const nlohmann::json& entries) {
    std::ofstream(RegistryPath()) << entries.dump(2);
    ComRegistry::Process().Reload();
  }

  void SetUp() override {
    Clear();
    ASSERT_EQ(ComRegistry::Process().path(), RegistryPath()) << "registry used before the fixture";
  }
  void TearDown() override { Clear(); }

 private:
  static void Clear() {
    std::filesystem::remove(RegistryPath());
    std::filesystem::remove(RegistryPath() + ".lock");
    ComRegistry::Process().Reload();
  }
};
