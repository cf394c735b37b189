// Test support: a small model over the meta-model. Component TEST@1.500;
// classes Document (title, pages, owner, note) and Letter deriving from it,
// and Folder; a letter with a version, a folder; users anna (role editors,
// which may read and change documents) and bob (no role).
#pragma once

#include "juxlib/metamodel.h"
#include "juxlib/modelbuilder.h"
#include "juxlib/testing/metamodel.h"

namespace JuxLib::Testing {

struct Documents {
  static constexpr ObjectId kComponent = MakeId(500, 1);
  static constexpr ObjectId kTitle = MakeId(500, 10);
  static constexpr ObjectId kPages = MakeId(500, 11);
  static constexpr ObjectId kOwner = MakeId(500, 12);
  static constexpr ObjectId kNote = MakeId(500, 13);
  static constexpr ObjectId kDocument = MakeId(500, 20);
  static constexpr ObjectId kLetter = MakeId(500, 21);
  static constexpr ObjectId kFolder = MakeId(500, 22);
  static constexpr ObjectId kLetterObject = MakeId(500, 100);
  static constexpr ObjectId kFolderObject = MakeId(500, 101);
  static constexpr ObjectId kAnna = MakeId(500, 200);
  static constexpr ObjectId kBob = MakeId(500, 201);
  static constexpr ObjectId kEditors = MakeId(500, 210);
  static constexpr ObjectId kGrant = MakeId(500, 300);
  static constexpr ObjectId kEnglish = Meta::Sys(9);
  static constexpr ObjectId kGerman = Meta::Sys(192);

  // Loads the meta-model and this model; fails the calling test otherwise.
  static void Load() {
    LoadMetaModel();
    if (::testing::Test::HasFatalFailure()) return;
    LoadedModels::Get().LoadOnce("documents", Build);
  }

 private:
  static void Build() {
    ModelBuilder b;
    b.SetEntry("documents");
    b.Component(kComponent, "TEST", 1, 500);
    b.Attribute(kTitle, "title", Meta::kStringAttribute, Meta::Sys(11));
    b.Attribute(kPages, "pages", Meta::kIntegerAttribute, Meta::Sys(14), true);
    b.Attribute(kOwner, "owner", Meta::kObjectAttribute, Meta::Sys(38));
    b.Attribute(kNote, "note", Meta::kStringAttribute, Meta::Sys(11), false, true);
    b.Class(kDocument, "Document", {Meta::kComponentObject}, {kTitle, kPages, kOwner, kNote});
    b.Class(kLetter, "Letter", {kDocument});
    b.Class(kFolder, "Folder", {Meta::kComponentObject});
    b.Role(kEditors, "editors");
    b.User(kAnna, "anna", {kEditors});
    b.User(kBob, "bob", {});
    b.Grant(kGrant, {kEditors}, {kDocument}, {Meta::kRightRead, Meta::kRightChange});
    b.Object(kLetterObject, kLetter, "letter");
    b.Object(kFolderObject, kFolder, "folder");
    b.Names(ObjectKey{kLetterObject, 0},
            {{kEnglish, "Letter to Anna"}, {kGerman, "Brief an Anna"}});
    b.Set(kLetterObject, kTitle, CJuxString::FromCStr("Dear Anna"));
    b.Set(kLetterObject, kPages, CJuxInteger::FromInt64(3));
    b.Version(kLetterObject, 1, WytGuiBase::DateTime{2024, 1, 1, 0, 0, 0});
    b.Set(ObjectKey{kLetterObject, 1}, kTitle, CJuxString::FromCStr("Dear Ann"));
    ASSERT_TRUE(b.Commit()) << b.GetError();
  }
};

}  // namespace JuxLib::Testing
