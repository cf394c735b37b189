// EngineStack::ProcessSteps: the child-step runner of every container step.
#include "h/engineerror.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "steps/stack/engstack.h"
#include "steps/state/stepbookkeeping.h"

#include <fmt/format.h>

using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;

namespace {

// Attach indices at or above this carry a mark of their own above it.
constexpr std::int64_t kAttachIndexModulus = 100000;

CJuxValue Continuation(LeaveCode code) { return JuxLib::CJuxEnum::FromInt64(code); }

// The index at which an attach resumes a list of `count` steps.
HRESULT AttachIndex(const CJuxValue& index_path, std::uint32_t path_depth, std::uint32_t count,
                    std::uint32_t& index) {
  // The path needs an entry at path_depth itself: {3} will do at depth 0 but fails at depth 1.
  const std::uint32_t entries = index_path.GetValueCount();
  if (entries <= path_depth) {
    return ReportEngineErrorText(
        fmt::format("attach step index is invalid: pathdepth {}, count {}", path_depth, entries)
            .c_str());
  }
  std::int64_t entry = CJuxValueArray::GetData(index_path)[path_depth].ToInteger();
  // 100003 resumes at 3, while 99999 is below the modulus and stays as it is.
  if (entry >= kAttachIndexModulus) entry %= kAttachIndexModulus;
  // With a count of 0 every entry is out of range, so an empty list cannot be resumed.
  if (entry < 0 || entry >= count) {
    return ReportEngineErrorText(fmt::format("attach step index is invalid: index {}, count {}",
                                             static_cast<std::uint32_t>(entry), count)
                                     .c_str());
  }
  index = static_cast<std::uint32_t>(entry);
  return S_OK;
}

// Raises the frame's nesting counter while a child runs.
class NestingLevel {
 public:
  // ++nesting yields the counter itself, so the member refers to the frame's field, and the
  // destructor lowers it however the block is left.
  explicit NestingLevel(std::uint32_t& nesting) : nesting_(++nesting) {}
  ~NestingLevel() { --nesting_; }
  NestingLevel(const NestingLevel&) = delete;
  NestingLevel& operator=(const NestingLevel&) = delete;

 private:
  std::uint32_t& nesting_;
};

}  // namespace

// Runs the steps in order, each in a child frame one level deeper. The continuation is written
// when a child detaches or stops; otherwise the caller's value stays.
HRESULT EngineStack::ProcessSteps(const CJuxValue& steps, const CJuxValue& index_path,
                                  const CJuxValue& scope_dictionary, const CJuxValue& enter_kind,
                                  CJuxValue& continuation, std::uint32_t path_depth) {
  // Blank is the empty list; any other status is the list's failure.
  if (steps.GetTag() == JuxLib::JuxTag::kStatus && steps.GetResult() != OLE_E_BLANK)
    return steps.GetResult();
  const std::uint32_t count = JuxLib::IsNullValue(steps) ? 0 : steps.GetValueCount();
  CJuxValue path = index_path;
  std::int64_t kind = enter_kind.ToInteger();
  std::uint32_t index = 0;
  if (kind == kStepAttach) {
    if (const HRESULT attached = AttachIndex(path, path_depth, count, index); FAILED(attached))
      return attached;
  }
  const CJuxValue* entries = CJuxValueArray::GetData(steps);
  CJuxValue child_continuation = Continuation(kLeaveToNext);
  HRESULT result = S_OK;
  while (index < count) {
    const CJuxValue& entry = entries[index];
    const CJuxValue step =
        JuxLib::CJuxAggregate::FromValue(entry).GetAttributeValue(*JuxRef_stepobject(), 0);
    // An attach keeps the saved path whole: setting the index would cut off the deeper entries,
    // which tell nested steps where to resume.
    if (kind != kStepAttach) {
      if (result = SetPathIndex(path, path_depth, index); FAILED(result)) return result;
    }
    if (result = CountStep(GetControl(), global_dictionary); FAILED(result)) break;
    if (result = CheckStackDepth(GetControl(), nesting); FAILED(result)) break;
    {
      // Declared before the child, so the count drops after the child is destroyed.
      const NestingLevel level(nesting);
      EngineStack child(*this, path, path_depth + 1, scope_dictionary,
                        JuxLib::CJuxEnum::FromInt64(kind));
      result = child.Process(step, entry, child_continuation);
    }
    if (FAILED(result)) break;
    // The level is given back by now, so 0 marks the outermost list; a nested one leaves the entry
    // alone.
    if (nesting == 0) {
      result =
          JuxLib::CJuxDictionary::FromValue(global_dictionary).ClearEntry("sys_objectstodelete");
      if (FAILED(result)) break;
    }
    const std::int64_t code = child_continuation.ToInteger();
    if (code == kLeaveDetach || code == kLeaveStop) {
      continuation = child_continuation;
      break;
    }
    // A return keeps the index, so the same step runs again, but with kStepExecute: an attach
    // resumes just its first child.
    if (code != kLeaveReturn) ++index;
    kind = kStepExecute;
    // Reset so that the next step does not start with the answer of the one before.
    child_continuation = Continuation(kLeaveToNext);
  }
  return result;
}
