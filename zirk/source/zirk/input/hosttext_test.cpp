#include "input/hosttext.h"

#include "h/juxvaluearray.h"
#include "input/testing/inputtest.h"
#include "request/testing/fakehost.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using TestingHost::PlainHost;

class HostTextTest : public InputTest {
 protected:
  ComPtr<ComObject<PlainHost>> host_ = ComObject<PlainHost>::Create();
  IWSInOut* const channel_ = host_.Get();
};

TEST_F(HostTextTest, TheRequestChannelOfAValueOrAnObject) {
  const JuxLib::CJuxInterface held = JuxLib::CJuxInterface::FromPointer(host_->GetUnknown());
  JuxLib::CJuxValueArray list;
  ASSERT_EQ(list.Append(held), S_OK);
  EXPECT_EQ(RequestChannelOf(held).Get(), channel_);
  EXPECT_EQ(RequestChannelOf(list).Get(), channel_) << "a one-element list is looked through";
  EXPECT_EQ(RequestChannelOf(host_->GetUnknown()).Get(), channel_);

  const ComPtr<ISequentialStream> stream = ChunkedStream::Create("", 1);
  EXPECT_FALSE(RequestChannelOf(JuxLib::CJuxInterface::FromPointer(stream.Get())));
  EXPECT_FALSE(RequestChannelOf(JuxLib::CJuxString::FromCStr("no channel")));
  EXPECT_FALSE(RequestChannelOf(JuxLib::CJuxValue()));
  EXPECT_FALSE(RequestChannelOf(static_cast<IUnknown*>(stream.Get())));
  EXPECT_FALSE(RequestChannelOf(static_cast<IUnknown*>(nullptr)));
}

TEST_F(HostTextTest, ServerVariablesAreReadWhole) {
  host_->variables["HTTP_COOKIE"] = std::string(5000, 'c');
  EXPECT_EQ(ServerVariableText(*channel_, "HTTP_COOKIE"), std::string(5000, 'c'));
  EXPECT_EQ(ServerVariableText(*channel_, "HTTP_MISSING"), "");
  std::string value = "stale";
  EXPECT_EQ(ReadServerVariable(*channel_, "HTTP_MISSING", value),
            HRESULT_FROM_WIN32(ERROR_INVALID_INDEX));
  EXPECT_EQ(value, "");
  EXPECT_EQ(host_->length_hints, (std::vector<ULONG>{0, 0, 0})) << "no read asks for less";
}

}  // namespace
