#include "viewtree/lists/valuelistchecks.h"

#include "h/juxrefs.h"
#include "juxlib/kernelerror.h"
#include "juxlib/metamodel.h"
#include "viewtree/testing/evaluationtest.h"
#include "viewtree/testing/recordinglistwriter.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using JuxLib::CJuxAggregate;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;
using JuxLib::ObjectId;
namespace Meta = JuxLib::Meta;

class ValueListChecksTest : public EvaluationTest {
 protected:
  static constexpr ObjectId kStreet = JuxLib::MakeId(500, 900);
  static constexpr ObjectId kCity = JuxLib::MakeId(500, 901);
  static constexpr ObjectId kFloor = JuxLib::MakeId(500, 902);
  static constexpr ObjectId kActive = JuxLib::MakeId(500, 903);
  static constexpr ObjectId kAddress = JuxLib::MakeId(500, 904);
  static constexpr ObjectId kAddresses = JuxLib::MakeId(500, 905);

  void SetUp() override {
    EvaluationTest::SetUp();
    JuxLib::ModelBuilder b;
    b.Attribute(kStreet, "street", Meta::kStringAttribute, Meta::Sys(11));
    b.Attribute(kCity, "city", Meta::kStringAttribute, Meta::Sys(11));
    b.Attribute(kFloor, "floor", Meta::kIntegerAttribute, Meta::Sys(14));
    b.Attribute(kActive, "active", Meta::kBooleanAttribute, Meta::Sys(17));
    b.AggregateType(kAddress, "Address", {kStreet, kCity, kFloor, kActive});
    b.Attribute(kAddresses, "addresses", Meta::kAggregateAttribute, kAddress, true);
    ASSERT_TRUE(b.Commit()) << b.GetError();
    JuxLib::ClearKernelError();
  }

  // An address with the fields given (unset ones stay without a value).
  static CJuxValue Address(const char* street, const char* city, std::optional<int> floor = {},
                           std::optional<bool> active = {}) {
    CJuxAggregate address = JuxLib::CJuxRuntime::CreateAggregate(Object(kAddress));
    if (street != nullptr) address.SetAttributeValue(Object(kStreet), Text(street), 0);
    if (city != nullptr) address.SetAttributeValue(Object(kCity), Text(city), 0);
    if (floor) address.SetAttributeValue(Object(kFloor), JuxLib::CJuxInteger::FromInt64(*floor), 0);
    if (active)
      address.SetAttributeValue(Object(kActive), JuxLib::CJuxBoolean::FromBool(*active), 0);
    return address;
  }
  static CJuxValue List(const std::vector<CJuxValue>& values) {
    return CJuxValueArray::FromValues(values.data(), static_cast<std::uint32_t>(values.size()));
  }
  static CJuxValue Integer(std::int64_t value) { return JuxLib::CJuxInteger::FromInt64(value); }

  // The positions of the duplicate pair found, or nothing with result 0.
  std::optional<std::pair<std::uint32_t, std::uint32_t>> Duplicate(const Item& item,
                                                                   const CJuxValue& values) {
    std::uint32_t first = 99;
    std::uint32_t second = 99;
    const HRESULT hr = CheckDuplicateValues(item, context_, values, &first, &second);
    if (hr == S_OK) {
      EXPECT_EQ(first, 99u) << "untouched without a duplicate";
      return std::nullopt;
    }
    EXPECT_EQ(JuxLib::GetKernelError().error, JuxId_ErrDuplicateValues);
    return std::make_pair(first, second);
  }

  // A column item of the address row.
  static std::unique_ptr<Item> Column(ObjectId attribute, const char* name, bool mandatory,
                                      bool shown = true) {
    auto column = std::make_unique<Item>(Item::kColumnKind, 0);
    column->definition = Object(attribute);
    column->name = WytGuiBase::AnsiStr(name);
    column->mandatory = mandatory;
    column->shown = shown;
    return column;
  }
};

using Pair = std::optional<std::pair<std::uint32_t, std::uint32_t>>;

TEST_F(ValueListChecksTest, AggregatesAreDuplicatesWhenTheirKeyAttributesAgree) {
  Item item(0, 0);
  item.definition = Object(kAddresses);
  item.unique_list.Append(Object(kStreet));
  item.unique_list.Append(Object(kCity));
  EXPECT_EQ(Duplicate(item, List({Address("Main", "Bern", 1), Address("Side", "Bern", 1),
                                  Address("Main", "Bern", 2)})),
            Pair(std::make_pair(0u, 2u)))
      << "equal in street and city, different floors";
  EXPECT_EQ(JuxLib::GetKernelError().text, "The values of street - city occur twice");
  EXPECT_EQ(Duplicate(item, List({Address("Main", "Bern"), Address("Main", "Basel")})),
            std::nullopt);
}

TEST_F(ValueListChecksTest, OtherValuesCompareThroughTheItemsComparerElseDeeply) {
  LastDigitComparer comparer;
  Item compared(0, 0);
  compared.definition = Object(Documents::kPages);
  compared.control_writer.compare_values = ComPtr<ICompareValues>(&comparer);
  Item plain(0, 0);
  plain.definition = Object(Documents::kPages);
  const struct {
    const Item* item;
    CJuxValue values;
    Pair found;
  } cases[] = {
      {&compared, List({Integer(12), Integer(5), Integer(22)}), std::make_pair(0u, 2u)},
      {&plain, List({Integer(12), Integer(5), Integer(22)}), std::nullopt},
      {&plain, List({Text("a"), Text("b"), Text("b"), Text("a")}), std::make_pair(0u, 3u)},
      {&plain, List({Text("a"), Text("b"), Text("b")}), std::make_pair(1u, 2u)},
      {&plain, List({Text("a")}), std::nullopt},
      {&plain, CJuxValue(), std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Duplicate(*c.item, c.values), c.found) << (c.item == &compared ? "comparer" : "");
  }
  EXPECT_EQ(JuxLib::GetKernelError().text, "The values of  occur twice")
      << "no key attributes: an empty name";
}

TEST_F(ValueListChecksTest, OnlyTouchedRowsMissVisibleMandatoryColumns) {
  const struct {
    const char* what;
    CJuxValue row;
    bool force;
    bool city_shown;
    const char* missing;  // null: no error
  } cases[] = {
      {"a typed street leaves the mandatory city empty", Address("Main", nullptr), false, true,
       "City"},
      {"an invisible city is not asked for", Address("Main", nullptr), false, false, nullptr},
      {"an untouched row is not checked", Address(nullptr, nullptr), false, true, nullptr},
      {"unless forced", Address(nullptr, nullptr), true, true, "City"},
      {"a false flag where the fresh row has none is untouched",
       Address(nullptr, nullptr, {}, false), false, true, nullptr},
      {"a true flag touches the row", Address(nullptr, nullptr, {}, true), false, true, "City"},
      {"a complete row passes", Address("Main", "Bern"), false, true, nullptr},
  };
  for (const auto& c : cases) {
    JuxLib::ClearKernelError();
    // The flag is mandatory (so compared as a boolean) but never reported.
    const std::unique_ptr<Item> columns[] = {Column(kActive, "Active", true, false),
                                             Column(kStreet, "Street", false),
                                             Column(kCity, "City", true, c.city_shown)};
    Item* const pointers[] = {columns[0].get(), columns[1].get(), columns[2].get()};
    const HRESULT hr =
        CheckRowMandatory(context_, c.force, c.row, pointers, 3, Object(kAddress), nullptr);
    if (c.missing == nullptr) {
      EXPECT_EQ(hr, S_OK) << c.what;
      EXPECT_EQ(JuxLib::GetKernelError().error, 0u) << c.what;
      continue;
    }
    EXPECT_TRUE(FAILED(hr)) << c.what;
    EXPECT_EQ(JuxLib::GetKernelError().error, JuxId_ErrMandatoryValue) << c.what;
    EXPECT_EQ(JuxLib::GetKernelError().text,
              std::string("A value for ") + c.missing + " is required")
        << c.what;
  }
}

TEST_F(ValueListChecksTest, SeveralMissingColumnsReportTheLast) {
  const std::unique_ptr<Item> columns[] = {
      Column(kStreet, "Street", false), Column(kCity, "City", true), Column(kFloor, "Floor", true)};
  Item* const pointers[] = {columns[0].get(), columns[1].get(), columns[2].get()};
  EXPECT_TRUE(FAILED(CheckRowMandatory(context_, false, Address("Main", nullptr), pointers, 3,
                                       Object(kAddress), nullptr)));
  EXPECT_EQ(JuxLib::GetKernelError().text, "A value for Floor is required");
}

}  // namespace
