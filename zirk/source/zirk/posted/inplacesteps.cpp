// The command, the feeded rows and the row refusals of an in-place edit.
#include "posted/inplacesteps.h"

#include "h/juxrefs.h"
#include "input/literalreader.h"
#include "juxlib/juxruntime.h"
#include "wytgui/trace.h"

#include <array>
#include <string>

using JuxLib::CJuxObject;
using JuxLib::CJuxValue;

namespace {

// A command is compared with `text` either whole or, with `by_prefix`, by its beginning only. The
// table is searched from the top and the first match wins, so a prefix entry placed above a longer
// text that it begins would hide that text.
struct InplaceCommandEntry {
  std::string_view text;
  bool by_prefix;
  InplaceStep step;
};

// The "_FORCE" forms come first: they are written as they stand, and the
// prefix entries after them take what remains.
constexpr std::array<InplaceCommandEntry, 11> kInplaceCommands = {{
    {"INPLACEEDIT_START", false, InplaceStep::kStart},
    {"INPLACEEDIT_UNDO", false, InplaceStep::kUndo},
    {"INPLACEEDIT_COMMIT_FORCE", false, InplaceStep::kCommit},
    {"INPLACEEDIT_PASTE_FORCE", false, InplaceStep::kPaste},
    {"INPLACEEDIT_CUT_FORCE", false, InplaceStep::kCut},
    {"INPLACEEDIT_DEL_FORCE", false, InplaceStep::kDelete},
    {"INPLACEEDIT_COMMIT", true, InplaceStep::kCommit},
    {"INPLACEEDIT_ABORT", true, InplaceStep::kAbort},
    {"INPLACEEDIT_PASTE", true, InplaceStep::kPaste},
    {"INPLACEEDIT_CUT", true, InplaceStep::kCut},
    {"INPLACEEDIT_DEL", true, InplaceStep::kDelete},
}};

// Applied to the text of the matched entry, not to the command that was sent.
bool IsInplaceForceForm(std::string_view text) { return text.ends_with("_FORCE"); }

}  // namespace

// The force flag needs a whole match: "INPLACEEDIT_COMMIT_FORCED" misses the exact entry, falls
// through to the prefix "INPLACEEDIT_COMMIT" and is a commit without force. A command that matches
// no entry gives kNone and false.
InplaceCommandKind ClassifyInplaceCommand(std::string_view command) {
  for (const InplaceCommandEntry& entry : kInplaceCommands) {
    const bool matches = entry.by_prefix ? command.starts_with(entry.text) : command == entry.text;
    if (matches) return {entry.step, !entry.by_prefix && IsInplaceForceForm(entry.text)};
  }
  return {};
}

// Rows already in the list stay, and the count covers this call's additions only. An address given
// twice is appended twice.
std::uint32_t AppendFeededRows(const JuxLib::CJuxTransaction& transaction,
                               const CJuxValue& addresses, JuxLib::CJuxValueArray& rows) {
  const CJuxValue* texts = JuxLib::CJuxValueArray::GetData(addresses);
  std::uint32_t appended = 0;
  for (std::uint32_t i = 0; texts != nullptr && i < addresses.GetValueCount(); ++i) {
    const char* address = JuxLib::CJuxString::GetChars(texts[i]);
    // Empty entries are passed over without a trace, unlike addresses that fail to read.
    if (address == nullptr || *address == '\0') continue;
    // The one reader of request text: an existing object the user may read.
    CJuxValue row;
    // Success of the reader is not enough: the value must also carry the object tag, since callers
    // turn the rows into objects.
    const bool readable = SUCCEEDED(ReadLiteral(address, transaction, row)) &&
                          row.GetTag() == JuxLib::JuxTag::kObject;
    // A failed append is handled like an unreadable address, so the returned count stays equal to
    // the rows really added.
    if (!readable || FAILED(rows.Append(row))) {
      WytGuiTrace::TraceMsg(WytGuiTrace::kTraceAlways, 1, "ovtzirk",
                            "in-place row %s left out: no object the user may read", address);
      continue;
    }
    ++appended;
  }
  return appended;
}

// The version check runs first: a paste of two rows, one of them a version, into a multiple
// attribute is refused with the version error.
HRESULT CheckInplaceRows(const JuxLib::CJuxTransaction& transaction, InplaceStep step,
                         const JuxLib::CJuxValueArray& rows, bool multiple) {
  if (step != InplaceStep::kCommit && step != InplaceStep::kAbort) {
    for (std::uint32_t i = 0; i < rows.GetCount(); ++i) {
      const CJuxObject row = CJuxObject::FromValue(rows[i]);
      // Version number 0 marks a row that is not a version; the first row with another number is
      // the one named in the error.
      if (row.GetVersNr().ToInteger() == 0) continue;
      const std::string name = JuxLib::CJuxString::ToString(row.GetName(transaction));
      return JuxLib::CJuxRuntime::SetError(*JuxRef_ErrVersionObject(), name.c_str());
    }
  }
  if (step == InplaceStep::kPaste && multiple && rows.GetCount() >= 2) {
    return JuxLib::CJuxRuntime::SetError(*JuxRef_ErrPasteRowsMultiple(), "");
  }
  return S_OK;
}
