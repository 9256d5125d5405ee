// Menus: menu bars and popups with string, popup and separator items, check marks, the item
// information calls, attaching a bar to a window, and the views that backends read.
//
// Items are found by position, or by command: the first item in order whose identifier
// matches, looking into each popup (depth first) before the items after it, as Windows does.
// Separators are never found by command. DestroyMenu destroys the popups of a menu with it;
// a window destroys its menu bar when it is destroyed. Changing an item tells no backend:
// DrawMenuBar (or SetMenu) does.
#include <stdlib.h>
#include <string.h>

#include "backends/backend.h"
#include "seam/seam.h"
#include "user/user.h"

namespace {

const int max_menus = 64;
const int max_items = 64;  // a menu of one item per technique of the ladder fits
const int max_depth = 8;   // popups within popups; deeper nesting is refused

struct MenuItem {
  UINT flags;  // MF_POPUP, MF_SEPARATOR or 0
  UINT id;     // a popup item's identifier is its submenu handle, as on Windows
  HMENU popup;
  char *text;  // null for a separator
  UINT state;  // MFS_CHECKED, MFS_GRAYED
};

struct Menu {
  HMENU handle;  // null: a free slot
  int count;
  MenuItem items[max_items];
};

Menu menus[max_menus];

Menu *find_menu(HMENU handle) {
  if (!handle) return nullptr;
  for (int i = 0; i < max_menus; i++)
    if (menus[i].handle == handle) return &menus[i];
  return nullptr;
}

HMENU new_menu(void) {
  for (int i = 0; i < max_menus; i++) {
    if (menus[i].handle) continue;
    menus[i] = Menu{};
    menus[i].handle = reinterpret_cast<HMENU>(user_next_handle());
    return menus[i].handle;
  }
  return nullptr;
}

MenuItem *find_by_command(Menu *m, UINT id, int depth) {
  if (!m || depth > max_depth) return nullptr;
  for (int i = 0; i < m->count; i++) {
    MenuItem *item = &m->items[i];
    if (item->flags & MF_POPUP) {
      MenuItem *inner = find_by_command(find_menu(item->popup), id, depth + 1);
      if (inner) return inner;
    }
    if (!(item->flags & MF_SEPARATOR) && item->id == id) return item;
  }
  return nullptr;
}

MenuItem *find_item(HMENU menu, UINT item, BOOL by_position) {
  Menu *m = find_menu(menu);
  if (!m) return nullptr;
  if (by_position) return item < static_cast<UINT>(m->count) ? &m->items[item] : nullptr;
  return find_by_command(m, item, 0);
}

// 1 when `inner` is `outer` or lies somewhere inside it: appending it would make a cycle.
int contains(HMENU outer, HMENU inner, int depth) {
  if (outer == inner) return 1;
  Menu *m = find_menu(outer);
  if (!m || depth > max_depth) return 0;
  for (int i = 0; i < m->count; i++)
    if ((m->items[i].flags & MF_POPUP) && contains(m->items[i].popup, inner, depth + 1)) return 1;
  return 0;
}

int set_text(MenuItem *item, LPCSTR text) {
  char *copy = strdup(text ? text : "");
  if (!copy) return 0;
  free(item->text);
  item->text = copy;
  return 1;
}

}  // namespace

int menu_is_live(HMENU menu) { return find_menu(menu) != nullptr; }

HMENU WINAPI CreateMenu(void) { return new_menu(); }
HMENU WINAPI CreatePopupMenu(void) { return new_menu(); }

BOOL WINAPI DestroyMenu(HMENU menu) {
  Menu *m = find_menu(menu);
  if (!m) return FALSE;
  m->handle = nullptr;  // dead first, so a cycle cannot bring us back here
  for (int i = 0; i < m->count; i++) {
    if (m->items[i].flags & MF_POPUP) DestroyMenu(m->items[i].popup);
    free(m->items[i].text);
  }
  *m = Menu{};
  return TRUE;
}

BOOL WINAPI AppendMenuA(HMENU menu, UINT flags, UINT_PTR id_or_popup, LPCSTR text) {
  Menu *m = find_menu(menu);
  if (!m || m->count == max_items) return FALSE;
  MenuItem item = {};
  item.state = flags & (MF_CHECKED | MF_GRAYED | MF_DISABLED);
  if (flags & MF_SEPARATOR) {
    item.flags = MF_SEPARATOR;
  } else {
    if (flags & MF_POPUP) {
      HMENU popup = reinterpret_cast<HMENU>(id_or_popup);
      if (!find_menu(popup) || contains(popup, menu, 0)) return FALSE;
      item.flags = MF_POPUP;
      item.popup = popup;
    }
    if (!set_text(&item, text)) return FALSE;
  }
  item.id = static_cast<UINT>(id_or_popup);
  m->items[m->count++] = item;
  return TRUE;
}

BOOL WINAPI SetMenu(HWND hwnd, HMENU menu) {
  WindowRecord *w = user_window(hwnd);
  if (!w || (menu && !find_menu(menu))) return FALSE;
  w->menu = menu;
  // The menu bar's row comes out of the client area; the outer rectangle stays.
  const Backend *backend = backend_current();
  if (window_fit_surface(w)) backend->window_moved(hwnd);
  backend->menu_changed(hwnd);
  return TRUE;
}

HMENU WINAPI GetMenu(HWND hwnd) {
  WindowRecord *w = user_window(hwnd);
  return w ? w->menu : nullptr;
}

BOOL WINAPI DrawMenuBar(HWND hwnd) {
  if (!user_window(hwnd)) return FALSE;
  backend_current()->menu_changed(hwnd);
  return TRUE;
}

// Supported: MIIM_STATE, MIIM_ID, MIIM_STRING, MIIM_SUBMENU. cbSize must be the size of the
// record, as Windows requires; a caller that forgets it fails here too.
BOOL WINAPI SetMenuItemInfoA(HMENU menu, UINT item, BOOL by_position, LPCMENUITEMINFOA info) {
  if (!info || info->cbSize != sizeof(MENUITEMINFOA)) return FALSE;
  MenuItem *it = find_item(menu, item, by_position);
  if (!it) return FALSE;
  if (info->fMask & MIIM_SUBMENU) {
    if (info->hSubMenu && (!find_menu(info->hSubMenu) || contains(info->hSubMenu, menu, 0)))
      return FALSE;
    it->popup = info->hSubMenu;
    it->flags = info->hSubMenu ? MF_POPUP : (it->flags & ~MF_POPUP);
  }
  if ((info->fMask & MIIM_STRING) && !(it->flags & MF_SEPARATOR) && !set_text(it, info->dwTypeData))
    return FALSE;
  if (info->fMask & MIIM_STATE) it->state = info->fState;
  if (info->fMask & MIIM_ID) it->id = info->wID;
  return TRUE;
}

// MIIM_STRING copies at most cch - 1 bytes and a NUL and stores the copied length in cch; with
// no buffer (or cch 0) it only stores the text's length in cch.
BOOL WINAPI GetMenuItemInfoA(HMENU menu, UINT item, BOOL by_position, LPMENUITEMINFOA info) {
  if (!info || info->cbSize != sizeof(MENUITEMINFOA)) return FALSE;
  MenuItem *it = find_item(menu, item, by_position);
  if (!it) return FALSE;
  if (info->fMask & MIIM_FTYPE) info->fType = it->flags & MF_SEPARATOR;
  if (info->fMask & MIIM_STATE) info->fState = it->state;
  if (info->fMask & MIIM_ID) info->wID = it->id;
  if (info->fMask & MIIM_SUBMENU) info->hSubMenu = it->popup;
  if (info->fMask & MIIM_STRING) {
    const char *text = it->text ? it->text : "";
    UINT length = static_cast<UINT>(strlen(text));
    if (!info->dwTypeData || info->cch == 0) {
      info->cch = length;
    } else {
      UINT n = length < info->cch - 1 ? length : info->cch - 1;
      memcpy(info->dwTypeData, text, n);
      info->dwTypeData[n] = 0;
      info->cch = n;
    }
  }
  return TRUE;
}

int menu_item_count(HMENU menu) {
  Menu *m = find_menu(menu);
  return m ? m->count : -1;
}

int menu_item_view(HMENU menu, int index, MenuItemView *out) {
  Menu *m = find_menu(menu);
  if (!m || !out || index < 0 || index >= m->count) return -1;
  const MenuItem &it = m->items[index];
  out->flags = it.flags;
  out->id = it.id;
  out->popup = it.popup;
  out->text = it.text;
  out->state = it.state;
  return 0;
}
