// The application's command menus: menus and submenus where add_menu puts them, items that
// call their handler with their number at the next pass of the event loop, and the limits.
#include "runtime_test_support.h"

#include <string>
#include <vector>

#include "pictora.h"
#include "window.h"

namespace {

struct ItemSeen {
  std::string text;
  UINT id;
  HMENU popup;
};

ItemSeen item_at(HMENU menu, UINT position) {
  char text[64] = {0};
  MENUITEMINFOA info = {};
  info.cbSize = sizeof info;
  info.fMask = MIIM_STRING | MIIM_ID | MIIM_SUBMENU;
  info.dwTypeData = text;
  info.cch = sizeof text;
  if (!GetMenuItemInfoA(menu, position, TRUE, &info)) return ItemSeen{"(none)", 0, nullptr};
  return ItemSeen{text, info.wID, info.hSubMenu};
}

std::vector<int> chosen;
int note_choice(int command) {
  chosen.push_back(command);
  return 0;
}
int ignore_check(int) { return 0; }

// One pass of the event loop at a time (after quit_event_loop a call is one pass, unpumped).
void choose_and_pass(UINT id) {
  PostMessageA(main_window, WM_COMMAND, id, 0);
  pump();
  quit_event_loop();
  run_event_loop();
}

// The check item's menu, then a menu with an item, a submenu of two items and an item after
// it: each in its place, with the identifiers that tell the items apart.
TEST(RuntimeMenus, MenusAndSubmenusGoWhereTheyAreAdded) {
  Program program = [](int, char **) {
    ASSERT_EQ(add_check_menu("手筋(&T)", "上級(&A)", ignore_check), 0);
    int top = add_menu(-1, "問題(&P)");
    ASSERT_GE(top, 0);
    EXPECT_EQ(add_menu_item(top, "新しい(&N)", note_choice, 7), 0);
    int sub = add_menu(top, "水準(&L)");
    ASSERT_GE(sub, 0);
    EXPECT_NE(sub, top);
    EXPECT_EQ(add_menu_item(sub, "一", note_choice, 1), 0);
    EXPECT_EQ(add_menu_item(sub, "二", note_choice, 2), 0);
    EXPECT_EQ(add_menu_item(top, "後", note_choice, 3), 0);

    HMENU bar = GetMenu(main_window);
    EXPECT_EQ(item_at(bar, 0).text, "終了(&Q)");
    EXPECT_EQ(item_at(bar, 1).text, "表示(&V)");
    EXPECT_EQ(item_at(bar, 2).text, "手筋(&T)");
    ItemSeen problems = item_at(bar, 3);
    EXPECT_EQ(problems.text, "問題(&P)");
    EXPECT_EQ(item_at(bar, 4).text, "(none)");
    ASSERT_NE(problems.popup, nullptr);
    EXPECT_EQ(item_at(problems.popup, 0).text, "新しい(&N)");
    EXPECT_EQ(item_at(problems.popup, 0).id, static_cast<UINT>(MENU_FIRST_ITEM));
    ItemSeen levels = item_at(problems.popup, 1);
    EXPECT_EQ(levels.text, "水準(&L)");
    EXPECT_EQ(item_at(problems.popup, 2).text, "後");
    EXPECT_EQ(item_at(problems.popup, 3).text, "(none)");
    ASSERT_NE(levels.popup, nullptr);
    EXPECT_EQ(item_at(levels.popup, 0).text, "一");
    EXPECT_EQ(item_at(levels.popup, 1).text, "二");
    EXPECT_EQ(item_at(levels.popup, 2).text, "(none)");
    std::vector<UINT> ids = {item_at(problems.popup, 0).id, item_at(levels.popup, 0).id,
                             item_at(levels.popup, 1).id, item_at(problems.popup, 2).id};
    for (size_t i = 0; i < ids.size(); i++)
      for (size_t k = i + 1; k < ids.size(); k++) EXPECT_NE(ids[i], ids[k]);
  };
  EXPECT_EQ(run_program(program), 0);
}

// A choice reaches its handler in the next pass, not in the pump that reads it; of two before
// a pass the last; an item without a handler, the check item and the runtime's own commands
// call nothing.
TEST(RuntimeMenus, AChoiceCallsItsHandlerWithItsNumberAtTheNextPass) {
  Program program = [](int, char **) {
    ASSERT_EQ(add_check_menu("手筋(&T)", "上級(&A)", ignore_check), 0);
    int top = add_menu(-1, "問題(&P)");
    int sub = add_menu(top, "水準(&L)");
    ASSERT_EQ(add_menu_item(top, "a", note_choice, 10), 0);
    ASSERT_EQ(add_menu_item(sub, "b", note_choice, 20), 0);
    ASSERT_EQ(add_menu_item(sub, "c", nullptr, 30), 0);
    ASSERT_EQ(add_menu_item(sub, "d", note_choice, 20), 0);  // numbers need not differ
    HMENU levels = item_at(item_at(GetMenu(main_window), 3).popup, 0).popup;
    UINT a = MENU_FIRST_ITEM, b = item_at(levels, 0).id, c = item_at(levels, 1).id,
         d = item_at(levels, 2).id;

    PostMessageA(main_window, WM_COMMAND, b, 0);
    pump();
    EXPECT_TRUE(chosen.empty());
    quit_event_loop();
    run_event_loop();
    EXPECT_EQ(chosen, std::vector<int>{20});
    run_event_loop();
    EXPECT_EQ(chosen, std::vector<int>{20});  // handed over once

    PostMessageA(main_window, WM_COMMAND, d, 0);
    choose_and_pass(a);
    EXPECT_EQ(chosen, (std::vector<int>{20, 10}));
    for (UINT id : {c, static_cast<UINT>(MENU_CHECK_ITEM), d + 1, a - 1}) choose_and_pass(id);
    PostMessageA(main_window, WM_COMMAND, a, 1);  // a control's notification
    choose_and_pass(MENU_CONSOLE);
    EXPECT_EQ(chosen, (std::vector<int>{20, 10}));
    choose_and_pass(MENU_CONSOLE);  // closed again
  };
  EXPECT_EQ(run_program(program), 0);
}

TEST(RuntimeMenus, WhatCannotBeMadeIsRefused) {
  Program program = [](int, char **) {
    EXPECT_EQ(add_menu(0, "x"), -1);  // no menu 0 yet
    EXPECT_EQ(add_menu(-2, "x"), -1);
    EXPECT_EQ(add_menu_item(0, "x", note_choice, 0), -1);
    int top = add_menu(-1, "問題(&P)");
    ASSERT_EQ(top, 0);
    EXPECT_EQ(add_menu_item(-1, "x", note_choice, 0), -1);
    EXPECT_EQ(add_menu_item(1, "x", note_choice, 0), -1);
    EXPECT_EQ(add_menu(1, "x"), -1);
    // Sixteen menus; 128 items (two menus hold them: the subset's menus take 64 items each).
    int menus = 1;
    while (add_menu(top, "sub") >= 0) menus++;
    EXPECT_EQ(menus, 16);
    int items = 0;
    for (int menu = 1; menu < 3; menu++)
      while (add_menu_item(menu, "item", note_choice, items) == 0) items++;
    EXPECT_EQ(items, 128);
    EXPECT_EQ(add_menu_item(3, "item", note_choice, 0), -1);
    // The last item added still answers.
    choose_and_pass(MENU_FIRST_ITEM + 127);
    EXPECT_EQ(chosen, std::vector<int>{127});
  };
  EXPECT_EQ(run_program(program), 0);
}

}  // namespace
