#include "com/syserror.h"
#include "h/juxequal.h"
#include "h/juxvaluearray.h"
#include "h/testing/cyclicdictionaries.h"
#include "juxlib/aggregate.h"
#include "juxlib/content.h"
#include "juxlib/dictionary.h"
#include "juxlib/dictionaryimp.h"
#include "juxlib/juxobject.h"
#include "juxlib/kernelerror.h"
#include "juxlib/metamodel.h"
#include "juxlib/testing/documents.h"
#include "juxlib/testing/texts.h"
#include "juxlib/valueconvert.h"
#include "wytgui/testing/tempenvtest.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace JuxLib {
namespace {

using Testing::Documents;

CJuxObject OpsObject(ObjectId id) { return Store::Get().MakeObject(id); }
using JuxLib::Testing::Chars;
CJuxValue OpsTextValue(const char* text) { return CJuxString::FromCStr(text); }

CJuxValue Float(double number) {
  CJuxValue value;
  StoreFloat(value, number);
  return value;
}

CJuxValue OpsDateTime(int y, int m, int d, int h = 0, int mi = 0, int s = 0) {
  return CJuxDateTime::FromDateTime(WytGuiBase::DateTime{y, m, d, h, mi, s});
}

class ValueOpsTest : public ::testing::Test {
 protected:
  void SetUp() override { Documents::Load(); }
};

TEST_F(ValueOpsTest, TypedAssignConverts) {
  struct Case {
    CJuxType type;
    CJuxValue in;
    HRESULT result;
    CJuxValue expected;
  } cases[] = {
      {CJuxType::STRING, CJuxInteger::FromInt64(-42), S_OK, OpsTextValue("-42")},
      {CJuxType::STRING, Float(2.5), S_OK, OpsTextValue("2.5")},
      {CJuxType::STRING, Float(3), S_OK, OpsTextValue("3.0")},
      {CJuxType::STRING, CJuxBoolean::FromBool(1), S_OK, OpsTextValue("true")},
      {CJuxType::STRING, OpsDateTime(2024, 1, 2, 3, 4, 5), S_OK,
       OpsTextValue("2024-01-02 03:04:05")},
      {CJuxType::STRING, OpsObject(Documents::kLetterObject), S_OK,
       OpsTextValue("JUX.1.500.1.100")},
      {CJuxType::INTEGER, OpsTextValue("-17"), S_OK, CJuxInteger::FromInt64(-17)},
      {CJuxType::INTEGER, OpsTextValue("17x"), DISP_E_TYPEMISMATCH, CJuxValue()},
      {CJuxType::INTEGER, OpsTextValue(" 17"), DISP_E_TYPEMISMATCH, CJuxValue()},
      {CJuxType::INTEGER, CJuxEnum::FromInt64(4), S_OK, CJuxInteger::FromInt64(4)},
      {CJuxType::INTEGER, Float(4.0), S_OK, CJuxInteger::FromInt64(4)},
      {CJuxType::INTEGER, Float(4.5), DISP_E_TYPEMISMATCH, CJuxValue()},
      {CJuxType::ENUM, OpsTextValue("3"), S_OK, CJuxEnum::FromInt64(3)},
      {CJuxType::BOOLEAN, OpsTextValue("false"), S_OK, CJuxBoolean::FromBool(0)},
      {CJuxType::BOOLEAN, CJuxInteger::FromInt64(2), S_OK, CJuxBoolean::FromBool(1)},
      {CJuxType::BOOLEAN, OpsTextValue("yes"), DISP_E_TYPEMISMATCH, CJuxValue()},
      {CJuxType::FLOAT, OpsTextValue("1.25"), S_OK, Float(1.25)},
      {CJuxType::FLOAT, CJuxInteger::FromInt64(2), S_OK, Float(2)},
      {CJuxType::DATETIME, OpsTextValue("2024-02-29T10:00:00"), S_OK, OpsDateTime(2024, 2, 29, 10)},
      {CJuxType::DATETIME, OpsTextValue("2023-02-29"), DISP_E_TYPEMISMATCH, CJuxValue()},
      {CJuxType::OBJECT, OpsTextValue("JUX.1.500.1.100"), DISP_E_TYPEMISMATCH, CJuxValue()},
      {CJuxType::OBJECT, CJuxValueArray::FromObject(OpsObject(Documents::kFolderObject)), S_OK,
       OpsObject(Documents::kFolderObject)},
      {CJuxType::STRING, CJuxValue(), OLE_E_BLANK, CJuxValue()},
      {CJuxType::STRING, OpsTextValue(""), OLE_E_BLANK, CJuxValue()},
  };
  for (const Case& c : cases) {
    CJuxValue out;
    EXPECT_EQ(ConvertValue(c.type, c.in, out), c.result)
        << static_cast<int>(c.type) << " " << KernelText(c.in);
    if (SUCCEEDED(c.result)) {
      EXPECT_TRUE(out == c.expected) << KernelText(c.in) << " -> " << KernelText(out);
    } else {
      EXPECT_EQ(out.GetResult(), c.result);
    }
  }
  CJuxString text;
  EXPECT_EQ(text.Assign(CJuxValueArray::FromInteger(CJuxInteger::FromInt64(9))), S_OK);
  EXPECT_EQ(Chars(text), "9") << "a one-element list counts as its element";
  CJuxObject object;
  EXPECT_EQ(object.Assign(OpsTextValue("x")), DISP_E_TYPEMISMATCH);
  EXPECT_FALSE(HasValue(object));
}

// A handle of the wanted kind is shared as it is; anything else converts,
// a null reference to blank.
TEST_F(ValueOpsTest, TypedAssignSharesAHandleOfItsKind) {
  const CJuxObject letter = OpsObject(Documents::kLetterObject);
  const CJuxValue null_object =
      CJuxValue::Adopt(static_cast<std::uint64_t>(JuxTag::kObject) | CJuxValue::kOwnsFlag);
  CJuxDictionary dictionary = CJuxDictionary::Create();
  const struct {
    const char* name;
    CJuxValue in;
    HRESULT result;
  } cases[] = {
      {"an object", letter, S_OK},
      {"a list of it", CJuxValueArray::FromObject(letter), S_OK},
      {"a null reference", null_object, OLE_E_BLANK},
      {"a dictionary", dictionary, DISP_E_TYPEMISMATCH},
      {"a text", OpsTextValue("JUX.1.500.1.100"), DISP_E_TYPEMISMATCH},
  };
  for (const auto& c : cases) {
    CJuxObject object;
    EXPECT_EQ(object.Assign(c.in), c.result) << c.name;
    EXPECT_EQ(HasValue(object), SUCCEEDED(c.result)) << c.name;
    if (SUCCEEDED(c.result)) {
      EXPECT_TRUE(object == letter) << c.name;
    }
  }
  CJuxDictionary shared;
  ASSERT_EQ(shared.Assign(dictionary), S_OK);
  ASSERT_EQ(shared.SetEntry("key", CJuxValueArray::FromString(OpsTextValue("v"))), S_OK);
  EXPECT_EQ(Chars(dictionary.GetEntryValue("key")), "v") << "the same dictionary";
}

TEST_F(ValueOpsTest, TypesAndEquality) {
  CJuxValueArray strings;
  ASSERT_EQ(S_OK, strings.Append(OpsTextValue("a")));
  ASSERT_EQ(S_OK, strings.Append(OpsTextValue("b")));
  EXPECT_EQ(strings.GetType(), CJuxType::STRINGARRAY);
  CJuxValueArray mixed = strings;
  ASSERT_EQ(S_OK, mixed.Append(CJuxInteger::FromInt64(1)));
  EXPECT_EQ(mixed.GetType(), CJuxType::VALUEARRAY);
  EXPECT_EQ(strings.GetType(), CJuxType::STRINGARRAY) << "copy on write";
  EXPECT_EQ(CJuxValueArray().GetType(), CJuxType::VALUEARRAY);
  EXPECT_EQ(CJuxValueArray::FromObject(OpsObject(Documents::kLetterObject)).GetType(),
            CJuxType::OBJECTARRAY);
  EXPECT_EQ(OpsObject(Documents::kLetterObject).GetType(), CJuxType::OBJECT);
  EXPECT_EQ(CJuxValue().GetType(), CJuxType::EMPTY);

  EXPECT_TRUE(OpsTextValue("a") == OpsTextValue("a"));
  EXPECT_FALSE(OpsTextValue("a") == OpsTextValue("b"));
  EXPECT_FALSE(CJuxInteger::FromInt64(1) == CJuxEnum::FromInt64(1));
  EXPECT_TRUE(CJuxInteger::FromInt64(1LL << 60) == CJuxInteger::FromInt64(1LL << 60)) << "boxed";
  EXPECT_TRUE(strings == CJuxValueArray(strings));
  EXPECT_FALSE(strings == mixed);
  EXPECT_TRUE(CJuxValue() == CJuxValue::Unset()) << "both read as blank";
}

TEST_F(ValueOpsTest, DictionariesAreSharedUntilSplit) {
  CJuxDictionary settings = CJuxDictionary::Create(9);
  EXPECT_EQ(settings.GetFlags(), 9u);
  ASSERT_EQ(settings.SetEntryValue("theme", OpsTextValue("light")), S_OK);
  ASSERT_EQ(settings.SetEntry("empty", CJuxValueArray()), S_OK);
  ASSERT_EQ(settings.SetEntryValue("off", CJuxBoolean::FromBool(0)), S_OK);
  EXPECT_TRUE(settings.HasEntry("off")) << "false is a value";
  EXPECT_FALSE(settings.HasEntry("empty"));
  EXPECT_TRUE(settings.TestEntry("empty"));
  EXPECT_EQ(settings.GetEntry("missing").GetResult(), OLE_E_BLANK);
  EXPECT_STREQ(settings.GetEntryKey(1).GetChars(), "empty") << "insertion order";

  CJuxDictionary shared = settings;
  ASSERT_EQ(S_OK, shared.SetEntryValue("theme", OpsTextValue("dark")));
  EXPECT_EQ(Chars(settings.GetEntryValue("theme")), "dark") << "shared by reference";
  ASSERT_EQ(shared.Split(), S_OK);
  ASSERT_EQ(S_OK, shared.SetEntryValue("theme", OpsTextValue("blue")));
  EXPECT_EQ(Chars(settings.GetEntryValue("theme")), "dark");

  ASSERT_EQ(settings.ClearEntry("off"), S_OK);
  EXPECT_FALSE(settings.TestEntry("off"));
  EXPECT_EQ(settings.GetEntryCount(), 2u);

  const CJuxString backup = settings.Backup();
  CJuxDictionary restored = CJuxDictionary::Create();
  ASSERT_EQ(restored.Restore(backup.GetChars()), S_OK);
  EXPECT_TRUE(restored == settings);
  EXPECT_EQ(restored.GetFlags(), 9u);
  std::string damaged = Chars(backup);
  damaged.back() ^= 1;
  EXPECT_TRUE(FAILED(restored.Restore(damaged.c_str())));
  EXPECT_EQ(GetKernelError().error, Meta::kErrRestoreDamaged);
  EXPECT_TRUE(restored == settings) << "a refused restore changes nothing";
}

// Room made for entries changes none of them, nor their order.
TEST_F(ValueOpsTest, ReservingADictionarysEntriesKeepsThem) {
  CJuxDictionary dictionary = CJuxDictionary::Create();
  ASSERT_EQ(dictionary.SetEntryValue("b", OpsTextValue("1")), S_OK);
  ASSERT_EQ(dictionary.Reserve(3), S_OK);
  ASSERT_EQ(dictionary.SetEntryValue("a", OpsTextValue("2")), S_OK);
  ASSERT_EQ(dictionary.Reserve(1), S_OK) << "less room than held";
  ASSERT_EQ(dictionary.SetEntryValue("b", OpsTextValue("3")), S_OK);
  ASSERT_EQ(dictionary.GetEntryCount(), 2u);
  EXPECT_EQ(std::string(dictionary.GetEntryKey(0).View()), "b");
  EXPECT_EQ(Chars(dictionary.GetEntryValue("b")), "3");
  EXPECT_EQ(Chars(dictionary.GetEntryValue("a")), "2");
  EXPECT_EQ(CJuxDictionary().Reserve(1), OLE_E_BLANK);
}

TEST_F(ValueOpsTest, DictionariesKeptByTheStoreRefuseChanges) {
  // A dictionary-valued attribute on an object created for the test.
  ModelBuilder b;
  b.Attribute(MakeId(500, 14), "settings", Meta::kDictionaryAttribute, Meta::Sys(5438));
  b.Class(MakeId(500, 23), "Holder", {Meta::kComponentObject}, {MakeId(500, 14)});
  b.Object(MakeId(500, 102), MakeId(500, 23));
  ASSERT_TRUE(b.Commit()) << b.GetError();
  CJuxTransaction tx(CJuxTransaction::kCreateNew);
  CJuxDictionary mine = CJuxDictionary::Create();
  ASSERT_EQ(S_OK, mine.SetEntryValue("k", OpsTextValue("v")));
  ASSERT_EQ(OpsObject(MakeId(500, 102)).SetAttribute(tx, OpsObject(MakeId(500, 14)), mine), S_OK);
  ASSERT_EQ(S_OK, mine.SetEntryValue("k", OpsTextValue("changed later")));

  CJuxDictionary stored;
  ASSERT_EQ(
      S_OK,
      stored.Assign(OpsObject(MakeId(500, 102)).GetAttributeValue(tx, OpsObject(MakeId(500, 14)))));
  EXPECT_EQ(Chars(stored.GetEntryValue("k")), "v") << "the store kept its own copy";
  EXPECT_EQ(stored.SetEntryValue("k", OpsTextValue("x")), E_ACCESSDENIED);
  EXPECT_EQ(stored.Reserve(4), E_ACCESSDENIED);
  ASSERT_EQ(stored.Split(), S_OK);
  EXPECT_EQ(stored.SetEntryValue("k", OpsTextValue("x")), S_OK);
}

TEST_F(ValueOpsTest, AggregatesAreTypedValues) {
  EXPECT_FALSE(HasValue(CJuxAggregate::Create(OpsObject(Documents::kTitle))))
      << "no aggregate type";
  CJuxAggregate names = CJuxAggregate::Create(OpsObject(Meta::kNames));
  ASSERT_TRUE(HasValue(names));
  EXPECT_TRUE(names.GetTypeDefinition() == OpsObject(Meta::kLanguageString));
  ASSERT_EQ(names.SetAttributeValue(OpsObject(Meta::kLangText), OpsTextValue("Hallo")), S_OK);
  ASSERT_EQ(names.SetAttributeValue(OpsObject(Meta::kLangLanguage), OpsObject(Documents::kGerman)),
            S_OK);
  EXPECT_TRUE(FAILED(names.SetAttribute(OpsObject(Documents::kTitle), OpsTextValue("x"))))
      << "not a field of the type";
  EXPECT_TRUE(FAILED(names.SetAttributeValue(OpsObject(Meta::kLangLanguage), OpsTextValue("de"))))
      << "not an object";

  CJuxAggregate copy = names;
  ASSERT_EQ(copy.SetAttributeValue(OpsObject(Meta::kLangText), OpsTextValue("Hello")), S_OK);
  EXPECT_EQ(Chars(names.GetAttributeValue(OpsObject(Meta::kLangText), 0)), "Hallo")
      << "copy on write";
  EXPECT_FALSE(copy == names);
  ASSERT_EQ(S_OK, copy.SetAttributeValue(OpsObject(Meta::kLangText), OpsTextValue("Hallo")));
  EXPECT_TRUE(copy == names);
  EXPECT_TRUE(names.Copy() == names);
  EXPECT_TRUE(names.HasAttributeValue(OpsObject(Meta::kLangText)));
  EXPECT_EQ(Chars(names.GetStr(CJuxTransaction(), OpsObject(Meta::kLangText))), "Hallo");
}

class ContentDirectoryTest : public TempEnvTest {
 protected:
  // The file of a new content holding "bytes"; empty when none was made.
  static std::string NewContentFile() {
    CJuxContent content = CJuxContent::Create(CJuxObject());
    if (content.SetContent(CJuxTransaction(), "bytes", 1, 65001) != S_OK) return {};
    return Chars(content.GetFile(CJuxTransaction(), CJuxValue(), 3));
  }
};

TEST_F(ContentDirectoryTest, ContentsGoToTheBaseDirectoryOfTheirTimeEvenWhenItWasRemoved) {
  const std::filesystem::path first = Dir() / "first";
  SetSetting("OVT_TEMP_DIR", first.string());
  EXPECT_EQ(NewContentFile().rfind(first.string(), 0), 0u);
  std::filesystem::remove_all(first);
  EXPECT_EQ(NewContentFile().rfind(first.string(), 0), 0u) << "made again";
  const std::filesystem::path second = Dir() / "second";
  SetSetting("OVT_TEMP_DIR", second.string());
  EXPECT_EQ(NewContentFile().rfind(second.string(), 0), 0u);
}

TEST_F(ValueOpsTest, ContentsLiveInFiles) {
  const CJuxTransaction tx;
  CJuxContent first = CJuxContent::Create(OpsObject(Documents::kLetterObject));
  ASSERT_EQ(first.SetContent(tx, "same bytes", 1, 65001), S_OK);
  CJuxContent second = CJuxContent::Create(CJuxObject());
  ASSERT_EQ(second.SetContent(tx, "same bytes", 1, 65001), S_OK);
  EXPECT_TRUE(first == second);
  EXPECT_EQ(first.GetSize().ToInteger(), 10);
  EXPECT_TRUE(CJuxString::Equals(first.GetHash(), second.GetHash()));
  ASSERT_EQ(second.SetContent(tx, "same bytez", 1, 65001), S_OK);
  EXPECT_FALSE(first == second);

  const std::string path = Chars(first.GetFile(tx, CJuxValue(), 3));
  std::ifstream in(path);
  std::string bytes;
  std::getline(in, bytes);
  EXPECT_EQ(bytes, "same bytes");

  const std::string copy = path + ".copy";
  ASSERT_EQ(first.GetFile(copy.c_str(), 3), S_OK);
  CJuxContent bound = CJuxContent::Create(CJuxObject());
  ASSERT_EQ(bound.SetFile(copy.c_str(), true), S_OK);
  EXPECT_TRUE(bound == first);
  EXPECT_FALSE(std::ifstream(copy).good()) << "taken over";
  first = CJuxContent();
  EXPECT_FALSE(std::ifstream(path).good()) << "the last reference removes the file";
}

TEST_F(ValueOpsTest, AFullContentStoreRefusesNewFilesAndChangesNothing) {
  const CJuxTransaction tx;
  const HRESULT full = HResultFromErrno(ENOSPC);
  CJuxContent kept = CJuxContent::Create(CJuxObject());
  ASSERT_EQ(kept.SetContent(tx, "kept", 1, 65001), S_OK);
  const std::string source = Chars(kept.GetFile(tx, CJuxValue(), 3)) + ".source";
  ASSERT_EQ(kept.GetFile(source.c_str(), 3), S_OK);
  {
    ContentStoreRoom room(1);
    CJuxContent made = CJuxContent::Create(CJuxObject());
    EXPECT_EQ(made.GetResult(), S_OK) << "the last file of the room";
    EXPECT_EQ(CJuxContent::Create(CJuxObject()).GetResult(), full);
    EXPECT_EQ(kept.SetContent(tx, "new", 1, 65001), full);
    EXPECT_EQ(kept.SetFile(source.c_str(), true), full);
    EXPECT_EQ(Chars(kept.GetContent(tx, 5, 0)), "kept");
    EXPECT_TRUE(std::ifstream(source).good()) << "a file not taken over stays";
    EXPECT_EQ(kept.SetFile(source.c_str(), false), S_OK) << "bound where it is: no new file";
  }
  EXPECT_EQ(CJuxContent::Create(CJuxObject()).GetResult(), S_OK) << "room again";
  std::remove(source.c_str());
}

TEST_F(ValueOpsTest, ADictionaryNeverHoldsItself) {
  CJuxDictionary outer = CJuxDictionary::Create();
  CJuxDictionary inner = CJuxDictionary::Create();
  ASSERT_EQ(outer.SetEntryValue("inner", inner), S_OK);
  struct Case {
    const char* name;
    CJuxDictionary target;
    CJuxValue value;
  };
  const CJuxValue self[] = {OpsTextValue("a"), outer};
  const Case cases[] = {
      {"itself", outer, outer},
      {"in a list", outer, CJuxValueArray::FromValues(self, 2)},
      {"through another dictionary", inner, outer},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CJuxDictionary target = c.target;
    ClearKernelError();
    EXPECT_TRUE(FAILED(target.SetEntryValue("loop", c.value)));
    EXPECT_EQ(GetKernelError().error, Meta::kErrDictionaryHoldsItself);
    EXPECT_NE(GetKernelError().text.find("loop"), std::string::npos) << GetKernelError().text;
    EXPECT_FALSE(target.TestEntry("loop")) << "nothing written";
  }
  CJuxDictionary other = CJuxDictionary::Create();
  ASSERT_EQ(other.SetEntryValue("back", outer), S_OK) << "holding another dictionary is fine";
  EXPECT_TRUE(FAILED(outer.CopyEntry(other, "back")));
  EXPECT_FALSE(outer.TestEntry("back"));
  EXPECT_EQ(outer.SetEntryValue("copy", outer.Copy()), S_OK) << "a copy is another dictionary";
}

TEST_F(ValueOpsTest, AnEntrySetToOneValueIsWhatSettingItsOneElementListGives) {
  struct Case {
    const char* name;
    CJuxValue before;  // blank: no entry before
    CJuxValue value;
  };
  const CJuxValue two[] = {OpsTextValue("a"), OpsTextValue("b")};
  const Case cases[] = {
      {"a new entry", CJuxValue(), CJuxInteger::FromInt64(7)},
      {"over one value", OpsTextValue("old"), CJuxInteger::FromInt64(7)},
      {"over two values", CJuxValueArray::FromValues(two, 2), OpsTextValue("new")},
      {"a list stays one value", OpsTextValue("old"), CJuxValueArray::FromValues(two, 2)},
      {"a blank value", OpsTextValue("old"), CJuxValue()},
  };
  for (const Case& c : cases) {
    for (const bool read_before : {false, true}) {
      SCOPED_TRACE(testing::Message() << c.name << (read_before ? ", read before" : ""));
      CJuxDictionary written = CJuxDictionary::Create();
      CJuxDictionary expected = CJuxDictionary::Create();
      if (HasValue(c.before)) {
        ASSERT_EQ(written.SetEntry("k", c.before), S_OK);
        ASSERT_EQ(expected.SetEntry("k", c.before), S_OK);
      }
      const CJuxValue held = read_before ? written.GetEntry("k") : CJuxValue();
      ASSERT_EQ(written.SetEntryToValue(CJuxEntryKey("k"), c.value), S_OK);
      if (read_before) {
        EXPECT_TRUE(held == expected.GetEntry("k")) << "what was read stays";
      }
      CJuxValueArray list;
      ASSERT_EQ(list.Append(c.value), S_OK);
      ASSERT_EQ(expected.SetEntry("k", list), S_OK);
      EXPECT_TRUE(written == expected);
      EXPECT_EQ(written.GetEntryValueCount("k"), 1u);
    }
  }

  CJuxDictionary own = CJuxDictionary::Create();
  ASSERT_EQ(own.SetEntryToValue(CJuxEntryKey("loop"), OpsTextValue("kept")), S_OK);
  ClearKernelError();
  EXPECT_TRUE(FAILED(own.SetEntryToValue(CJuxEntryKey("loop"), own)));
  EXPECT_EQ(GetKernelError().error, Meta::kErrDictionaryHoldsItself);
  EXPECT_EQ(Chars(own.GetEntryValue("loop")), "kept") << "a refused write changes nothing";
}

TEST_F(ValueOpsTest, APeekWithAHintFindsTheEntryWhereverItIsNow) {
  CJuxDictionary entries = CJuxDictionary::Create();
  for (const char* key : {"a", "b", "c"})
    ASSERT_EQ(entries.SetEntryValue(key, OpsTextValue(key)), S_OK);
  const CJuxEntryKey c("c");
  struct Case {
    const char* name;
    std::uint32_t hint;
  };
  const Case cases[] = {{"right", 2}, {"another key's", 0}, {"past the end", 7}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    std::uint32_t hint = k.hint;
    const CJuxValue* list = entries.PeekEntry(c, hint);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(Chars(list->GetScalarEx()), "c");
    EXPECT_EQ(hint, 2u);
  }
  ASSERT_EQ(entries.ClearEntry("a"), S_OK);
  std::uint32_t stale = 2;
  ASSERT_NE(entries.PeekEntry(c, stale), nullptr) << "the entries moved";
  EXPECT_EQ(stale, 1u);
  std::uint32_t hint = 0;
  EXPECT_EQ(entries.PeekEntry(CJuxEntryKey("a"), hint), nullptr);
}

TEST_F(ValueOpsTest, AnInlineHintedPeekFindsOnlyTheEntryOfItsKey) {
  CJuxDictionary entries = CJuxDictionary::Create();
  // Keys of every length the comparison reads differently: bytes, two
  // half words, words and an overlapping last word.
  for (const char* key : {"ab", "b", "abc", "kind", "title", "attributes", "attributes-of-a-kind"})
    ASSERT_EQ(entries.SetEntryValue(key, OpsTextValue(key)), S_OK);
  struct Case {
    const char* key;
    std::uint32_t hint;
    const char* found;  // null: none
  };
  const Case cases[] = {
      {"b", 1, "b"},
      {"abc", 2, "abc"},
      {"b", 0, nullptr},
      {"ab", 2, nullptr},
      {"abc", 0, nullptr},
      {"abd", 2, nullptr},
      {"b", 7, nullptr},
      {"", 0, nullptr},
      {"kind", 3, "kind"},
      {"kinD", 3, nullptr},
      {"title", 4, "title"},
      {"titlE", 4, nullptr},
      {"Title", 4, nullptr},
      {"attributes", 5, "attributes"},
      {"attributeS", 5, nullptr},
      {"attributes-of-a-kind", 6, "attributes-of-a-kind"},
      {"attributes-of-a-kinD", 6, nullptr},
      {"attributes-oF-a-kind", 6, nullptr},
      {"attributes-of-a-kind", 5, nullptr},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.key) + " at " + std::to_string(k.hint));
    const CJuxValue* list = PeekHintedEntry(entries, CJuxEntryKey(k.key), k.hint);
    if (k.found == nullptr) {
      EXPECT_EQ(list, nullptr);
    } else {
      ASSERT_NE(list, nullptr);
      EXPECT_EQ(Chars(list->GetScalarEx()), k.found);
    }
  }
  ASSERT_EQ(entries.ClearEntry("ab"), S_OK);
  EXPECT_EQ(PeekHintedEntry(entries, CJuxEntryKey("b"), 1), nullptr) << "the entries moved";
  EXPECT_NE(PeekHintedEntry(entries, CJuxEntryKey("b"), 0), nullptr);
  for (const CJuxValue& other : {CJuxValue(), OpsTextValue("b"), CJuxValue(CJuxDictionary())}) {
    EXPECT_EQ(PeekHintedEntry(other, CJuxEntryKey("b"), 0), nullptr);
  }
}

TEST_F(ValueOpsTest, AHintedWriteSetsTheEntryOfItsKeyWhateverTheHint) {
  constexpr std::uint32_t kAnyHint = ~0u;
  struct Case {
    const char* name;
    const char* key;
    std::uint32_t hint;
    std::uint32_t hint_after;
  };
  const Case cases[] = {
      {"right", "c", 2, 2},
      {"another key's", "c", 0, 2},
      {"past the end", "c", 7, 2},
      {"a new key", "d", 1, kAnyHint},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    CJuxDictionary entries = CJuxDictionary::Create();
    for (const char* key : {"a", "b", "c"})
      ASSERT_EQ(entries.SetEntryValue(key, OpsTextValue(key)), S_OK);
    std::uint32_t hint = k.hint;
    ASSERT_EQ(entries.SetEntryToValue(CJuxEntryKey(k.key), OpsTextValue("new"), hint), S_OK);
    if (k.hint_after != kAnyHint) {
      EXPECT_EQ(hint, k.hint_after);
    }
    for (const char* key : {"a", "b", "c", "d"}) {
      const bool written = std::string_view(key) == k.key;
      const bool held = written || std::string_view(key) != "d";
      EXPECT_EQ(Chars(entries.GetEntryValue(key)), held ? (written ? "new" : key) : "") << key;
    }
  }
  CJuxDictionary own = CJuxDictionary::Create();
  std::uint32_t hint = 0;
  ASSERT_EQ(own.SetEntryToValue(CJuxEntryKey("loop"), OpsTextValue("kept"), hint), S_OK);
  EXPECT_TRUE(FAILED(own.SetEntryToValue(CJuxEntryKey("loop"), own, hint)));
  EXPECT_EQ(Chars(own.GetEntryValue("loop")), "kept") << "a refused write changes nothing";
}

class CyclicDictionaryTest : public ValueOpsTest {
 protected:
  void SetUp() override {
    ValueOpsTest::SetUp();
    dictionaries_.resize(CyclicDictionaries::kCount);
    for (CJuxDictionary& dictionary : dictionaries_) dictionary = CJuxDictionary::Create();
    // Writes refuse such cycles; the records are written directly so that
    // the equality still meets them.
    for (auto [holder, held] : CyclicDictionaries::kHeld) {
      GetDictionaryImp(dictionaries_[holder])->Upsert("x").list = AsList(dictionaries_[held]);
    }
    for (auto [holder, value] : CyclicDictionaries::kNumbers) {
      EXPECT_EQ(S_OK, dictionaries_[holder].SetEntryValue("y", CJuxInteger::FromInt64(value)));
    }
  }
  // The counts alone would keep the cycles alive past the test.
  void TearDown() override {
    for (CJuxDictionary& dictionary : dictionaries_) EXPECT_EQ(S_OK, dictionary.ClearEntry("x"));
  }

  static CJuxValueArray AsList(const CJuxValue& value) {
    return CJuxValueArray::FromValues(&value, 1);
  }

  std::vector<CJuxDictionary> dictionaries_;
};

TEST_F(CyclicDictionaryTest, CyclesOfTheSameShapeAreEqual) {
  for (const CyclicDictionaries::Case& c : CyclicDictionaries::kCases) {
    SCOPED_TRACE(c.name);
    const CJuxDictionary& first = dictionaries_[c.first];
    const CJuxDictionary& second = dictionaries_[c.second];
    EXPECT_EQ(first == second, c.equal);
    EXPECT_EQ(second == first, c.equal);
    EXPECT_EQ(AsList(first) == AsList(second), c.equal);
    EXPECT_EQ(KernelValuesEqual(first, second, CJuxTransaction()), c.equal);
  }
}

}  // namespace
}  // namespace JuxLib
