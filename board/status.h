// The status line under the board: a pointer to the text shown, null while nothing is shown.
#pragma once

extern const char *status_message;

// Stores the pointer and nothing else; the caller keeps the text alive while it is shown.
void set_status(const char *text);
