// Reads a posted body through the request reader and prints what the
// posted-field selectors see, for postedfields_outside_test.py.
//
//   postedfieldsprobe <body file> <content type>
//
// One line per selected field: "<set> <name> <first text> <second text>",
// where <set> is "f" (SelectPostedFields), "i" (SelectInplaceFields) or "t"
// (SelectInplaceFields, text only). Then "bc <value>" for the form's "bc",
// and for the form's "ev" (split at its first "|") "ev <command> <argument>
// <flag1> <flag2>" with the flags ParseInplaceData reads from the argument;
// both start at 1, so an argument it does not read prints "1 1". Texts are
// "=" and hex, so that any byte passes.
#include "h/inplacedata.h"
#include "host/hostrequest.h"
#include "input/requestinput.h"
#include "viewtree/inplace/postedfieldlist.h"
#include "viewtree/inplace/postedfields.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

namespace {

std::string Hex(std::string_view text) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex = "=";  // keeps an empty text a word of its own
  for (const unsigned char c : text) {
    hex += kDigits[c >> 4];
    hex += kDigits[c & 15];
  }
  return hex;
}

void PrintFields(const char* set, PostedFieldList& fields) {
  fields.names.SetCursor(nullptr);
  fields.first_texts.SetCursor(nullptr);
  fields.second_texts.SetCursor(nullptr);
  while (
      WytGuiBase::ParallelListCursor::Next(fields.names, fields.first_texts, fields.second_texts)) {
    std::printf("%s %s %s %s\n", set, Hex(fields.names.GetCursor()->element.View()).c_str(),
                Hex(fields.first_texts.GetCursor()->element.View()).c_str(),
                Hex(fields.GetStoredText()).c_str());
  }
}

int Fail(const char* step, HRESULT result) {
  std::fprintf(stderr, "%s failed: 0x%08x\n", step, static_cast<unsigned>(result));
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <body file> <content type>\n", argv[0]);
    return 2;
  }
  std::ifstream file(argv[1], std::ios::binary);
  HostRequestInput posted;
  posted.method = "POST";
  posted.path = "/";
  posted.remote_address = "127.0.0.1";
  posted.headers = {{"Content-Type", argv[2]}};
  posted.body = std::string(std::istreambuf_iterator<char>(file), {});
  const auto host = HostRequest::Create(std::move(posted));
  RequestInput request;
  request.SetHost(host.Get());

  PostedFieldList posted_fields;
  if (const HRESULT hr = SelectPostedFields(&request, posted_fields); FAILED(hr)) {
    return Fail("SelectPostedFields", hr);
  }
  PrintFields("f", posted_fields);
  PostedFieldList inplace_fields;
  if (const HRESULT hr = SelectInplaceFields(&request, inplace_fields, false); FAILED(hr)) {
    return Fail("SelectInplaceFields", hr);
  }
  PrintFields("i", inplace_fields);
  PostedFieldList text_fields;
  if (const HRESULT hr = SelectInplaceFields(&request, text_fields, true); FAILED(hr)) {
    return Fail("SelectInplaceFields", hr);
  }
  PrintFields("t", text_fields);

  WytGuiBase::AnsiStr value;
  if (request.GetFormValue("bc", value) == S_OK) std::printf("bc %s\n", Hex(value.View()).c_str());
  if (request.GetFormValue("ev", value) == S_OK) {
    WytGuiBase::AnsiStr command;
    WytGuiBase::AnsiStr argument;
    SplitEventArgument(value.View(), command, argument);
    // Both flags start set, so that a cleared one shows.
    bool first = true;
    bool second = true;
    ParseInplaceData(argument.View(), first, second);
    std::printf("ev %s %s %d %d\n", Hex(command.View()).c_str(), Hex(argument.View()).c_str(),
                first ? 1 : 0, second ? 1 : 0);
  }
  return 0;
}
