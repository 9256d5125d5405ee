// A stand-in for a fuzzing engine where there is none (GCC has no libFuzzer): runs a harness's
// LLVMFuzzerTestOneInput over every file of a seed corpus, then over a bounded number of
// mutations of those seeds made by a fixed pseudo-random sequence, so that every run tries the
// same inputs. A broken invariant aborts inside the harness; the input is then written to
// fuzz-crash-<harness> in the working directory so that it can be replayed.
//
// With -max_len=N (libFuzzer's option), inputs reach N bytes, far beyond what a few edits make:
// each seed is run once more grown to that size by line ends inserted after its first line
// (appended when it has none), and about one mutation in 64 inserts a long run of line ends or
// blanks, of a length spread evenly over the powers of two up to what fits. Without it, the
// inputs are what the edits make of the seeds.
//
//   fuzz_NAME CORPUS_DIR [MUTATIONS [SEED]] [-max_len=N]  (defaults: 2000 mutations, seed 1)
//   fuzz_NAME FILE...                                     replays single inputs
#include <dirent.h>
#include <signal.h>
#include <string.h>
#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <vector>

#include "fuzz_check.h"

namespace {

typedef std::vector<uint8_t> Bytes;

size_t largest_input;  // -max_len; 0 for no long inputs

// The edits' sequence, and apart from it the long runs', so that adding those left the edits
// every run tries as they were.
uint64_t rng_state, long_run_state;

uint64_t next_random(uint64_t *state) {  // xorshift64*
  *state ^= *state >> 12;
  *state ^= *state << 25;
  *state ^= *state >> 27;
  return *state * 2685821657736338717ULL;
}

uint64_t next_random() { return next_random(&rng_state); }

size_t below(size_t n) { return n ? static_cast<size_t>(next_random() % n) : 0; }

size_t long_run_below(size_t n) {
  return n ? static_cast<size_t>(next_random(&long_run_state) % n) : 0;
}

// `count` copies of `piece` at `at`, the input kept within largest_input bytes.
void insert_run(Bytes *b, size_t at, const char *piece, size_t count) {
  size_t n = strlen(piece);
  if (b->size() >= largest_input) return;
  count = std::min(count, (largest_input - b->size()) / n);
  Bytes run(count * n);
  for (size_t i = 0; i < count; i++) memcpy(run.data() + i * n, piece, n);
  b->insert(b->begin() + static_cast<std::ptrdiff_t>(at), run.begin(), run.end());
}

// What a line-oriented reader skips, or counts, without end.
const char *const run_pieces[] = {"\n", "\r\n", " ", "\t", " \n", "\r", "\n\n\n\n\n\n\n\n"};

void maybe_insert_long_run(Bytes *b) {
  if (long_run_below(64) != 0) return;
  const char *piece = run_pieces[long_run_below(sizeof run_pieces / sizeof run_pieces[0])];
  int bits = 0;
  while (bits < 40 && (static_cast<size_t>(2) << bits) <= largest_input) bits++;
  size_t count = static_cast<size_t>(1) << long_run_below(static_cast<size_t>(bits) + 1);
  insert_run(b, long_run_below(b->size() + 1), piece, count);
}

// A seed grown to largest_input bytes by line ends after its first line.
Bytes grown(const Bytes &seed) {
  Bytes b = seed;
  const uint8_t *end =
      b.empty() ? nullptr : static_cast<const uint8_t *>(memchr(b.data(), '\n', b.size()));
  insert_run(&b, end ? static_cast<size_t>(end - b.data()) + 1 : b.size(), "\n", largest_input);
  return b;
}

// Bytes that tend to sit on edges: line ends, NUL, signs, digits, CP932 lead and trail ranges,
// the UTF-8 byte order mark's bytes, the ends of a byte.
const uint8_t interesting[] = {0x00, '\n', '\r', ' ',  '\t', '-',  '+',  '0',  '9',  '.',  'x',
                               '(',  ')',  ',',  '=',  '#',  0x7F, 0x80, 0x81, 0x9F, 0xA0, 0xE0,
                               0xEF, 0xBB, 0xBF, 0xFC, 0xFD, 0xFF, 0x40, 0x5C, 0x7E};

Bytes mutate(const std::vector<Bytes> &seeds) {
  Bytes b = seeds[below(seeds.size())];
  int edits = 1 + static_cast<int>(below(4));
  for (int e = 0; e < edits; e++) {
    size_t at = below(b.size() + 1);
    switch (below(7)) {
      case 0:  // flip a bit
        if (!b.empty()) b[below(b.size())] ^= static_cast<uint8_t>(1u << below(8));
        break;
      case 1:  // set a byte to an edge value
        if (!b.empty()) b[below(b.size())] = interesting[below(sizeof interesting)];
        break;
      case 2:  // insert an edge value
        b.insert(b.begin() + at, interesting[below(sizeof interesting)]);
        break;
      case 3:  // delete a run
        if (!b.empty()) {
          size_t from = below(b.size());
          size_t n = 1 + below(std::min<size_t>(16, b.size() - from));
          b.erase(b.begin() + from, b.begin() + from + n);
        }
        break;
      case 4:  // repeat a run
        if (!b.empty() && b.size() < 65536) {
          size_t from = below(b.size());
          size_t n = 1 + below(std::min<size_t>(64, b.size() - from));
          Bytes run(b.begin() + from, b.begin() + from + n);
          for (int k = static_cast<int>(below(4)); k >= 0; k--)
            b.insert(b.begin() + at, run.begin(), run.end());
        }
        break;
      case 5: {  // splice in a part of another seed
        const Bytes &other = seeds[below(seeds.size())];
        if (!other.empty()) {
          size_t from = below(other.size());
          size_t n = 1 + below(other.size() - from);
          b.insert(b.begin() + at, other.begin() + from, other.begin() + from + n);
        }
        break;
      }
      default:  // a random byte
        if (!b.empty()) b[below(b.size())] = static_cast<uint8_t>(next_random());
        break;
    }
  }
  if (largest_input > 0) {
    maybe_insert_long_run(&b);
    if (b.size() > largest_input) b.resize(largest_input);
  }
  return b;
}

int read_bytes(const std::string &path, Bytes *out) {
  FILE *f = fopen(path.c_str(), "rb");
  if (!f) return -1;
  uint8_t buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, f)) > 0) out->insert(out->end(), buf, buf + n);
  fclose(f);
  return 0;
}

const char *harness_name = "harness";
const Bytes *current;

// On abort, keep the input that broke the harness.
void save_current(int) {
  if (current) {
    std::string path = std::string("fuzz-crash-") + harness_name;
    FILE *f = fopen(path.c_str(), "wb");
    if (f) {
      fwrite(current->data(), 1, current->size(), f);
      fclose(f);
      fprintf(stderr, "the input is in %s (%zu bytes)\n", path.c_str(), current->size());
    }
  }
  signal(SIGABRT, SIG_DFL);
  raise(SIGABRT);
}

void run_one(const Bytes &b) {
  current = &b;
  // A copy of its own, so that reading one byte too far is caught by the sanitizer.
  uint8_t *copy = static_cast<uint8_t *>(malloc(b.size() ? b.size() : 1));
  if (!b.empty()) memcpy(copy, b.data(), b.size());
  LLVMFuzzerTestOneInput(copy, b.size());
  free(copy);
  current = nullptr;
}

}  // namespace

int main(int argc, char **argv) {
  // -max_len=N, wherever it stands, is taken out of the arguments.
  int kept = 1;
  for (int i = 1; i < argc; i++) {
    if (strncmp(argv[i], "-max_len=", 9) == 0)
      largest_input = static_cast<size_t>(strtoull(argv[i] + 9, nullptr, 10));
    else
      argv[kept++] = argv[i];
  }
  argc = kept;
  if (argc < 2) {
    fprintf(stderr, "usage: %s CORPUS_DIR [MUTATIONS [SEED]] [-max_len=N] | FILE...\n", argv[0]);
    return 2;
  }
  const char *slash = strrchr(argv[0], '/');
  harness_name = slash ? slash + 1 : argv[0];
  signal(SIGABRT, save_current);

  struct stat st;
  if (stat(argv[1], &st) != 0 || !S_ISDIR(st.st_mode)) {
    for (int i = 1; i < argc; i++) {
      Bytes b;
      if (read_bytes(argv[i], &b) != 0) {
        fprintf(stderr, "%s: cannot read %s\n", harness_name, argv[i]);
        return 2;
      }
      run_one(b);
    }
    printf("%s: %d inputs, every invariant held\n", harness_name, argc - 1);
    return 0;
  }

  std::vector<std::string> names;
  DIR *dir = opendir(argv[1]);
  while (dirent *e = readdir(dir))
    if (e->d_name[0] != '.') names.push_back(e->d_name);
  closedir(dir);
  std::sort(names.begin(), names.end());
  std::vector<Bytes> seeds;
  for (const std::string &name : names) {
    Bytes b;
    if (read_bytes(std::string(argv[1]) + "/" + name, &b) == 0) seeds.push_back(b);
  }
  if (seeds.empty()) {
    fprintf(stderr, "%s: no seeds in %s\n", harness_name, argv[1]);
    return 2;
  }
  long mutations = argc > 2 ? atol(argv[2]) : 2000;
  rng_state = argc > 3 ? strtoull(argv[3], nullptr, 10) : 1;
  if (rng_state == 0) rng_state = 1;
  long_run_state = rng_state ^ 0x9E3779B97F4A7C15ULL;

  for (const Bytes &b : seeds) run_one(b);
  if (largest_input > 0)
    for (const Bytes &b : seeds) run_one(grown(b));
  for (long i = 0; i < mutations; i++) run_one(mutate(seeds));
  printf("%s: %zu seeds%s and %ld mutations, every invariant held\n", harness_name, seeds.size(),
         largest_input > 0 ? ", grown and as they are," : "", mutations);
  return 0;
}
