// The members of a compound item, read or checked as the items of its
// nested page: while the scope lasts the context's object is the one the
// page showed, and the read errors name no field of their own (the field
// names are detached, viewcache/readerrors.h).
#pragma once

#include "h/juxvalue.h"
#include "viewcache/readerrors.h"
#include "viewcache/viewprocesscontext.h"

#include <cstdint>

class MemberScope {
 public:
  MemberScope(ViewProcessContext& context, const JuxLib::CJuxValue& object)
      : context_(context), object_(context.object), present_(context.read_errors.present) {
    context_.object = object;
    context_.read_errors.present &= static_cast<std::uint8_t>(~ReadErrorLists::kFieldNames);
  }
  ~MemberScope() {
    context_.object = object_;
    context_.read_errors.present = present_;
  }
  MemberScope(const MemberScope&) = delete;
  MemberScope& operator=(const MemberScope&) = delete;

 private:
  ViewProcessContext& context_;
  JuxLib::CJuxValue object_;
  std::uint8_t present_;
};
