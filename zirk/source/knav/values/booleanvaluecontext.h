// The per-call record through which the generic field control reads a
// boolean search field: its control context and schema writer.
#pragma once

#include "com/hresult.h"
#include "h/cmgenschemas.h"
#include "juxlib/uictx.h"
#include "wytgui/ansistr.h"

#include <string_view>

class BooleanValueContext {
 public:
  BooleanValueContext(UICtx& context, const CmGen::OVTZIRK_1_1001_SchemaBase& writer)
      : context_(context), writer_(writer) {}

  // The condition over `src` of the posted operator and "1" or "0":
  // «$», «NOT $», «$ IS NULL» ...; query/textqueryreader.h.
  [[nodiscard]] HRESULT ReadQuery(WytGuiBase::AnsiStr& out, std::string_view src);

  const CmGen::OVTZIRK_1_1001_SchemaBase& Writer() const { return writer_; }

 private:
  UICtx& context_;
  const CmGen::OVTZIRK_1_1001_SchemaBase& writer_;
};
