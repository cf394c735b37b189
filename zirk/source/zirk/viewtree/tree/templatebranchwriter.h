// Writing one template branch through the template-branch interface of the
// current control scope. A scope holds at most one open branch: the writer
// refuses a second ("nested branch detected"), and the scope ends it with
// DetachControl.
#pragma once

#include "com/unknown.h"
#include "h/contract/controlcontract.h"
#include "h/juxvalue.h"

#include <cstdint>

class ViewManager;
struct TemplateText;
struct ViewProcessContext;

// The six arguments a control hands through WriteBranch to the branch
// writer unchanged; a null pointer is an argument not given.
struct BranchArguments {
  std::int32_t first = 0;
  const JuxLib::CJuxValue* second = nullptr;
  const JuxLib::CJuxValue* third = nullptr;
  const JuxLib::CJuxValue* fourth = nullptr;
  const JuxLib::CJuxValue* fifth = nullptr;
  const JuxLib::CJuxValue* sixth = nullptr;
};

// Opens the branch `branch` with `text` as its link text: fails with "nested
// branch detected: caption \"%s\", description \"%s\"" when `scope` already
// holds an open branch, and with "template branch interface is not
// available" when the context has none; otherwise keeps the interface and
// the branch's flags (4 only with `keep_default_flag`) in the scope and
// opens the branch.
//
// `mode` is the explicit target: any text but "!" and "c" is the target
// itself and nothing else leads anywhere. Otherwise the branch carries its
// kind as id text, `text` as link text only for kinds up to 5000, and its
// display text as target; without one the references are the control id
// (the context's index path) and the application object's address, or for
// "!" and "c" the control id and the caller's second text as given, else
// both quoted with apostrophes. A branch with fixed link texts carries none
// of these. The description gets the key hint when a key is written.
// (viewtree/tree/templatebranchwriter.cpp)
[[nodiscard]] HRESULT WriteTemplateBranch(ViewManager& scope, ViewProcessContext& context,
                                          const TemplateText& branch, const char* text,
                                          const BranchArguments& arguments, const char* mode,
                                          bool keep_default_flag, bool with_key);
