// The elements of page data as the engine answers them over HTTP: found by
// name anywhere in a document, and their texts.
#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

// Every element of page data named `name` (the part after "$"), anywhere in
// it, in document order; a list of them counts element by element.
inline void CollectElements(const nlohmann::json& data, const std::string& name,
                            std::vector<nlohmann::json>& found) {
  if (data.is_array()) {
    for (const nlohmann::json& item : data) CollectElements(item, name, found);
    return;
  }
  if (!data.is_object()) return;
  for (const auto& [key, value] : data.items()) {
    const std::size_t at = key.find('$');
    if (at != std::string::npos && key.substr(at + 1) == name) {
      if (value.is_array()) {
        found.insert(found.end(), value.begin(), value.end());
      } else {
        found.push_back(value);
      }
    }
    CollectElements(value, name, found);
  }
}

inline std::vector<nlohmann::json> Elements(const nlohmann::json& data, const std::string& name) {
  std::vector<nlohmann::json> found;
  CollectElements(data, name, found);
  return found;
}

// The text of an element: a bare text, or the "_" of its object.
inline std::string TextOf(const nlohmann::json& element) {
  if (element.is_string()) return element.get<std::string>();
  if (element.is_object() && element.contains("_") && element["_"].is_string()) {
    return element["_"].get<std::string>();
  }
  return "";
}

// The first cell's text of each row of the lists in page data, in order.
inline std::vector<std::string> ListTitles(const nlohmann::json& data) {
  std::vector<std::string> titles;
  for (const nlohmann::json& row : Elements(data, "listData")) {
    const std::vector<nlohmann::json> cells = Elements(row, "dataEntry");
    titles.push_back(cells.empty() ? "" : TextOf(cells[0]));
  }
  return titles;
}
