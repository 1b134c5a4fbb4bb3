// The real terminal through ncurses. The only file that includes <curses.h>.

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <string>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include "platform/cp437.h"
#include "platform/process.h"
#include "platform/terminal.h"
#include "platform/terminal_keys.h"

// Must stand before <curses.h>: it makes the header declare the wide-character calls, setcchar and
// mvadd_wch, that draw_cell needs.
#define NCURSES_WIDECHAR 1
#include <curses.h>
#include <term.h>  // last: its capability macros would clash with names above

namespace {

constexpr int ESCAPE_WAIT_MS = 30;  // for the rest of a sequence after an Esc
// Most bytes after an Esc that read_escape collects while a match is still incomplete.
constexpr int MAX_ESCAPE = 16;

// PC colour order (black, blue, green, cyan, red, magenta, brown, grey) to curses.
constexpr short PC_TO_CURSES[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                   COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

// How PC attributes are shown: MONO has only reverse, bold and blink, EIGHT turns bright
// foregrounds into bold, and SIXTEEN has a colour pair for each of the 128 foreground and
// background combinations.
enum class Palette { MONO, EIGHT, SIXTEEN };

// Bytes that put the terminal back from a signal handler, built at start.
char emergency_bytes[256];
// Filled ahead of time because a signal handler may make only async-signal-safe calls, such as
// write and tcsetattr; looking up terminfo there is not allowed.
size_t emergency_length = 0;
// -1 while there is nothing to put back; restore_from_signal then does nothing.
int emergency_fd = -1;
struct termios emergency_modes;

// The signal path's clean-up while the terminal is ours.
void restore_from_signal()
{
    if (emergency_fd >= 0) {
        ssize_t ignored = write(emergency_fd, emergency_bytes, emergency_length);
        (void)ignored;
        tcsetattr(emergency_fd, TCSANOW, &emergency_modes);
    }
}

// Adds one terminfo string to emergency_bytes. tigetstr gives null for an absent capability and -1
// for a name that is not a string capability; both add nothing, and bytes beyond the buffer are
// dropped.
void append_capability(const char *name)
{
    char *value = tigetstr(name);
    if (!value || value == reinterpret_cast<char *>(-1)) return;
    // Written raw, so without the "$<n>" padding marks that tputs would act on.
    for (const char *p = value; *p && emergency_length < sizeof emergency_bytes; ++p) {
        // Jumps to the closing '>', which the loop's own step then passes: a value ending in
        // "$<2>" is stored without those four characters.
        if (p[0] == '$' && p[1] == '<') {
            const char *end = std::strchr(p, '>');
            if (end) {
                p = end;
                continue;
            }
        }
        emergency_bytes[emergency_length++] = *p;
    }
}

// ncurses key codes that the DOS keyboard has, as its scan codes.
struct CursesKey {
    int code;
    uint8_t scan;
};

constexpr CursesKey CURSES_KEYS[] = {
    {KEY_UP, scan::UP},        {KEY_DOWN, scan::DOWN}, {KEY_LEFT, scan::LEFT},      {KEY_RIGHT, scan::RIGHT},
    {KEY_HOME, scan::HOME},    {KEY_END, scan::END},   {KEY_PPAGE, scan::PAGE_UP},  {KEY_NPAGE, scan::PAGE_DOWN},
    {KEY_IC, scan::INSERT},    {KEY_DC, scan::DELETE}, {KEY_BTAB, scan::SHIFT_TAB}, {KEY_SLEFT, scan::LEFT},
    {KEY_SRIGHT, scan::RIGHT},
};

// Keys that terminfo names beyond the standard set (ncurses gives them codes).
struct NamedKey {
    const char *name;
    uint8_t scan;
};

constexpr NamedKey NAMED_KEYS[] = {
    {"kLFT5", scan::CTRL_LEFT}, {"kRIT5", scan::CTRL_RIGHT},   {"kEND5", scan::CTRL_END},
    {"kHOM5", scan::CTRL_HOME}, {"kPRV5", scan::CTRL_PAGE_UP}, {"kNXT5", scan::CTRL_PAGE_DOWN},
};

// The key whose sequence ncurses found, read from its bytes as they come without a
// terminal description; count 0 when those bytes are no key of ours. Keypad keys
// thus type the same under every terminal type, whatever name its description
// gives them (ka1, kpADD, ...).
DosKey key_of_sequence(int code)
{
    DosKey key;
    char *bytes = keybound(code, 0);
    if (!bytes) return key;
    const size_t length = std::strlen(bytes);
    if (length > 1 && bytes[0] == 27) {
        EscapeMatch match = match_escape(reinterpret_cast<const uint8_t *>(bytes + 1), length - 1);
        if (match.state == EscapeState::KNOWN) key = match.key;
    }
    std::free(bytes);
    return key;
}

// An ncurses key code as DOS bytes; count 0 for keys the DOS keyboard lacks.
DosKey translate_curses_key(int code)
{
    if (DosKey key = key_of_sequence(code); key.count) return key;
    if (code >= KEY_F(1) && code <= KEY_F(10)) return dos_extended(static_cast<uint8_t>(scan::F1 + code - KEY_F(1)));
    if (code == KEY_F(11)) return dos_extended(scan::F11);
    if (code == KEY_F(12)) return dos_extended(scan::F12);
    // Twelve function keys a modifier: F13..F22 are Shift-F1..F10, F25..F34 Ctrl-F1..F10.
    if (code >= KEY_F(13) && code <= KEY_F(22))
        return dos_extended(static_cast<uint8_t>(scan::SHIFT_F1 + code - KEY_F(13)));
    if (code >= KEY_F(25) && code <= KEY_F(34))
        return dos_extended(static_cast<uint8_t>(scan::CTRL_F1 + code - KEY_F(25)));
    if (code == KEY_BACKSPACE) return dos_plain_byte(0x08);
    if (code == KEY_ENTER) return dos_plain_byte('\r');
    for (const CursesKey &key : CURSES_KEYS)
        if (key.code == code) return dos_extended(key.scan);
    if (code > KEY_MAX) {
        const char *name = keyname(code);
        for (const NamedKey &key : NAMED_KEYS)
            if (name && std::strcmp(name, key.name) == 0) return dos_extended(key.scan);
    }
    return DosKey{};
}

// Non-UTF-8 terminals: ASCII as itself, lines and blocks from the line-drawing set.
chtype narrow_glyph(uint8_t ch)
{
    if (ch >= 0x20 && ch < 0x7F) return ch;
    // Single, double and mixed line glyphs share the one line set that curses offers: 0x2500 and
    // 0x2550 both become ACS_HLINE.
    switch (cp437_to_unicode(ch)) {
    case 0x2500:
    case 0x2550: return ACS_HLINE;
    case 0x2502:
    case 0x2551: return ACS_VLINE;
    case 0x250C:
    case 0x2554:
    case 0x2552:
    case 0x2553: return ACS_ULCORNER;
    case 0x2510:
    case 0x2557:
    case 0x2555:
    case 0x2556: return ACS_URCORNER;
    case 0x2514:
    case 0x255A:
    case 0x2558:
    case 0x2559: return ACS_LLCORNER;
    case 0x2518:
    case 0x255D:
    case 0x255B:
    case 0x255C: return ACS_LRCORNER;
    case 0x251C:
    case 0x2560:
    case 0x255E:
    case 0x255F: return ACS_LTEE;
    case 0x2524:
    case 0x2563:
    case 0x2561:
    case 0x2562: return ACS_RTEE;
    case 0x252C:
    case 0x2566:
    case 0x2564:
    case 0x2565: return ACS_TTEE;
    case 0x2534:
    case 0x2569:
    case 0x2567:
    case 0x2568: return ACS_BTEE;
    case 0x253C:
    case 0x256C:
    case 0x256A:
    case 0x256B: return ACS_PLUS;
    case 0x2591:
    case 0x2592:
    case 0x2593: return ACS_CKBOARD;
    case 0x2588:
    case 0x2584:
    case 0x2580:
    case 0x258C:
    case 0x2590: return ACS_BLOCK;
    case 0x0020:
    case 0x00A0: return ' ';
    // A glyph without a near equivalent still fills its one column, so the rest of the row stays
    // aligned.
    default: return '?';
    }
}

// Draws the cell image through ncurses and turns key input into a stream of DOS bytes. screen_ is
// set only between a successful start and stop; outside that span the drawing calls do nothing and
// read_byte can only hand out bytes already queued.
class CursesTerminal : public TerminalBackend {
public:
    bool start(bool child, std::string &error) override;
    void stop() override;
    bool monochrome() const override { return palette_ == Palette::MONO; }
    void render(const TerminalCell *cells, int cursor_row, int cursor_column) override;
    int read_byte() override;
    void beep() override;
    void set_cursor_shape(bool block) override;
    void resync() override;
    void suspend() override;
    void resume() override;

private:
    bool open_tty(std::string &error);
    void close_tty();
    void choose_palette();
    attr_t attributes_of(uint8_t attr, short &pair) const;
    void draw_cell(int row, int column, const TerminalCell &cell);
    bool read_escape();
    void push(const DosKey &key);

    SCREEN *screen_ = nullptr;
    FILE *out_ = nullptr;
    FILE *in_ = nullptr;
    int fd_ = -1;
    bool child_ = false;
    bool utf8_ = false;
    Palette palette_ = Palette::MONO;
    // The modes found when the terminal was opened; stop and the signal path both put these back.
    struct termios shell_modes_ = {};
    struct termios program_modes_ = {};  // kept while a child program runs
    bool have_program_modes_ = false;
    bool block_cursor_ = false;
    // The last image handed to curses. render compares against it while drawn_valid_ is true, and
    // resync repaints from it.
    TerminalCell drawn_[TERMINAL_ROWS * TERMINAL_COLUMNS] = {};
    bool drawn_valid_ = false;
    // A key can give more than one byte, while read_byte returns one at a time; the rest wait
    // here.
    std::deque<uint8_t> pending_;
};

// Opens the controlling terminal itself, so drawing and keys do not depend on where standard input
// and output lead.
bool CursesTerminal::open_tty(std::string &error)
{
    fd_ = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd_ < 0) {
        error = "There is no terminal to draw on.";
        return false;
    }
    if (tcgetattr(fd_, &shell_modes_) != 0) {
        error = "The terminal cannot be set up.";
        close_tty();
        return false;
    }
    struct winsize size = {};
    // A size of 0 means the terminal does not know its size. It passes here, and start checks
    // LINES and COLS once curses has worked them out.
    if (ioctl(fd_, TIOCGWINSZ, &size) == 0 && size.ws_row && size.ws_col &&
        (size.ws_row < TERMINAL_ROWS || size.ws_col < TERMINAL_COLUMNS)) {
        error = "The terminal must be at least 80 columns by 25 rows; it has " + std::to_string(size.ws_col) + " by " +
                std::to_string(size.ws_row) + ".";
        close_tty();
        return false;
    }
    // Each stream gets a duplicate, because fclose also closes its descriptor; close_tty can then
    // close both streams and fd_ without closing one descriptor twice.
    out_ = fdopen(dup(fd_), "w");
    in_ = fdopen(dup(fd_), "r");
    if (!out_ || !in_) {
        error = "The terminal cannot be opened.";
        close_tty();
        return false;
    }
    return true;
}

// Closes only what is open and then resets it, so it also serves after a partly failed open_tty.
void CursesTerminal::close_tty()
{
    if (out_) std::fclose(out_);
    if (in_) std::fclose(in_);
    if (fd_ >= 0) close(fd_);
    out_ = in_ = nullptr;
    fd_ = -1;
}

bool CursesTerminal::start(bool child, std::string &error)
{
    // A second start while running changes nothing, not even child_.
    if (screen_) return true;
    utf8_ = host_text_is_utf8();
    if (!open_tty(error)) return false;
    child_ = child;
    // Ours before ncurses starts, so that ncurses leaves these signals to us.
    emergency_fd = -1;
    // Each failing return below takes this registration back, either directly or through stop.
    signal_cleanup_add(restore_from_signal);
    // An unknown type is found before newterm, which would leak on refusing it.
    int found = 0;
    if (setupterm(nullptr, fd_, &found) != OK || found != 1) {
        signal_cleanup_remove(restore_from_signal);
        close_tty();
        error = "The terminal type is not known (TERM).";
        return false;
    }
    // setupterm served only to test the type; newterm sets up its own terminal data.
    del_curterm(cur_term);
    screen_ = newterm(nullptr, out_, in_);
    if (!screen_) {
        signal_cleanup_remove(restore_from_signal);
        close_tty();
        error = "The terminal type is not known (TERM).";
        return false;
    }
    set_term(screen_);
    char *move_cursor = tigetstr("cup");
    if (!move_cursor || move_cursor == reinterpret_cast<char *>(-1)) {
        stop();
        error = "This terminal type cannot place the cursor (TERM).";
        return false;
    }
    if (LINES < TERMINAL_ROWS || COLS < TERMINAL_COLUMNS) {
        // Taken before stop, which ends the screen these numbers describe.
        std::string size = std::to_string(COLS) + " by " + std::to_string(LINES);
        stop();
        error = "The terminal must be at least 80 columns by 25 rows; it has " + size + ".";
        return false;
    }
    // raw delivers Ctrl-C, Ctrl-Z and Ctrl-S as bytes instead of signals or flow control. nonl
    // keeps Enter as a carriage return, and meta keeps the eighth bit of input bytes.
    raw();
    noecho();
    nonl();
    intrflush(stdscr, FALSE);
    keypad(stdscr, TRUE);
    meta(stdscr, TRUE);
    // The milliseconds ncurses itself waits to tell an Esc from the start of a key it knows;
    // sequences it does not know are left to read_escape.
    set_escdelay(25);
    choose_palette();

    // The handler sends these in this order: plain attributes and normal cursor first, then keypad
    // mode off and the return to the shell's screen. A child leaves out the last two, as its
    // parent still needs that screen and keypad mode.
    emergency_length = 0;
    append_capability("sgr0");
    append_capability("cnorm");
    if (!child_) {
        append_capability("rmkx");
        append_capability("rmcup");
    }
    emergency_modes = shell_modes_;
    // Set after the bytes and modes, because from here on a signal makes restore_from_signal use
    // them.
    emergency_fd = fd_;
    drawn_valid_ = false;
    pending_.clear();
    return true;
}

void CursesTerminal::stop()
{
    if (!screen_) return;
    // Disarms the signal path before the modes are put back and the descriptor is closed.
    emergency_fd = -1;
    if (child_) {
        // The parent's screen stays: no switch back to the shell's screen.
        refresh();
        reset_shell_mode();
    } else {
        endwin();
    }
    delscreen(screen_);
    screen_ = nullptr;
    // After curses has finished, so that the saved modes have the last word, and before close_tty
    // closes fd_.
    tcsetattr(fd_, TCSANOW, &shell_modes_);
    signal_cleanup_remove(restore_from_signal);
    close_tty();
}

void CursesTerminal::choose_palette()
{
    const char *mono = std::getenv("RADKIT_MONO");
    palette_ = Palette::MONO;
    if ((mono && std::strcmp(mono, "1") == 0) || !has_colors() || start_color() != OK) return;
    // Pair 0 is reserved by curses, so the 128 combinations take pairs 1 to 128. Foreground 9 on
    // background 1 is pair 1 + 16 + 9 = 26, with foreground colour COLOR_BLUE + 8.
    if (COLORS >= 16 && COLOR_PAIRS >= 129) {
        palette_ = Palette::SIXTEEN;
        for (int bg = 0; bg < 8; ++bg)
            for (int fg = 0; fg < 16; ++fg)
                init_pair(static_cast<short>(1 + bg * 16 + fg), static_cast<short>(PC_TO_CURSES[fg & 7] + (fg & 8)),
                          PC_TO_CURSES[bg]);
    } else if (COLORS >= 8 && COLOR_PAIRS >= 64) {
        // Pair 0 is fixed: make it grey on black and give black on black its slot 7.
        palette_ = Palette::EIGHT;
        assume_default_colors(COLOR_WHITE, COLOR_BLACK);
        // idx stands for background * 8 + foreground. Combination 7, grey on black, is already
        // pair 0, so slot 7 holds combination 0 instead; attributes_of must make the same swap.
        for (int idx = 1; idx < 64; ++idx) {
            int combo = idx == 7 ? 0 : idx;
            init_pair(static_cast<short>(idx), PC_TO_CURSES[combo % 8], PC_TO_CURSES[combo / 8]);
        }
    }
}

// Splits a PC attribute: bits 0 to 3 foreground, 4 to 6 background, 7 blink. The pair numbers must
// agree with choose_palette. 0x1F, bright white on blue, gives pair 1 + 16 + 15 = 32 with SIXTEEN,
// and pair 8 + 7 = 15 plus bold with EIGHT.
attr_t CursesTerminal::attributes_of(uint8_t attr, short &pair) const
{
    int fg = attr & 0x0F;
    int bg = (attr >> 4) & 0x07;
    attr_t flags = (attr & 0x80) ? A_BLINK : A_NORMAL;
    pair = 0;
    switch (palette_) {
    case Palette::SIXTEEN: pair = static_cast<short>(1 + bg * 16 + fg); break;
    case Palette::EIGHT: {
        int combo = bg * 8 + (fg & 7);
        pair = static_cast<short>(combo == 7 ? 0 : combo == 0 ? 7 : combo);
        if (fg & 8) flags |= A_BOLD;
        break;
    }
    case Palette::MONO:
        // Without colours, a background other than black shows as reverse video.
        if (bg) flags |= A_REVERSE;
        if (fg & 8) flags |= A_BOLD;
        break;
    }
    return flags;
}

void CursesTerminal::draw_cell(int row, int column, const TerminalCell &cell)
{
    short pair = 0;
    attr_t flags = attributes_of(cell.attr, pair);
    uint8_t ch = cell.ch;
    if (palette_ == Palette::MONO && (cell.attr & 0x77) == 0)
        ch = ' ';  // black on black stays invisible without colours
    if (utf8_) {
        // setcchar needs a string ended by a zero, even for a single glyph.
        wchar_t text[2] = {static_cast<wchar_t>(cp437_to_unicode(ch)), 0};
        cchar_t glyph;
        setcchar(&glyph, text, flags, pair, nullptr);
        mvadd_wch(row, column, &glyph);
    } else {
        mvaddch(row, column, narrow_glyph(ch) | flags | COLOR_PAIR(pair));
    }
}

// cells holds the whole screen row by row: with 80 columns, index 85 is row 1, column 5. Only
// cells that differ from drawn_ go to curses, except on the first call after start, which draws
// them all.
void CursesTerminal::render(const TerminalCell *cells, int cursor_row, int cursor_column)
{
    if (!screen_) return;
    for (int i = 0; i < TERMINAL_ROWS * TERMINAL_COLUMNS; ++i) {
        if (drawn_valid_ && drawn_[i].ch == cells[i].ch && drawn_[i].attr == cells[i].attr) continue;
        draw_cell(i / TERMINAL_COLUMNS, i % TERMINAL_COLUMNS, cells[i]);
        drawn_[i] = cells[i];
    }
    drawn_valid_ = true;
    // Done after the cells, because drawing each one moves the cursor too.
    move(cursor_row, cursor_column);
    refresh();
}

void CursesTerminal::push(const DosKey &key)
{
    for (int i = 0; i < key.count; ++i) pending_.push_back(key.bytes[i]);
}

// After an Esc: reads the rest of a sequence. false when the Esc stands alone.
bool CursesTerminal::read_escape()
{
    uint8_t seq[MAX_ESCAPE];
    size_t length = 0;
    // From here getch gives ERR after this much silence. The timeout(-1) after the loop brings
    // back the blocking reads that read_byte relies on.
    timeout(ESCAPE_WAIT_MS);
    bool sequence = false;
    while (length < MAX_ESCAPE) {
        int ch = getch();
        if (ch == ERR) break;
        if (ch == 27 && length == 0) {
            ungetch(ch);  // a second Esc starts a key of its own
            break;
        }
        // A code above 0xFF is a key that ncurses has already decoded, not a byte of this
        // sequence; put back, it is translated by read_byte on its next pass.
        if (ch > 0xFF) {
            ungetch(ch);
            break;
        }
        seq[length++] = static_cast<uint8_t>(ch);
        // The bytes so far are matched afresh after each one. An incomplete match reads on, a
        // known one queues its key, and any other result drops the sequence so that its letters do
        // not appear as typed text.
        EscapeMatch match = match_escape(seq, length);
        if (match.state == EscapeState::INCOMPLETE) continue;
        if (match.state == EscapeState::KNOWN) push(match.key);
        sequence = true;  // known or swallowed
        break;
    }
    timeout(-1);
    // Bytes of a sequence cut short mean nothing either.
    return sequence || length > 0;
}

// Waits until a DOS byte is ready and returns it, or -1 when no screen is running or input fails.
// Passes that queue nothing, such as a resize or an unknown key, simply loop.
int CursesTerminal::read_byte()
{
    while (pending_.empty()) {
        if (!screen_) return -1;
        int ch = getch();
        if (ch == ERR) {
            // A signal that interrupts the read is not the end of input.
            if (errno == EINTR) continue;
            return -1;
        }
        // curses reports a changed window size as a key; the picture is repainted and the caller
        // sees nothing of it.
        if (ch == KEY_RESIZE) {
            resync();
            continue;
        }
        if (ch == 27) {
            if (!read_escape()) push(dos_plain_byte(27));
            continue;
        }
        if (ch <= 0xFF)
            push(dos_plain_byte(static_cast<uint8_t>(ch)));
        else
            push(translate_curses_key(ch));
    }
    uint8_t byte = pending_.front();
    pending_.pop_front();
    return byte;
}

void CursesTerminal::beep()
{
    if (screen_) ::beep();
}

void CursesTerminal::set_cursor_shape(bool block)
{
    // 2 asks curses for its most visible cursor and 1 for the normal one. The choice is remembered
    // so that resume can bring it back.
    if (screen_) curs_set(block ? 2 : 1);
    block_cursor_ = block;
}

void CursesTerminal::resync()
{
    if (!screen_) return;
    // Makes the next refresh clear the terminal and write everything again, since what it shows
    // may no longer be what curses believes.
    clearok(curscr, TRUE);
    drawn_valid_ = false;
    for (int i = 0; i < TERMINAL_ROWS * TERMINAL_COLUMNS; ++i)
        draw_cell(i / TERMINAL_COLUMNS, i % TERMINAL_COLUMNS, drawn_[i]);
    drawn_valid_ = true;
    refresh();
}

// Records the modes curses works with before a child program can change them; resume puts them
// back only if they could be read.
void CursesTerminal::suspend()
{
    if (!screen_) return;
    have_program_modes_ = tcgetattr(fd_, &program_modes_) == 0;
}

void CursesTerminal::resume()
{
    if (!screen_) return;
    // TCSADRAIN lets output already written go out before the modes change.
    if (have_program_modes_) tcsetattr(fd_, TCSADRAIN, &program_modes_);
    have_program_modes_ = false;
    // A child that was killed leaves its attribute, keypad mode and cursor behind:
    // put back the ones curses believes the terminal has.
    for (const char *name : {"sgr0", "smkx", block_cursor_ ? "cvvis" : "cnorm"}) {
        char *value = tigetstr(name);
        if (value && value != reinterpret_cast<char *>(-1)) putp(value);
    }
    // Last, so that the repaint starts from the restored attributes and covers whatever the child
    // left.
    resync();
}

}  // namespace

// Every caller shares one object, built on first use and not owned by the caller.
TerminalBackend &curses_terminal()
{
    static CursesTerminal terminal;
    return terminal;
}
