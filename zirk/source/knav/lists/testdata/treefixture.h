// The tree control's tests stand on this: the engine model with a folder
// class, whose method "Action" a test scripts, a few folders and an object
// attribute of notes (the values a structure tree shows), and trees with the
// control parameters a test gives on a recording site over a real element
// stack. The kernel actions a test scripts answer nothing again after it.
#pragma once

#include "com/comobject.h"
#include "framework/testdata/recordingsite.h"
#include "h/juxrefs.h"
#include "juxlib/action.h"
#include "juxlib/juxruntime.h"
#include "juxlib/metamodel.h"
#include "juxlib/method.h"
#include "juxlib/modelbuilder.h"
#include "juxlib/testing/metamodel.h"
#include "lists/testdata/scriptedactiontest.h"
#include "lists/xmltreecontrol.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>

namespace knav_testing {

class TreeFixture : public ScriptedActionTest {
 protected:
  using CJuxValue = JuxLib::CJuxValue;
  using ObjectId = JuxLib::ObjectId;

  static constexpr ObjectId kFolderClass = JuxLib::MakeId(500, 9601);
  static constexpr ObjectId kChildrenMethod = JuxLib::MakeId(500, 9602);  // an action: "Action"
  static constexpr ObjectId kNotes = JuxLib::MakeId(500, 9603);           // objects of a folder
  static constexpr ObjectId kRoot = JuxLib::MakeId(500, 9611);
  static constexpr ObjectId kLetters = JuxLib::MakeId(500, 9612);
  static constexpr ObjectId kReports = JuxLib::MakeId(500, 9613);
  static constexpr ObjectId kArchive = JuxLib::MakeId(500, 9614);
  static constexpr ObjectId kUser = JuxLib::MakeId(500, 9615);
  static constexpr ObjectId kEnvironment = JuxLib::MakeId(500, 9616);

  void SetUp() override {
    JuxLib::Testing::LoadEngineModel();
    if (HasFatalFailure()) return;
    JuxLib::ModelBuilder b;
    b.Attribute(kNotes, "treenotes", JuxLib::Meta::kObjectAttribute, 0, true);
    // What a structure tree reads of the attribute whose values it shows.
    b.AddClassAttributes(JuxLib::Meta::kObjectAttribute,
                         {JuxId_preparationobject, JuxId_attrsortorder});
    b.Class(kFolderClass, "TreeFolder", {JuxLib::Meta::kObject}, {kNotes, JuxLib::Meta::kObjIcon});
    b.Object(kChildrenMethod, JuxLib::Meta::Sys(432), "treechildren");
    b.Object(kRoot, kFolderClass, "root");
    b.Object(kLetters, kFolderClass, "letters");
    b.Object(kReports, kFolderClass, "reports");
    b.Object(kArchive, kFolderClass, "archive");
    b.Object(kEnvironment, JuxLib::Meta::kUserEnvironment, "treeuserenvironment");
    b.User(kUser, "treeuser", {}, kEnvironment);
    ASSERT_TRUE(b.Commit()) << b.GetError();
    // Names and attributes are read in the user's session.
    ASSERT_EQ(JuxLib::CJuxRuntime::Login(Object(kUser)), S_OK);
    site = ComObject<RecordingSite>::Create();
  }
  void TearDown() override { JuxLib::ActionRegistry::Get().Reset(); }

  static JuxLib::CJuxObject Object(ObjectId id) {
    return JuxLib::CJuxObject::FromValue(JuxLib::Store::Get().MakeObject(id));
  }
  static std::string Identification(ObjectId id) {
    return JuxLib::CJuxString::ToString(Object(id).GetIdentification());
  }
  static std::string Address(ObjectId id) {
    return JuxLib::CJuxString::ToString(Object(id).GetAddress());
  }

  // A tree with the control parameters given, sited on `site`.
  ComPtr<ComObject<CXMLTree>> Tree(
      std::initializer_list<std::pair<const char*, CJuxValue>> parameters = {}) {
    auto tree = ComObject<CXMLTree>::Create();
    JuxLib::CJuxDictionary dictionary = JuxLib::CJuxRuntime::CreateDictionary();
    for (const auto& [name, value] : parameters) {
      EXPECT_EQ(dictionary.SetEntryValue(name, value), S_OK);
    }
    EXPECT_EQ(tree->InitializeEx(nullptr, nullptr, "RIDUZI.XMLTree", "", &dictionary, 0), S_OK);
    EXPECT_EQ(tree->SetSite(site->GetUnknown()), S_OK);
    return tree;
  }

  // Node arguments with the entries given and the node flags.
  static JuxLib::CJuxDictionary Node(
      std::initializer_list<std::pair<const char*, CJuxValue>> entries, std::uint32_t flags = 0) {
    JuxLib::CJuxDictionary node = JuxLib::CJuxRuntime::CreateDictionary(flags);
    for (const auto& [key, value] : entries) EXPECT_EQ(node.SetEntryValue(key, value), S_OK);
    return node;
  }

  ComPtr<ComObject<RecordingSite>> site;
};

inline JuxLib::CJuxValue TreeText(const char* text) { return JuxLib::CJuxString::FromCStr(text); }
inline JuxLib::CJuxValue TreeInteger(std::int64_t n) { return JuxLib::CJuxInteger::FromInt64(n); }
inline JuxLib::CJuxValue TreeBoolean(bool on) { return JuxLib::CJuxBoolean::FromBool(on ? 1 : 0); }

}  // namespace knav_testing
