// The program's text handed to the window system: window and class names, menu items, the
// question, fonts and drawn text. The program's strings are CP932. The Linux subset takes them
// as they are; on Windows they go to the wide calls as UTF-16 decoded by code page 932, since
// the ANSI calls would decode them by the system's ANSI code page, which need not be 932.
// A class registered here gets wide messages: its procedure passes on what it does not handle
// with system_default_procedure.
#pragma once

#include <windows.h>

ATOM system_register_class(const WNDCLASSEXA *wc);
HWND system_create_window(DWORD ex_style, const char *class_name, const char *title, DWORD style,
                          int x, int y, int width, int height, HWND parent, HMENU menu,
                          HINSTANCE instance);
LRESULT system_default_procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
BOOL system_append_menu(HMENU menu, UINT flags, UINT_PTR id, const char *text);
int system_message_box(HWND owner, const char *text, const char *caption, UINT type);
HFONT system_create_font(const LOGFONTA *font);
BOOL system_text_out(HDC dc, int x, int y, const char *text, int length);
