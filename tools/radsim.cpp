// radsim: the simulated radio as a program of its own. It serves exchange after
// exchange with one memory on a pseudo-terminal until SIGINT, SIGTERM or SIGHUP.
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/files.h"
#include "tools/support/sim_radio.h"

namespace {

// Shared by the help text on standard output and by refuse on standard error, so it ends its own
// last line.
const char USAGE[] =
    "Usage: radsim [--image FILE] [--save FILE] [--software X.Y] [--paced] [--log FILE] [--link PATH]\n"
    "              [NAME=VALUE...]\n";

void print_help()
{
    std::printf("%s", USAGE);
    std::printf("A simulated radio on a pseudo-terminal. It prints the device to use as RADKIT_COM1 (or\n"
                "RADKIT_COM2) and answers radwrite and radread, one exchange after another, with one memory,\n"
                "until Ctrl-C or SIGTERM stops it.\n"
                "\n"
                "  --image FILE     start from the 2048-byte radio image in FILE (else a memory of zeros)\n"
                "  --save FILE      write the memory into FILE after every exchange (G9) and when stopped\n"
                "  --software X.Y   the software version the radio reports (1.2)\n"
                "  --paced          take and answer every byte at the 4800-baud line rate (else at once)\n"
                "  --log FILE       log each command as it is answered into FILE, - for standard output\n"
                "  --link PATH      make PATH a symbolic link to the pseudo-terminal while the radio runs\n"
                "  -h, --help       this text\n"
                "\n"
                "Faults and other settings, NAME=VALUE:\n"
                "%s"
                "A radio that hangs up stops, and radsim with it.\n"
                "\n"
                "Exit status: 0 when stopped, 1 when the radio could not start or its memory could not be\n"
                "saved, 2 for a bad argument.\n",
                sim_radio_option_help().c_str());
}

// Returns the exit status for a bad argument, so main can return the call directly; why needs no
// newline of its own.
int refuse(const std::string &why)
{
    std::fprintf(stderr, "radsim: %s\n%s", why.c_str(), USAGE);
    return 2;
}

// "X.Y" as the two BCD digits of the identification reply's second byte.
bool software_reply(const std::string &text, std::string &reply)
{
    // The length test comes first, so the indexing after it stays within the text. "1.2" passes;
    // "1.10" and "12" do not, and reply is then left as it was.
    if (text.size() != 3 || text[1] != '.' || text[0] < '0' || text[0] > '9' || text[2] < '0' || text[2] > '9')
        return false;
    // The digits go in as characters, with no arithmetic: "3.7" gives "0A37".
    reply = std::string("0A") + text[0] + text[2];
    return true;
}

bool read_image(const std::string &path, SimMemory &mem)
{
    size_t size = 0;
    // Both tests are needed: a file that reads well but is shorter than the memory leaves size
    // below mem.size() and is refused too.
    return file_read_whole(path, mem.data(), mem.size(), size) == FileRead::OK && size == mem.size();
}

// Points the symbolic link at target, replacing an older link but nothing else.
bool make_link(const std::string &link, const std::string &target, std::string &why)
{
    struct stat st;
    // lstat looks at the link itself, so a dangling link left by an earlier run still counts as a
    // link and may be replaced. With stat it would seem to be absent, and a link to a device would
    // be taken for the device.
    if (lstat(link.c_str(), &st) == 0 && !S_ISLNK(st.st_mode)) {
        why = link + " exists and is not a symbolic link";
        return false;
    }
    // The new link is made under a temporary name and renamed over the old one, so a program
    // opening the path meets either the old or the new link, never a gap. symlink fails on a name
    // that exists, hence the unlink of a leftover first.
    const std::string tmp = link + ".new";
    unlink(tmp.c_str());
    if (symlink(target.c_str(), tmp.c_str()) != 0 || rename(tmp.c_str(), link.c_str()) != 0) {
        // The message is built before the unlink below, which may change errno.
        why = link + ": " + std::strerror(errno);
        unlink(tmp.c_str());
        return false;
    }
    return true;
}

// Removes the link when it still points at target (a newer radsim may own it).
void remove_link(const std::string &link, const std::string &target)
{
    std::error_code err;
    // With an error code read_symlink does not throw; on a missing path or a plain file it sets
    // err, and nothing is removed.
    if (std::filesystem::read_symlink(link, err) == target && !err) unlink(link.c_str());
}

bool save_memory(const std::string &path, const SimRadio &radio)
{
    const SimMemory mem = radio.memory();
    if (replace_file(path, mem.data(), mem.size())) return true;
    std::fprintf(stderr, "radsim: cannot save the memory into %s\n", path.c_str());
    return false;
}

}  // namespace

int main(int argc, char **argv)
{
    SimRadioOptions opt;
    // Set ahead of the argument loop, so that these defaults do not overwrite a setting given as
    // NAME=VALUE.
    opt.stop_on_end = false;
    opt.lifetime_ms = 0;
    std::string image_path, save_path, software, log_path, link_path;
    const struct {
        const char *name;
        std::string *value;
    } valued[] = {{"--image", &image_path},
                  {"--save", &save_path},
                  {"--software", &software},
                  {"--log", &log_path},
                  {"--link", &link_path}};
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "-h" || arg == "--help") {
            print_help();
            return 0;
        }
        if (arg == "--paced") {
            opt.paced = true;
            continue;
        }
        bool taken = false;
        for (const auto &v : valued) {
            if (arg != v.name) continue;
            // Empty values are refused because an empty string later means that the option was not
            // given. The ++i steps over the value, and an option given twice keeps its last value.
            if (i + 1 >= argc || argv[i + 1][0] == '\0') return refuse(arg + " needs a value");
            *v.value = argv[++i];
            taken = true;
        }
        if (taken) continue;
        const size_t eq = arg.find('=');
        // The split is at the first equals sign, so a value may contain more of them: "a=b=c" is
        // name "a" with value "b=c".
        if (arg.empty() || arg[0] == '-' || eq == std::string::npos ||
            !sim_radio_set_option(opt, arg.substr(0, eq), arg.substr(eq + 1)))
            return refuse("bad argument " + arg);
    }
    SimMemory mem{};
    if (!image_path.empty() && !read_image(image_path, mem))
        return refuse(image_path + " is not a 2048-byte radio image");
    // Runs after the loop, so --software replaces whatever id_reply held by then, wherever it
    // stood among the arguments.
    if (!software.empty() && !software_reply(software, opt.id_reply))
        return refuse("the software version is two digits as X.Y, not " + software);

    std::FILE *log = nullptr;
    if (log_path == "-") {
        log = stdout;
    } else if (!log_path.empty() && !(log = std::fopen(log_path.c_str(), "w"))) {
        std::fprintf(stderr, "radsim: %s: %s\n", log_path.c_str(), std::strerror(errno));
        return 1;
    }

    // The radio thread inherits the blocked signals; only this thread takes them.
    sigset_t sigs;
    // Blocking also keeps a signal pending: one that arrives while the radio is starting is not
    // lost but taken by the first sigtimedwait below.
    sigemptyset(&sigs);
    sigaddset(&sigs, SIGTERM);
    sigaddset(&sigs, SIGINT);
    sigaddset(&sigs, SIGHUP);
    pthread_sigmask(SIG_BLOCK, &sigs, nullptr);
    signal(SIGPIPE, SIG_IGN);  // a log reader that goes away ends no radio

    SimRadio radio(opt, &mem);
    if (!radio.ok()) {
        std::fprintf(stderr, "radsim: %s\n", radio.why().c_str());
        return 1;
    }
    const std::string &pty = radio.slave_path();
    std::string why;
    // The link can only be made now, since the pseudo-terminal's path is known once the radio has
    // started.
    if (!link_path.empty() && !make_link(link_path, pty, why)) {
        std::fprintf(stderr, "radsim: %s\n", why.c_str());
        return 1;
    }
    std::printf("RADKIT_COM1=%s\n", link_path.empty() ? pty.c_str() : link_path.c_str());
    // Standard output is fully buffered when it is a pipe, so without the flush a script waiting
    // for this line would not see it while the radio runs.
    std::fflush(stdout);
    std::fprintf(stderr, "radsim: a radio on %s; Ctrl-C or SIGTERM stops it.\n", pty.c_str());

    int status = 0;
    size_t logged = 0;
    const timespec tick{0, 100 * 1000 * 1000};
    for (bool stopping = false; !stopping;) {
        // The wait doubles as the loop's 100 ms tick: it returns a signal's number, or -1 when the
        // time runs out. A radio that has stopped by itself ends the loop in the same way.
        stopping = sigtimedwait(&sigs, nullptr, &tick) > 0 || radio.stopped();
        // Stopping comes before the rest of this last pass, which still collects the remaining log
        // entries and saves the final memory.
        if (stopping) radio.stop();
        bool exchange_ended = false;
        // log_from is called once per pass, so raising logged inside the loop does not disturb it.
        // After three entries logged is 3, and the next pass asks for entries from 3 on. The
        // entries are read even without --log, because "G9" among them is what triggers a save.
        for (const std::string &entry : radio.log_from(logged)) {
            ++logged;
            exchange_ended = exchange_ended || entry == "G9";
            if (log) std::fprintf(log, "%s\n", entry.c_str());
        }
        if (log) std::fflush(log);
        // Several exchanges ending within one tick share one save. A failed save does not stop the
        // radio; later ones are still tried, but the exit status stays 1.
        if (!save_path.empty() && (exchange_ended || stopping) && !save_memory(save_path, radio)) status = 1;
    }
    // Closing writes out what is still buffered, so a failure here means the log may be
    // incomplete.
    if (log && log != stdout && std::fclose(log) != 0) status = 1;
    if (!link_path.empty()) remove_link(link_path, pty);
    return status;
}
