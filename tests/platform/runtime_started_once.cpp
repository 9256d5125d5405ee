// For test programs that share one runtime across their cases: WinMain runs once, before the
// first test, with an application entry that returns at once; the tests then drive the runtime
// themselves. Listed among a test program's sources (a global environment registers itself).
#include <gtest/gtest.h>

#include <windows.h>

#define PICTORA_NO_MAIN
#include "pictora.h"
#include "test_platform.h"
#include "window.h"

int pictora_main(int, char **) { return 0; }

namespace {

class RuntimeEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    ASSERT_EQ(test_platform_start(), 0);
    WinMain(GetModuleHandleA(nullptr), nullptr, nullptr, SW_SHOW);
    ASSERT_NE(main_window, nullptr);
  }
};
::testing::Environment *const runtime_environment =
    ::testing::AddGlobalTestEnvironment(new RuntimeEnvironment);

}  // namespace
