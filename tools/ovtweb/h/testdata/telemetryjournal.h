// The recording telemetry library of the build, for one test process: the
// loader is pointed at it and it records every call into a fresh journal.
// Must be constructed before the process's first telemetry call.
#pragma once

#include "h/apmloader.h"
#include "h/testdata/testlibrary.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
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
    Apm::SetLibraryForTesting(TestLibrary::InBuild("libmorvik64.so"));
  }
  ~TelemetryJournal() { std::filesystem::remove_all(dir_); }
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
  std::filesystem::path dir_;
};
