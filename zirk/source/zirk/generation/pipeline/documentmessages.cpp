/*
 * Writes the transaction's messages and then the context's read errors to the view's document,
 * leaving out repeats within each list. Both steps share one WriteRun, so the first failure also
 * stops the writes of the second step and becomes the result. The transaction's messages are
 * cleared once they have been read, whereas the read errors stay in the context.
 */
#include "generation/pipeline/documentmessages.h"

#include "generation/pagesupport/documentwritercalls.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "viewcache/transactionmessages.h"
#include "viewcache/viewprocesscontext.h"
#include "viewtree/tree/appview.h"

#include <set>
#include <string>
#include <utility>

namespace {

constexpr std::int32_t kMessageCode = 1;

// Keeps the result of the last write and whether one failed.
struct WriteRun {
  HRESULT result = S_OK;
  bool failed = false;

  // The failed flag is never reset, and the loops test it before writing, so no later success can
  // replace a failed result.
  void Keep(HRESULT written) {
    result = written;
    failed = failed || FAILED(written);
  }
};

void WriteTransactionMessages(AppView& view, ViewProcessContext& context, WriteRun& run) {
  JuxLib::CJuxValueArray messages;
  const HRESULT listed = messages.Assign(GetTransactionMessages(context.transaction));
  // Messages that could not be read stay for a later page.
  if (FAILED(listed)) {
    run.Keep(listed);
    return;
  }
  if (messages.GetCount() == 0) return;
  std::set<std::string> written;
  for (std::uint32_t i = 0; i < messages.GetCount(); ++i) {
    const JuxLib::CJuxAggregate message = JuxLib::CJuxAggregate::FromValue(messages[i]);
    const std::string text =
        JuxLib::CJuxString::GetChars(AggregateGetString_txmessagetext(message));
    // A repeated text is skipped. After a failed write the loop only runs out, without further
    // calls.
    if (!written.insert(text).second || run.failed) continue;
    // The empty second text is the field name: these messages belong to no field.
    run.Keep(InvokeWriteDocError(view.document, context, text.c_str(), "", kMessageCode));
  }
  // Shown once: a later page of the same transaction must not repeat them.
  ClearTransactionMessages(context.transaction);
}

// A std::string must not be built from a null pointer, so a value without characters becomes an
// empty text.
std::string MessageText(const JuxLib::CJuxValue& value) {
  const char* chars = JuxLib::CJuxString::GetChars(value);
  return chars != nullptr ? chars : "";
}

void WriteReadErrors(AppView& view, ViewProcessContext& context, WriteRun& run) {
  const ReadErrorLists& errors = context.read_errors;
  if (errors.field_names.GetCount() == 0 || errors.error_texts.GetCount() == 0) return;
  // Keyed by the pair, not by "field_text": "a_b" and "c" must not meet "a"
  // and "b_c".
  std::set<std::pair<std::string, std::string>> written;
  // The lists run in parallel and the shortest ends the loop: with three names and texts but two
  // codes, two errors are considered.
  for (std::uint32_t i = 0;
       i < errors.field_names.GetCount() && i < errors.error_texts.GetCount() &&
       i < errors.error_references.GetCount() && i < errors.codes.GetCount();
       ++i) {
    const std::string field = MessageText(errors.field_names[i]);
    const std::string text = MessageText(errors.error_texts[i]);
    if (!written.insert({field, text}).second || run.failed) continue;
    const auto code = static_cast<std::int32_t>(errors.codes[i].ToInteger());
    run.Keep(CallDocumentWriter(view.document, context, [&](IDocumentWriter& writer) {
      return writer.WriteDocError(text.c_str(), field.c_str(), code);
    }));
  }
}

}  // namespace

HRESULT WriteDocumentMessages(AppView& view, ViewProcessContext& context) {
  WriteRun run;
  WriteTransactionMessages(view, context, run);
  WriteReadErrors(view, context, run);
  return run.result;
}
