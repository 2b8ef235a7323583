// What the user sees under the microscope or in the tube for each stain,
// cell-wall, shape and growth choice: the tooltip texts of the feature
// choices, written once for both windows.
#pragma once

#include <string_view>

#include "ident/search.h"

namespace velmoran {

// The description of item `index` of `group`, in the order data/captions.h
// lists the captions; empty for an index outside the group.
std::string_view choiceDescription(Feature group, int index);

}  // namespace velmoran
