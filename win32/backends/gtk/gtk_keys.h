// GDK key values to the Windows virtual-key codes that WM_KEYDOWN and WM_KEYUP carry.
#pragma once

// The virtual-key code of a key whose unshifted GDK key value is `keyval`, or 0xFF for a key
// that has none of its own (as Windows reports such keys). Letters come as their upper-case codes
// whatever the case of the key value; the keypad's digits as VK_NUMPAD0..9 and its navigation keys
// (Num Lock off) as the keys they stand for, as Windows reports them.
int gtk_keys_vk(unsigned keyval);
