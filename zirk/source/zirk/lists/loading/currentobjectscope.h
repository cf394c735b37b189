// The context's current object set for the life of a scope, and the one it
// replaced put back after.
#pragma once

#include "h/juxvalue.h"
#include "viewcache/viewprocesscontext.h"

#include <utility>

class CurrentObjectScope {
 public:
  // `object` may be the context's current object itself.
  CurrentObjectScope(ViewProcessContext& context, const JuxLib::CJuxValue& object)
      : context_(context), saved_(std::exchange(context.object, JuxLib::CJuxValue(object))) {}
  ~CurrentObjectScope() { context_.object = std::move(saved_); }
  CurrentObjectScope(const CurrentObjectScope&) = delete;
  CurrentObjectScope& operator=(const CurrentObjectScope&) = delete;

  // The object the scope replaced.
  const JuxLib::CJuxValue& Saved() const { return saved_; }

 private:
  ViewProcessContext& context_;
  JuxLib::CJuxValue saved_;
};
