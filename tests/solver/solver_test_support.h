// Helpers shared by the solver tests: boards from text, captured traces, fixture files.
#pragma once

#include <string>

#include "board_text.h"

// The marks in row order: '.' none, 'R' reason, 'X' excluded, 'P' placed.
std::string board_marks();

// solver_init, then pushes `task` so that the next solver_step carries it out; returns what
// that step printed and stores its result in `result`.
struct Task;
std::string run_task(const Task &task, int *result);

// Runs solver_init and then solver_step until it reports solved or stuck (at most `limit`
// steps); returns the whole trace and stores the last result.
std::string run_to_end(int *result, int limit = 100000);

// A fixture file's text, converted from UTF-8 to the CP932 bytes that the solver prints.
std::string fixture_cp932(const std::string &name);
std::string fixture_path(const std::string &name);
std::string utf8_to_cp932(const std::string &text);
