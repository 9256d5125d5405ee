// The text stage's one hand-over between threads. The font and the glyph cache have no lock:
// they belong to one thread at a time and change hands at most once. A thread in text_prepare
// (seam/text.h) may have them first, while the program starts; the thread that makes the text
// calls (the program's) takes them for good at its first call that uses them, waiting here
// for a preparation under way to end, and from then on text_prepare does nothing.
#pragma once

// Called by every text call before it uses the font or the glyph cache, in the thread that
// makes the text calls. The first call waits while text_prepare runs in another thread and
// keeps it from beginning after; the later ones return at once, without taking the lock.
void preparation_wait(void);
