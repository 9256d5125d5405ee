// The screen's layout in pixels, shared by the drawing and by the mouse's hit-testing: the
// grid of cells, the button panel beside it and the counters. Text counts every byte as
// char_width pixels wide.
#pragma once

#include "app.h"

// The grid: its top-left corner, cells of 32 pixels, blocks of three cells.
const int grid_left = 16, grid_top = 48, cell_size = 32, block_size = 3 * cell_size;
const int grid_right = grid_left + 9 * cell_size, grid_bottom = grid_top + 9 * cell_size;
// The buttons, one under another from the grid's top.
const int panel_left = 320, panel_top = grid_top, button_width = 96, button_height = 32;
const int panel_right = panel_left + button_width;
const int panel_bottom = panel_top + BUTTON_COUNT * button_height;
const int counters_left = 432;
const int char_width = 8;
