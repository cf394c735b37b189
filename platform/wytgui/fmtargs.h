// A format text of the model filled with its arguments, as printf reads it,
// where the text comes from data and not from the code: a specifier that
// does not fit its argument, or that has none left, is copied as it stands
// instead of reading what is not there.
//
//   FmtArgs("%s%d values", {std::string_view(""), std::int64_t{3}})  // "3 values"
//   FmtArgs("%d of %d", {std::string_view("5")})                    // "%d of %d"
//   FmtArgs("%500000000d", {std::int64_t{1}})                       // "%500000000d"
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

namespace WytGuiBase {

// The largest width or precision a specifier is filled with; above it the
// specifier is copied as it stands (and traced), so a stored text cannot
// make a text of any length it names.
inline constexpr std::size_t kMaxFieldSize = 1024;

// One argument: a text (for %s) or a number (for %d, %i, %u, %x, %X, %o, %c).
using FmtArg = std::variant<std::string_view, std::int64_t>;

// `format` with each specifier replaced by its argument in order. A
// specifier is "%", flags "-+ #0", a width, a precision ".n", a length
// ("hh", "h", "l", "ll", "j", "z", "t", which are read and not needed) and
// a conversion; "%%" is "%". Each specifier takes the next argument, also
// when it is copied literally (a number for %s, a text for %d), so the
// following ones keep their places; "*" widths are copied literally.
std::string FmtArgs(std::string_view format, std::initializer_list<FmtArg> arguments);

}  // namespace WytGuiBase
