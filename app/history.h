// Undo and redo: a bounded list of the changes made to the board (edits, clearing, loading
// and pasting, each solver step), and taking them back and doing them again. A step cannot be
// taken back by itself, since the solver keeps state of its own; the state before it is made
// again from the last point where the solver was reset (the program's start, a load, a paste,
// "解答消去") by doing every change since that point once more, with the trace off and nothing
// drawn. The solver and the ladder decide alike on the same board, so this gives exactly the
// state the window had. Each change recorded, and each undo or redo that does something, gives
// up a new problem being made (cancel_new_problem).
#pragma once

// Forgets every change: the board as it is now, with a solver just reset, is where the
// history starts. initialize() calls it.
void history_start();
// Before each change that is recorded: what the window shows, so that a change that altered
// nothing of it is taken back and redone together with the one before.
void history_before_change();
// After a change: an edit of cell (column, row) as a click or a key makes it (its digit and
// origin as the board holds them now, the ladder reset); "問題消去"; a load, a paste or
// "解答消去", after which the solver was reset on the board as it is now; one press of the
// rules made with the advanced rules on or off. A change drops the changes undone before it.
void history_edit(int column, int row);
void history_clear_problem();
void history_solver_reset();
void history_step(int advanced);
// Takes the last change back (0), or does nothing when there is none (-1). Does not redraw.
int undo_change();
// Does the last change taken back again, a step with its trace line (0); -1 when none.
int redo_change();
// The changes that can be taken back now, and those that can be done again.
int undo_count();
int redo_count();
// Changes kept: at least this many can be taken back. Older ones are dropped; those the solver's
// state still needs (steps since the last reset) are kept packed, 262,144 at most, beyond
// which the history is forgotten until the next reset.
enum { HISTORY_LIMIT = 10000 };
