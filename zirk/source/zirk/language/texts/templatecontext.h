// TemplateContext: what rendering an HTML template reads of the view
// processing context it runs in. The view processing context answers it
// from its own fields; tests answer it from a few values.
#pragma once

#include "h/juxvalue.h"
#include "juxlib/transaction.h"

#include <string_view>

class TemplateContext {
 public:
  virtual const JuxLib::CJuxTransaction& GetTransaction() const = 0;
  // The object the view shows: the object of display strings and the
  // this-object of kernel expressions.
  virtual const JuxLib::CJuxValue& GetRootObject() const = 0;
  // The local scope of kernel expressions.
  virtual const JuxLib::CJuxValue& GetScopeValue() const = 0;
  // The dictionary behind the local one: the global scope of kernel
  // expressions; may hold no value.
  virtual const JuxLib::CJuxValue& GetFallbackDictionary() const = 0;
  // The object of the current item; blank without a current item.
  virtual JuxLib::CJuxValue GetItemObject() const = 0;
  // The variable `name` of the local dictionary, else (missing or blank)
  // of the fallback dictionary; blank when neither has it.
  virtual JuxLib::CJuxValue GetStringVariable(std::string_view name) const = 0;

 protected:
  ~TemplateContext() = default;
};
