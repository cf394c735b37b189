// CXMLThumbList ("RIDUZI.XMLThumbList"): a read-only attribute's objects as
// thumbnails. ThumbList carries the field name, the thumbnail size, the
// argument record of the client's actions ("ovtargs") and "ignoreheight";
// each object is a Thumb with its name, address, change time and count:
//
//   <ThumbList id="p3_1" width="256" height="128"
//              ovtargs="JUX.1.2000.1.401;JUX.1.2000.1.400;;JUX.1.2000.1.21;;;0;;64"
//              ignoreheight="0">
//     <Thumb name="Q1" address="JUX.1.2000.1.401" timestamp="..." count="1"/>
//   </ThumbList>
//
// It writes no branches and answers no requests; grouping declines.
#pragma once

#include "framework/controlclasses.h"
#include "h/juxvalue.h"

#include <cstdint>
#include <string>

class CXMLThumbList : public CXMLThumbListBase {
 public:
  // The size of a thumbnail as "width" and "height".
  struct Size {
    std::int32_t width = 0;
    std::int32_t height = 0;
  };

  // The default binding, then the layout word 4. The default binding's
  // result.
  [[nodiscard]] HRESULT BindAttribute(const JuxLib::CJuxValue* attribute, const char* name,
                                      std::uint64_t reserved) override;
  // Nothing for a value without objects. The first failure of an element
  // step, after which the objects are still read but not written.
  [[nodiscard]] HRESULT ViewValue(const JuxLib::CJuxValue* value) override;

  // 0 by 0 under flag bit 58; else the kernel's thumbnail size scaled by
  // the percentage: the control parameter "SizePercent", else the
  // thumbnail size of the list's view-kind entry 1, else 50. Each side is
  // truncated and kept within 0 ... INT32_MAX.
  Size GetScaledSize();
  // The "ovtargs" record: the value's object, the owner of the value and
  // the bound attribute with the flags number; empty in the item context
  // "cv".
  std::string GetThumbArguments(const JuxLib::CJuxValue& value, const JuxLib::CJuxValue& owner);

 protected:
  ~CXMLThumbList() override = default;

 private:
  // The thumbnail size of view kind 1 in the list's column settings; blank
  // without one.
  JuxLib::CJuxValue GetViewKindPercent();
  // One Thumb; the object's count action runs whatever `status` says.
  [[nodiscard]] HRESULT WriteThumb(const JuxLib::CJuxObject& object, HRESULT status);
};

// `size` times `percent` over 100, truncated, within 0 ... INT32_MAX: a
// negative side or percentage gives 0, one past the range INT32_MAX.
std::int32_t ScaleThumbnailSide(std::int32_t size, std::int64_t percent);
