// What the engine's answers show over HTTP: the mark of its answer, and the
// users it acted for as the telemetry's "User" events (1109) name them.
#pragma once

#include "juxlib/address.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// The engine's answers, unlike the host's own refusals, are never stored.
inline bool IsEngineAnswer(const std::string& head) {
  return head.find("Cache-Control: no-store\r\n") != std::string::npos;
}

// The addresses ("JUX.a.b.c.d") of the users of the requests the engine
// ran, in the order of their "User" events in the telemetry file.
inline std::vector<std::string> UsersActedFor(const std::filesystem::path& telemetry) {
  std::vector<std::string> users;
  std::ifstream in(telemetry);
  for (std::string line; std::getline(in, line);) {
    const nlohmann::json record = nlohmann::json::parse(line, nullptr, false);
    if (record.is_discarded() || record.value("event", 0) != 1109 || !record.contains("params")) {
      continue;
    }
    const auto id = record["params"][0].get<JuxLib::ObjectId>();
    users.push_back(JuxLib::Address::FromID(id).ToString());
  }
  return users;
}
