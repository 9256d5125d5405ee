// The puzzle front end: the nine command buttons, the automatic run, the status line, the
// drawn board screen and editing by mouse. Everything here is file-scope state; main() in
// main.cpp sets up the canvas, draws the first screen and runs the event loop.
#pragma once

// Command numbers; each is the index of its button in `buttons`, top to bottom.
enum Command {
  CMD_CLEAR_PROBLEM = 0,
  CMD_CLEAR_SOLUTION = 1,
  CMD_AUTO_RUN = 2,
  CMD_NEXT_STEP = 3,
  CMD_NEXT_DIGIT = 4,
  CMD_LOAD = 5,
  CMD_SAVE = 6,
  CMD_SAVE_TEXT = 7,
  CMD_QUIT = 8,
};

enum { BUTTON_COUNT = 9 };

struct Button {
  const char *label;  // Shift-JIS, drawn centred on the button
  int enabled;        // -1: reacts to presses, label white; 0: ignores them, label grey
};

extern Button buttons[BUTTON_COUNT];
// -1 while the automatic run is on, else 0.
extern int auto_running;

// --- commands (commands.cpp) ---

// Empties the board and initialises the solver.
int initialize();
// Carries out command 0..8; any other number only writes a console line. Does not redraw.
int run_command(int command);
// Starts the automatic run (only button 2, "一時停止", stays enabled; a 100 ms timer) or
// stops it (all buttons back, "開始", no timer).
int toggle_auto_run();
// The timer callback of the automatic run: one step that applies, then a redraw. Stops the
// run when the board is solved or the solver is stuck.
int auto_run_tick();
// One press of the rules chosen, ended as a run of steps ends when solved or stuck (status,
// marks and frame), and recorded in the history: what 次STEP, each press of 次の数字 and each
// tick of the automatic run do.
int press_step();
// Draws status_message under the board in the current colour, if one is set.
int render_status();

// --- the rules (advanced.cpp) ---

struct LadderStep;

// Adds the menu "手筋(&T)" after the runtime's own, with the check item "上級の手筋(&A)" (off
// at the start). The program's main calls it once.
int install_rules_menu();
// 1 while "上級の手筋(&A)" is checked: where the basic rules are stuck, the ladder's advanced
// techniques make the step, and the screen shows the candidates.
int advanced_rules_on();
// One press in the rules chosen: solver_press(), and with the advanced rules on, where it
// reports STEP_STUCK, one ladder step if one applies (STEP_PLACED when it placed a digit,
// STEP_NOTHING when it only ruled candidates out).
int window_rules_press();
// From 0 or 1 on, the rules' presses, stuck_status and the screen follow that choice instead
// of the menu's (a change made again with the rules it was made with); -1 gives the menu back.
// Returns the choice before.
int force_rules(int advanced);
// Forgets the ladder's eliminations and its last step: after every edit, load and clear, and
// when the solver's digits are taken back.
void window_rules_reset();
// "解けません", in the advanced rules followed by why when the problem has no solution or
// several.
const char *stuck_status();
// The last ladder step while the board shows it (until the next press or reset), else null.
const LadderStep *shown_ladder_step();
// The candidates of cell 9 * row + column as the screen shows them: the digits its row, column
// and block leave, less the ladder's eliminations; 0 for a filled cell.
int cell_candidates(int cell);

// --- the screen (screen.cpp): drawn whole into the drawing buffer, then flipped ---

int render_screen();
int render_block(int bn);
int render_cell(int bn, int cn);
int render_highlight();
int render_buttons();
int render_counters();
// In the advanced rules: the candidates of the empty cells and what the last ladder step shows
// (its regions, the candidates it reasons from and removes, a chain's links).
int render_candidates(int bn, int cn);
int render_ladder_step();

// --- the keyboard (keys.cpp) ---

// The key-press handler: the arrows and h, j, k, l move the cursor cell (wrapping within its
// row or column), Home and End to its row's ends; 1..9 put a given digit in it, and 0,
// Delete, BackSpace and space empty it, as a click edits a cell; Ctrl+V pastes, Ctrl+C copies,
// Ctrl+Z takes the last change back, Ctrl+Y and Ctrl+Shift+Z do it again.
// While the automatic run is on, only Escape, which pauses it. Redraws after a key it used.
int on_key_press(int code, int modifiers);
// A click on a cell moves the cursor there (drawn only once a key was used on the board).
void move_cursor_to(int column, int row);
// The cursor as at the start: the top-left cell, not drawn.
void reset_cursor();
// The cursor cell, 9 * row + column; the top-left cell at the start.
int cursor_cell();
// The cursor's frame on the inner edge of its cell, once the keyboard has been used on the
// board; nothing before.
int render_cursor();

// --- the clipboard (clipboard.cpp) ---

// The clipboard's text, when it is a problem (any format a load reads), loaded as "読込"
// loads the file: board, solver reset, status "貼り付けました", 0; else status "貼り付け失敗",
// nothing else changed, -1.
int paste_problem();
// The board to the clipboard: 81 characters in row order, '.' for an empty cell. 0, or -1.
int copy_problem();
// The problem `digits` (row order, 0 for an empty cell) loaded as a paste loads one: the board,
// the solver reset, status `status` (a text that stays), recorded in the history as a paste is.
void load_problem_digits(const int digits[81], const char *status);

// --- new problems (new_problem.cpp) ---

// Adds the menu "問題(&P)" after "手筋(&T)": "新しい問題(&N)" holding the generator's four
// levels, and "この手筋の練習" holding one item per rung of the ladder (a problem whose hardest
// step is the rung's technique), but for techniques that the generator refuses to ask for. The
// program's main calls it once, after install_rules_menu.
int install_problem_menu();
// Begins making a new problem for a menu item's number (a level 0..3, or 100 + a
// LadderTechnique): the status says "問題を作っています", and from the next pass of the event
// loop each pass makes tries for up to about 30 ms (no try begun that would, by the longest
// one so far, end past that) until one meets the request, which is then loaded
// (status "新しい問題"), or after a minute of tries given up (status "問題を作れませんでした",
// the board as it was). The automatic run is paused first; a problem being made is given up for
// the new one. -1 for a number that names nothing the generator can make. Does not redraw.
int start_new_problem(int choice);
// The timer's callback while a problem is being made: tries, and the problem loaded and drawn
// when one meets the request.
int new_problem_tick();
// Gives up the problem being made, if one is (the timer stopped, the status from before back
// unless something replaced it): every change to the board, and starting the automatic run.
void cancel_new_problem();
// 1 while a problem is being made; the tries made for it so far.
int making_new_problem();
long long new_problem_tries();
// For tests: the clock a pass's budget is measured on, in milliseconds (null: the system's).
void set_new_problem_clock(long long (*now_ms)());

// --- the problem file (commands.cpp) ---

// The file "読込" reads and "保存" writes: "problem.txt" in the working directory unless the
// program was started with another.
const char *problem_path();
void use_problem_file(const char *path);

// --- conflicts (conflicts.cpp) ---

// 1 when the cell's digit appears again in its row, column or block (the screen draws both in
// red), 0 for an empty cell or one without a twin.
int cell_in_conflict(int column, int row);
// The same for every cell at once, as the screen draws them: find_conflicts looks at the whole
// board, conflict_found tells a cell's answer as of then.
void find_conflicts();
int conflict_found(int column, int row);

// --- the mouse (mouse.cpp) ---

// The press handler: in the grid, edits the cell (left +1, right -1, middle empties, modulo
// 10); on an enabled button with the left button, runs its command; then redraws.
int on_mouse_down(int x, int y, int button);

// Ends the program with "assertion failed: FILE, line LINE" on standard error when
// `condition` is 0 (the front end names its chief source, "main").
void app_assert(int condition, const char *file, int line);
