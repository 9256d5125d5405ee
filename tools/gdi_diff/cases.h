// The generated drawing cases of the differential GDI check: each one a "# case NAME: CALLS"
// line in the reference files' own notation, so that the cases are drawn by the reference
// replay and a case that shows a fault can be kept as a reference case as it stands.
#pragma once

#include <string>
#include <vector>

struct GeneratedCase {
  std::string name;   // "PRIMITIVE_...": the part before the first '_' groups the counts
  std::string calls;  // set-up prefixes and calls, "; "-separated
  int is_text;        // measured by extent and lit box, not pixel for pixel
};

// Every case, in a fixed order (the same on every platform).
std::vector<GeneratedCase> generated_cases();
