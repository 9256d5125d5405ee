#!/usr/bin/env python3
"""A second, independent model of the step solver, used to cross-check numplace-steps.

It reads a problem (the problem.txt format or one line of 81 characters) and prints what
`numplace-steps FILE` prints: the solver's trace from "solver初期化" on, a line break if the
trace did not end with one, the board drawn as in result.txt, and "解けました" or "解けません".
Everything is written as UTF-8.

    oracle.py [FILE]          FILE defaults to problem.txt
"""

import sys

ORIGIN_NONE, ORIGIN_GIVEN, ORIGIN_SOLVED = 0, 1, 2
MARK_NONE, MARK_REASON, MARK_EXCLUDED, MARK_PLACED = 0, 1, 2, 3
HIGHLIGHT_NONE, HIGHLIGHT_BLOCK, HIGHLIGHT_ROW, HIGHLIGHT_COLUMN, HIGHLIGHT_CELL = 0, 1, 2, 3, 4

(TASK_NARROW_BLOCK, TASK_NARROW_ROW, TASK_NARROW_COLUMN, TASK_LAST_IN_BLOCK,
 TASK_LAST_IN_COLUMN, TASK_LAST_IN_ROW, TASK_CELL, TASK_NONE) = range(8)
PHASE_BLOCKS, PHASE_LINES, PHASE_CELLS = 0, 1, 2
STEP_PLACED, STEP_NOTHING, STEP_SKIPPED, STEP_SOLVED, STEP_STUCK = range(5)

STACK_SIZE = 1024
EMPTY_TASK = (TASK_NONE, 0, 0, 0, 0)  # kind, bn, digit, row, column


class StackOverflow(Exception):
    pass


def block_xy(bn, cn):
    return (bn % 3) * 3 + cn % 3, (bn // 3) * 3 + cn // 3


class Solver:
    """Board and solver state of one run; `out` collects the trace."""

    def __init__(self, digits):
        # digits: 81 values in row order (y, then x); non-zero ones are given.
        self.digit = [[0] * 9 for _ in range(9)]  # [x][y]
        self.mark = [[MARK_NONE] * 9 for _ in range(9)]
        self.origin = [[ORIGIN_NONE] * 9 for _ in range(9)]
        self.filled = 0
        self.digit_counts = [0] * 10
        self.block_counts = [0] * 9
        self.column_counts = [0] * 9
        self.row_counts = [0] * 9
        self.highlight = (HIGHLIGHT_NONE, 0, 0, 0)
        self.status = None
        self.out = []
        for i, v in enumerate(digits):
            if v:
                self.set_digit(i % 9, i // 9, v)
                self.origin[i % 9][i // 9] = ORIGIN_GIVEN
        self.stack = []
        self.last_filled = -1
        self.phase = PHASE_BLOCKS
        self.step_count = 0

    def emit(self, text):
        self.out.append(text)

    # --- board ---------------------------------------------------------------------------

    def set_digit(self, x, y, d):
        old = self.digit[x][y]
        bn = (y // 3) * 3 + x // 3
        if old == 0 and d != 0:
            self.filled += 1
            self.digit_counts[d] += 1
            self.block_counts[bn] += 1
            self.column_counts[x] += 1
            self.row_counts[y] += 1
        elif old != 0 and d == 0:
            self.filled -= 1
            self.digit_counts[old] -= 1
            self.block_counts[bn] -= 1
            self.column_counts[x] -= 1
            self.row_counts[y] -= 1
        elif old != 0 and d != 0:
            self.digit_counts[old] -= 1
            self.digit_counts[d] += 1
        self.digit[x][y] = d

    def block_digit(self, bn, cn):
        x, y = block_xy(bn, cn)
        return self.digit[x][y]

    def find_in_block(self, bn, d):
        for cn in range(9):
            if self.block_digit(bn, cn) == d:
                return cn
        return -1

    def find_in_row(self, row, d):
        for x in range(9):
            if self.digit[x][row] == d:
                return x
        return -1

    def find_in_column(self, column, d):
        for y in range(9):
            if self.digit[column][y] == d:
                return y
        return -1

    def sole_open(self, cells):
        answer = -1
        for index, (x, y) in enumerate(cells):
            if self.digit[x][y] == 0 and self.mark[x][y] != MARK_EXCLUDED:
                if answer != -1:
                    return -1
                answer = index
        return answer

    def clear_marks(self):
        for x in range(9):
            for y in range(9):
                self.mark[x][y] = MARK_NONE

    def exclude_cell(self, x, y):
        if self.origin[x][y] == ORIGIN_NONE:
            self.mark[x][y] = MARK_EXCLUDED

    def exclude_row_in_block(self, bn, row):
        x0 = (bn % 3) * 3
        for x in range(x0, x0 + 3):
            self.exclude_cell(x, row)

    def exclude_column_in_block(self, bn, column):
        y0 = (bn // 3) * 3
        for y in range(y0, y0 + 3):
            self.exclude_cell(column, y)

    # --- reasoning over neighbouring blocks ----------------------------------------------

    def full_lines_in_block(self, bn, columns):
        x0, y0 = (bn % 3) * 3, (bn // 3) * 3
        mask = 0
        for i in range(3):
            cells = [(x0 + i, y0 + k) if columns else (x0 + k, y0 + i) for k in range(3)]
            if all(self.digit[x][y] > 0 for x, y in cells):
                mask |= 1 << i
        return mask

    def ruled_out(self, bn, d, columns):
        """Relative columns (or rows) of block bn closed to d, judged from its stack (band)."""
        if columns:
            neighbours = [bn % 3 + 3 * j for j in range(3)]
        else:
            neighbours = [(bn // 3) * 3 + j for j in range(3)]
        result = other = contributors = 0
        for c in neighbours:
            if c == bn:
                continue
            cn = self.find_in_block(c, d)
            if cn != -1:
                x, y = block_xy(c, cn)
                self.mark[x][y] = MARK_REASON
                result |= 1 << (cn % 3 if columns else cn // 3)
                contributors += 1
                continue
            f = self.full_lines_in_block(c, columns)
            x0, y0 = (c % 3) * 3, (c // 3) * 3
            for i in range(3):
                if f & (1 << i):
                    for k in range(3):
                        if columns:
                            self.mark[x0 + i][y0 + k] = MARK_REASON
                        else:
                            self.mark[x0 + k][y0 + i] = MARK_REASON
            if f in (3, 5, 6):
                result |= 7 - f
                contributors += 1
            else:
                other |= f
        if contributors == 1:
            m = other | result
            if m in (3, 5, 6):
                result |= 7 - m
        return result

    # --- task stack and phases -----------------------------------------------------------

    def push_task(self, task):
        if len(self.stack) >= STACK_SIZE:
            self.emit("task stack overflow\n")
            raise StackOverflow()
        self.stack.append(task)

    def pop_task(self):
        if not self.stack:
            return EMPTY_TASK
        task = self.stack.pop()
        self.step_count += 1
        kind, bn, _digit, row, column = task
        self.emit("pop:%d %d %d %d\n" % (kind, bn, column, row))
        return task

    def refill_tasks(self):
        if self.filled == self.last_filled:
            if self.phase == PHASE_BLOCKS:
                self.phase = PHASE_LINES
            elif self.phase == PHASE_LINES:
                self.phase = PHASE_CELLS
            else:
                return
        else:
            self.phase = PHASE_BLOCKS
        if self.phase == PHASE_BLOCKS:
            for d in range(9, 0, -1):
                for bn in range(8, -1, -1):
                    self.push_task((TASK_NARROW_BLOCK, bn, d, -1, -1))
        elif self.phase == PHASE_LINES:
            for d in range(9, 0, -1):
                for c in range(8, -1, -1):
                    self.push_task((TASK_NARROW_COLUMN, -1, d, -1, c))
            for d in range(9, 0, -1):
                for r in range(8, -1, -1):
                    self.push_task((TASK_NARROW_ROW, -1, d, r, -1))
        else:
            for r in range(8, -1, -1):
                for c in range(8, -1, -1):
                    self.push_task((TASK_CELL, -1, -1, r, c))
        self.last_filled = self.filled

    def push_follow_ups(self, bn, column, row):
        self.push_task((TASK_LAST_IN_BLOCK, bn, -1, -1, -1))
        self.push_task((TASK_LAST_IN_COLUMN, bn, -1, -1, column))
        self.push_task((TASK_LAST_IN_ROW, bn, -1, row, column))

    def init(self):
        self.emit("solver初期化\n")
        for y in range(9):
            for x in range(9):
                if self.origin[x][y] not in (ORIGIN_NONE, ORIGIN_GIVEN):
                    self.set_digit(x, y, 0)
                    self.origin[x][y] = ORIGIN_NONE
        self.clear_marks()
        self.highlight = (HIGHLIGHT_NONE,) + self.highlight[1:]
        self.stack = []
        self.last_filled = -1
        self.phase = PHASE_BLOCKS
        self.step_count = 0

    # --- placements ----------------------------------------------------------------------

    def place(self, x, y, d):
        self.set_digit(x, y, d)
        self.origin[x][y] = ORIGIN_SOLVED
        self.mark[x][y] = MARK_PLACED

    # A last-digit task on a unit that repeats a digit (a contradictory problem) can compute a
    # "missing digit" outside 1..9; such a digit has no cell to go to and is never placed.

    def unique_in_block(self, bn, d):
        cn = self.sole_open([block_xy(bn, k) for k in range(9)]) if 1 <= d <= 9 else -1
        self.emit("set_digit_to_unique:digit:%d bn:%d cn:%d\n" % (d, bn, cn))
        if cn == -1:
            return STEP_NOTHING
        x, y = block_xy(bn, cn)
        self.place(x, y, d)
        self.push_follow_ups(bn, x, y)
        return STEP_PLACED

    def unique_in_column(self, column, d):
        cy = self.sole_open([(column, y) for y in range(9)]) if 1 <= d <= 9 else -1
        self.emit("set_digit_to_unique:digit:%d column:%d cy:%d\n" % (d, column, cy))
        if cy == -1:
            return STEP_NOTHING
        self.place(column, cy, d)
        self.push_follow_ups((cy // 3) * 3 + column // 3, column, cy)
        return STEP_PLACED

    def unique_in_row(self, row, d):
        cx = self.sole_open([(x, row) for x in range(9)]) if 1 <= d <= 9 else -1
        self.emit("set_digit_to_unique:digit:%d cx:%d row:%d\n" % (d, cx, row))
        if cx == -1:
            return STEP_NOTHING
        self.place(cx, row, d)
        self.push_follow_ups((row // 3) * 3 + cx // 3, cx, row)
        return STEP_PLACED

    def free_digit(self, mask):
        candidate = 0
        for i in range(9):
            if not mask & (1 << i):
                if candidate:
                    return 0
                candidate = i + 1
        self.emit("free digit:%d\n" % candidate)
        return candidate

    # --- the step ------------------------------------------------------------------------

    def skip(self):
        self.step_count -= 1
        return STEP_SKIPPED

    def show(self, trace, status, highlight):
        self.emit(trace + "...")
        self.status = status
        self.highlight = highlight

    def step(self):
        if self.filled == 81:
            return STEP_SOLVED
        task = self.pop_task()
        if task[0] == TASK_NONE:
            self.refill_tasks()
            task = self.pop_task()
            if task[0] == TASK_NONE:
                return STEP_STUCK
        self.clear_marks()
        kind, bn, d, row, column = task

        if kind in (TASK_NARROW_BLOCK, TASK_NARROW_ROW, TASK_NARROW_COLUMN):
            if self.digit_counts[d] == 9:
                return self.skip()
            found = {TASK_NARROW_BLOCK: lambda: self.find_in_block(bn, d),
                     TASK_NARROW_ROW: lambda: self.find_in_row(row, d),
                     TASK_NARROW_COLUMN: lambda: self.find_in_column(column, d)}[kind]()
            if found != -1:
                self.emit("すでに確定済\n")
                return self.skip()

        if kind == TASK_NARROW_BLOCK:
            text = "ブロック%dの数字%dを絞り込み" % (bn, d)
            self.show(text, text, (HIGHLIGHT_BLOCK, bn, -1, -1))
            self.emit("チェック開始\n")
            x0, y0 = (bn % 3) * 3, (bn // 3) * 3
            m = self.ruled_out(bn, d, columns=True)
            self.emit("bits:%d\n" % m)
            for x in range(x0, x0 + 3):
                if m & (1 << (x - x0)):
                    self.exclude_column_in_block(bn, x)
            m = self.ruled_out(bn, d, columns=False)
            self.emit("bits:%d\n" % m)
            for y in range(y0, y0 + 3):
                if m & (1 << (y - y0)):
                    self.exclude_row_in_block(bn, y)
            return self.unique_in_block(bn, d)

        if kind == TASK_NARROW_ROW:
            text = "行%dの数字%dを絞り込み" % (row, d)
            self.show(text, text, (HIGHLIGHT_ROW, -1, -1, row))
            self.emit("チェック開始\n")
            band = [(row // 3) * 3 + j for j in range(3)]
            for b in band:
                m = self.ruled_out(b, d, columns=True)
                x0 = (b % 3) * 3
                self.emit("bits:%d %d %d\n" % (m, b, x0))
                for x in range(x0, x0 + 3):
                    if m & (1 << (x - x0)):
                        self.exclude_cell(x, row)
            for b in band:
                cn = self.find_in_block(b, d)
                if cn != -1:
                    x, y = block_xy(b, cn)
                    self.mark[x][y] = MARK_REASON
                    self.exclude_row_in_block(b, row)
            return self.unique_in_row(row, d)

        if kind == TASK_NARROW_COLUMN:
            text = "列%dの数字%dを絞り込み" % (column, d)
            self.show(text, text, (HIGHLIGHT_COLUMN, -1, column, -1))
            self.emit("チェック開始\n")
            stack = [column // 3 + 3 * j for j in range(3)]
            for b in stack:
                m = self.ruled_out(b, d, columns=False)
                self.emit("bits:%d\n" % m)
                y0 = (b // 3) * 3
                for y in range(y0, y0 + 3):
                    if m & (1 << (y - y0)):
                        self.exclude_cell(column, y)
            for b in stack:
                cn = self.find_in_block(b, d)
                if cn != -1:
                    x, y = block_xy(b, cn)
                    self.mark[x][y] = MARK_REASON
                    self.exclude_column_in_block(b, column)
            return self.unique_in_column(column, d)

        if kind == TASK_LAST_IN_BLOCK:
            if self.block_counts[bn] != 8:
                return self.skip()
            text = "ブロック%dの最後の数字を決定" % bn
            self.show(text, text, (HIGHLIGHT_BLOCK, bn, -1, -1))
            missing = 45 - sum(self.block_digit(bn, k) for k in range(9))
            return self.unique_in_block(bn, missing)

        if kind == TASK_LAST_IN_COLUMN:
            if self.column_counts[column] != 8:
                return self.skip()
            text = "列%dの最後の数字を決定" % column
            self.show(text, text, (HIGHLIGHT_COLUMN, -1, column, -1))
            missing = 45 - sum(self.digit[column][y] for y in range(9))
            return self.unique_in_column(column, missing)

        if kind == TASK_LAST_IN_ROW:
            if self.row_counts[row] != 8:
                return self.skip()
            text = "行%dの最後の数字を決定" % row
            self.show(text, text, (HIGHLIGHT_ROW, -1, -1, row))
            missing = 45 - sum(self.digit[x][row] for x in range(9))
            return self.unique_in_row(row, missing)

        if kind == TASK_CELL:
            if self.digit[column][row] != 0:
                return self.skip()
            text = "セル(%d,%d)の数字を決定" % (column, row)
            self.show(text, text, (HIGHLIGHT_CELL, -1, column, row))
            mask = 0
            for x in range(9):
                if self.digit[x][row] > 0:
                    mask |= 1 << (self.digit[x][row] - 1)
            for y in range(9):
                if self.digit[column][y] > 0:
                    mask |= 1 << (self.digit[column][y] - 1)
            b = (row // 3) * 3 + column // 3
            for k in range(9):
                v = self.block_digit(b, k)
                if v > 0:
                    mask |= 1 << (v - 1)
            d = self.free_digit(mask)
            if d == 0:
                return STEP_NOTHING
            self.place(column, row, d)
            return STEP_PLACED

        return STEP_NOTHING

    def press(self):
        """One press of the step button: steps until one is not skipped."""
        while True:
            result = self.step()
            if result != STEP_SKIPPED:
                return result

    def drawing(self):
        separator = "+-" * 9 + "+\n"
        lines = []
        for y in range(9):
            lines.append(separator)
            row = "".join("|%d" % self.digit[x][y] if self.digit[x][y] > 0 else "| "
                          for x in range(9))
            lines.append(row + "|\n")
        lines.append(separator)
        return "".join(lines)


def run(digits):
    """The driver's whole text output for a problem, and its exit status."""
    s = Solver(digits)
    try:
        s.init()
        while True:
            result = s.press()
            if result in (STEP_SOLVED, STEP_STUCK):
                break
    except StackOverflow:
        return "".join(s.out), 1
    trace = "".join(s.out)
    if trace and not trace.endswith("\n"):
        trace += "\n"
    status = "解けました" if result == STEP_SOLVED else "解けません"
    return trace + s.drawing() + status + "\n", 0 if result == STEP_SOLVED else 1


def parse_line(line):
    """Digits of an 81-character line, or None when it is not one."""
    line = line.strip()
    if len(line) != 81 or any(ch not in "0123456789." for ch in line):
        return None
    return [0 if ch == "." else int(ch) for ch in line]


def parse_problem(text):
    """Digits of a problem in either format, or None when it is not a problem."""
    for line in text.splitlines():
        if line.strip():
            digits = parse_line(line)
            if digits is not None:
                return digits
            break
    # The problem.txt format: the first 81 whitespace-separated decimal integers.
    values = []
    for token in text.split():
        if len(values) == 81:
            break
        body = token[1:] if token[:1] in "+-" else token
        if not body.isdigit():
            # A token that starts with a number still yields that number to %d,
            # and the scan stops at the rest, which is not a number.
            prefix = ""
            for ch in body:
                if not ch.isdigit():
                    break
                prefix += ch
            if prefix and len(values) < 81:
                values.append(int(token[:len(token) - len(body)] + prefix))
            break
        values.append(int(token))
    if len(values) < 81 or any(v < 0 or v > 9 for v in values):
        return None
    return values


def main(argv):
    path = argv[1] if len(argv) > 1 else "problem.txt"
    try:
        with open(path, encoding="latin-1") as f:
            text = f.read()
    except OSError:
        sys.stderr.write("oracle: cannot read %s\n" % path)
        return 2
    digits = parse_problem(text)
    if digits is None:
        sys.stderr.write("oracle: %s is not a problem\n" % path)
        return 2
    output, status = run(digits)
    sys.stdout.buffer.write(output.encode("utf-8"))
    return status


if __name__ == "__main__":
    sys.exit(main(sys.argv))
