/*
 * Plays the terminal in memory: scripted key bytes wait in a queue until they are read, and each
 * render replaces a stored grid that cell and row_text read back.
 */
#include "tools/support/headless_terminal.h"

#include <algorithm>

void HeadlessTerminal::push_keys(std::string_view bytes)
{
    for (char c : bytes) keys_.push_back(static_cast<unsigned char>(c));
}

const TerminalCell &HeadlessTerminal::cell(int row, int column) const
{
    row = std::clamp(row, 0, TERMINAL_ROWS - 1);
    column = std::clamp(column, 0, TERMINAL_COLUMNS - 1);
    return shown_[row * TERMINAL_COLUMNS + column];
}

std::string HeadlessTerminal::row_text(int row) const
{
    std::string text;
    for (int column = 0; column < TERMINAL_COLUMNS; ++column) text += static_cast<char>(cell(row, column).ch);
    return text;
}

bool HeadlessTerminal::start(bool child, std::string &error)
{
    if (refuse_start) {
        error = "No terminal to draw on.";
        return false;
    }
    running = true;
    started_as_child = child;
    return true;
}

void HeadlessTerminal::stop() { running = false; }

void HeadlessTerminal::render(const TerminalCell *cells, int row, int column)
{
    std::copy(cells, cells + TERMINAL_ROWS * TERMINAL_COLUMNS, shown_);
    cursor_row = row;
    cursor_column = column;
    ++renders;
}

int HeadlessTerminal::read_byte()
{
    // An exhausted script gives -1 at once instead of waiting. The queue holds unsigned bytes, so
    // a 0xFF key comes back as 255 and is not mistaken for the end.
    if (keys_.empty()) return -1;
    int byte = keys_.front();
    keys_.pop_front();
    return byte;
}
