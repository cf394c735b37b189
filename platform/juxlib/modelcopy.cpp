/*
 * Copies a model file together with the content files its JSON names. ListNamedFiles parses the
 * text, gathers the paths and refuses those that leave the folder; WriteModelCopy builds on it,
 * finds where each file is, writes the model text unchanged and then has PlaceFile copy or link
 * the files. CopyModelFile just reads the source and passes its text on. Errors come back as
 * E_FAIL with a text in `error`.
 */
#include "juxlib/modelcopy.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>

namespace JuxLib {
namespace {

using Json = nlohmann::json;
namespace fs = std::filesystem;

// A content value read from a file: {"file": "..."} without "text" or
// "base64", which the loader would read first.
bool IsFileContent(const Json& json) {
  // The order matters: contains needs an object to find anything, and reading a key of a const
  // object is only defined when the key exists.
  return json.is_object() && json.contains("file") && json["file"].is_string() &&
         !json.contains("text") && !json.contains("base64");
}

// The entry as the loader names it in errors.
std::string EntryName(const std::string& section, std::size_t index, const Json& entry) {
  std::string name = fmt::format("{}[{}]", section, index);
  // The address is preferred; an entry with neither key as a string is named by section and index
  // alone, such as "objects[1]".
  for (const char* key : {"address", "object"}) {
    if (entry.is_object() && entry.contains(key) && entry[key].is_string()) {
      return name + " (" + entry[key].get<std::string>() + ")";
    }
  }
  return name;
}

// Every file content below `json`, added to `files` unless listed.
void CollectFiles(const Json& json, const std::string& entry, std::vector<NamedFile>& files) {
  if (IsFileContent(json)) {
    const std::string path = json["file"].get<std::string>();
    // Paths are compared as text, and the entry that named the path first is kept for error
    // messages.
    const bool listed = std::any_of(files.begin(), files.end(),
                                    [&](const NamedFile& file) { return file.path == path; });
    if (!listed) files.push_back({path, entry});
    // A content value is a leaf; other objects and arrays are searched to any depth, and plain
    // values end the search.
    return;
  }
  if (json.is_structured()) {
    for (const Json& element : json) CollectFiles(element, entry, files);
  }
}

// Whether `path` stays below the model file's folder, as the loader asks.
bool StaysBelow(const std::string& path) {
  // Judges the path by its steps without touching the disk. "client/../a.js" is refused although
  // it would end up inside, while "client/..a.js" passes, because whole steps are compared.
  const fs::path relative(path);
  return !path.empty() && !relative.is_absolute() &&
         std::none_of(relative.begin(), relative.end(),
                      [](const fs::path& step) { return step == ".."; });
}

HRESULT Fail(std::string& error, std::string text) {
  error = std::move(text);
  return E_FAIL;
}

// Puts `source` at `target` as `files` says, its folders made first.
HRESULT PlaceFile(const fs::path& source, const fs::path& target, NamedFiles files,
                  std::string& error) {
  std::error_code failed;
  // A copy into the model's own folder keeps its files as they are.
  if (fs::exists(target, failed) && fs::equivalent(source, target, failed)) return S_OK;
  fs::create_directories(target.parent_path(), failed);
  // Both create_symlink and this form of copy_file fail on an existing name, so the old file goes
  // first; a missing one is no error.
  if (!failed) fs::remove(target, failed);
  if (!failed && files == NamedFiles::kLinked) {
    // A relative link would be resolved from the link's own folder, not from the current one,
    // hence the absolute path.
    fs::create_symlink(fs::absolute(source), target, failed);
  } else if (!failed) {
    fs::copy_file(source, target, failed);
  }
  if (failed) {
    return Fail(error, fmt::format("cannot place '{}': {}", target.string(), failed.message()));
  }
  return S_OK;
}

}  // namespace

HRESULT ListNamedFiles(std::string_view model, std::vector<NamedFile>& files, std::string& error) {
  // With exceptions turned off, broken JSON gives a discarded value to test for.
  const Json json = Json::parse(model, nullptr, false);
  if (json.is_discarded() || !json.is_object()) return Fail(error, "the model is no JSON object");
  files.clear();
  for (const auto& [section, entries] : json.items()) {
    // Sections that are no arrays, such as "format": 1, hold no entries.
    if (!entries.is_array()) continue;
    for (std::size_t i = 0; i < entries.size(); ++i) {
      CollectFiles(entries[i], EntryName(section, i, entries[i]), files);
    }
  }
  for (const NamedFile& file : files) {
    if (!StaysBelow(file.path)) {
      return Fail(error, fmt::format("{}: content file '{}' leaves the model file's folder",
                                     file.entry, file.path));
    }
  }
  return S_OK;
}

HRESULT WriteModelCopy(std::string_view model, const fs::path& source_folder,
                       const fs::path& target, NamedFiles files, std::string& error) {
  std::vector<NamedFile> named;
  if (const HRESULT listed = ListNamedFiles(model, named, error); FAILED(listed)) return listed;
  const fs::path folder = target.parent_path();
  // Points into `named`, which must not change from here on.
  std::vector<const NamedFile*> placed;
  for (const NamedFile& file : named) {
    std::error_code unreadable;
    // The source folder wins when both hold the file. One found only beside the target is left out
    // of `placed` and so is not touched.
    if (fs::is_regular_file(source_folder / file.path, unreadable)) {
      placed.push_back(&file);
    } else if (!fs::is_regular_file(folder / file.path, unreadable)) {
      return Fail(error, fmt::format("{}: content file '{}' is missing in '{}'", file.entry,
                                     file.path, source_folder.string()));
    }
  }
  std::error_code failed;
  // A target given as a bare file name has no parent path, so there is no folder to make.
  if (!folder.empty()) fs::create_directories(folder, failed);
  std::ofstream out(target, std::ios::binary | std::ios::trunc);
  out.write(model.data(), static_cast<std::streamsize>(model.size()));
  // Closing flushes the buffer, so a late write error shows in the test below.
  out.close();
  if (failed || !out) return Fail(error, fmt::format("cannot write '{}'", target.string()));
  // If a file cannot be placed, the model and the files placed before it stay on disk.
  for (const NamedFile* file : placed) {
    const HRESULT put = PlaceFile(source_folder / file->path, folder / file->path, files, error);
    if (FAILED(put)) return put;
  }
  return S_OK;
}

HRESULT CopyModelFile(const fs::path& source, const fs::path& target, NamedFiles files,
                      std::string& error) {
  std::ifstream in(source, std::ios::binary);
  if (!in) return Fail(error, fmt::format("cannot read the model file '{}'", source.string()));
  // The whole text is in memory before the target is opened and truncated, so source and target
  // may be the same file.
  const std::string model{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  return WriteModelCopy(model, source.parent_path(), target, files, error);
}

}  // namespace JuxLib
