// The view processing context as HTML templates read it.
#pragma once

#include "language/texts/templatecontext.h"
#include "viewcache/viewprocesscontext.h"

class ViewTemplateContext final : public TemplateContext {
 public:
  explicit ViewTemplateContext(const ViewProcessContext& context) : context_(context) {}

  const JuxLib::CJuxTransaction& GetTransaction() const override { return context_.transaction; }
  const JuxLib::CJuxValue& GetRootObject() const override { return context_.object; }
  const JuxLib::CJuxValue& GetScopeValue() const override { return context_.parameters; }
  const JuxLib::CJuxValue& GetFallbackDictionary() const override { return context_.variables; }
  // Outside a list there is no current item.
  JuxLib::CJuxValue GetItemObject() const override { return JuxLib::CJuxValue(); }
  JuxLib::CJuxValue GetStringVariable(std::string_view name) const override {
    return ::GetStringVariable(context_, std::string(name).c_str());
  }

 private:
  const ViewProcessContext& context_;
};
