// Test support: a user among the documents' editors (juxlib/testing/
// documents.h) whose user environment may keep the log of in-place actions
// (lists/context/inplaceactionlog.h), the log's class readable and
// changeable by the editors.
#pragma once

#include "h/juxrefs.h"
#include "juxlib/metamodel.h"
#include "juxlib/modelbuilder.h"
#include "juxlib/testing/documents.h"

#include <gtest/gtest.h>

#include <string>

// Adds `user` (named `name`) with the environment `environment` and the
// editors' grant `grant` on environments and logs; fails the calling test
// when the model refuses them.
inline void AddActionLogUser(JuxLib::ObjectId user, JuxLib::ObjectId environment,
                             JuxLib::ObjectId grant, const std::string& name) {
  using JuxLib::Testing::Documents;
  JuxLib::ModelBuilder b;
  b.SetEntry(name);
  b.AddClassAttributes(JuxLib::Meta::kUserEnvironment, {JuxId_actionlog});
  b.Object(environment, JuxLib::Meta::kUserEnvironment, name + "senvironment");
  b.User(user, name, {Documents::kEditors}, environment);
  b.Grant(grant, {Documents::kEditors}, {JuxLib::Meta::kUserEnvironment, JuxId_InplaceActionLog},
          {JuxLib::Meta::kRightRead, JuxLib::Meta::kRightChange});
  ASSERT_TRUE(b.Commit()) << b.GetError();
}
