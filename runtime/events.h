// The event loop's side of the runtime inside the runtime: the key map that the start-up
// builds, and the recording of input messages by the main window's procedure.
#pragma once

#include <windows.h>

#include "pictora.h"

// Fills the key map (virtual-key code to keysym) from its 57 pairs.
void build_key_map(void);

// Records a key or mouse-button message for the next pass of the event loop: 1 when the
// message is one of those (its result is then 0), 0 for any other message.
int record_input(UINT message, WPARAM wparam, LPARAM lparam);

// Pumps every pending message: 0 when the queue is empty, -1 when WM_QUIT was read.
int pump_messages(void);

// Keeps the application's check-item handler, and records a choice of the item (its new state,
// -1 or 0) for the next pass of the event loop, which hands it to the handler.
void set_check_item_handler(CheckItemHandler handler);
void record_check_item(int checked);

// Records a choice of an application's command item for the next pass of the event loop, which
// calls `handler` with `command`.
void record_menu_item(MenuItemHandler handler, int command);
