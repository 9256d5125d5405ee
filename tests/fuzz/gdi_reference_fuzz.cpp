// The GDI reference files' parser and replay over arbitrary text: every case comes back either
// with a reason it cannot be replayed or replayable; a replay gives a pixel count or -1, with an
// account whenever it is not a plain pass, and the same again when repeated.
//
// Replays are kept to cases whose canvas and numbers are small, so that a bounded run stays
// quick; the drawing calls' behaviour at the ends of the int range has tests of its own.
#include <unistd.h>

#include <string>

#include "fuzz_check.h"
#include "reference_case.h"

namespace {

int small(long long v) { return v >= -4096 && v <= 4096; }

int small_case(const ReferenceCase &c) {
  if (c.width * static_cast<long long>(c.height) > 256 * 256) return 0;
  if (c.steps.size() > 64) return 0;
  for (const Step &step : c.steps) {
    if (step.is_source) {
      if (step.source.width * static_cast<long long>(step.source.height) > 256 * 256) return 0;
      continue;
    }
    for (const CallArg &a : step.call.args) {
      if (a.kind == CallArg::INT && !small(a.value)) return 0;
      for (const POINT &p : a.points)
        if (!small(p.x) || !small(p.y)) return 0;
      if (a.points.size() > 256) return 0;
    }
  }
  return 1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size > 1 << 16) return 0;
  int fd = fuzz_memory_file(data, size);
  std::string path = "/proc/self/fd/" + std::to_string(fd);
  std::string error;
  std::vector<ReferenceCase> cases = parse_reference_file(path, &error);
  close(fd);
  FUZZ_CHECK(error.empty() || cases.empty());
  for (const ReferenceCase &c : cases) {
    FUZZ_CHECK(c.error != "skip");
    if (c.error.empty()) {
      FUZZ_CHECK(c.width > 0 && c.height > 0);
      FUZZ_CHECK(c.is_text || c.pixel_count >= 0);
    }
    if (!c.error.empty() || !small_case(c)) {
      std::string why;
      if (!c.error.empty())
        FUZZ_CHECK(replay_reference_case(c, nullptr, &why) == -1 && why == c.error);
      continue;
    }
    std::string why, why_again;
    int bad = replay_reference_case(c, nullptr, &why);
    FUZZ_CHECK(bad >= -1);
    if (bad != 0) FUZZ_CHECK(!why.empty());
    FUZZ_CHECK(replay_reference_case(c, nullptr, &why_again) == bad);
  }
  return 0;
}
