// Test support for the breadcrumb, versions and compared objects: the
// documents model and the engine's model, with drawings that have versions
// (numbered in JUX.1.1.1.94, released at JUX.1.1.1.2029; no component
// objects, so their versions can be shown) and a secret that the editors
// may not read; carla, an editor with a user environment, signed in; a view
// processing context bound to a request that posted a form.
#pragma once

#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "juxlib/action.h"
#include "juxlib/juxruntime.h"
#include "juxlib/metamodel.h"
#include "juxlib/method.h"
#include "juxlib/modelbuilder.h"
#include "juxlib/store.h"
#include "juxlib/testing/documents.h"
#include "juxlib/testing/metamodel.h"
#include "juxlib/valueconvert.h"
#include "request/appcontrol.h"
#include "request/testing/postedform.h"
#include "viewcache/viewprocesscontext.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

class HistoryTest : public ::testing::Test {
 protected:
  using Documents = JuxLib::Testing::Documents;
  static constexpr JuxLib::ObjectId kDrawingClass = JuxLib::MakeId(500, 7300);
  static constexpr JuxLib::ObjectId kDrawing = JuxLib::MakeId(500, 7301);
  static constexpr JuxLib::ObjectId kSecretClass = JuxLib::MakeId(500, 7310);
  static constexpr JuxLib::ObjectId kSecret = JuxLib::MakeId(500, 7311);
  static constexpr JuxLib::ObjectId kAuditors = JuxLib::MakeId(500, 7312);
  static constexpr JuxLib::ObjectId kSecretGrant = JuxLib::MakeId(500, 7313);
  static constexpr JuxLib::ObjectId kCarla = JuxLib::MakeId(500, 7314);
  static constexpr JuxLib::ObjectId kCarlasEnvironment = JuxLib::MakeId(500, 7315);

  void SetUp() override {
    Documents::Load();
    JuxLib::Testing::AddEngineModel();
    JuxLib::ModelBuilder b;
    b.SetEntry("history");
    b.Class(kDrawingClass, "Drawing", {JuxLib::Meta::kObject},
            {JuxId_versionnumber, JuxId_releasedate});
    b.Object(kDrawing, kDrawingClass, "drawing");
    b.Set(kDrawing, JuxId_versionnumber, JuxLib::CJuxInteger::FromInt64(3));
    b.Set(kDrawing, JuxId_releasedate, Date(2024, 3));
    b.Version(kDrawing, 1, {2024, 1, 1, 0, 0, 0});
    b.Set(JuxLib::ObjectKey{kDrawing, 1}, JuxId_versionnumber, JuxLib::CJuxInteger::FromInt64(1));
    b.Version(kDrawing, 2, {2024, 6, 1, 0, 0, 0});
    b.Set(JuxLib::ObjectKey{kDrawing, 2}, JuxId_versionnumber, JuxLib::CJuxInteger::FromInt64(2));
    b.Class(kSecretClass, "Secret", {JuxLib::Meta::kObject});
    b.Object(kSecret, kSecretClass, "secret");
    b.Role(kAuditors, "auditors");
    b.Grant(kSecretGrant, {kAuditors}, {kSecretClass}, {JuxLib::Meta::kRightRead});
    b.AddClassAttributes(JuxLib::Meta::kUserEnvironment, {JuxId_envshowreleased});
    b.Object(kCarlasEnvironment, JuxLib::Meta::kUserEnvironment);
    b.User(kCarla, "carla", {Documents::kEditors}, kCarlasEnvironment);
    ASSERT_TRUE(b.Commit()) << b.GetError();
    JuxLib::ActionRegistry::Get().Reset();
    ASSERT_EQ(JuxLib::CJuxRuntime::Login(Object(kCarla)), S_OK);
    // A view call's two dictionaries: the state it saves and its variables.
    context_.parameters = JuxLib::CJuxRuntime::CreateDictionary();
    context_.variables = JuxLib::CJuxRuntime::CreateDictionary();
  }
  void TearDown() override { JuxLib::ActionRegistry::Get().Reset(); }

  // Binds the context to a request that posted `body`.
  void Post(const std::string& body) {
    host_ = PostedForm(body);
    control_->AttachRequest(host_.Get());
    ASSERT_EQ(adapter_.Attach(control_->AsUnknown()), S_OK);
    context_.adapter = &adapter_;
  }

  static JuxLib::CJuxObject Object(JuxLib::ObjectId id) {
    return JuxLib::Store::Get().MakeObject(id);
  }
  static JuxLib::CJuxObject Version(JuxLib::ObjectId id, std::uint32_t number) {
    return JuxLib::Store::Get().MakeObject(JuxLib::ObjectKey{id, number});
  }
  static JuxLib::CJuxValue Date(int year, int month) {
    return JuxLib::CJuxDateTime::FromDateTime(WytGuiBase::DateTime{year, month, 1, 0, 0, 0});
  }
  static JuxLib::CJuxValue Text(const char* text) { return JuxLib::CJuxString::FromCStr(text); }
  static std::string TextOf(const JuxLib::CJuxValue& value) {
    const char* chars = JuxLib::CJuxString::GetChars(value);
    return chars != nullptr ? chars : "";
  }
  static JuxLib::CJuxValueArray List(std::initializer_list<JuxLib::CJuxValue> values) {
    JuxLib::CJuxValueArray list;
    for (const JuxLib::CJuxValue& value : values) list.Append(value);
    return list;
  }
  // The version number an object handle names (0: the object itself).
  static std::int64_t VersionOf(const JuxLib::CJuxValue& value) {
    return JuxLib::CJuxObject::FromValue(value).GetVersNr().ToInteger();
  }

  ComPtr<ComObject<HostRequest>> host_;
  ComPtr<ComObject<CZIRKControl>> control_ = ComObject<CZIRKControl>::Create();
  APPControl adapter_;
  ViewProcessContext context_{JuxLib::CJuxTransaction(JuxLib::CJuxTransaction::kCreateNew)};
};
