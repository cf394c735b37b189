// The kernel model files a benchmark starts from; a file that does not load
// ends the program, since no figure measured without it would mean anything.
// Programs define OVT_MODEL_DIR as the model folder of the source tree.
#pragma once

#include "juxlib/modelfile.h"

#include <cstdlib>
#include <initializer_list>
#include <string>

namespace BenchModel {

// Loads model/<name> for each name, in order ("meta.json" first).
inline void LoadFiles(std::initializer_list<const char*> names) {
  for (const char* name : names) {
    std::string error;
    if (FAILED(JuxLib::LoadModelFile(std::string(OVT_MODEL_DIR) + "/" + name, error))) std::abort();
  }
}

}  // namespace BenchModel
