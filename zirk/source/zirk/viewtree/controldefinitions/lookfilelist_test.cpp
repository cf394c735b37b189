// Look file lists: the merge of one level's file entries, and the
// effective list of a look below an object of a base chain.
#include "viewtree/controldefinitions/lookfilelist.h"

#include "h/juxrefs.h"
#include "state/testing/cachemodel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using JuxLib::CJuxAggregate;
using JuxLib::CJuxObject;
using JuxLib::CJuxValueArray;
using JuxLib::MakeId;
using JuxLib::ObjectId;
namespace Meta = JuxLib::Meta;

// The two types and the things below get separate ids, so a file object never coincides with a
// type object.
constexpr ObjectId kFileType = MakeId(2100, 7);
constexpr ObjectId kOverrideType = MakeId(2100, 8);
// Objects of a chain and looks, 100 and up.
constexpr ObjectId kThing = MakeId(2100, 100);

// Thing n is the object n ids after kThing. Build registers 0 to 7, so a test that needs a higher
// number must raise the count there first.
CJuxObject Thing(int n) { return JuxLib::Store::Get().MakeObject(kThing + n); }

// "name" or "name@n": a file entry, with thing n as its file object.
CJuxAggregate File(const std::string& spec) {
  // "c.css@2" gives the name "c.css" and Thing(2) as file object.
  CJuxAggregate file = CJuxAggregate::Create(JuxLib::Store::Get().MakeObject(kFileType));
  const std::size_t at = spec.find('@');
  // Without an "@", `at` is npos and substr takes the whole spec as the name.
  file.SetAttributeValue(JuxLib::Store::Get().MakeObject(JuxId_filename),
                         JuxLib::CJuxString::FromCStr(spec.substr(0, at).c_str()));
  // A spec without "@" leaves the file object attribute unset rather than blank; the merge cases
  // use this for the match where both sides have no object.
  if (at != std::string::npos) {
    file.SetAttributeValue(JuxLib::Store::Get().MakeObject(JuxId_fileobject),
                           Thing(std::stoi(spec.substr(at + 1))));
  }
  return file;
}

CJuxValueArray Files(const std::vector<std::string>& specs) {
  CJuxValueArray list;
  for (const std::string& spec : specs) list.Append(File(spec));
  return list;
}

// The entries as "name" or "name@n" again.
std::vector<std::string> Specs(const CJuxValueArray& list) {
  // The inverse of File: subtracting kThing from the object's id gives back n, so expected lists
  // can be written in the same short form as the input.
  std::vector<std::string> specs;
  for (std::uint32_t i = 0; i < list.GetCount(); ++i) {
    const CJuxAggregate file = CJuxAggregate::FromValue(list[i]);
    std::string spec = JuxLib::CJuxString::GetChars(AggregateGetString_filename(file));
    const CJuxObject object = AggregateGetObject_fileobject(file);
    if (!JuxLib::IsEmptyValue(object)) spec += "@" + std::to_string(object.GetID() - kThing);
    specs.push_back(spec);
  }
  return specs;
}

// Gives the tests a small model in which things 0 to 7 serve both as looks and as links of a base
// chain. The tests set attributes on them and read lists back through Effective.
class LookFileListTest : public CacheModelTest {
 protected:
  void Build(JuxLib::ModelBuilder& b) override {
    b.AggregateType(kFileType, "File", {JuxId_filename, JuxId_fileobject});
    b.AggregateType(kOverrideType, "Override", {JuxId_dispatcher, JuxId_lookfiles});
    for (int n = 0; n < 8; ++n) b.Object(kThing + n, Meta::kComponentObject);
    // All four attributes sit on the one class the things belong to, so a single thing may carry
    // files, overrides, a base and a change time.
    b.AddClassAttributes(Meta::kComponentObject, {JuxId_lookfiles, JuxId_lookoverrides,
                                                  JuxId_dispatcherbase, JuxId_lookchanged});
  }

  // One override entry: the files that Thing(object) contributes to a look. Order matters to the
  // tests, because the first entry for an object is the one that counts.
  static CJuxAggregate Override(int object, const std::vector<std::string>& files) {
    CJuxAggregate entry = CJuxAggregate::Create(Object(kOverrideType));
    entry.SetAttributeValue(Object(JuxId_dispatcher), Thing(object));
    entry.SetAttribute(Object(JuxId_lookfiles), Files(files));
    return entry;
  }

  // Passes a null change time, so these calls also cover the case where the caller does not ask
  // for it.
  std::vector<std::string> Effective(int look, int start) {
    return Specs(EffectiveLookFileList(transaction_, Thing(look), Thing(start), nullptr));
  }

  const JuxLib::CJuxTransaction transaction_{JuxLib::CJuxTransaction::kCreateNew};
};

using MergeFileEntriesTest = LookFileListTest;

TEST_F(MergeFileEntriesTest, ALevelReplacesItsBasesFilesInPlaceAndAddsItsOwn) {
  struct Case {
    const char* what;
    std::vector<std::string> base, level, merged;
  };
  // In the first case c.css@1 replaces the entry at index 1, d.js@1 finds no match and goes to the
  // end, and helpers.scss@1 goes to the front. With an empty base, sizes.scss stays second because
  // the level is taken whole. In the last case "Sizes.scss" is not the special name, so it is
  // appended, while "sizes.scss" goes ahead of helpers.scss.
  const std::vector<Case> cases = {
      {"a derived level over its base",
       {"a.js@1", "c.css@1"},
       {"c.css@1", "d.js@1", "helpers.scss@1"},
       {"helpers.scss@1", "a.js@1", "c.css@1", "d.js@1"}},
      {"another object is another file", {"c.css@1"}, {"c.css@2"}, {"c.css@1", "c.css@2"}},
      {"no object on both sides matches", {"c.css", "x.js"}, {"c.css"}, {"c.css", "x.js"}},
      {"an empty list takes the level whole", {}, {"a.js", "sizes.scss"}, {"a.js", "sizes.scss"}},
      {"an empty level changes nothing", {"a.js"}, {}, {"a.js"}},
      {"names compare byte by byte",
       {"helpers.scss"},
       {"Sizes.scss", "sizes.scss"},
       {"sizes.scss", "helpers.scss", "Sizes.scss"}},
  };
  for (const Case& c : cases) {
    // The merge changes its first argument, so each case starts from a new list.
    CJuxValueArray merged = Files(c.base);
    MergeFileEntries(merged, Files(c.level));
    EXPECT_EQ(Specs(merged), c.merged) << c.what;
  }
}

TEST_F(MergeFileEntriesTest, TheReplacingEntryIsTheLevelsOwn) {
  CJuxValueArray merged = Files({"a.js@1", "c.css@1"});
  const CJuxValueArray level = Files({"c.css@1"});
  MergeFileEntries(merged, level);
  // Both c.css entries read the same through Specs, so the stored values are compared instead of
  // the specs.
  EXPECT_TRUE(merged[1] == level[0]);
}

TEST_F(LookFileListTest, ALookWithoutOverridesGivesItsOwnList) {
  // The look has files but no overrides, so the base given to Thing(1) must not affect the answer.
  Set(Thing(0), JuxId_lookfiles, Files({"a.js", "b.css"}));
  Set(Thing(1), JuxId_dispatcherbase, Thing(2));
  EXPECT_EQ(Effective(0, 1), (std::vector<std::string>{"a.js", "b.css"}));
}

TEST_F(LookFileListTest, OverridesApplyFromTheRootOfTheChainToTheStart) {
  // Start 1, base 2, root 3; the look (0) overrides for the root and the start.
  Set(Thing(1), JuxId_dispatcherbase, Thing(2));
  // The chain is 1, 2, 3 and is merged as 3, 2, 1. The root's override replaces x.css and appends
  // root.js; Thing 2 has none; the start's override replaces x.css again and appends start.js.
  Set(Thing(2), JuxId_dispatcherbase, Thing(3));
  Set(Thing(0), JuxId_lookfiles, Files({"a.js", "x.css"}));
  CJuxValueArray overrides;
  overrides.Append(Override(1, {"x.css", "start.js"}));
  overrides.Append(Override(3, {"x.css", "root.js"}));
  // A second override for Thing 1 is ignored, and the next one is for an object outside the chain,
  // so neither second.js nor elsewhere.js may appear.
  overrides.Append(Override(1, {"second.js"}));
  overrides.Append(Override(5, {"elsewhere.js"}));
  Set(Thing(0), JuxId_lookoverrides, overrides);
  const CJuxValueArray effective = EffectiveLookFileList(transaction_, Thing(0), Thing(1), nullptr);
  EXPECT_EQ(Specs(effective), (std::vector<std::string>{"a.js", "x.css", "root.js", "start.js"}));
  const CJuxValueArray start_files =
      AggregateGetAggregateList_lookfiles(CJuxAggregate::FromValue(overrides[0]));
  // Index 1 is x.css, which both overrides replace in place; comparing the entry itself shows
  // which one came last.
  EXPECT_TRUE(effective[1] == start_files[0]) << "the start object's override wins";
  // From Thing 2 the chain is 2, 3, so the override for Thing 1 is not reached and start.js is
  // absent.
  EXPECT_EQ(Effective(0, 2), (std::vector<std::string>{"a.js", "x.css", "root.js"}));
}

TEST_F(LookFileListTest, AChainThatLoopsIsWalkedOncePerObject) {
  Set(Thing(1), JuxId_dispatcherbase, Thing(2));
  // Thing 2 points back to 1, so the chain from 1 ends after 1, 2. Thing 2 then counts as the
  // root, which puts two.js before one.js.
  Set(Thing(2), JuxId_dispatcherbase, Thing(1));
  Set(Thing(0), JuxId_lookfiles, Files({"a.js"}));
  CJuxValueArray overrides;
  overrides.Append(Override(1, {"one.js"}));
  overrides.Append(Override(2, {"two.js"}));
  Set(Thing(0), JuxId_lookoverrides, overrides);
  EXPECT_EQ(Effective(0, 1), (std::vector<std::string>{"a.js", "two.js", "one.js"}));
}

TEST_F(LookFileListTest, TheLooksChangeTimeIsGivenWhenAskedFor) {
  const JuxLib::CJuxValue changed =
      JuxLib::CJuxDateTime::FromDateTime(WytGuiBase::DateTime{2024, 5, 6, 7, 8, 9});
  // The look has neither files nor overrides here, so the change time must be given independently
  // of both.
  Set(Thing(0), JuxId_lookchanged, changed);
  JuxLib::CJuxValue change_time;
  EffectiveLookFileList(transaction_, Thing(0), Thing(1), &change_time);
  EXPECT_TRUE(change_time == changed);
}

}  // namespace
