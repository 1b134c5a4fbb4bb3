// Runs one simulated radio as its own process; see sim_radio_executable().
#include "tests/support/sim_radio.h"

#include <csignal>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <time.h>

namespace {

// Turns the command line into one radio, tells the caller where to connect, waits for the radio to
// stop and then saves its memory and log. The memory is all zero unless an image of exactly its
// size fills it. Signals are blocked before the radio's thread exists, and results are written
// once the loop has seen the radio stopped. Status 2 stands for a bad argument, 1 for a failed
// set-up or output.
bool read_image(const char *path, SimMemory &mem)
{
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof())
        return false;
    if (bytes.size() != mem.size())
        return false;
    std::memcpy(mem.data(), bytes.data(), mem.size());
    return true;
}

}  // namespace

int main(int argc, char **argv)
{
    SimRadioOptions opt;
    SimMemory mem{};
    const char *memory_out = nullptr;
    const char *log_out = nullptr;
    const char *ready = nullptr;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        const char **slot = arg == "--memory-out" ? &memory_out
                            : arg == "--log"      ? &log_out
                            : arg == "--ready"    ? &ready
                                                  : nullptr;
        // An option in last place has no value and falls through to the NAME=VALUE check, where
        // "--log" has no '=' and is refused.
        if ((slot || arg == "--image") && i + 1 < argc) {
            const char *value = argv[++i];
            if (slot) {
                *slot = value;
            } else if (!read_image(value, mem)) {
                std::fprintf(stderr, "sim_radio: %s is not a %zu-byte image\n", value, mem.size());
                return 2;
            }
            continue;
        }
        size_t eq = arg.find('=');
        if (eq == std::string::npos ||
            !sim_radio_set_option(opt, arg.substr(0, eq), arg.substr(eq + 1))) {
            std::fprintf(stderr, "sim_radio: bad argument %s\n", argv[i]);
            return 2;
        }
    }

    // The radio thread inherits the blocked signals; only this thread takes them.
    sigset_t sigs;
    sigemptyset(&sigs);
    sigaddset(&sigs, SIGTERM);
    sigaddset(&sigs, SIGINT);
    sigaddset(&sigs, SIGHUP);
    // Blocked signals stay pending for sigtimedwait below; unblocked, SIGTERM would end the
    // process before memory and log are written.
    pthread_sigmask(SIG_BLOCK, &sigs, nullptr);

    SimRadio radio(opt, &mem);
    if (!radio.ok()) {
        std::fprintf(stderr, "sim_radio: %s\n", radio.why().c_str());
        return 1;
    }
    if (ready) {
        std::string tmp = std::string(ready) + ".tmp";
        std::FILE *f = std::fopen(tmp.c_str(), "w");
        // The rename comes after a successful close, so whoever waits for the ready file never
        // finds it without the whole path.
        if (!f || std::fprintf(f, "%s\n", radio.slave_path().c_str()) < 0 || std::fclose(f) != 0 ||
            std::rename(tmp.c_str(), ready) != 0)
            return 1;
    } else {
        std::printf("%s\n", radio.slave_path().c_str());
        // On a pipe stdout is fully buffered, and a reader would wait for the path until exit.
        std::fflush(stdout);
    }

    const timespec tick{0, 100 * 1000 * 1000};
    while (!radio.stopped()) {
        // The 100 ms time-out lets the loop notice a radio that stopped by itself.
        if (sigtimedwait(&sigs, nullptr, &tick) > 0)
            radio.stop();
    }

    int status = 0;
    if (memory_out) {
        SimMemory out = radio.memory();
        std::ofstream f(memory_out, std::ios::binary);
        f.write(reinterpret_cast<const char *>(out.data()), static_cast<std::streamsize>(out.size()));
        if (!f)
            status = 1;
    }
    if (log_out) {
        std::ofstream f(log_out);
        for (const std::string &entry : radio.log())
            f << entry << '\n';
        if (!f)
            status = 1;
    }
    return status;
}
