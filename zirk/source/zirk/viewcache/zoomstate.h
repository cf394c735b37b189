// The zoom stack: the open zoom levels of a view (a sub-view of one row of a
// list), kept as engine variables of the request so that they travel with
// the state dictionary:
//   "sys_zoomstack"            string list, the levels' identifiers, innermost last
//   "sys_zoomlist_<id>"        the list object the level shows (open while set)
//   "sys_zoomrowcount_<id>"    the number of rows of that list
//   "sys_zoomrowindex_<id>"    the row the level shows
//   "sys_zoomreadonly"         "isreadonly" right after a read-only level
//                              opened; consumed when read
// A level's identifier is its zoom text: the zoom number (the zoomed row or
// item) and the index path of the view step that opened it, joined by "_":
// "17_0_3_1" is zoom 17 opened at the path 0, 3, 1.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"

#include <cstdint>

struct ViewProcessContext;

// A parsed zoom text. The caller presets it (no zoom, empty path).
struct ZoomRecord {
  static constexpr std::uint32_t kNoZoom = 0xffffffff;
  static constexpr std::uint32_t kMaxPath = 128;

  std::uint32_t zoom_number = kNoZoom;
  std::uint32_t index_path[kMaxPath] = {};
  std::uint32_t path_length = 0;
  // How far the writers have read the path (ReadZoomEntry); a cursor over
  // the parsed record, which stays as it was parsed.
  mutable std::uint32_t read_position = 0;
};

// Whether the writers have an entry of the path left to read.
inline bool HasUnreadZoomEntry(const ZoomRecord* zoom) {
  return zoom != nullptr && zoom->read_position < zoom->path_length;
}
// The next entry of the path (the read position advances); false when
// none is left.
inline bool ReadZoomEntry(const ZoomRecord* zoom, std::uint32_t& entry) {
  if (!HasUnreadZoomEntry(zoom)) return false;
  entry = zoom->index_path[zoom->read_position++];
  return true;
}

// Reads the zoom text `text` into `record`: the first number is the zoom
// number, the following ones (at most kMaxPath) the index path. A part that
// is no decimal number counts as 0. A null text leaves an empty path and
// the zoom number as it was. S_OK always.
[[nodiscard]] HRESULT ParseZoomPath(const char* text, ZoomRecord& record);

// Loads the innermost zoom level of the state dictionary `state` into
// `context`: its parsed text into `record` (the context then points at it),
// its list object (the entry "sys_zoomlist_" alone for an empty stack) and
// the read-only flag when "sys_zoomreadonly" holds a value (true only for
// exactly "isreadonly"), which is cleared. The result of the parse; S_OK
// without a zoom.
[[nodiscard]] HRESULT LoadZoomState(ViewProcessContext& context, ZoomRecord& record,
                                    const JuxLib::CJuxValue& state);

// The list object of the innermost zoom level; blank when the stack is empty.
JuxLib::CJuxObject GetCurrentZoomList(const JuxLib::CJuxValue& variables);

// Whether the innermost zoom level's list entry holds a set object.
bool IsZoomListOpen(const JuxLib::CJuxValue& variables);

// The row count and row index of a zoom level; with an empty stack the
// outputs stay as they are. Without `level` (or with a blank one) the
// innermost level is read. With a level value v: a level without a row
// count is skipped once (v + 1), that level is read, and `level` becomes the
// next one, skipped once the same way. A level beyond the stack reads
// nothing. S_OK always.
[[nodiscard]] HRESULT GetZoomRowState(const JuxLib::CJuxValue& variables, std::int64_t& row_count,
                                      std::int64_t& row_index, JuxLib::CJuxValue* level);

// Whether the zoom stack of `variables` holds a level.
bool HasZoomLevel(const JuxLib::CJuxValue& variables);
// Closes the innermost zoom level: its list, row-count and row-index
// entries and "sys_zoomreadonly" are cleared and the stack is stored one
// shorter. An empty stack changes nothing. The first failed write.
[[nodiscard]] HRESULT PopZoomLevel(const JuxLib::CJuxValue& variables);
