// Test support for the request gate: the security fixture's kernel, model
// and request object, with the engine component able to hold its debug
// state and two users whose environments choose their start differently.
#pragma once

#include "gate/testing/securitytest.h"
#include "h/juxrefs.h"
#include "juxlib/juxruntime.h"
#include "juxlib/kernelerror.h"
#include "juxlib/metamodel.h"

#include <gtest/gtest.h>

#include <string>

class GateTest : public SecurityTest {
 protected:
  // The environment of kEntryListUser has start mode 2 (the start list);
  // that of kProviderUser no mode and kStartProvider as provider.
  static constexpr const char* kEntryListUser = "JUX.1.2300.1.2";
  static constexpr const char* kProviderUser = "JUX.1.2300.1.3";
  static constexpr const char* kStartProvider = "JUX.1.2300.1.30";
  static constexpr const char* kHome = "JUX.1.2300.1.31";
  static constexpr const char* kView = "JUX.1.2300.1.32";
  static constexpr const char* kFallbackView = "JUX.1.2300.1.33";
  // An aggregate type with the fields of a start-list entry.
  static constexpr const char* kStartEntry = "JUX.1.1001.1.156375";

  void SetUp() override {
    SecurityTest::SetUp();
    std::string error;
    ASSERT_EQ(JuxLib::LoadModelText(kModel, "gate fixture", error), S_OK) << error;
    JuxLib::ModelBuilder builder;
    builder.SetEntry("component state");
    builder.AddClassAttributes(JuxLib::Meta::kComponentObject, {JuxId_compstatus});
    ASSERT_TRUE(builder.Commit()) << builder.GetError();
  }

  using SecurityTest::Object;
  static JuxLib::CJuxObject Object(const char* address) {
    return JuxLib::CJuxRuntime::GetObjectA(address, true);
  }

  static void Login(const char* user) { ASSERT_EQ(JuxLib::CJuxRuntime::Login(Object(user)), S_OK); }

  // The error object the kernel last raised on the thread, as its address.
  static std::string LastKernelError() {
    return JuxLib::Address::FromID(JuxLib::GetKernelError().error).ToString();
  }

 private:
  static constexpr const char* kModel = R"({"format": 1,
    "components": [{"address": "JUX.1.2300.1.1", "name": "GATETEST", "version": "1.2300"}],
    "classes": [
      {"address": "JUX.1.2300.1.10", "name": "GateEnvironment", "base": ["JUX.1.1.1.48"],
       "attributes": ["JUX.1.1001.1.439316", "JUX.1.1.1.12690"]}
    ],
    "users": [
      {"address": "JUX.1.2300.1.2", "name": "listuser", "environment": "JUX.1.2300.1.20"},
      {"address": "JUX.1.2300.1.3", "name": "provideruser", "environment": "JUX.1.2300.1.21"}
    ],
    "objects": [
      {"address": "JUX.1.2300.1.20", "class": "JUX.1.2300.1.10", "name": "listenv",
       "values": {"JUX.1.1001.1.439316": 2}},
      {"address": "JUX.1.2300.1.21", "class": "JUX.1.2300.1.10", "name": "providerenv",
       "values": {"JUX.1.1.1.12690": "JUX.1.2300.1.30"}},
      {"address": "JUX.1.2300.1.30", "class": "JUX.1.1.1.405", "name": "provider"},
      {"address": "JUX.1.2300.1.31", "class": "JUX.1.1.1.405", "name": "home"},
      {"address": "JUX.1.2300.1.32", "class": "JUX.1.1.1.405", "name": "view"},
      {"address": "JUX.1.2300.1.33", "class": "JUX.1.1.1.405", "name": "fallbackview"}
    ]
  })";
};
