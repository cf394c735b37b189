// A small model for the page's header and breadcrumb writers: form pages
// (one listing page kinds, one of the dashboard class), a view, a menu
// object, a plain object and one that offers breadcrumb options, over the
// engine's model.
#pragma once

#include "h/juxrefs.h"
#include "juxlib/action.h"
#include "juxlib/juxruntime.h"
#include "juxlib/metamodel.h"
#include "juxlib/modelbuilder.h"
#include "juxlib/testing/metamodel.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace knav_testing {

struct PageModel {
  static constexpr JuxLib::ObjectId kFormPage = JuxLib::MakeId(600, 1);
  static constexpr JuxLib::ObjectId kDashboardPage = JuxLib::MakeId(600, 2);
  static constexpr JuxLib::ObjectId kView = JuxLib::MakeId(600, 3);
  static constexpr JuxLib::ObjectId kMenu = JuxLib::MakeId(600, 4);
  static constexpr JuxLib::ObjectId kFirst = JuxLib::MakeId(600, 5);
  static constexpr JuxLib::ObjectId kSecond = JuxLib::MakeId(600, 6);
  static constexpr JuxLib::ObjectId kPlainPage = JuxLib::MakeId(600, 7);
  static constexpr JuxLib::ObjectId kUser = JuxLib::MakeId(600, 8);
  static constexpr JuxLib::ObjectId kComponent = JuxLib::MakeId(600, 100);
  // Objects of this class offer action options in breadcrumbs.
  static constexpr JuxLib::ObjectId kFlagged = JuxLib::MakeId(600, 101);

  // Loads the engine's model and these objects, with the scripted actions
  // cleared; fails the calling test otherwise.
  static void Load() {
    JuxLib::ActionRegistry::Get().Reset();
    JuxLib::Testing::LoadEngineModel();
    if (::testing::Test::HasFatalFailure()) return;
    JuxLib::ModelBuilder b;
    b.SetEntry("pagemodel");
    b.Component(kComponent, "PAGETEST", 1, 600);
    b.AddClassAttributes(JuxId_FormPage, {JuxId_formpagekinds, JuxId_formtitle});
    b.Object(kFormPage, JuxId_FormPage, "searchpage");
    b.Object(kDashboardPage, JuxId_SpecialFormPage, "dashboardpage");
    b.Object(kView, JuxLib::Meta::kComponentObject, "orderview");
    b.Object(kMenu, JuxLib::Meta::kComponentObject, "ordermenu");
    b.Object(kFirst, JuxLib::Meta::kComponentObject, "first");
    b.Class(kFlagged, "Flagged", {JuxLib::Meta::kComponentObject}, {JuxId_breadcrumbflag});
    b.Object(kSecond, kFlagged, "second");
    b.Set(kSecond, JuxId_breadcrumbflag, JuxLib::CJuxBoolean::FromBool(true));
    b.User(kUser, "pageuser", {});
    b.Object(kPlainPage, JuxLib::Meta::kComponentObject, "plainpage");
    b.Set(kFormPage, JuxId_formtitle, JuxLib::CJuxString::FromCStr("Search orders"));
    ASSERT_TRUE(b.Commit()) << b.GetError();
  }

  static JuxLib::CJuxObject Object(JuxLib::ObjectId id) {
    return JuxLib::CJuxObject::FromValue(
        JuxLib::CJuxRuntime::GetObjectA(Address(id).c_str(), true));
  }
  static std::string Address(JuxLib::ObjectId id) { return JuxLib::Address::FromID(id).ToString(); }
};

}  // namespace knav_testing
