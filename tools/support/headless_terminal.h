#pragma once
// A terminal without a screen, for tests: key bytes come from a script and the
// last rendered grid can be read back.

#include <deque>
#include <string>
#include <string_view>

#include "platform/terminal.h"

class HeadlessTerminal : public TerminalBackend {
public:
    // Settings a test may change before the screen starts.
    bool mono = false;          // run as a monochrome terminal (video mode 7)
    bool refuse_start = false;  // start fails, as without a terminal

    // Appends console bytes that read_byte hands out in order.
    void push_keys(std::string_view bytes);
    size_t pending_keys() const { return keys_.size(); }

    // What the last render showed.
    const TerminalCell &cell(int row, int column) const;
    std::string row_text(int row) const;  // the 80 characters of a row, as bytes
    int cursor_row = 0;
    int cursor_column = 0;

    // Counters and state for checks.
    int renders = 0;
    int beeps = 0;
    int resyncs = 0;
    int suspends = 0;
    int resumes = 0;
    bool block_cursor = false;
    bool running = false;
    bool started_as_child = false;

    bool start(bool child, std::string &error) override;
    void stop() override;
    bool monochrome() const override { return mono; }
    void render(const TerminalCell *cells, int row, int column) override;
    int read_byte() override;
    void beep() override { ++beeps; }
    void set_cursor_shape(bool block) override { block_cursor = block; }
    void resync() override { ++resyncs; }
    void suspend() override { ++suspends; }
    void resume() override { ++resumes; }

private:
    std::deque<unsigned char> keys_;
    TerminalCell shown_[TERMINAL_ROWS * TERMINAL_COLUMNS] = {};
};
