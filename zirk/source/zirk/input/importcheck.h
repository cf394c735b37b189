// The kernel's import check of an uploaded file.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"

#include <cstdint>
#include <string_view>

// Runs the kernel's import-limit check in a transaction of its own for the
// import-check object `importCheck` (the object the upload is for), the
// file's size and its stored name; a failure (the kernel error set) refuses
// the upload.
HRESULT CheckUploadImport(const JuxLib::CJuxValue& importCheck, std::uint64_t size,
                          std::string_view baseName);
