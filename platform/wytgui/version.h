// A version of four 16-bit numbers: major, minor, patch and build.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace WytGuiBase {

class Version {
 public:
  Version() = default;
  Version(std::uint16_t major, std::uint16_t minor, std::uint16_t patch, std::uint16_t build)
      : parts_{major, minor, patch, build} {}

  // Reads "a.b.c.d"; missing trailing parts are 0 ("2.1" is 2.1.0.0). On a
  // text that is not one to four numbers of 0..65535 the version becomes
  // 0.0.0.0 and the answer is false.
  bool Parse(std::string_view text);

  // -1, 0 or 1 comparing the first `parts` numbers (1..4).
  int Compare(const Version& other, int parts = 3) const;

  std::uint16_t GetPart(int index) const { return parts_[index]; }
  bool IsZero() const { return parts_ == std::array<std::uint16_t, 4>{}; }
  // "a.b.c.d"
  std::string ToString() const;

 private:
  std::array<std::uint16_t, 4> parts_{};
};

}  // namespace WytGuiBase
