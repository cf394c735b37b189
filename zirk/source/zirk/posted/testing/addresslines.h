// Test support for the readers of posted tables: address lines (a street
// and a city) of an aggregate type with a multiple attribute of it, built
// into the model, and the values the tests post and compare.
#pragma once

#include "h/juxvalue.h"
#include "h/juxvaluearray.h"
#include "juxlib/juxruntime.h"
#include "juxlib/metamodel.h"
#include "juxlib/modelbuilder.h"
#include "juxlib/store.h"

#include <gtest/gtest.h>

#include <vector>

struct AddressLines {
  static constexpr JuxLib::ObjectId kStreet = JuxLib::MakeId(500, 7600);
  static constexpr JuxLib::ObjectId kCity = JuxLib::MakeId(500, 7601);
  static constexpr JuxLib::ObjectId kAddress = JuxLib::MakeId(500, 7602);
  static constexpr JuxLib::ObjectId kAddresses = JuxLib::MakeId(500, 7603);

  static void Build(JuxLib::ModelBuilder& b) {
    namespace Meta = JuxLib::Meta;
    b.Attribute(kStreet, "street", Meta::kStringAttribute, Meta::Sys(11));
    b.Attribute(kCity, "city", Meta::kStringAttribute, Meta::Sys(11));
    b.AggregateType(kAddress, "Address", {kStreet, kCity});
    b.Attribute(kAddresses, "addresses", Meta::kAggregateAttribute, kAddress, true);
  }
  // An address line with the fields given (null ones without a value).
  static JuxLib::CJuxValue Address(const char* street, const char* city) {
    JuxLib::CJuxAggregate address =
        JuxLib::CJuxRuntime::CreateAggregate(JuxLib::Store::Get().MakeObject(kAddress));
    if (street != nullptr) {
      EXPECT_EQ(address.SetAttributeValue(JuxLib::Store::Get().MakeObject(kStreet),
                                          JuxLib::CJuxString::FromCStr(street)),
                S_OK);
    }
    if (city != nullptr) {
      EXPECT_EQ(address.SetAttributeValue(JuxLib::Store::Get().MakeObject(kCity),
                                          JuxLib::CJuxString::FromCStr(city)),
                S_OK);
    }
    return address;
  }
  static JuxLib::CJuxValue List(const std::vector<JuxLib::CJuxValue>& values) {
    return JuxLib::CJuxValueArray::FromValues(values.data(),
                                              static_cast<std::uint32_t>(values.size()));
  }
};
