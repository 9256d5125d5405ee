// The shared status line pointer.
#include "status.h"

const char *status_message = nullptr;

void set_status(const char *text) { status_message = text; }
