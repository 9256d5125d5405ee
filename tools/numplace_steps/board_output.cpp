// The board as text: the result.txt drawing and the 81-digit line.
#include "driver.h"

#include "board.h"
#include "problem_file.h"

void write_board_drawing(FILE *out)
{
    for (int y = 0; y < 9; y++) {
        write_result_separator(out);
        for (int x = 0; x < 9; x++) {
            int d = get_digit(x, y);
            if (d > 0)
                fprintf(out, "|%d", d);
            else
                fputs("| ", out);
        }
        fputs("|\n", out);
    }
    write_result_separator(out);
}

void board_digits(char text[82])
{
    for (int i = 0; i < 81; i++)
        text[i] = (char)('0' + get_digit(i % 9, i / 9));
    text[81] = 0;
}
