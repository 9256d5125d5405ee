// text_prepare and the wait for it (preparation.h): a state under a lock, and a flag of the
// text calls' own thread so that its calls after the first need no lock.
#include "text/preparation.h"

#include <pthread.h>

#include "seam/text.h"
#include "text/cp932.h"
#include "text/glyph_cache.h"

namespace {

enum PreparationState {
  preparation_possible,  // neither text_prepare nor a text call has used the font yet
  preparation_running,   // a thread is in text_prepare and has the font
  preparation_closed     // done, or too late: the text calls' thread has the font
};

pthread_mutex_t state_lock = PTHREAD_MUTEX_INITIALIZER;
pthread_cond_t preparation_ended = PTHREAD_COND_INITIALIZER;
PreparationState state = preparation_possible;  // under state_lock

// Read and set by the text calls' thread alone: it has seen the state closed.
int font_taken;

}  // namespace

void preparation_wait(void) {
  if (font_taken) return;
  pthread_mutex_lock(&state_lock);
  while (state == preparation_running) pthread_cond_wait(&preparation_ended, &state_lock);
  state = preparation_closed;
  pthread_mutex_unlock(&state_lock);
  font_taken = 1;
}

void text_prepare(void) {
  pthread_mutex_lock(&state_lock);
  int go = state == preparation_possible;
  if (go) state = preparation_running;
  pthread_mutex_unlock(&state_lock);
  if (!go) return;
  int height = text_cell_height(nullptr);  // the default
  for (Cp932Code code = 0x20; code < 0x7F; code++) glyph_lookup(height, code);
  pthread_mutex_lock(&state_lock);
  state = preparation_closed;
  pthread_cond_broadcast(&preparation_ended);
  pthread_mutex_unlock(&state_lock);
}
