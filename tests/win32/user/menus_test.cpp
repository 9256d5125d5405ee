// Menus: the runtime's bar with a popup, check marks found by command inside the popup, item
// information, separators, cycles, and destruction with the window.
#include "user_log.h"

#include <string.h>

#include "seam/seam.h"

namespace {

// Runs the Win32 menu calls against one small tree: a bar with a plain item and a popup that holds
// a single command. SetUp builds the tree anew for each test, which then changes or queries it
// through the Win32 functions and often reads the result back through menu_item_view and
// menu_item_count. Many calls name the bar although the command sits in the popup, so they depend
// on the search by command going down into popups. Ownership moves during a test: a menu appended
// as a popup belongs to its parent, and a bar set on a window is destroyed with it.
class UserMenus : public UserTest {
 protected:
  // The main window's menu: "終了(&Q)" (id 0) on the bar, then the popup "表示(&V)" holding
  // "コンソール(&C)" (id 2).
  void SetUp() override {
    UserTest::SetUp();
    bar = CreateMenu();
    popup = CreatePopupMenu();
    ASSERT_TRUE(AppendMenuA(bar, MF_STRING, 0, "終了(&Q)"));
    ASSERT_TRUE(AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(popup), "表示(&V)"));
    ASSERT_TRUE(AppendMenuA(popup, MF_STRING, 2, "コンソール(&C)"));
  }
  void TearDown() override {
    // The popup needs no call of its own, because it hangs on the bar and goes with it. If a
    // window has already destroyed the bar, this call just returns FALSE.
    DestroyMenu(bar);
    UserTest::TearDown();
  }
  static MENUITEMINFOA info(UINT mask) {
    MENUITEMINFOA i = {};
    i.cbSize = sizeof i;
    i.fMask = mask;
    return i;
  }
  UINT state_of(HMENU menu, UINT item, BOOL by_position) {
    MENUITEMINFOA i = info(MIIM_STATE);
    // A value no test expects, so a call that reports success without writing fState is noticed.
    i.fState = 0xDEAD;
    EXPECT_TRUE(GetMenuItemInfoA(menu, item, by_position, &i));
    return i.fState;
  }
  HMENU bar = nullptr, popup = nullptr;
};

TEST_F(UserMenus, CheckMarkSetByCommandLandsInsideThePopup) {
  MENUITEMINFOA set = info(MIIM_STATE);
  set.fState = MFS_CHECKED;
  ASSERT_TRUE(SetMenuItemInfoA(bar, 2, FALSE, &set));
  // Reads the same item by two routes, by position in the popup and by command from the bar, so a
  // mark put on a bar item instead would show.
  EXPECT_EQ(state_of(popup, 0, TRUE), static_cast<UINT>(MFS_CHECKED));
  EXPECT_EQ(state_of(bar, 2, FALSE), static_cast<UINT>(MFS_CHECKED));
  EXPECT_EQ(state_of(bar, 0, FALSE), 0u);  // the quit item is untouched

  set.fState = 0;
  ASSERT_TRUE(SetMenuItemInfoA(bar, 2, FALSE, &set));
  EXPECT_EQ(state_of(popup, 0, TRUE), 0u);
  MenuItemView v;
  ASSERT_EQ(menu_item_view(popup, 0, &v), 0);
  EXPECT_EQ(v.state, 0u);
}

TEST_F(UserMenus, ViewsShowTheStructureAsBuilt) {
  ASSERT_EQ(menu_item_count(bar), 2);
  ASSERT_EQ(menu_item_count(popup), 1);
  MenuItemView v;
  ASSERT_EQ(menu_item_view(bar, 0, &v), 0);
  EXPECT_EQ(v.flags, 0u);
  EXPECT_EQ(v.id, 0u);
  EXPECT_STREQ(v.text, "終了(&Q)");
  ASSERT_EQ(menu_item_view(bar, 1, &v), 0);
  EXPECT_EQ(v.flags, static_cast<UINT>(MF_POPUP));
  EXPECT_EQ(v.popup, popup);
  EXPECT_STREQ(v.text, "表示(&V)");
  EXPECT_EQ(menu_item_view(bar, 2, &v), -1);
  EXPECT_EQ(menu_item_view(bar, -1, &v), -1);
  EXPECT_EQ(menu_item_count(reinterpret_cast<HMENU>(0x4321)), -1);
}

TEST_F(UserMenus, ItemInformationFailsForWhatIsNotThere) {
  MENUITEMINFOA i = info(MIIM_STATE);
  EXPECT_FALSE(GetMenuItemInfoA(bar, 99, FALSE, &i));  // no such command
  // With TRUE the 2 is an index, and the bar has only 0 and 1; as a command the same number would
  // be found.
  EXPECT_FALSE(GetMenuItemInfoA(bar, 2, TRUE, &i));    // no third position on the bar
  EXPECT_FALSE(SetMenuItemInfoA(reinterpret_cast<HMENU>(0x4321), 0, TRUE, &i));
  i.cbSize = 0;  // Windows refuses a record without its size; so do we
  EXPECT_FALSE(SetMenuItemInfoA(bar, 2, FALSE, &i));
  EXPECT_FALSE(GetMenuItemInfoA(bar, 2, FALSE, &i));
}

TEST_F(UserMenus, StringsAreCutToTheBufferAndIdsCanChange) {
  char buffer[8];
  memset(buffer, 'x', sizeof buffer);
  MENUITEMINFOA i = info(MIIM_STRING);
  ASSERT_TRUE(GetMenuItemInfoA(popup, 2, FALSE, &i));  // no buffer: the length only
  EXPECT_EQ(i.cch, strlen("コンソール(&C)"));
  i.dwTypeData = buffer;
  // The size counts the terminating NUL, so 5 leaves room for 4 bytes of text: two double-byte
  // characters, then the NUL in buffer[4]. The 'x' in buffer[5] shows that nothing is written
  // beyond it.
  i.cch = 5;
  ASSERT_TRUE(GetMenuItemInfoA(popup, 2, FALSE, &i));
  EXPECT_EQ(i.cch, 4u);
  EXPECT_EQ(memcmp(buffer, "コンソール", 4), 0);
  EXPECT_EQ(buffer[4], 0);
  EXPECT_EQ(buffer[5], 'x');

  MENUITEMINFOA change = info(MIIM_ID | MIIM_STRING);
  change.wID = 7;
  char text[] = "新しい";
  change.dwTypeData = text;
  ASSERT_TRUE(SetMenuItemInfoA(bar, 2, FALSE, &change));
  EXPECT_FALSE(GetMenuItemInfoA(bar, 2, FALSE, &i));
  MenuItemView v;
  // Looked up by position, since the item no longer answers to command 2.
  ASSERT_EQ(menu_item_view(popup, 0, &v), 0);
  EXPECT_EQ(v.id, 7u);
  EXPECT_STREQ(v.text, "新しい");
}

TEST_F(UserMenus, AppendFlagsSeparatorsAndCycles) {
  HMENU m = CreatePopupMenu();
  ASSERT_TRUE(AppendMenuA(m, MF_SEPARATOR, 0, nullptr));
  ASSERT_TRUE(AppendMenuA(m, MF_STRING | MF_CHECKED, 0, "zero"));
  EXPECT_EQ(state_of(m, 0, FALSE),
            static_cast<UINT>(MFS_CHECKED));  // command 0 is the item, not the separator
  MenuItemView v;
  ASSERT_EQ(menu_item_view(m, 0, &v), 0);
  EXPECT_EQ(v.flags, static_cast<UINT>(MF_SEPARATOR));
  EXPECT_EQ(v.text, nullptr);

  EXPECT_FALSE(AppendMenuA(m, MF_POPUP, reinterpret_cast<UINT_PTR>(m), "self"));
  ASSERT_TRUE(AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(m), "more"));
  // The bar already holds m, so this would close the loop bar, m, bar.
  EXPECT_FALSE(AppendMenuA(m, MF_POPUP, reinterpret_cast<UINT_PTR>(bar), "loop"));
  EXPECT_FALSE(AppendMenuA(m, MF_POPUP, 0x4321, "not a menu"));
  // The three refused appends left nothing behind in m.
  EXPECT_EQ(menu_item_count(m), 2);
}

TEST_F(UserMenus, WindowDestroysItsMenuWithPopups) {
  HWND h = make();
  ASSERT_TRUE(SetMenu(h, bar));
  DestroyWindow(h);
  EXPECT_EQ(menu_item_count(bar), -1);
  EXPECT_EQ(menu_item_count(popup), -1);
  EXPECT_FALSE(DestroyMenu(bar));
  EXPECT_FALSE(DrawMenuBar(h));
}

TEST_F(UserMenus, DrawMenuBarTellsTheBackend) {
  HWND h = make();
  SetMenu(h, bar);
  // Taken after SetMenu, so only the calls below count towards the difference.
  int before = headless_counts().menu_changed;
  MENUITEMINFOA set = info(MIIM_STATE);
  set.fState = MFS_CHECKED;
  SetMenuItemInfoA(bar, 2, FALSE, &set);
  EXPECT_EQ(headless_counts().menu_changed, before);  // a change alone shows nothing yet
  EXPECT_TRUE(DrawMenuBar(h));
  EXPECT_EQ(headless_counts().menu_changed, before + 1);
  SetMenu(h, nullptr);  // so that the fixture's DestroyMenu owns the bar again
}

}  // namespace
