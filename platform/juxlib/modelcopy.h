// Copies of a model file (modelfile.h) in another folder: the model's text
// with every file its content values name ({"file": "client/y/render.js"}),
// which the loader reads beside the model file. Benchmarks, tests and
// scripts (bin/ovtmodelcopy) that run a changed demo model elsewhere make
// their copy here, so that a file the model comes to name travels with it.
//
//   std::string error;
//   if (FAILED(JuxLib::WriteModelCopy(model.dump(), OVT_SOURCE_DIR "/model",
//                                     folder / "changed.json", JuxLib::NamedFiles::kLinked,
//                                     error))) ...
#pragma once

#include "com/hresult.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace JuxLib {

// How the copy holds the files its model names.
enum class NamedFiles {
  kCopied,  // copies of the files, the copy stands alone
  kLinked,  // symbolic links to the files of the original folder
};

// A file that a model text names and the entry naming it first:
// "objects[37] (JUX.1.2000.1.470)".
struct NamedFile {
  std::string path;  // relative to the model file's folder
  std::string entry;
};

// The files `model` names, each once, in the order the text names them; on
// failure (no JSON, a path that leaves the folder) E_FAIL with `error`.
HRESULT ListNamedFiles(std::string_view model, std::vector<NamedFile>& files, std::string& error);

// Writes `model` to the file `target` and puts every file it names beside
// it, from `source_folder`; a file that only the target's folder holds (its
// caller wrote it there) stays as it is. A named file that neither holds
// fails the copy before anything is written: E_FAIL with `error` naming the
// file and its entry.
HRESULT WriteModelCopy(std::string_view model, const std::filesystem::path& source_folder,
                       const std::filesystem::path& target, NamedFiles files, std::string& error);

// The model file `source` copied to `target` so, its files from the
// source's folder.
HRESULT CopyModelFile(const std::filesystem::path& source, const std::filesystem::path& target,
                      NamedFiles files, std::string& error);

}  // namespace JuxLib
