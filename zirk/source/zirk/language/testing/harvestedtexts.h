// The texts the differential tests of the language run: every string
// literal of every test of the source tree (build folders left out) and
// every string of the models' files.
#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>

namespace HarvestedTexts {

// A string literal's text, its escapes read.
inline std::string Unescaped(const std::string& literal) {
  std::string text;
  for (std::size_t i = 0; i < literal.size(); ++i) {
    if (literal[i] != '\\' || i + 1 == literal.size()) {
      text += literal[i];
      continue;
    }
    const char c = literal[++i];
    text += c == 'n' ? '\n' : c == 't' ? '\t' : c;
  }
  return text;
}

// The string literals of the tests under `root`.
inline void AddTestStrings(const std::filesystem::path& root, std::set<std::string>& texts) {
  static const std::regex kCharacter(R"re('(?:[^'\\\n]|\\.)')re");
  static const std::regex kString(R"re("((?:[^"\\\n]|\\.)*)")re");
  auto it = std::filesystem::recursive_directory_iterator(root);
  for (auto end = std::filesystem::end(it); it != end; ++it) {
    const std::string name = it->path().filename().string();
    if (it->is_directory() && (name.starts_with(".") || name == "build" || name == "third_party")) {
      it.disable_recursion_pending();
      continue;
    }
    if (!it->is_regular_file() || !name.ends_with("_test.cpp")) continue;
    std::ifstream in(it->path());
    std::string source((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    source = std::regex_replace(source, kCharacter, "' '");
    for (std::sregex_iterator match(source.begin(), source.end(), kString), last; match != last;
         ++match) {
      texts.insert(Unescaped((*match)[1].str()));
    }
  }
}

inline void AddJsonStrings(const nlohmann::json& value, std::set<std::string>& texts) {
  if (value.is_string()) {
    texts.insert(value.get<std::string>());
  } else if (value.is_structured()) {
    for (const nlohmann::json& element : value) AddJsonStrings(element, texts);
  }
}

// The tests' strings of the tree that holds the models' folder
// `model_dir`, and every text of the models.
inline std::set<std::string> All(const std::filesystem::path& model_dir) {
  std::set<std::string> texts;
  AddTestStrings(model_dir.parent_path(), texts);
  for (const auto& entry : std::filesystem::directory_iterator(model_dir)) {
    if (entry.path().extension() != ".json") continue;
    std::ifstream in(entry.path());
    AddJsonStrings(nlohmann::json::parse(in), texts);
  }
  return texts;
}

}  // namespace HarvestedTexts
