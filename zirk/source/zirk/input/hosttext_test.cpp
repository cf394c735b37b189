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

TEST_F(HostTextTest, AScopeAsksTheHostOncePerVariableOfItsRequest) {
  host_->variables["HTTP_ORIGIN"] = "https://a.example";
  ComPtr<ComObject<PlainHost>> control = ComObject<PlainHost>::Create();
  ComPtr<ComObject<PlainHost>> other = ComObject<PlainHost>::Create();
  other->variables["HTTP_ORIGIN"] = "https://other.example";
  IWSInOut& control_channel = *control.Get();
  IWSInOut& other_channel = *other.Get();
  const HRESULT missing = HRESULT_FROM_WIN32(ERROR_INVALID_INDEX);
  {
    const ServerVariableScope scope(control_channel, *channel_);
    EXPECT_EQ(ServerVariableText(*channel_, "HTTP_ORIGIN"), "https://a.example");
    EXPECT_EQ(ServerVariableText(control_channel, "HTTP_ORIGIN"), "https://a.example")
        << "the control's read is the host's";
    for (IWSInOut* channel : {channel_, &control_channel}) {
      std::string value = "stale";
      EXPECT_EQ(ReadServerVariable(*channel, "HTTP_MISSING", value), missing);
      EXPECT_EQ(value, "");
    }
    EXPECT_EQ(ServerVariableText(other_channel, "HTTP_ORIGIN"), "https://other.example");
    {
      const ServerVariableScope inner(other_channel, other_channel);
      EXPECT_EQ(ServerVariableText(other_channel, "HTTP_ORIGIN"), "https://other.example");
    }
    EXPECT_EQ(ServerVariableText(*channel_, "HTTP_ORIGIN"), "https://a.example")
        << "the outer scope serves again";
    EXPECT_EQ(host_->length_hints.size(), 2u) << "one ask per variable";
    EXPECT_TRUE(control->length_hints.empty());
    EXPECT_EQ(other->length_hints.size(), 2u);
  }
  host_->variables["HTTP_ORIGIN"] = "https://b.example";
  EXPECT_EQ(ServerVariableText(*channel_, "HTTP_ORIGIN"), "https://b.example")
      << "without a scope every read asks";
}

}  // namespace
