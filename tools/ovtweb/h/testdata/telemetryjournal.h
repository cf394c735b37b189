// The recording telemetry library of the build, for one test: the loader is
// pointed at a copy of its own, which starts as in a new process (its
// configuration, ids and contexts), and records every call into a fresh
// journal. The environment and the loader are put back afterwards.
#pragma once

#include "h/apmloader.h"
#include "h/testdata/testlibrary.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class TelemetryJournal {
 public:
  TelemetryJournal() {
    std::string pattern = (std::filesystem::temp_directory_path() / "apmloader-XXXXXX").string();
    EXPECT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    setenv("OVT_TELEMETRY_FILE", (dir_ / "telemetry.jsonl").c_str(), 1);
    // The system loader would hand out the instance loaded before for the
    // same file; a copy is loaded afresh.
    const std::filesystem::path library = dir_ / "libmorvik64.so";
    std::filesystem::copy_file(TestLibrary::InBuild("libmorvik64.so"), library);
    Apm::SetLibraryForTesting(library.string());
  }
  ~TelemetryJournal() {
    Restore("OVT_TELEMETRY_FILE", file_);
    Restore("OVT_TELEMETRY_ACTIVE", active_);
    Apm::SetLibraryForTesting("libmorvik64.so");
    std::filesystem::remove_all(dir_);
  }
  TelemetryJournal(const TelemetryJournal&) = delete;
  TelemetryJournal& operator=(const TelemetryJournal&) = delete;

  // The recorded calls of entry point `call`, or all of them, in order.
  std::vector<nlohmann::json> Lines(std::string_view call = {}) const {
    std::vector<nlohmann::json> lines;
    std::ifstream in(dir_ / "telemetry.jsonl");
    for (std::string line; std::getline(in, line);) {
      nlohmann::json parsed = nlohmann::json::parse(line);
      if (call.empty() || parsed["call"] == call) lines.push_back(std::move(parsed));
    }
    return lines;
  }

 private:
  static std::optional<std::string> Saved(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
  }
  static void Restore(const char* name, const std::optional<std::string>& value) {
    if (value)
      setenv(name, value->c_str(), 1);
    else
      unsetenv(name);
  }

  // Tests change these too; each test starts with those of the process.
  const std::optional<std::string> file_ = Saved("OVT_TELEMETRY_FILE");
  const std::optional<std::string> active_ = Saved("OVT_TELEMETRY_ACTIVE");
  std::filesystem::path dir_;
};
