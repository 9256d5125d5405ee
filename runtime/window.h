// The main window's side of the runtime inside the runtime: the window, its menu commands and
// its window procedure, which the console and the tests reach.
#pragma once

#include <windows.h>

// The main window, made once by WinMain; the canvas is its client area.
extern HWND main_window;

// Menu command identifiers: "終了(&Q)" on the menu bar, "コンソール(&C)" in "表示(&V)", the
// application's check item (add_check_menu), and its command items (add_menu_item), the n-th
// added (from 0) as MENU_FIRST_ITEM + n.
enum { MENU_QUIT = 0, MENU_CONSOLE = 2, MENU_CHECK_ITEM = 16, MENU_FIRST_ITEM = 256 };
// Shows on the menu bar what add_menu and add_menu_item added since it was last shown: the
// pumps of the event loop call it first.
void show_added_menus(void);

// Paints the shown buffer, asks before closing, releases everything when destroyed, carries out
// the menu commands, and records mouse and key input for the event loop.
LRESULT CALLBACK main_window_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);

// The command line (start.cpp): the process entry on systems without Win32 gives its arguments
// (on Windows WinMain adopts the C library's); command_line hands them out (argc 0 when there are
// none); run_start_handler calls the application's start handler with them and ends the process
// when the handler says so; main_window_title is the title it named, or "Pictora-Win32".
void set_command_line(int argc, char **argv);
// WinMain's command line: on Windows, the C library's arguments when it is not empty.
void adopt_command_line(const char *text);
void command_line(int *argc, char ***argv);
void run_start_handler(void);
const char *main_window_title(void);
