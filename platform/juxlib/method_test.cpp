/*
 * Tests the free functions that read and write the parameters of a CJuxMethod, on methods made by
 * NewMethod or, for the call path, by MakeCallMethod. Reads go by a one-based index and come back
 * either as a list (GetParameter) or as a single value (GetParameterValue), with OLE_E_BLANK for a
 * parameter that is not there. Writes go to a block that copied handles share and a move hands
 * over. The interface tests count references on a CountingUnknown to see that destroyed methods
 * let go of their arguments.
 */
#include "juxlib/method.h"

#include "h/juxvaluearray.h"
#include "wytgui/testing/countingunknown.h"

#include <gtest/gtest.h>

namespace JuxLib {
namespace {

CJuxMethod NewMethod(std::vector<CJuxValue> arguments) {
  return MakeMethod(CJuxObject(), CJuxObject(), {}, std::move(arguments));
}

CJuxValue Integer(std::int64_t value) { return CJuxInteger::FromInt64(value); }

TEST(MethodTest, ReadsByOneBasedIndex) {
  CJuxValueArray values;
  ASSERT_EQ(S_OK, values.Append(Integer(1)));
  ASSERT_EQ(S_OK, values.Append(Integer(2)));
  // The third argument is unset, yet it counts: the method has 3 parameters, of which two hold a
  // value.
  CJuxMethod method = NewMethod({Integer(5), values, CJuxValue::Unset()});

  EXPECT_EQ(GetParameterCount(method), 3u);
  EXPECT_EQ(GetParameterValue(method, 1).ToInteger(), 5);
  // A scalar comes back from GetParameter as a list of one, so callers can treat it like the real
  // list in parameter 2.
  EXPECT_EQ(GetParameter(method, 1).GetValueCount(), 1u);
  EXPECT_TRUE(GetParameter(method, 1).IsArray());
  // Without a position the first element is read, here 1 out of {1, 2}.
  EXPECT_EQ(GetParameterValue(method, 2).ToInteger(), 1);
  EXPECT_EQ(GetParameterValueCount(method, 2), 2u);
  // Index 3 lies within the count but is unset, while 0, 4 and kMaxParameters + 1 lie outside it;
  // readers answer the same way for both kinds.
  for (std::uint32_t absent : {0u, 3u, 4u, kMaxParameters + 1}) {
    EXPECT_EQ(GetParameterValue(method, absent).GetResult(), OLE_E_BLANK) << absent;
    EXPECT_EQ(GetParameter(method, absent).GetResult(), OLE_E_BLANK) << absent;
    EXPECT_FALSE(CheckValue(method, absent)) << absent;
  }
  EXPECT_TRUE(CheckValue(method, 1));
}

TEST(MethodTest, WritesExtendAndReplace) {
  CJuxMethod method = NewMethod({});
  EXPECT_EQ(SetParameter(method, 0, CJuxObject(), Integer(1)), E_INVALIDARG);
  EXPECT_EQ(SetParameter(method, kMaxParameters + 1, CJuxObject(), Integer(1)), E_INVALIDARG);

  // Writing index 3 of an empty method raises the count from 0 to 3 and leaves 1 and 2 as unset
  // gaps.
  ASSERT_EQ(SetParameter(method, 3, CJuxObject(), Integer(9)), S_OK);
  EXPECT_EQ(GetParameterCount(method), 3u);
  EXPECT_FALSE(CheckValue(method, 2));
  EXPECT_EQ(GetParameterValue(method, 3).ToInteger(), 9);

  // Element writes: position 0 of a scalar replaces it, later positions
  // make a list, the count appends, beyond it is refused.
  ASSERT_EQ(SetParameterValue(method, 3, CJuxObject(), Integer(10)), S_OK);
  // GetParameterWord shows the value as it is stored; GetParameter would show a list here even for
  // a scalar.
  EXPECT_FALSE(GetParameterWord(method, 3).IsArray());
  // The scalar counts as one element, so position 1 equals the count and appends: 10 becomes {10,
  // 11}. The next write finds position 1 taken and replaces it, giving {10, 12}; position 5 is
  // past the count of 2.
  ASSERT_EQ(SetParameterValue(method, 3, CJuxObject(), Integer(11), 1), S_OK);
  ASSERT_EQ(SetParameterValue(method, 3, CJuxObject(), Integer(12), 1), S_OK);
  EXPECT_EQ(SetParameterValue(method, 3, CJuxObject(), Integer(13), 5), DISP_E_BADINDEX);
  const CJuxValue list = GetParameter(method, 3);
  ASSERT_EQ(list.GetValueCount(), 2u);
  EXPECT_EQ(CJuxValueArray::GetData(list)[0].ToInteger(), 10);
  EXPECT_EQ(CJuxValueArray::GetData(list)[1].ToInteger(), 12);

  ASSERT_EQ(ClearParameter(method, 3), S_OK);
  EXPECT_FALSE(CheckValue(method, 3));
}

TEST(MethodTest, HandlesShareOneParameterBlock) {
  CJuxMethod method = NewMethod({Integer(1)});
  CJuxMethod copy = CopyMethod(method);
  // Written through the copy and read through the first handle: CopyMethod copies the handle, not
  // the parameters.
  ASSERT_EQ(SetParameter(copy, 1, CJuxObject(), Integer(2)), S_OK);
  EXPECT_EQ(GetParameterValue(method, 1).ToInteger(), 2);

  CJuxMethod moved(std::move(method));
  EXPECT_EQ(method.GetStatus(),
            E_POINTER);  // NOLINT: moved-from state is specified
  EXPECT_EQ(SetParameter(method, 1, CJuxObject(), Integer(3)), E_POINTER);
  EXPECT_EQ(GetParameterValue(moved, 1).ToInteger(), 2);
}

TEST(MethodTest, InterfaceOfAParameter) {
  CountingUnknown unknown;
  {
    // `single` holds a reference of its own, so it lives in the inner scope together with the
    // method; after the scope only the count that `unknown` started with may be left.
    const CJuxValue single = CJuxInterface::FromPointer(&unknown);
    CJuxMethod method = NewMethod({single, CJuxValueArray::FromValues(&single, 1), Integer(1)});
    EXPECT_EQ(GetInterface(method, 1).GetInterface(), &unknown);
    EXPECT_EQ(GetInterface(method, 2).GetInterface(), &unknown);
    // A parameter of another type and one past the count both give a null interface instead of
    // failing.
    EXPECT_EQ(GetInterface(method, 3).GetInterface(), nullptr);
    EXPECT_EQ(GetInterface(method, 4).GetInterface(), nullptr);
  }
  EXPECT_EQ(unknown.refs, 1u);
}

// Released blocks are kept per thread for the next call's method: one made
// again holds nothing of the last, and a kept block holds no reference.
TEST(MethodTest, CallMethodStartsFromNothingOnAKeptBlock) {
  CountingUnknown unknown;
  const CJuxValue single = CJuxInterface::FromPointer(&unknown);
  const CJuxValue integer = Integer(7);
  // A null pointer in the argument array stands for an argument left out; it keeps its place, so
  // the integer is still parameter 3.
  const CJuxValue* arguments[] = {&single, nullptr, &integer};
  // Rounds two and three can get the block that the round before released.
  for (int round = 0; round < 3; ++round) {
    CJuxMethod method = MakeCallMethod(CJuxObject(), CJuxObject(), {}, 3, arguments);
    EXPECT_EQ(GetParameterCount(method), 3u);
    EXPECT_EQ(GetInterface(method, 1).GetInterface(), &unknown);
    EXPECT_FALSE(CheckValue(method, 2));
    EXPECT_EQ(GetParameterValue(method, 3).ToInteger(), 7);
    // Leaves a fifth parameter behind on purpose: if the block kept it, the next round would count
    // 5 instead of 3.
    ASSERT_EQ(SetParameter(method, 5, CJuxObject(), Integer(1)), S_OK);
  }
  EXPECT_EQ(unknown.refs, 2u);  // `single` alone
  const CJuxMethod again = MakeCallMethod(CJuxObject(), CJuxObject(), {}, 0, nullptr);
  EXPECT_EQ(GetParameterCount(again), 0u);
  // Index 5 was written in the last round, so a value here would be a leftover of it.
  EXPECT_FALSE(CheckValue(again, 5));
  EXPECT_TRUE(IsNullValue(GetParameterTypeDefinition(again, 1)));
}

}  // namespace
}  // namespace JuxLib
