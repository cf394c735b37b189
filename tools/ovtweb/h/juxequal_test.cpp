#include "h/juxequal.h"

#include "h/juxvaluearray.h"
#include "h/testing/cyclicdictionaries.h"
#include "h/testing/fakekernel.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <string>

namespace JuxLib {
namespace {

using FakeKernel::ListOf;

CJuxValue Int(std::int64_t value) { return CJuxInteger::FromInt64(value); }
CJuxValue Str(const char* text) { return CJuxString::FromCStr(text); }

class JuxEqualTest : public FakeKernel::Test {
 protected:
  bool Equal(const CJuxValue& first, const CJuxValue& second) {
    return KernelValuesEqual(first, second, transaction_);
  }

  CJuxTransaction transaction_;
};

TEST_F(JuxEqualTest, ScalarsAndLists) {
  CJuxValue error;
  SetStatusValue(error, E_FAIL);
  struct Case {
    const char* name;
    CJuxValue first;
    CJuxValue second;
    bool equal;
  };
  Case cases[] = {
      {"same integer", Int(5), Int(5), true},
      {"other integer", Int(5), Int(6), false},
      {"list of one", Int(5), ListOf({Int(5)}), true},
      {"list of one first", ListOf({Int(5)}), Int(5), true},
      {"list of two", Int(5), ListOf({Int(5), Int(5)}), false},
      {"blank and zero", CJuxValue(), Int(0), false},
      {"zero and blank", Int(0), CJuxValue(), false},
      {"blank and error", CJuxValue(), error, false},  // the kernel tells them apart
      {"string and integer", Str("5"), Int(5), false},
      {"lists", ListOf({Int(1), Str("a")}), ListOf({Int(1), Str("a")}), true},
      {"lists differ", ListOf({Int(1), Str("a")}), ListOf({Int(1), Str("b")}), false},
      {"lists of other counts", ListOf({Int(1)}), ListOf({Int(1), Int(1)}), false},
      {"list types differ", ListOf({Int(1), Str("a")}), ListOf({Int(1), Int(2)}), false},
      {"empty lists", CJuxValueArray(), CJuxValueArray(), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Equal(c.first, c.second), c.equal);
  }
}

TEST_F(JuxEqualTest, TwoFailingValuesGoToTheKernel) {
  int before = FakeKernel::ValueEqualityCalls();
  EXPECT_TRUE(Equal(CJuxValue(), CJuxValue::Unset()));
  EXPECT_EQ(FakeKernel::ValueEqualityCalls(), before + 1);
}

TEST_F(JuxEqualTest, ObjectsByKernelOrIdentifier) {
  CJuxObject object = FakeKernel::NewObject(7);
  EXPECT_TRUE(Equal(object, object));
  EXPECT_TRUE(Equal(object, FakeKernel::NewObject(7)));
  EXPECT_FALSE(Equal(object, FakeKernel::NewObject(8)));
  EXPECT_TRUE(Equal(ListOf({object}), ListOf({FakeKernel::NewObject(7)})));
}

class AggregateEqualTest : public JuxEqualTest {
 protected:
  void SetUp() override {
    FakeKernel::NewObject(157, "JUX.1.1.1.157");
    listed_ = FakeKernel::NewObject(157);
    FakeKernel::SetAttribute(type_, listed_, ListOf({name_, size_}));
    FakeKernel::SetAttribute(other_type_, listed_, ListOf({name_, size_}));
  }

  CJuxAggregate Make(const CJuxObject& type, const char* name, std::int64_t size,
                     std::int64_t extra) {
    CJuxAggregate aggregate = FakeKernel::NewAggregate(type);
    FakeKernel::SetField(aggregate, name_, ListOf({Str(name)}));
    FakeKernel::SetField(aggregate, size_, Int(size));
    FakeKernel::SetField(aggregate, extra_, Int(extra));
    return aggregate;
  }

  CJuxObject listed_;
  CJuxObject type_ = FakeKernel::NewObject(100);
  CJuxObject other_type_ = FakeKernel::NewObject(101);
  CJuxObject name_ = FakeKernel::NewObject(1);
  CJuxObject size_ = FakeKernel::NewObject(2);
  CJuxObject extra_ = FakeKernel::NewObject(3);
};

TEST_F(AggregateEqualTest, ListedAttributesDecide) {
  CJuxAggregate first = Make(type_, "a", 1, 10);
  EXPECT_TRUE(Equal(first, first));
  EXPECT_TRUE(Equal(first, Make(type_, "a", 1, 99)));  // the extra field is not listed
  EXPECT_FALSE(Equal(first, Make(type_, "a", 2, 10)));
  EXPECT_FALSE(Equal(first, Make(other_type_, "a", 1, 10)));
  // A type object of the same identifier counts as the same type.
  EXPECT_TRUE(Equal(first, Make(FakeKernel::NewObject(100), "a", 1, 10)));
}

class ContentEqualTest : public JuxEqualTest {
 protected:
  void TearDown() override { std::filesystem::remove_all(directory_); }

  std::string File(const char* name, const std::string& bytes) {
    std::filesystem::create_directories(directory_);
    std::string path = (directory_ / name).string();
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }

  std::filesystem::path directory_ =
      std::filesystem::temp_directory_path() / ("juxequal_test_" + std::to_string(::getpid()));
};

TEST_F(ContentEqualTest, SizeHashAndBytes) {
  std::string a = File("a", "12345");
  std::string same = File("same", "12345");
  std::string other = File("other", "12346");
  CJuxContent first = FakeKernel::NewContent(5, "h1", a);
  EXPECT_TRUE(Equal(first, first));
  EXPECT_TRUE(Equal(first, FakeKernel::NewContent(5, "h1", same)));
  EXPECT_FALSE(Equal(first, FakeKernel::NewContent(5, "h1", other)));
  EXPECT_FALSE(Equal(first, FakeKernel::NewContent(5, "h2", same)));
  EXPECT_FALSE(Equal(first, FakeKernel::NewContent(6, "h1", same)));
  EXPECT_FALSE(Equal(first, FakeKernel::NewContent(5, "h1", "")));  // no file
}

TEST_F(JuxEqualTest, DictionariesEntryByEntry) {
  auto make = [](std::initializer_list<std::pair<const char*, CJuxValue>> entries) {
    CJuxDictionary dictionary = FakeKernel::NewDictionary();
    for (const auto& [key, value] : entries) FakeKernel::SetEntry(dictionary, key, value);
    return dictionary;
  };
  CJuxDictionary first = make({{"a", Int(1)}, {"b", ListOf({Str("x")})}});
  EXPECT_TRUE(Equal(first, first));
  EXPECT_TRUE(Equal(first, make({{"b", Str("x")}, {"a", Int(1)}})));
  EXPECT_FALSE(Equal(first, make({{"a", Int(1)}, {"b", Str("y")}})));
  EXPECT_FALSE(Equal(first, make({{"a", Int(1)}})));
  EXPECT_FALSE(Equal(first, make({{"a", Int(1)}, {"c", Str("x")}})));
}

// The fake kernel's own equality of two dictionaries is their identity, so
// the deep equality walks the cycles itself.
class CyclicDictionaryTest : public JuxEqualTest {
 protected:
  void SetUp() override {
    for (std::size_t i = 0; i < CyclicDictionaries::kCount; ++i) New();
    for (auto [holder, held] : CyclicDictionaries::kHeld) {
      FakeKernel::SetEntry(dictionaries_[holder], "x", ListOf({dictionaries_[held]}));
    }
    for (auto [holder, value] : CyclicDictionaries::kNumbers) {
      FakeKernel::SetEntry(dictionaries_[holder], "y", Int(value));
    }
  }
  // The counts alone would keep the cycles alive past the test.
  ~CyclicDictionaryTest() override {
    for (const CJuxDictionary& dictionary : dictionaries_) FakeKernel::ClearEntries(dictionary);
  }

  CJuxDictionary& New() { return dictionaries_.emplace_back(FakeKernel::NewDictionary()); }

  std::deque<CJuxDictionary> dictionaries_;
};

TEST_F(CyclicDictionaryTest, CyclesOfTheSameShapeAreEqual) {
  for (const CyclicDictionaries::Case& c : CyclicDictionaries::kCases) {
    SCOPED_TRACE(c.name);
    const CJuxDictionary& first = dictionaries_[c.first];
    const CJuxDictionary& second = dictionaries_[c.second];
    EXPECT_EQ(Equal(first, second), c.equal);
    EXPECT_EQ(Equal(second, first), c.equal);
    EXPECT_EQ(DictionariesEqual(first, second, transaction_), c.equal);
    EXPECT_EQ(Equal(ListOf({first}), ListOf({second})), c.equal);
  }
  // A finite dictionary that looks like one turn of the cycle.
  CJuxDictionary& finite = New();
  FakeKernel::SetEntry(finite, "x", ListOf({FakeKernel::NewDictionary()}));
  EXPECT_FALSE(Equal(dictionaries_[0], finite));
}

}  // namespace
}  // namespace JuxLib
