/*
 * Cleans names for use as one path component and finds unused names for new entries.
 * MakeUniqueEntry leaves the creation to the caller's function, so that testing a name and
 * claiming it can be one atomic step.
 */
#include "wytgui/entryname.h"

#include "wytgui/random.h"

#include <cerrno>
#include <string_view>

namespace WytGuiBase {
namespace {

constexpr int kAttempts = 100;
constexpr std::string_view kUniqueCharacters =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr std::string_view kReserved = "/\\:*?\"<>|";

std::string RandomPart() {
  std::string part(6, '\0');
  for (char& c : part) {
    // The upper bound is the last index, 61 for 62 characters.
    c = kUniqueCharacters[GetPseudoRandomNumberEx(0, kUniqueCharacters.size() - 1)];
  }
  return part;
}

}  // namespace

std::string SafeEntryName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return "_";
  std::string safe(name);
  for (char& c : safe) {
    // As unsigned values, UTF-8 bytes from 0x80 up are not mistaken for control characters and
    // stay unchanged.
    auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F || kReserved.find(c) != std::string_view::npos) c = '_';
  }
  return safe;
}

bool MakeUniqueEntry(const std::string& directory, std::string_view stem, std::string_view suffix,
                     const std::function<int(const std::string&)>& make, std::string* path) {
  // Only the stem is cleaned; the suffix is appended as given.
  std::string prefix = directory + "/" + SafeEntryName(stem) + "-";
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    std::string candidate = prefix + RandomPart() + std::string(suffix);
    int error = make(candidate);
    if (error == 0) {
      *path = std::move(candidate);
      return true;
    }
    // Another name would not cure errors such as a missing directory, so only a taken name is
    // retried.
    if (error != EEXIST) {
      errno = error;
      return false;
    }
  }
  errno = EEXIST;
  return false;
}

}  // namespace WytGuiBase
