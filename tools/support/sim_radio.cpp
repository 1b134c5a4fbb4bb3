/*
 * Plays the radio's end of the serial line on a pseudo-terminal, so that a program can open
 * slave_path_ as its port. The constructor opens the terminal pair and starts a thread; there a
 * Session reads bytes, follows the wake and G commands, stores blocks in memory and answers, with
 * the faults and delays that the options ask for. The thread and the caller share only State,
 * under its mutex, and one condition variable announces log entries, a stop request and the end of
 * the thread. The last part sets options by name and lists them from a table.
 */
#include "tools/support/sim_radio.h"

#include "platform/clock.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

using Clock = std::chrono::steady_clock;

namespace {

// One character at 4800 baud with start, 8 data and 2 stop bits.
constexpr auto CHAR_TIME = std::chrono::nanoseconds(11'000'000'000LL / 4800);
constexpr size_t REPLY_DIGITS = 2 * SIM_MEMORY_SIZE;

// The radio's time: the host's steady clock, or the clock_ calls' own when a test
// has put another behind them.
Clock::time_point sim_now()
{
    if (clock_is_host()) return Clock::now();
    // These points count from another origin than the host's steady clock, so they may be compared
    // with other sim_now values but not with end_of_life.
    return Clock::time_point(std::chrono::milliseconds(clock_now_milliseconds()));
}

// Gives -1 for anything but a hex digit; handle relies on this to notice a block that breaks off.
int hex_value(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Reads two digits, high one first: "1F" gives 31. Gives -1 if either is not a hex digit; at + 1
// must lie within s.
int hex_pair(const std::string &s, size_t at)
{
    int hi = hex_value(s[at]), lo = hex_value(s[at + 1]);
    return hi < 0 || lo < 0 ? -1 : hi * 16 + lo;
}

// Setting fd to -1 makes a second call harmless, which is needed because a session may hang up
// before the destructor closes the same descriptors.
void close_fd(int &fd)
{
    if (fd >= 0) close(fd);
    fd = -1;
}

}  // namespace

// Shared by the radio thread and the callers. Whatever changes while the thread runs is read and
// written under lock; end_of_life is set before the thread starts and stays fixed.
struct SimRadio::State {
    mutable std::mutex lock;
    mutable std::condition_variable changed;
    std::vector<std::string> log;
    SimMemory memory{};
    bool stop_requested = false;
    bool stopped = false;
    Clock::time_point end_of_life;  // real time
    SimRadio::Traffic traffic;
};

// On failure why_ tells the reason, no thread is started and stopped is set, so wait_stopped
// returns at once instead of running into its timeout. Without a memory to start from, the radio's
// memory is all zeros.
SimRadio::SimRadio(const SimRadioOptions &opt, const SimMemory *memory) : opt_(opt), state_(new State)
{
    if (memory) state_->memory = *memory;
    state_->end_of_life =
        opt_.lifetime_ms > 0 ? Clock::now() + std::chrono::milliseconds(opt_.lifetime_ms) : Clock::time_point::max();
    char name[128];
    master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    // The chain ends at the first step that fails. The slave side is kept open here as well:
    // otherwise reads on the master would fail with EIO whenever no program has the port open.
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0 || ptsname_r(master_, name, sizeof name) != 0 ||
        (slave_ = open(name, O_RDWR | O_NOCTTY | O_CLOEXEC)) < 0 || pipe2(wake_pipe_, O_CLOEXEC | O_NONBLOCK) != 0) {
        why_ = std::string("pseudo-terminal: ") + std::strerror(errno);
        close_fd(master_);
        close_fd(slave_);
        state_->stopped = true;
        return;
    }
    // Raw until the program sets its own line, so nothing is echoed or translated.
    termios t{};
    tcgetattr(slave_, &t);
    cfmakeraw(&t);
    tcsetattr(slave_, TCSANOW, &t);
    // A blocking write to a full terminal buffer would hold the thread where stop() could not wake
    // it; send handles EAGAIN instead.
    fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
    slave_path_ = name;
    // Comes last, since run uses the descriptors and the state set up above.
    thread_ = std::thread(&SimRadio::run, this);
}

// The thread must be joined before anything is closed or deleted, because it uses the descriptors
// and state_ until it ends.
SimRadio::~SimRadio()
{
    stop();
    close_fd(master_);
    close_fd(slave_);
    close_fd(wake_pipe_[0]);
    close_fd(wake_pipe_[1]);
    delete state_;
}

std::vector<std::string> SimRadio::log() const { return log_from(0); }

std::vector<std::string> SimRadio::log_from(size_t first) const
{
    std::lock_guard<std::mutex> g(state_->lock);
    const auto &all = state_->log;
    // A first beyond the end gives an empty list: with 3 entries, 5 is cut to 3.
    return {all.begin() + static_cast<std::ptrdiff_t>(std::min(first, all.size())), all.end()};
}

// A block is stored under a single hold of the lock, so the copy holds a block entirely or not at
// all.
SimMemory SimRadio::memory() const
{
    std::lock_guard<std::mutex> g(state_->lock);
    return state_->memory;
}

// Returns true at once when n entries exist already, false on timeout. The timeout runs on the
// host's time, even when a test has put another clock behind the radio.
bool SimRadio::wait_log(size_t n, int timeout_ms) const
{
    std::unique_lock<std::mutex> g(state_->lock);
    return state_->changed.wait_for(g, std::chrono::milliseconds(timeout_ms), [&] { return state_->log.size() >= n; });
}

bool SimRadio::wait_stopped(int timeout_ms) const
{
    std::unique_lock<std::mutex> g(state_->lock);
    return state_->changed.wait_for(g, std::chrono::milliseconds(timeout_ms), [&] { return state_->stopped; });
}

SimRadio::Traffic SimRadio::traffic() const
{
    std::lock_guard<std::mutex> g(state_->lock);
    // The session does not maintain the stopped member of traffic; it is filled in here under the
    // same lock, so counters and flag belong to one moment.
    Traffic t = state_->traffic;
    t.stopped = state_->stopped;
    return t;
}

bool SimRadio::stopped() const
{
    std::lock_guard<std::mutex> g(state_->lock);
    return state_->stopped;
}

// May be called repeatedly, but not from the radio thread, which cannot join itself. The thread
// may be waiting in either of two places: the notify ends a wait on the condition variable, the
// byte in the pipe ends a poll.
void SimRadio::stop()
{
    {
        std::lock_guard<std::mutex> g(state_->lock);
        state_->stop_requested = true;
    }
    state_->changed.notify_all();
    if (wake_pipe_[1] >= 0) {
        const char b = 1;
        // A failed write can be ignored: if the pipe is full, the bytes in it wake the poll
        // already.
        ssize_t w = write(wake_pipe_[1], &b, 1);
        (void)w;
    }
    if (thread_.joinable()) thread_.join();
}

// Stops the thread first, so that no descriptor is closed while it is being polled or read.
void SimRadio::hang_up()
{
    stop();
    close_fd(master_);
    close_fd(slave_);
}

namespace {

// The radio's side of one session; runs on the radio thread only.
class Session {
public:
    // master and slave are references to the SimRadio's own members, so that a hang-up in the
    // session leaves -1 there for the destructor to find.
    Session(const SimRadioOptions &opt, int &master, int &slave, int wake_fd, SimRadio::State *st)
        : opt_(opt), master_(master), slave_(slave), wake_fd_(wake_fd), st_(st)
    {}

    void run();

private:
    // idle between commands, got_g after a G, block while the digits of a G1 are collected.
    enum class Parse { idle, got_g, block };

    bool alive() const { return !done_ && master_ >= 0; }
    // Set only around poll, so traffic() can tell a radio that waits for input from one still
    // working on it.
    void set_waiting(bool waiting)
    {
        std::lock_guard<std::mutex> g(st_->lock);
        st_->traffic.waiting = waiting;
    }
    bool pause_until(Clock::time_point t);
    void send(const char *data, size_t n);
    void log(const std::string &entry);
    void hang_up();
    void handle(uint8_t c);
    void on_wake();
    void on_identify();
    void on_block_char(char c);
    void on_read();

    const SimRadioOptions &opt_;
    int &master_;
    int &slave_;
    int wake_fd_;
    SimRadio::State *st_;
    bool done_ = false;
    Parse parse_ = Parse::idle;
    std::string block_;
    // Length of the whole block in characters, known once the count digits are in; 0 until then.
    size_t block_len_ = 0;
    int wakes_ = 0;
    int blocks_ = 0;
    // When the latest character in each direction is through the line; used only with paced.
    Clock::time_point rx_due_{};
    Clock::time_point tx_due_{};
};

// Waits until t (or the end of life, or a stop); false when the session must end.
bool Session::pause_until(Clock::time_point t)
{
    std::unique_lock<std::mutex> g(st_->lock);
    if (clock_is_host()) {
        // Cutting the wait at end_of_life lets the radio end on time even in the middle of a long
        // delay.
        Clock::time_point until = std::min(t, st_->end_of_life);
        st_->changed.wait_until(g, until, [&] { return st_->stop_requested; });
    } else {
        for (Clock::time_point now = sim_now(); now < t && !st_->stop_requested && Clock::now() < st_->end_of_life;
             now = sim_now()) {
            // The lock is released during the pause so that stop() can set its flag; the loop
            // condition sees it after the pause. Rounding up matters: a remainder of 0.4 ms cut to
            // 0 would spin without waiting.
            g.unlock();
            clock_pause_milliseconds(std::chrono::ceil<std::chrono::milliseconds>(t - now).count());
            g.lock();
        }
    }
    // Also checked when t was reached, so a stop that came in the meantime still ends the session.
    if (st_->stop_requested || Clock::now() >= st_->end_of_life) done_ = true;
    return !done_;
}

void Session::send(const char *data, size_t n)
{
    // A burst keeps its own schedule, so late wake-ups do not add up.
    if (opt_.paced) tx_due_ = std::max(tx_due_, sim_now());
    // Without pacing or a gap the whole rest is offered at once, and i moves on by what the
    // terminal took. Otherwise one character goes out per turn.
    for (size_t i = 0; i < n && alive();) {
        size_t chunk = n - i;
        if (opt_.paced) {
            // Adds to the planned time, not to the present one: three characters are due about
            // 2.3, 4.6 and 6.9 ms after the start, even if one wake-up comes late.
            tx_due_ += CHAR_TIME;
            if (!pause_until(tx_due_)) return;
            chunk = 1;
        }
        if (opt_.reply_gap_ms > 0) {
            if (!pause_until(sim_now() + std::chrono::milliseconds(opt_.reply_gap_ms))) return;
            chunk = 1;
        }
        ssize_t w = write(master_, data + i, chunk);
        if (w > 0) {
            i += static_cast<size_t>(w);
            std::lock_guard<std::mutex> g(st_->lock);
            st_->traffic.sent += static_cast<uint64_t>(w);
        } else if (w < 0 && errno == EAGAIN) {
            // The buffer is full because nobody is reading; i stays where it is, and the same
            // bytes are tried again 5 ms later.
            if (!pause_until(sim_now() + std::chrono::milliseconds(5))) return;
        } else {
            done_ = true;
        }
    }
}

void Session::log(const std::string &entry)
{
    {
        std::lock_guard<std::mutex> g(st_->lock);
        st_->log.push_back(entry);
    }
    st_->changed.notify_all();
}

// Unlike SimRadio::hang_up this runs on the radio thread itself, so it only sets done_ and does
// not join.
void Session::hang_up()
{
    close_fd(master_);
    close_fd(slave_);
    done_ = true;
}

void Session::on_wake()
{
    // Logged before any option is looked at, so a silent radio still shows that the byte arrived.
    log("wake");
    ++wakes_;
    if (opt_.close_on_wake) return hang_up();
    // With answer_wake_only at 2 the first wake byte gets no answer, the second does and the third
    // does not; 0 answers each one.
    if (opt_.silent || (opt_.answer_wake_only && opt_.answer_wake_only != wakes_)) return;
    const char reply = static_cast<char>(opt_.wake_reply);
    send(&reply, 1);
}

void Session::on_identify()
{
    log("G2");
    if (opt_.close_on_identify) return hang_up();
    if (opt_.silent || opt_.id_silent) return;
    // Sent one by one so that the delay can fall between two characters: with "0A12" and
    // id_late_digit 2, "0A" goes out, then the pause, then "12". An index outside the reply delays
    // nothing.
    for (size_t i = 0; i < opt_.id_reply.size() && alive(); ++i) {
        if (static_cast<int>(i) == opt_.id_late_digit &&
            !pause_until(sim_now() + std::chrono::milliseconds(opt_.id_late_ms)))
            return;
        send(&opt_.id_reply[i], 1);
    }
}

// A block is G1, two digits of count, four of address, then the data. "G1020100A1B2" has count 2
// and so 12 characters, and stores A1 at address 256 and B2 at 257.
void Session::on_block_char(char c)
{
    block_ += c;
    if (block_.size() == 4) {
        int len = hex_pair(block_, 2);
        // A count of 00 means 256 bytes, which makes a block of 520 characters.
        block_len_ = 8 + 2 * static_cast<size_t>(len <= 0 ? 256 : len);
    }
    // block_len_ is still 0 during the first characters, so the test against 8 is what keeps a
    // block from ending before its address is complete.
    if (block_.size() < 8 || block_.size() < block_len_) return;
    parse_ = Parse::idle;
    const int addr = hex_pair(block_, 4) * 256 + hex_pair(block_, 6);
    {
        std::lock_guard<std::mutex> g(st_->lock);
        for (size_t i = 8; addr >= 0 && i + 1 < block_.size(); i += 2) {
            int value = hex_pair(block_, i);
            size_t at = static_cast<size_t>(addr) + (i - 8) / 2;
            // Bytes addressed beyond the memory are dropped, not wrapped round to its start; the
            // block is still logged and counted.
            if (value < 0 || at >= SIM_MEMORY_SIZE) continue;
            if (static_cast<int>(at) == opt_.flip_memory_at) value ^= 0xFF;
            st_->memory[at] = static_cast<uint8_t>(value);
        }
    }
    log(block_);  // after the store, so that a logged block is in memory
    ++blocks_;
    if (opt_.close_after_blocks > 0 && blocks_ == opt_.close_after_blocks) hang_up();
}

void Session::on_read()
{
    log("G7");
    if (opt_.silent) return;
    static const char upper[] = "0123456789ABCDEF";
    static const char lower[] = "0123456789abcdef";
    const char *digits = opt_.lower_case_reply ? lower : upper;
    std::string reply;
    {
        // The reply is built under the lock but sent after its release, because send and
        // pause_until take the same lock, which is not recursive.
        std::lock_guard<std::mutex> g(st_->lock);
        for (size_t i = 0; i < SIM_MEMORY_SIZE; ++i) {
            uint8_t b = st_->memory[i];
            if (static_cast<int>(i) == opt_.flip_reply_at) b ^= 0xFF;
            reply += digits[b >> 4];
            reply += digits[b & 15];
        }
    }
    reply += opt_.reply_trailer;
    size_t n = reply.size();
    // The limits count the trailer too: with 4096 digits, a limit of 4096 leaves out only the
    // trailer. If both are set, the smaller one holds.
    if (opt_.reply_stop_after >= 0) n = std::min(n, static_cast<size_t>(opt_.reply_stop_after));
    if (opt_.reply_close_after >= 0) n = std::min(n, static_cast<size_t>(opt_.reply_close_after));
    send(reply.data(), n);
    // send may have ended the session already, hence the test.
    if (opt_.reply_close_after >= 0 && alive()) hang_up();
}

// Takes one byte and moves the parser on. A byte that does not fit the command under way is logged
// with a question mark and handled again as the start of a new one.
void Session::handle(uint8_t c)
{
    switch (parse_) {
    case Parse::block:
        if (hex_value(static_cast<char>(c)) >= 0) return on_block_char(static_cast<char>(c));
        // A block broken off (its sender gone): the byte may begin the next exchange.
        log("?" + block_);
        // Must come before the call below: with parse_ still at block, handle would call itself
        // without end.
        parse_ = Parse::idle;
        return handle(c);
    case Parse::got_g:
        parse_ = Parse::idle;
        if (c == '1') {
            // Zero blocks means hanging up before the first is stored, which the count in
            // on_block_char could not catch.
            if (opt_.close_after_blocks == 0) return hang_up();
            parse_ = Parse::block;
            block_ = "G1";
            block_len_ = 0;
            return;
        }
        if (c == '2') return on_identify();
        if (c == '7') return on_read();
        if (c == '9') {
            log("G9");
            if (opt_.stop_on_end) done_ = true;
            return;
        }
        // 47 is the hex code of the G that led nowhere. After "GG2" the first G is logged like
        // this and the second starts a valid G2.
        log("?47");
        return handle(c);
    case Parse::idle:
        // Counts as a wake byte only between commands; inside a block 0x55 is the letter U, which
        // breaks the block off and is then handled here.
        if (c == 0x55) return on_wake();
        if (c == 'G') {
            parse_ = Parse::got_g;
            return;
        }
        char text[8];
        std::snprintf(text, sizeof text, "?%02X", c);
        log(text);
        return;
    }
}

void Session::run()
{
    uint8_t buf[512];
    while (alive()) {
        int64_t left_ms;
        {
            std::lock_guard<std::mutex> g(st_->lock);
            if (st_->stop_requested) break;
            left_ms = std::chrono::duration_cast<std::chrono::milliseconds>(st_->end_of_life - Clock::now()).count();
        }
        if (left_ms <= 0) break;
        pollfd fds[2] = {{master_, POLLIN, 0}, {wake_fd_, POLLIN, 0}};
        set_waiting(true);
        // At most a second at a time; the limit also keeps the value within an int when the
        // lifetime has no end.
        const int polled = poll(fds, 2, static_cast<int>(std::min<int64_t>(left_ms, 1000)));
        set_waiting(false);
        if (polled < 0 && errno != EINTR) break;
        if (fds[1].revents) continue;  // the loop head sees the stop
        if (!(fds[0].revents & POLLIN)) continue;
        ssize_t n = read(master_, buf, sizeof buf);
        // An interrupted or empty read is tried again; end of file and any other error end the
        // session.
        if (n <= 0) {
            if (n < 0 && (errno == EAGAIN || errno == EINTR)) continue;
            break;
        }
        {
            std::lock_guard<std::mutex> g(st_->lock);
            st_->traffic.read += static_cast<uint64_t>(n);
        }
        // One read can bring many characters, all given the same arrival time. When paced they are
        // spread out from there, so four of them are handled about 2.3, 4.6, 6.9 and 9.2 ms later.
        const Clock::time_point arrived = sim_now();
        for (ssize_t i = 0; i < n && alive(); ++i) {
            if (opt_.paced) {
                rx_due_ = std::max(rx_due_, arrived) + CHAR_TIME;
                if (!pause_until(rx_due_)) break;
            }
            handle(buf[i]);
        }
    }
}

}  // namespace

// Runs on the thread. stopped is set however the session ended, and only after its last log entry,
// so after wait_stopped the log is complete.
void SimRadio::run()
{
    Session s(opt_, master_, slave_, wake_pipe_[0], state_);
    s.run();
    {
        std::lock_guard<std::mutex> g(state_->lock);
        state_->stopped = true;
    }
    state_->changed.notify_all();
}

const char *sim_radio_executable() { return RADKIT_SIM_RADIO_EXE; }

namespace {

// Exactly one of number, flag and text is set in a row. sim_radio_set_option tests text, then
// flag, and takes number otherwise, so a row with none would write through a null member pointer.
struct OptionField {
    const char *name;
    int SimRadioOptions::*number;
    bool SimRadioOptions::*flag;
    std::string SimRadioOptions::*text;
    const char *help;  // the value's form, spaces, what it does
};

// A row here is enough for both the setter and the help. reply_trailer has none because it takes a
// single character, a kind the rows do not know; both functions treat it apart.
const OptionField OPTION_FIELDS[] = {
    {"silent", nullptr, &SimRadioOptions::silent, nullptr, "1       never answers anything"},
    {"wake_reply", &SimRadioOptions::wake_reply, nullptr, nullptr, "N       byte sent for a wake byte (0xE4)"},
    {"answer_wake_only", &SimRadioOptions::answer_wake_only, nullptr, nullptr,
     "N       answers only the N-th wake byte (1-based; 0 every one)"},
    {"close_on_wake", nullptr, &SimRadioOptions::close_on_wake, nullptr, "1       hangs up on the first wake byte"},
    {"id_reply", nullptr, nullptr, &SimRadioOptions::id_reply,
     "TEXT    characters sent for G2 (0A12: software version 1.2)"},
    {"id_silent", nullptr, &SimRadioOptions::id_silent, nullptr, "1       no reply to G2"},
    {"id_late_digit", &SimRadioOptions::id_late_digit, nullptr, nullptr,
     "N       this character of the G2 reply (0-based) comes late ..."},
    {"id_late_ms", &SimRadioOptions::id_late_ms, nullptr, nullptr, "N       ... by N milliseconds"},
    {"close_on_identify", nullptr, &SimRadioOptions::close_on_identify, nullptr, "1       hangs up on G2"},
    {"flip_memory_at", &SimRadioOptions::flip_memory_at, nullptr, nullptr,
     "N       memory address N stores each written byte inverted"},
    {"close_after_blocks", &SimRadioOptions::close_after_blocks, nullptr, nullptr,
     "N       hangs up once N G1 blocks are stored"},
    {"flip_reply_at", &SimRadioOptions::flip_reply_at, nullptr, nullptr,
     "N       byte N of the G7 reply is sent inverted"},
    {"lower_case_reply", nullptr, &SimRadioOptions::lower_case_reply, nullptr,
     "1       G7 reply in lower-case hex digits"},
    {"reply_stop_after", &SimRadioOptions::reply_stop_after, nullptr, nullptr,
     "N       G7 reply goes silent after N characters"},
    {"reply_close_after", &SimRadioOptions::reply_close_after, nullptr, nullptr,
     "N       hangs up after N characters of the G7 reply"},
    {"paced", nullptr, &SimRadioOptions::paced, nullptr, "1       both directions at 4800 baud (as --paced)"},
    {"stop_on_end", nullptr, &SimRadioOptions::stop_on_end, nullptr, "1       stops after G9"},
    {"lifetime_ms", &SimRadioOptions::lifetime_ms, nullptr, nullptr, "N       stops after N milliseconds (0 never)"},
    {"reply_gap_ms", &SimRadioOptions::reply_gap_ms, nullptr, nullptr,
     "N       each character sent comes N milliseconds after the one before"},
};

}  // namespace

// Gives false for an unknown name or a value that does not fit, and then leaves opt as it was.
bool sim_radio_set_option(SimRadioOptions &opt, const std::string &name, const std::string &value)
{
    if (name == "reply_trailer") {
        if (value.size() != 1) return false;
        opt.reply_trailer = value[0];
        return true;
    }
    for (const OptionField &f : OPTION_FIELDS) {
        if (name != f.name) continue;
        if (f.text) {
            opt.*f.text = value;
            return true;
        }
        char *end = nullptr;
        // Base 0 takes hex and octal as well: "0xE4" is 228 and "010" is 8.
        long v = std::strtol(value.c_str(), &end, 0);
        // strtol reads an empty text as 0 without complaint, hence the test for it. The limits fit
        // an int and also turn away values too large for a long, which strtol cuts to its
        // extremes.
        if (value.empty() || *end != '\0' || v < -1000000000L || v > 1000000000L) return false;
        if (f.flag) {
            if (v != 0 && v != 1) return false;
            opt.*f.flag = v == 1;
        } else {
            opt.*f.number = static_cast<int>(v);
        }
        return true;
    }
    return false;
}

std::string sim_radio_option_help()
{
    std::string text;
    auto line = [&text](const std::string &name, const std::string &help) {
        // Splits a help text at its first run of spaces into the value's form and the explanation.
        // Both parts must be there, or substr throws.
        const size_t gap = help.find(' '), said = help.find_first_not_of(' ', gap);
        std::string head = "  " + name + "=" + help.substr(0, gap);
        // Pads to column 26, so "  wake_reply=N" gets 12 spaces; a longer head still gets one.
        head.resize(std::max<size_t>(head.size() + 1, 26), ' ');
        text += head + help.substr(said) + "\n";
    };
    for (const OptionField &f : OPTION_FIELDS) line(f.name, f.help);
    line("reply_trailer", "C       the character after the 4096 digits of G7 (a carriage return)");
    return text;
}
