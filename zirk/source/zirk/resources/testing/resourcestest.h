// Test support for themes, languages and the resource directory: the
// request input's kernel with the engine's model, two users with
// environments of their own, themes and languages made per test, and the
// use cases called through a method.
#pragma once

#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "input/testing/inputtest.h"
#include "juxlib/juxruntime.h"
#include "juxlib/metamodel.h"
#include "juxlib/method.h"
#include "juxlib/modelbuilder.h"
#include "juxlib/modelfile.h"
#include "juxlib/store.h"
#include "juxlib/testing/metamodel.h"
#include "wytgui/datetime.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Prepares the state that theme, language and resource tests share, and calls use cases the way
// the kernel would, with an object, a transaction and a method. SetUp has to run before any
// helper, since Object and Login work on the store it fills. A derived fixture calls this SetUp
// first and then commits its own objects over it. Address and Objects convert between ids, values
// and text for comparisons.
class ResourcesTest : public InputTest {
 protected:
  // Derived fixtures number their objects in the same 2400 range (40, from 100 and from 200), so a
  // new id here must keep clear of those.
  static constexpr JuxLib::ObjectId kRole = JuxLib::MakeId(2400, 1);
  static constexpr JuxLib::ObjectId kAnna = JuxLib::MakeId(2400, 2);
  static constexpr JuxLib::ObjectId kBert = JuxLib::MakeId(2400, 3);
  static constexpr JuxLib::ObjectId kAnnaEnvironment = JuxLib::MakeId(2400, 20);
  static constexpr JuxLib::ObjectId kBertEnvironment = JuxLib::MakeId(2400, 21);

  void SetUp() override {
    InputTest::SetUp();
    // A fatal failure inside the call would only leave the called function; the macro makes SetUp
    // stop too.
    ASSERT_NO_FATAL_FAILURE(JuxLib::Testing::AddEngineModel());
    JuxLib::ModelBuilder builder;
    builder.SetEntry("users");
    builder.AddClassAttributes(JuxLib::Meta::kUserEnvironment, {JuxId_envtheme, JuxId_dispatcher});
    builder.AddClassAttributes(JuxLib::Meta::kLanguage, {JuxId_langfallbackentry});
    builder.Role(kRole, "everyone");
    builder.Object(kAnnaEnvironment, JuxLib::Meta::kUserEnvironment, "annaenv");
    builder.Object(kBertEnvironment, JuxLib::Meta::kUserEnvironment, "bertenv");
    // Each user gets an own environment, so a theme set in Anna's does not reach Bert.
    builder.User(kAnna, "anna", {kRole}, kAnnaEnvironment);
    builder.User(kBert, "bert", {kRole}, kBertEnvironment);
    ASSERT_TRUE(builder.Commit()) << builder.GetError();
  }

  static JuxLib::CJuxObject Object(JuxLib::ObjectId id) {
    return JuxLib::Store::Get().MakeObject(id);
  }
  static std::string Address(const JuxLib::CJuxValue& value) {
    JuxLib::CJuxObject object;
    // A value that leaves `object` null gives an empty string instead of an address.
    object.Assign(value);
    return JuxLib::IsNullValue(object) ? "" : JuxLib::CJuxString::GetChars(object.GetAddress());
  }
  static JuxLib::CJuxValue Objects(const std::vector<JuxLib::ObjectId>& ids) {
    return JuxLib::ModelBuilder::ObjectList(ids);
  }
  // Midnight of a day in January 2020, so `day` must lie in 1 to 31 and a larger number is a later
  // change.
  static JuxLib::CJuxDateTime Date(int day) {
    return JuxLib::CJuxDateTime::FromDateTime(WytGuiBase::DateTime{2020, 1, day, 0, 0, 0});
  }

  static void Login(JuxLib::ObjectId user) {
    ASSERT_EQ(JuxLib::CJuxRuntime::Login(Object(user)), S_OK);
  }

  // Calls `use_case` on `target` with `arguments`; the method afterwards.
  template <class UseCase>
  static JuxLib::CJuxMethod Call(UseCase use_case, HRESULT& result,
                                 std::vector<JuxLib::CJuxValue> arguments,
                                 JuxLib::CJuxObject target = {}) {
    // Out parameters are read from the returned method, which is why the HRESULT travels through
    // `result`. Without a `target` the use case still gets a valid pointer, to a null object.
    JuxLib::CJuxMethod method = JuxLib::MakeMethod({}, target, {}, std::move(arguments));
    JuxLib::CJuxTransaction transaction(JuxLib::CJuxTransaction::kCreateNew);
    result = use_case(&target, &transaction, &method);
    return method;
  }
};
