// What the set-up of an application view keeps of its view definition for
// the checks of its pages.
#pragma once

struct ViewDefinitionRecord {
  // Pages are asked whether they have something to show.
  bool check_pages = true;
};
