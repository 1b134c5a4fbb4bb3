#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

// A simulated radio on a pseudo-terminal pair. The program under test opens the
// slave side (slave_path(), e.g. through RADKIT_COM1) as its COM device; the radio
// runs on the master side in its own thread:
//   0x55 -> 0xE4; "G2" -> four hex digits; "G1" + length + address + data -> stored;
//   "G7" -> the memory as 4096 upper-case hex digits and one more character;
//   "G9" -> the end (the radio stops when stop_on_end).
// Every command is logged: "wake", "G2", the whole "G1..." text, "G7", "G9", "?XX"
// for a byte that begins no command, and "?" and the text of a "G1" block that a
// byte other than a hex digit broke off (that byte is then taken afresh).
// It stops by itself after G9, after closing the line, or at the end of its lifetime.
// Its pauses (pacing, late replies) keep the time of the clock_ calls, so that on a
// test's fake clock they cost no real time; its lifetime is real time.

constexpr size_t SIM_MEMORY_SIZE = 2048;
using SimMemory = std::array<uint8_t, SIM_MEMORY_SIZE>;

struct SimRadioOptions {
    // Behaviour and faults; the defaults are a healthy radio.
    bool silent = false;             // never answers anything
    int wake_reply = 0xE4;           // byte sent for a wake byte
    int answer_wake_only = 0;        // answer only the n-th wake byte (1-based); 0 every one
    bool close_on_wake = false;      // hangs up on the first wake byte
    std::string id_reply = "0A12";   // characters sent for "G2"
    bool id_silent = false;          // no reply to "G2"
    int id_late_digit = -1;          // this reply character (0-based) comes late ...
    int id_late_ms = 0;              // ... by this many milliseconds
    bool close_on_identify = false;  // hangs up on "G2"
    int flip_memory_at = -1;         // this address stores each written byte inverted
    int close_after_blocks = -1;     // hangs up once this many "G1" blocks are stored
    int flip_reply_at = -1;          // this byte of the "G7" reply is sent inverted
    bool lower_case_reply = false;   // "G7" reply in lower-case hex
    int reply_stop_after = -1;       // "G7" reply goes silent after this many characters
    int reply_close_after = -1;      // hangs up after this many characters of the "G7" reply
    char reply_trailer = '\r';       // the character after the 4096 digits
    int reply_gap_ms = 0;            // each character sent comes this long after the one before
    // Both directions at 4800 baud, 11 bits a character. A pseudo-terminal holds back
    // nothing the program writes, so after a write let the radio take it (wait_log)
    // before a read whose time-outs must not start early.
    bool paced = false;
    bool stop_on_end = true;  // stops after "G9"
    int lifetime_ms = 60000;  // stops after this long in any case; 0 never
};

class SimRadio {
public:
    explicit SimRadio(const SimRadioOptions &opt = {}, const SimMemory *memory = nullptr);
    ~SimRadio();  // stops and closes both sides
    SimRadio(const SimRadio &) = delete;
    SimRadio &operator=(const SimRadio &) = delete;

    // False when the pseudo-terminal could not be made (why() says why).
    bool ok() const { return master_ >= 0; }
    const std::string &why() const { return why_; }

    // Path of the slave side, e.g. "/dev/pts/7".
    const std::string &slave_path() const { return slave_path_; }

    // Copies of the commands seen so far and of the memory.
    std::vector<std::string> log() const;
    // The commands logged from number first on.
    std::vector<std::string> log_from(size_t first) const;
    SimMemory memory() const;

    // Waits until at least n commands are logged / the radio has stopped; false
    // when timeout_ms passed first.
    bool wait_log(size_t n, int timeout_ms) const;
    bool wait_stopped(int timeout_ms) const;
    bool stopped() const;

    // Stops the radio thread; the line stays open until destruction.
    void stop();

    // Hangs up the line now (the program sees a lost line) and stops.
    void hang_up();

    // What has crossed the line so far, for a clock that must not move on while
    // something is on its way: bytes the radio has read and sent, and whether it
    // waits for input with all it has read handled (or has stopped).
    struct Traffic {
        uint64_t read = 0;
        uint64_t sent = 0;
        bool waiting = false;
        bool stopped = false;
    };
    Traffic traffic() const;

    struct State;  // shared with the radio thread

private:
    void run();

    SimRadioOptions opt_;
    int master_ = -1;
    int slave_ = -1;  // held open so the line stays up between program runs
    int wake_pipe_[2] = {-1, -1};
    std::string slave_path_;
    std::string why_;
    State *state_;
    std::thread thread_;
};

// Path of radsim, the program that runs one SimRadio as its own process (its
// --help tells its options); NAME=VALUE arguments set the option fields above.
const char *sim_radio_executable();

// Sets an option field by name from text; false for an unknown name or a bad value.
bool sim_radio_set_option(SimRadioOptions &opt, const std::string &name, const std::string &value);

// One line for each option field: "  name=VALUE  what it does".
std::string sim_radio_option_help();
