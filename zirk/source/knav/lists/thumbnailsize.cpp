/*
 * Starts from the default size and lets the aggregate answered by the display settings replace
 * width and height separately, so an answer that holds only a width of 300 gives 300 by 256.
 */
#include "lists/thumbnailsize.h"

#include "h/droppedresult.h"
#include "h/juxrefs.h"

using JuxLib::CJuxValue;

ThumbnailSize GetThumbnailSize(const JuxLib::CJuxTransaction& transaction) {
  ThumbnailSize size;
  CJuxValue answer;
  // The action also takes two further values as arguments; nothing here reads them afterwards.
  CJuxValue unused_first;
  CJuxValue unused_second;
  // Without an answer the thumbnails keep their default size.
  DropResult("thumbnail size",
             ObjectCallAction_GetSettingsEntry(
                 *JuxRef_DisplaySettings(), transaction, *JuxRef_ThumbnailSizeKey(), answer,
                 JuxLib::CJuxInteger::FromInt64(2), *JuxRef_Object(),
                 JuxLib::CJuxString::FromCStr("tn"), unused_first, unused_second));
  const auto settings = JuxLib::CJuxAggregate::FromValue(answer);
  const JuxLib::CJuxInteger width = AggregateGetInteger_thumbnailwidth(settings);
  const JuxLib::CJuxInteger height = AggregateGetInteger_thumbnailheight(settings);
  if (JuxLib::HasValue(width)) size.width = static_cast<std::int32_t>(width.ToInteger());
  if (JuxLib::HasValue(height)) size.height = static_cast<std::int32_t>(height.ToInteger());
  return size;
}
