// Test support for explore trees: a shelf whose "books" hold the boxes
// beta, alpha and Gamma (compounds: their classes carry the compound flag) and the loose object
// loose, in this order, and whose "boxes" hold Gamma and a sealed box that
// the editors may not read; a text attribute "label" of the shelf; a method
// object "prepare" for a test to script.
#pragma once

#include "juxlib/juxtoolsclasses.h"
#include "juxlib/metamodel.h"
#include "juxlib/modelbuilder.h"
#include "juxlib/testing/documents.h"

struct ShelfModel {
  static constexpr JuxLib::ObjectId kShelfClass = JuxLib::MakeId(500, 7700);
  static constexpr JuxLib::ObjectId kBoxClass = JuxLib::MakeId(500, 7701);
  static constexpr JuxLib::ObjectId kLooseClass = JuxLib::MakeId(500, 7702);
  static constexpr JuxLib::ObjectId kSealedClass = JuxLib::MakeId(500, 7703);
  static constexpr JuxLib::ObjectId kBooks = JuxLib::MakeId(500, 7704);
  static constexpr JuxLib::ObjectId kBoxes = JuxLib::MakeId(500, 7705);
  static constexpr JuxLib::ObjectId kLabel = JuxLib::MakeId(500, 7706);
  static constexpr JuxLib::ObjectId kShelf = JuxLib::MakeId(500, 7707);
  static constexpr JuxLib::ObjectId kBeta = JuxLib::MakeId(500, 7708);
  static constexpr JuxLib::ObjectId kAlpha = JuxLib::MakeId(500, 7709);
  static constexpr JuxLib::ObjectId kGamma = JuxLib::MakeId(500, 7710);
  static constexpr JuxLib::ObjectId kLoose = JuxLib::MakeId(500, 7711);
  static constexpr JuxLib::ObjectId kSealed = JuxLib::MakeId(500, 7712);
  static constexpr JuxLib::ObjectId kPrepare = JuxLib::MakeId(500, 7713);
  static constexpr JuxLib::ObjectId kReadGrant = JuxLib::MakeId(500, 7714);
  static constexpr JuxLib::ObjectId kSealedGrant = JuxLib::MakeId(500, 7715);

  // Adds the model to `b`, which the caller commits.
  static void Build(JuxLib::ModelBuilder& b) {
    namespace Meta = JuxLib::Meta;
    using JuxLib::Testing::Documents;
    b.Attribute(kBooks, "books", Meta::kObjectAttribute, Meta::kObject, true);
    b.Attribute(kBoxes, "boxes", Meta::kObjectAttribute, Meta::kObject, true);
    b.Attribute(kLabel, "label", Meta::kStringAttribute, Meta::Sys(11));
    b.Class(kShelfClass, "Shelf", {Meta::kObject}, {kBooks, kBoxes, kLabel});
    b.Class(kBoxClass, "Box", {Meta::kObject}, {kBooks});
    b.Class(kLooseClass, "Loose", {Meta::kObject});
    b.Class(kSealedClass, "Sealed", {Meta::kObject}, {kBooks});
    for (const JuxLib::ObjectId compound : {kBoxClass, kSealedClass}) {
      b.Set(compound, Meta::kClassFlags,
            JuxLib::CJuxInteger::FromInt64(JuxTools::kCompoundClassFlag));
    }
    b.Object(kShelf, kShelfClass, "shelf");
    b.Object(kBeta, kBoxClass, "beta");
    b.Object(kAlpha, kBoxClass, "alpha");
    b.Object(kGamma, kBoxClass, "Gamma");
    b.Object(kLoose, kLooseClass, "loose");
    b.Object(kSealed, kSealedClass, "sealed");
    b.Object(kPrepare, Meta::kComponentObject, "prepare");
    b.Grant(kReadGrant, {Documents::kEditors}, {kShelfClass, kBoxClass, kLooseClass},
            {Meta::kRightRead});
    b.Grant(kSealedGrant, {Documents::kBob}, {kSealedClass}, {Meta::kRightRead});
    b.Set(kShelf, kBooks, JuxLib::ModelBuilder::ObjectList({kBeta, kLoose, kAlpha, kGamma}));
    b.Set(kShelf, kBoxes, JuxLib::ModelBuilder::ObjectList({kGamma, kSealed}));
  }
};
