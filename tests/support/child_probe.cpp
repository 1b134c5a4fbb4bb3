// A stub child program for the spawn and launcher tests. Each run appends to the
// file named by CHILD_PROBE_LOG:
//   argc=N, one "argv[i]=TEXT" line per argument, cwd=DIR, env=$CHILD_PROBE_ENV,
//   sigint=default|ignored|handled, and "end" as the last line.
// Then, as the environment asks:
//   CHILD_PROBE_WRITE=TEXT   TEXT (with \r, \n and \f as escapes) into the file of the last argument
//   CHILD_PROBE_MESS=1       junk, reverse video, a hidden cursor and cooked echo modes on /dev/tty
//   CHILD_PROBE_INTERRUPT=1  SIGINT and SIGQUIT to the parent
//   CHILD_PROBE_SIGNAL=N     ends by signal N
//   CHILD_PROBE_STATUS=N     exit status N (0 without it)

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

namespace {

std::string env(const char *name)
{
    const char *value = std::getenv(name);
    return value ? value : "";
}

std::string unescape(const std::string &text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size()) {
            char c = text[++i];
            out += c == 'r' ? '\r' : c == 'n' ? '\n' : c == 'f' ? '\f' : c;
        } else {
            out += text[i];
        }
    }
    return out;
}

void mess_up_terminal()
{
    int fd = open("/dev/tty", O_RDWR | O_NOCTTY);
    if (fd < 0) return;
    const char junk[] = "\033[2J\033[H\033[7mJUNK FROM THE CHILD\033[?25l\033[?1l\033>";
    ssize_t ignored = write(fd, junk, sizeof junk - 1);
    (void)ignored;
    struct termios modes;
    if (tcgetattr(fd, &modes) == 0) {
        modes.c_lflag |= ICANON | ECHO | ISIG;
        modes.c_oflag |= OPOST | ONLCR;
        modes.c_iflag |= ICRNL;
        tcsetattr(fd, TCSANOW, &modes);
    }
    close(fd);
}

}  // namespace

int main(int argc, char **argv)
{
    if (FILE *log = std::fopen(env("CHILD_PROBE_LOG").c_str(), "a")) {
        std::fprintf(log, "argc=%d\n", argc);
        for (int i = 0; i < argc; ++i) std::fprintf(log, "argv[%d]=%s\n", i, argv[i]);
        char cwd[4096];
        std::fprintf(log, "cwd=%s\n", getcwd(cwd, sizeof cwd) ? cwd : "?");
        std::fprintf(log, "env=%s\n", env("CHILD_PROBE_ENV").c_str());
        struct sigaction act = {};
        sigaction(SIGINT, nullptr, &act);
        std::fprintf(log, "sigint=%s\n",
                     act.sa_handler == SIG_DFL   ? "default"
                     : act.sa_handler == SIG_IGN ? "ignored"
                                                 : "handled");
        std::fprintf(log, "end\n");
        std::fclose(log);
    }
    if (std::string text = env("CHILD_PROBE_WRITE"); !text.empty() && argc > 1) {
        if (FILE *out = std::fopen(argv[argc - 1], "wb")) {
            std::string bytes = unescape(text);
            std::fwrite(bytes.data(), 1, bytes.size(), out);
            std::fclose(out);
        }
    }
    if (env("CHILD_PROBE_MESS") == "1") mess_up_terminal();
    if (env("CHILD_PROBE_INTERRUPT") == "1") {
        kill(getppid(), SIGINT);
        kill(getppid(), SIGQUIT);
    }
    if (int sig = std::atoi(env("CHILD_PROBE_SIGNAL").c_str()); sig > 0) {
        std::signal(sig, SIG_DFL);
        raise(sig);
    }
    return std::atoi(env("CHILD_PROBE_STATUS").c_str());
}
