// Test support: a written menu's entries as one line, read from its JSON, so
// that a test states a whole menu in a row.
//
//   Sort {4 SORTRM:title 5021; 5 SORTDN:title 5021; 5 SORTRM:title 5021}; -; 2 go()
//
// An entry is its type, its callback and its branch id when it has one; a
// submenu its text and its entries in braces; a separator "-".
#pragma once

#include <nlohmann/json.hpp>

#include <string>

inline std::string MenuOutline(const nlohmann::json& entries) {
  std::string outline;
  for (const nlohmann::json& entry : entries) {
    if (!outline.empty()) outline += "; ";
    const int type = entry.value("m$type", 0);
    if (type == 3) {
      outline += "-";
    } else if (entry.contains("m$menuEntry")) {
      outline += entry.value("m$text", "") + " {" + MenuOutline(entry["m$menuEntry"]) + "}";
    } else {
      outline += std::to_string(type) + " " + entry.value("m$callback", "");
      if (entry.contains("m$branchid")) {
        outline += " " + std::to_string(entry["m$branchid"].get<int>());
      }
    }
  }
  return outline;
}
