/*
 * Joins the texts of a column's sort command from parts taken as they come, without escaping.
 */
#include "lists/sorttexts.h"

std::string MakeSortVerb(std::string_view column_key, bool up, bool remove,
                         std::int32_t group_mode) {
  std::string verb = up ? "SORTUP:" : remove ? "SORTRM:" : "SORTDN:";
  verb += column_key;
  // Key "a" with `up` and mode 2 gives "SORTUP:a:2"; mode 0 adds no colon either.
  if (group_mode != 0) verb += ":" + std::to_string(group_mode);
  return verb;
}

std::string MakeSortCaption(std::string_view caption, std::string_view direction,
                            std::string_view group) {
  std::string text(caption);
  // Without a direction the group text is dropped too.
  if (direction.empty()) return text;
  text += " (";
  text += direction;
  if (!group.empty()) {
    text += ", ";
    text += group;
  }
  return text + ")";
}
