// How often this thread has taken the steps a command should take once: a calculation, the texts
// of a page, the plausibility check. Each step counts itself; tests read the counts to show that
// a front end takes each step once per command. Per thread, so that the batch's workers count
// without sharing anything.
#pragma once

namespace airwash {

struct CallCounts {
  long calculations = 0;  // calculations run (CalculateChecked, CalculateOutcome)
  long page_texts = 0;    // pages filled with texts (FillPage)
  long findings = 0;      // plausibility checks (CheckPlausibility)
};

// This thread's counts; a test may reset them by assigning {}.
CallCounts& ThreadCallCounts();

}  // namespace airwash
