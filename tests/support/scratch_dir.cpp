// Over std::filesystem, so that the same tests build for Linux and Windows.
#include "scratch_dir.h"

#include <chrono>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

std::string make_scratch_dir(const char *prefix) {
  std::error_code ec;
  fs::path base = fs::temp_directory_path(ec);
  if (ec) return "";
  // Tests of one program run in parallel processes: the clock's count tells them apart, and a
  // name that is taken already is simply tried again.
  auto seed = std::chrono::steady_clock::now().time_since_epoch().count();
  for (int attempt = 0; attempt < 1000; attempt++) {
    fs::path dir = base / (std::string(prefix) + std::to_string(seed % 1000000007) + "-" +
                           std::to_string(attempt));
    if (fs::create_directory(dir, ec)) return dir.generic_string();
  }
  return "";
}

int remove_tree(const std::string &path) {
  std::error_code ec;
  fs::permissions(path, fs::perms::owner_all, fs::perm_options::add, ec);
  fs::remove_all(path, ec);
  return ec ? -1 : 0;
}

int make_dir(const std::string &path) {
  std::error_code ec;
  return fs::create_directory(path, ec) ? 0 : -1;
}
