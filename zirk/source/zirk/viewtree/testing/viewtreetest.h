// Test support for the view tree: the documents model with anna signed in,
// a view processing context with an engine variable dictionary and a
// recording template-branch interface, and template-branch entries made
// and owned by the fixture.
#pragma once

#include "juxlib/juxruntime.h"
#include "juxlib/modelbuilder.h"
#include "juxlib/modelfile.h"
#include "juxlib/store.h"
#include "juxlib/testing/documents.h"
#include "juxlib/testing/metamodel.h"
#include "viewcache/viewprocesscontext.h"
#include "viewtree/templatebranch.h"
#include "viewtree/testing/recordingbranchwriter.h"
#include "viewtree/tree/viewmanager.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

// The vtable slot of a virtual operation (a pointer to a virtual member
// holds 1 + the slot's byte offset).
template <class Member>
std::size_t SlotOf(Member member) {
  struct {
    std::uintptr_t pointer;
    std::ptrdiff_t adjust;
  } raw;
  static_assert(sizeof(member) == sizeof(raw));
  std::memcpy(&raw, &member, sizeof(raw));
  return (raw.pointer - 1) / sizeof(void*);
}

class ViewTreeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    JuxLib::Testing::Documents::Load();
    ASSERT_EQ(JuxLib::CJuxRuntime::Login(Object(JuxLib::Testing::Documents::kAnna)), S_OK);
    // A view call's two dictionaries: the state it saves and its variables.
    context_.parameters = JuxLib::CJuxRuntime::CreateDictionary();
    context_.variables = JuxLib::CJuxRuntime::CreateDictionary();
    context_.current_template_branch = &writer_;
  }

  // Loads the engine's model on top of the documents model.
  static void LoadEngineModel() { ASSERT_NO_FATAL_FAILURE(JuxLib::Testing::AddEngineModel()); }

  static JuxLib::CJuxObject Object(JuxLib::ObjectId id) {
    return JuxLib::Store::Get().MakeObject(id);
  }
  static JuxLib::CJuxValue Text(const char* text) { return JuxLib::CJuxString::FromCStr(text); }
  static std::string TextOf(const JuxLib::CJuxValue& value) {
    const char* chars = JuxLib::CJuxString::GetChars(value);
    return chars != nullptr ? chars : "";
  }

  // Sets the engine variable `name` of the context.
  void SetVariable(const char* name, const JuxLib::CJuxValue& value) {
    ASSERT_EQ(context_.SetVariable(name, value), S_OK);
  }

  // Gives the editors (anna's role) `rights` on every document, under the
  // grant object `grant`.
  static void GrantEditors(JuxLib::ObjectId grant, const std::vector<JuxLib::ObjectId>& rights) {
    JuxLib::ModelBuilder b;
    b.SetEntry("editors' grant");
    b.Grant(grant, {JuxLib::Testing::Documents::kEditors}, {JuxLib::Testing::Documents::kDocument},
            rights);
    ASSERT_TRUE(b.Commit()) << b.GetError();
  }

  // A template-branch entry under each of `names` of `scope`, writing a
  // branch with `caption` (empty: the caller's default) and `text` as its
  // link text.
  TemplateBranchEntry& AddBranch(ViewManager& scope, std::initializer_list<const char*> names,
                                 const char* caption, std::uint32_t flags = 0,
                                 bool is_template_branch = true, const char* text = "") {
    auto& branch = branches_.emplace_back(std::make_unique<TemplateText>());
    branch->kind = 100 + static_cast<std::int32_t>(branches_.size());
    branch->caption = WytGuiBase::AnsiStr(caption);
    auto& entry = entries_.emplace_back(std::make_unique<TemplateBranchEntry>());
    entry->branch = branch.get();
    entry->flags = flags;
    entry->is_template_branch = is_template_branch;
    entry->text = WytGuiBase::AnsiStr(text);
    for (const char* name : names) {
      scope.branch_names.Append(WytGuiBase::AnsiStr(name));
      scope.branch_entries.Append(entry.get());
    }
    return *entry;
  }

  ViewProcessContext context_;
  RecordingBranchWriter writer_;
  std::vector<std::unique_ptr<TemplateText>> branches_;
  std::vector<std::unique_ptr<TemplateBranchEntry>> entries_;
};
