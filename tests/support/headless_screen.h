#pragma once
// Fixture: the screen running on a headless terminal.

#include <gtest/gtest.h>

#include <string>

#include "forms/kit.h"
#include "forms/screen.h"
#include "tools/support/headless_terminal.h"

class HeadlessScreen : public ::testing::Test {
protected:
    HeadlessTerminal term;

    // Starts the screen; tests that need another terminal setting change term first.
    void open_screen()
    {
        kit::use_terminal(&term);
        ASSERT_EQ(screen_open(), 1) << screen_error();
    }

    void TearDown() override
    {
        screen_end();
        kit::use_terminal(nullptr);
    }

    // Characters of a window row from column first, count cells, as bytes.
    static std::string text_at(const kit::Window *win, int row, int first, int count)
    {
        std::string text;
        for (int column = first; column < first + count; ++column) text += static_cast<char>(win->at(row, column).ch);
        return text;
    }

    std::string shown_text(int row, int first, int count) const
    {
        return term.row_text(row).substr(static_cast<size_t>(first), static_cast<size_t>(count));
    }
};
