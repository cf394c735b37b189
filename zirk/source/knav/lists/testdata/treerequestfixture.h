// The tree's request tests stand on this: the tree fixture's folders as a
// tree that keeps an open state (root holding letters and reports, letters
// holding archive, each folder's children its "Action" answers), a hidden
// folder the user may not read, and the tree made by its ProgID as the
// engine makes it, bound and sited on the recording site, asked with a
// "sys_branchexpr" as the engine asks it. Saving the open state is recorded.
#pragma once

#include "framework/testdata/progidcontrols.h"
#include "h/contract/controlcontract.h"
#include "h/juxvaluearray.h"
#include "lists/testdata/treefixture.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace knav_testing {

class TreeRequestFixture : public TreeFixture {
 protected:
  static constexpr ObjectId kHiddenClass = JuxLib::MakeId(500, 9641);
  static constexpr ObjectId kHidden = JuxLib::MakeId(500, 9642);  // a folder the user may not read
  static constexpr ObjectId kKeepers = JuxLib::MakeId(500, 9643);
  static constexpr ObjectId kHiddenGrant = JuxLib::MakeId(500, 9644);
  static constexpr const char* kBranchField = "folders";

  void SetUp() override {
    TreeFixture::SetUp();
    if (HasFatalFailure()) return;
    JuxLib::ModelBuilder b;
    b.Class(kHiddenClass, "HiddenFolder", {kFolderClass});
    b.Object(kHidden, kHiddenClass, "hidden");
    b.Role(kKeepers, "keepers");
    b.Grant(kHiddenGrant, {kKeepers}, {kHiddenClass}, {JuxLib::Meta::kRightRead});
    ASSERT_TRUE(b.Commit()) << b.GetError();
    // The root's path is [0] and the folders' keys are object keys.
    site->field_prefix = "tree";
    site->customization = JuxLib::CJuxRuntime::CreateDictionary();
    site->current_object = Object(kRoot);
    request = JuxLib::CJuxRuntime::CreateDictionary();
    ASSERT_EQ(request.SetEntryValue("sys_branchfield", TreeText(kBranchField)), S_OK);
    ASSERT_EQ(request.SetEntryValue("sys_object", Object(kRoot)), S_OK);
    children = {{kRoot, {kLetters, kReports}}, {kLetters, {kArchive}}};
    JuxLib::ActionRegistry::Get().Script(kChildrenMethod, [this](JuxLib::ActionContext& call) {
      JuxLib::CJuxValueArray nodes;
      for (ObjectId child : children[call.target.GetID()]) {
        EXPECT_EQ(nodes.Append(Node({{"ox", Object(child)}})), S_OK);
      }
      Answer(call.method, 1, nodes);
      return S_OK;
    });
    Script(JuxId_SaveUserSettings, [](JuxLib::CJuxMethod&) {});
  }

  // A tree made by its ProgID with the control parameters given (by
  // default a tree whose children "Action" answers), bound and sited.
  ComPtr<IControl> Tree(std::initializer_list<std::pair<const char*, CJuxValue>> parameters = {
                            {"Action", Object(kChildrenMethod)}}) {
    ComPtr<IControl> tree = CreateControl<IControl>("RIDUZI.XMLTree");
    if (!tree) return tree;
    JuxLib::CJuxDictionary dictionary = JuxLib::CJuxRuntime::CreateDictionary();
    for (const auto& [name, value] : parameters) {
      EXPECT_EQ(dictionary.SetEntryValue(name, value), S_OK);
    }
    const CJuxValue definition = Object(kNotes);
    EXPECT_EQ(tree->InitializeEx(&definition, nullptr, "RIDUZI.XMLTree", "", &dictionary, 0), S_OK);
    EXPECT_EQ(tree->SetSite(site->GetUnknown()), S_OK);
    EXPECT_EQ(tree->BindAttribute(&definition, "tree", 0), S_OK);
    return tree;
  }

  // The request `expression` ("sys_branchexpr") to `tree`, answered into
  // a frame as the engine's page is (a node request writes several nodes
  // side by side).
  HRESULT Ask(const ComPtr<IControl>& tree, const std::string& expression) {
    EXPECT_EQ(request.SetEntryValue("sys_branchexpr", TreeText(expression.c_str())), S_OK);
    if (!framed_) {
      EXPECT_EQ(site->output->PushElement(&site->output->GetSchema(), kFrame, nullptr, true), S_OK);
      framed_ = true;
    }
    ComPtr<IControlRequest> handler;
    if (!tree || FAILED(tree.As(&handler))) return E_NOINTERFACE;
    const CJuxValue branch;
    std::uint8_t rewrite = 0;
    return handler->HandleRequest(&request, &branch, &rewrite);
  }

  // The answers written since the last call, without their frame; then
  // cleared.
  std::string Written() {
    if (!framed_) return "";
    framed_ = false;
    EXPECT_EQ(site->output->PopElement(nullptr, true), S_OK);
    const std::string xml = site->Xml();
    const std::string open = "<OptionList>";
    const std::size_t from = xml.find(open);
    if (from == std::string::npos) return "";
    const std::size_t end = xml.rfind("</OptionList>");
    return xml.substr(from + open.size(), end - from - open.size());
  }

  // The open state: the keys in "open", and "opengroups" as key=start.
  std::vector<std::string> OpenKeys() const {
    const auto state = JuxLib::CJuxDictionary::FromValue(site->customization);
    JuxLib::CJuxValueArray open;
    EXPECT_EQ(open.AssignOrEmpty(state.GetEntry("open")), S_OK);
    std::vector<std::string> keys;
    for (std::uint32_t i = 0; i < open.GetCount(); ++i) {
      keys.push_back(JuxLib::CJuxString::ConvertToString(open[i]));
    }
    return keys;
  }
  std::vector<std::string> OpenGroups() const {
    const auto state = JuxLib::CJuxDictionary::FromValue(site->customization);
    const auto groups = JuxLib::CJuxDictionary::FromValue(state.GetEntryValue("opengroups"));
    std::vector<std::string> found;
    for (std::uint32_t i = 0; i < groups.GetEntryCount(); ++i) {
      const std::string key = groups.GetEntryKey(i).GetChars();
      found.push_back(key + "=" + std::to_string(groups.GetEntryValue(key.c_str()).ToInteger()));
    }
    return found;
  }

  // How often the open state was saved for the user.
  static std::size_t Saves() {
    return JuxLib::ActionRegistry::Get().GetCalls(JuxId_SaveUserSettings).size();
  }

  // The object key of a folder below `parent_key` (a node on level 1 or
  // deeper hands its children its key with one more "-").
  static std::string Key(const std::string& parent_key, ObjectId folder) {
    return parent_key + "-" + Identification(folder);
  }
  static std::string RootKey() { return Key("", kRoot); }

  // A node reference: path;level;key;object;parent;view;parent key;value.
  static std::string Reference(const std::string& path, const std::string& level,
                               const std::string& key, const std::string& object,
                               const std::string& parent = "", const std::string& view = "",
                               const std::string& parent_key = "", const std::string& value = "") {
    return path + ";" + level + ";" + key + ";" + object + ";" + parent + ";" + view + ";" +
           parent_key + ";" + value;
  }

  static constexpr std::uint8_t kFrame = CmGen::CommonSchema::Element::kOptionList;
  bool framed_ = false;
  JuxLib::CJuxDictionary request;
  // The children "Action" answers, by folder.
  std::map<ObjectId, std::vector<ObjectId>> children;
};

}  // namespace knav_testing
