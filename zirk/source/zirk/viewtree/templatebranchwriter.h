// Writing one template branch through the template-branch interface of the
// current control scope. A scope holds at most one open branch: the writer
// refuses a second ("nested branch detected"), and the scope ends it with
// DetachControl.
#pragma once

#include "com/unknown.h"
#include "h/juxvalue.h"

#include <cstdint>

class ViewManager;
struct TemplateText;
struct ViewProcessContext;

// What a control offers to write template branches.
struct ITemplateBranch : IUnknown {
  static constexpr IID kIid = MakeGuid("6A0C5E21-93B4-4F0D-8E57-2C1B7D94A3E8");
  // Opens a branch element.
  virtual HRESULT WriteBranch(std::uint32_t flags, const char* target, const char* id,
                              const char* first_reference, const char* second_reference,
                              const char* caption, const char* description, const char* key,
                              const char* icon, std::int32_t key_modifiers,
                              const JuxLib::CJuxValue& target_object, const char* target_name,
                              const char* link_text) = 0;
  // Closes the open branch element with the flags it was opened with.
  virtual HRESULT EndBranch(std::uint32_t flags) = 0;

 protected:
  ~ITemplateBranch() = default;
};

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
// opens the branch. (viewtree/templatebranchwriter.cpp)
HRESULT WriteTemplateBranch(ViewManager& scope, ViewProcessContext& context,
                            const TemplateText& branch, const char* text,
                            const BranchArguments& arguments, const char* mode,
                            bool keep_default_flag, bool with_key);
