// Finds and loads the velmoran-print module (case_summary_printing.h) the
// first time the user prints or saves a PDF; it stays loaded from then on.
#pragma once

#include <QString>

#include "app/case_summary_printing.h"

namespace velmoran {

// The module's functions, or nullptr when it cannot be loaded; `problem`
// then says why, for the user.
const CaseSummaryPrinting* caseSummaryPrinting(QString& problem);

}  // namespace velmoran
