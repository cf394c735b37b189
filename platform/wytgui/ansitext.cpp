#include "wytgui/ansitext.h"

#include <iconv.h>

#include <cerrno>

namespace WytGuiBase {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// An iconv conversion, closed when it goes out of scope.
class Converter {
 public:
  explicit Converter(const char* code_page) : handle_(iconv_open("UTF-8", code_page)) {}
  ~Converter() {
    if (IsOpen()) iconv_close(handle_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;
  bool IsOpen() const { return handle_ != reinterpret_cast<iconv_t>(-1); }
  iconv_t Get() const { return handle_; }

 private:
  iconv_t handle_;
};

}  // namespace

bool AnsiToUtf8(std::string_view text, std::string& out, const char* code_page) {
  out.clear();
  const Converter converter(code_page);
  if (!converter.IsOpen()) return false;
  // A single-byte code page needs at most three UTF-8 bytes per byte.
  std::string buffer(text.size() * 3 + 4, '\0');
  char* in = const_cast<char*>(text.data());
  std::size_t in_left = text.size();
  while (in_left > 0) {
    char* to = buffer.data();
    std::size_t to_left = buffer.size();
    const std::size_t done = iconv(converter.Get(), &in, &in_left, &to, &to_left);
    out.append(buffer.data(), static_cast<std::size_t>(to - buffer.data()));
    if (done != static_cast<std::size_t>(-1)) break;
    if (errno == E2BIG) continue;
    // EILSEQ or EINVAL: a byte the code page leaves undefined.
    out += kReplacement;
    ++in;
    --in_left;
  }
  return true;
}

}  // namespace WytGuiBase
