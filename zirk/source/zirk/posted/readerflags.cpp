/*
 * Works out how a posted view is to be read from its result code. Codes below the first command
 * stand for a branch and take their flags from the branch definition; the others go through a
 * fixed choice in which the command text and the branch path matter only for the focus and
 * keep-view codes.
 */
#include "posted/readerflags.h"

#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "posted/postedanswer.h"
#include "viewcache/viewresult.h"

namespace {

bool HasOption(const JuxLib::CJuxAggregate& branch, std::int64_t option) {
  const JuxLib::CJuxValueArray options = AggregateGetEnumList_branchoptions(branch);
  for (std::uint32_t i = 0; i < options.GetCount(); ++i) {
    if (options[i].ToInteger() == option) return true;
  }
  return false;
}

ReaderFlags BranchFlags(const JuxLib::CJuxValue& definition) {
  const JuxLib::CJuxAggregate branch = JuxLib::CJuxAggregate::FromValue(definition);
  ReaderFlags flags;
  flags.ignore_values = AggregateGetBoolean_branchdefault(branch).ToBoolean();
  flags.keep_empty_lines = HasOption(branch, kBranchOptionKeepLines);
  // Set only when both others are clear, so at most one of the three is set for a branch that
  // ignores no values.
  flags.remove_empty_lines = !flags.ignore_values && !flags.keep_empty_lines;
  flags.keep_view = HasOption(branch, kBranchOptionKeepView);
  return flags;
}

}  // namespace

ReaderFlags GetReaderFlags(std::int64_t code, std::string_view command, bool path_empty,
                           const JuxLib::CJuxValue& branch) {
  if (code < kFirstCommand) return BranchFlags(branch);
  ReaderFlags flags;
  switch (code) {
    case kCommandZoomBackKeep:
    case kCommandZoomBackCommit:
      flags.remove_empty_lines = true;
      flags.zoom_back_apply = true;
      return flags;
    case kCommandZoomBackDiscard:
    case kCommandZoomBackAbort:
      flags.ignore_values = true;
      return flags;
    case kCommandFocusRow:
    case kCommandKeepViewB:
    case kCommandKeepViewA:
      // Tested before the path, which then has no influence.
      if (IsIgnoreValuesCommand(command)) {
        flags.ignore_values = true;
        flags.read_allowed = false;
        return flags;
      }
      // Exactly one of the two is set: an empty path removes empty lines, any other keeps them.
      flags.keep_empty_lines = !path_empty;
      flags.remove_empty_lines = path_empty;
      return flags;
    default:
      flags.keep_empty_lines = true;
      return flags;
  }
}
