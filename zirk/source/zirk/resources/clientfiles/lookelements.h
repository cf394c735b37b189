// The file entries of a client library or control class collected for their
// joined scripts, with the single files they place on disk.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "h/juxvaluearray.h"
#include "resources/clientfiles/preparecontext.h"

#include <string>

struct LookElements {
  JuxLib::CJuxValueArray scripts;       // the "js" contents, in entry order
  JuxLib::CJuxValueArray script_names;  // their file names
  JuxLib::CJuxValueArray styles;        // "css" and "scss" contents, collected only
  bool has_style_sources = false;       // an "scss" entry was seen
  JuxLib::CJuxValue newest;             // the latest content date-time
};

// Walks `entries` in order. An entry without content record is skipped; an
// unreadable content is traced and is the result (the first), the others go
// on. With `write_all` every other entry is written into
// {directory}/{owner reference}/ (archives unpacked); without, only archives
// and, when `name` is not empty, images (the kernel's MIME type of the
// extension, JUX.1.1001.1.145701, is "image/jpeg", "image/png", "image/gif"
// or "image/svg+xml"). Failures of those single files are not the result.
[[nodiscard]] HRESULT CollectLookElements(PrepareContext& context, const JuxLib::CJuxValue& entries,
                                          const std::string& directory, bool write_all,
                                          const std::string& name, LookElements& elements);
