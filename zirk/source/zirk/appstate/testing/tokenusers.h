// Test support: users the bearer token can name, and the kernel actions it
// asks, scripted. Component TEST@1.500; users anna (subject
// "anna@example.org"), bob (no identity) and carl (an empty subject).
#pragma once

#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "juxlib/action.h"
#include "juxlib/metamodel.h"
#include "juxlib/method.h"
#include "juxlib/modelbuilder.h"
#include "juxlib/store.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <utility>

namespace TokenUsers {

using JuxLib::MakeId;
using JuxLib::ObjectId;

inline constexpr ObjectId kComponent = MakeId(500, 1);
inline constexpr ObjectId kIdentityType = MakeId(500, 30);
inline constexpr ObjectId kReaders = MakeId(500, 40);
inline constexpr ObjectId kGrant = MakeId(500, 41);
inline constexpr ObjectId kAnna = MakeId(500, 200);
inline constexpr ObjectId kBob = MakeId(500, 201);
inline constexpr ObjectId kCarl = MakeId(500, 202);

inline constexpr const char* kIssuer = "https://ovt.example/web";

inline JuxLib::CJuxValue Identity(const char* subject) {
  JuxLib::CJuxAggregate identity =
      JuxLib::CJuxAggregate::Create(JuxLib::Store::Get().MakeObject(kIdentityType));
  EXPECT_EQ(S_OK, identity.SetAttributeValue(JuxLib::Store::Get().MakeObject(JuxId_identitysubject),
                                             JuxLib::CJuxString::FromCStr(subject)));
  return JuxLib::CJuxValueArray::FromAggregate(identity);
}

// Builds the users over the loaded meta-model; fails the calling test
// otherwise.
inline void Build() {
  namespace Meta = JuxLib::Meta;
  JuxLib::ModelBuilder model;
  model.SetEntry("users");
  model.Component(kComponent, "TEST", 1, 500);
  // The engine's model defines both attributes already.
  const bool defined =
      JuxLib::HasValue(JuxLib::Store::Get().MakeObject(JuxId_identitysubject).GetClass());
  if (!defined) {
    model.Attribute(JuxId_identitysubject, "identitysubject", Meta::kStringAttribute,
                    Meta::Sys(11));
  }
  model.AggregateType(kIdentityType, "identity", {JuxId_identitysubject});
  if (!defined) {
    model.Attribute(JuxId_useridentity, "useridentity", Meta::kAggregateAttribute, kIdentityType);
  }
  model.AddClassAttributes(Meta::kUser, {JuxId_useridentity});
  model.Role(kReaders, "readers");
  for (auto [user, name] : {std::pair{kAnna, "anna"}, {kBob, "bob"}, {kCarl, "carl"}}) {
    model.User(user, name, {kReaders});
  }
  model.Grant(kGrant, {kReaders}, {Meta::kUser}, {Meta::kRightRead});
  ASSERT_TRUE(model.Commit()) << model.GetError();
  JuxLib::ModelBuilder values;
  values.SetEntry("identities");
  values.Set(kAnna, JuxId_useridentity, Identity("anna@example.org"));
  values.Set(kCarl, JuxId_useridentity, Identity(""));
  ASSERT_TRUE(values.Commit()) << values.GetError();
}

// The issuer action answers `issuer`, or nothing when it is empty.
inline void ScriptIssuer(std::string issuer) {
  JuxLib::ActionRegistry::Get().Script(
      JuxId_GetServerAddress, [issuer](JuxLib::ActionContext& call) {
        if (issuer.empty()) return S_OK;
        return JuxLib::SetParameter(call.method, 1, JuxLib::CJuxObject(),
                                    JuxLib::CJuxString::FromCStr(issuer.c_str()));
      });
}

// Stands in for the kernel's serialisation: compact JSON of the
// dictionary's scalar entries, in their order.
inline void ScriptSerialiser() {
  JuxLib::ActionRegistry::Get().Script(JuxId_EncodeClientText, [](JuxLib::ActionContext& call) {
    JuxLib::CJuxDictionary claims;
    EXPECT_EQ(S_OK, claims.Assign(JuxLib::GetParameterValue(call.method, 1)));
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    for (std::uint32_t i = 0; i < claims.GetEntryCount(); ++i) {
      const std::string key = claims.GetEntryKey(i).GetChars();
      const JuxLib::CJuxValue value = claims.GetEntryValue(key.c_str());
      if (value.GetTag() == JuxLib::JuxTag::kInteger) {
        json[key] = value.ToInteger();
      } else {
        json[key] = JuxLib::CJuxString::GetChars(value);
      }
    }
    return JuxLib::SetParameter(call.method, 2, JuxLib::CJuxObject(),
                                JuxLib::CJuxString::FromCStr(json.dump().c_str()));
  });
}

}  // namespace TokenUsers
