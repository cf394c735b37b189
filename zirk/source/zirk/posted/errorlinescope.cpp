#include "posted/errorlinescope.h"

#include "h/droppedresult.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "viewcache/readerrors.h"
#include "viewcache/transactionmessages.h"
#include "viewcache/viewprocesscontext.h"

namespace {

void ClearLines(ViewProcessContext& context) {
  if (context.transaction.IsNull()) return;
  DropResult("clearing the kernel's error lines", ClearTransactionMessages(context.transaction));
}

}  // namespace

ErrorLineScope::ErrorLineScope(ViewProcessContext& context, std::string_view field)
    : context_(context), field_(field) {
  ClearLines(context_);
}

ErrorLineScope::~ErrorLineScope() {
  if (context_.transaction.IsNull()) return;
  JuxLib::CJuxValueArray lines;
  if (SUCCEEDED(lines.AssignOrEmpty(GetTransactionMessages(context_.transaction)))) {
    for (std::uint32_t i = 0; i < lines.GetCount(); ++i) {
      const JuxLib::CJuxString text =
          AggregateGetString_txmessagetext(JuxLib::CJuxAggregate::FromValue(lines[i]));
      const char* chars = JuxLib::CJuxString::GetChars(text);
      if (context_.read_errors.Has(ReadErrorLists::kFieldNames) &&
          HasReadErrorText(context_.read_errors, chars != nullptr ? chars : "")) {
        continue;
      }
      RecordReadErrorLine(context_.read_errors, lines[i], field_, std::nullopt, kReadWarningCode);
    }
  }
  ClearLines(context_);
}
