#include "public/publicbasepath.h"

#include "h/droppedresult.h"
#include "h/juxrefs.h"

#include <cstddef>
#include <string_view>

namespace {

// Scheme with its colon, the empty piece between the two slashes, the host.
constexpr int kAddressHeadPieces = 3;

}  // namespace

WytGuiBase::AnsiStr GetPublicBasePath(const JuxLib::CJuxTransaction& transaction,
                                      const JuxLib::CJuxObject& object) {
  JuxLib::CJuxValue address;
  JuxLib::CJuxValue* arguments[] = {&address};
  // Without an address the path is empty.
  DropResult("asking for the server address",
             object.CallActionEx(transaction, *JuxRef_GetServerAddress(), 1, 0b1, arguments));
  const WytGuiBase::AnsiStr text = JuxLib::CJuxString::ToAnsiStr(address);

  WytGuiBase::AnsiStr path;
  std::string_view rest = text.View();
  for (int piece = 0; piece < kAddressHeadPieces; ++piece) {
    const std::size_t slash = rest.find('/');
    if (slash == std::string_view::npos) return path;
    rest.remove_prefix(slash + 1);
  }
  path.AppendChar('/');
  path.Append(rest);
  return path;
}
