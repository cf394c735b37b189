// ovtmodelcopy [--link] [--files FOLDER] MODEL TARGET
//
// Writes the model file MODEL to TARGET with every file its objects name
// beside it (modelcopy.h), read from FOLDER (default: MODEL's folder);
// --link links them to the originals instead of copying them. Exit code 1
// with the missing file named on the error stream.
#include "juxlib/modelcopy.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

int main(int argc, char** argv) {
  JuxLib::NamedFiles files = JuxLib::NamedFiles::kCopied;
  std::filesystem::path folder;
  int at = 1;
  for (; at < argc && argv[at][0] == '-'; ++at) {
    if (std::strcmp(argv[at], "--link") == 0) {
      files = JuxLib::NamedFiles::kLinked;
    } else if (std::strcmp(argv[at], "--files") == 0 && at + 1 < argc) {
      folder = argv[++at];
    } else {
      break;
    }
  }
  if (argc - at != 2) {
    std::cerr << "usage: ovtmodelcopy [--link] [--files FOLDER] MODEL TARGET\n";
    return 2;
  }
  const std::filesystem::path model = argv[at];
  std::ifstream in(model, std::ios::binary);
  if (!in) {
    std::cerr << "ovtmodelcopy: cannot read the model file '" << model.string() << "'\n";
    return 1;
  }
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::string error;
  if (FAILED(JuxLib::WriteModelCopy(text, folder.empty() ? model.parent_path() : folder,
                                    argv[at + 1], files, error))) {
    std::cerr << "ovtmodelcopy: " << error << "\n";
    return 1;
  }
  return 0;
}
