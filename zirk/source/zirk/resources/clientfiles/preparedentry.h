// One file entry of a dispatcher's or theme's lists, prepared on disk: the
// step that PrepareDispatcherFiles runs for each entry in list order.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "resources/clientfiles/combinedfiles.h"
#include "resources/clientfiles/concernedthemes.h"
#include "resources/clientfiles/entrykind.h"
#include "resources/clientfiles/fileentry.h"
#include "resources/clientfiles/preparecontext.h"

#include <set>
#include <string>
#include <vector>

// The state the entries of one preparation share.
struct EntryPreparation {
  PrepareContext& context;
  std::string root;
  std::string target;
  std::vector<ConcernedTheme> themes;
  std::set<std::string> seen_keys;
  CombinedFiles combined;
};

// Prepares `value`, an entry of `list`: skipped when its key was seen in
// this call or it has no content record. The entry's result.
[[nodiscard]] HRESULT PrepareEntry(EntryPreparation& preparation, EntryList list,
                                   const JuxLib::CJuxValue& value);

// Lets the kernel write `content` to `path` (replacing a file there whole)
// and gives the file the date; the failure is traced with `key`.
[[nodiscard]] HRESULT WriteContentFile(const JuxLib::CJuxValue& content, const std::string& path,
                                       const JuxLib::CJuxValue& date, const std::string& key,
                                       const std::string& file_name);

// Unpacks the archive `content` into `directory`; the first failing step.
[[nodiscard]] HRESULT UnpackArchive(const PrepareContext& context, const JuxLib::CJuxValue& content,
                                    const std::string& directory);
