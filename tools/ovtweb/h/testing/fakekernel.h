// A small in-test stand-in for the kernel operations that the value word
// calls: counted objects, aggregates, dictionaries and contents with just
// enough behaviour for the foundation's tests, typed assignment by tag, the
// kernel's value equality, addresses and actions registered per test.
#pragma once

#include "h/juxvalue.h"
#include "h/juxvaluearray.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>

namespace JuxLib {
// The value tests pass transactions through without looking at them.
class CJuxTransaction {};
}  // namespace JuxLib

namespace FakeKernel {

using JuxLib::CJuxAggregate;
using JuxLib::CJuxContent;
using JuxLib::CJuxDictionary;
using JuxLib::CJuxObject;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;

// An object with `id`, reachable through GetObjectA under `address` when one
// is given.
CJuxObject NewObject(std::int64_t id, const char* address = nullptr);
// Sets the values of `attribute` on `object`.
void SetAttribute(const CJuxObject& object, const CJuxObject& attribute, const CJuxValue& values);

CJuxAggregate NewAggregate(const CJuxObject& type);
void SetField(const CJuxAggregate& aggregate, const CJuxObject& attribute, const CJuxValue& values);

CJuxDictionary NewDictionary();
void SetEntry(const CJuxDictionary& dictionary, const std::string& key, const CJuxValue& values);
// Drops every entry: how a test breaks a dictionary that holds itself.
void ClearEntries(const CJuxDictionary& dictionary);

// A content whose GetFile answers `path`, or fails when it is empty.
CJuxContent NewContent(std::int64_t size, const char* hash, const std::string& path);

// Handles of parsed expressions and methods, counted like the others.
JuxLib::JuxExpressionImp* NewExpressionImp();

// The user environment that GetCurrentUserEnvironment answers.
void SetUserEnvironment(const CJuxObject& environment);

// What CallActionEx runs for `action`; it gets the arguments and the mask.
using Action = std::function<HRESULT(CJuxValue* const* arguments, std::uint32_t count,
                                     std::uint32_t out_mask)>;
void SetAction(const CJuxObject& action, Action handler);

CJuxValueArray ListOf(std::initializer_list<CJuxValue> values);

// How often the kernel's value equality was asked.
int ValueEqualityCalls();
// Kernel records alive (objects, aggregates, dictionaries, contents,
// expressions): 0 once a test dropped all its values.
int LiveRecords();
// Forgets addresses, actions and the user environment.
void Reset();

// Base of the tests' fixtures: after the fixture's own values are gone, no
// kernel record may be left alive.
class Test : public ::testing::Test {
 protected:
  ~Test() override {
    Reset();
    EXPECT_EQ(LiveRecords(), 0);
  }
};

}  // namespace FakeKernel
