// Tests may include any folder.
#include "pages/page.h"
#include "table.h"
