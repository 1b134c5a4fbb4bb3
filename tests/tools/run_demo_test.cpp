// The demo run as `make run` starts it, in a real terminal: the editor with a
// simulated radio on DEMO/COM1 that a second terminal programs, stopped with the editor.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "core/records.h"
#include "tests/editor/setup_files.h"
#include "tests/support/tmux_session.h"
#include "tools/support/program_run.h"
#include "transfer/image_builder.h"

namespace fs = std::filesystem;

namespace {

// Text of the editor's personality list; its presence is the sign that the editor is back there
// and ready for keys.
const std::string LIST_HINT = "Use the cursor keys to select personality.";

// The radio image of the personality file at path.
std::string image_of_file(const std::string &path)
{
    // Failures come back as message text instead of an image. Callers must check the length,
    // because two files failing alike would otherwise compare equal.
    Personality p;
    const std::string file = test_files::read_text(path);
    if (file.size() != sizeof p) return "wrong size " + std::to_string(file.size());
    std::memcpy(&p, file.data(), sizeof p);
    RadioImage img{};
    ImageBuildResult built{};
    if (build_radio_image(p, img, built) != IMAGE_BUILD_OK) return built.text;
    return std::string(reinterpret_cast<const char *>(img.bytes), sizeof img.bytes);
}

// The environment entry name=... of the running program at exe, or "" when none.
std::string environment_of(const std::string &exe, const std::string &name)
{
    // Finds the process by its executable path, so exe must be a path that only the wanted program
    // runs from. The first match decides.
    for (const auto &proc : fs::directory_iterator("/proc")) {
        std::error_code err;
        // Processes may end during the scan or belong to another user; the error code form skips
        // them instead of throwing.
        if (fs::read_symlink(proc.path() / "exe", err) != exe || err) continue;
        const std::string env = test_files::read_text((proc.path() / "environ").string());
        const std::string head = name + "=";
        // Entries in environ end with a zero byte. For "RADKIT_COM1=/x" at 0, end is 14 and head
        // is 12 long, so substr(12, 2) gives "/x". Comparing with the "=" included keeps longer
        // names with the same beginning from matching.
        for (size_t at = 0, end; (end = env.find('\0', at)) != std::string::npos; at = end + 1)
            if (env.compare(at, head.size(), head) == 0) return env.substr(at + head.size(), end - at - head.size());
    }
    return "";
}

// Covers start, programming from outside and shutdown, then checks the files the demo leaves
// behind.
TEST(RunDemo, EditorRunsWithARadioOnTheDemoLinkAndTheRadioStopsWithIt)
{
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    TmuxSession tmux;
    const std::string bin = tmux.directory() + "/bin", demo = tmux.directory() + "/demo", link = demo + "/COM1";
    fs::create_directory(bin);
    // Copies in the session's own directory give the editor an executable path no other running
    // process has, which environment_of relies on. They vanish with the session.
    for (const char *program : {"radprog", "radsim", "radkit_demo_setup", "radwrite"})
        program_run::copy_program(program, bin);
    // Both paths pass through a shell, hence the quoting.
    ASSERT_TRUE(tmux.start("sh " + TmuxSession::quote(RUN_DEMO_SCRIPT) + " " + TmuxSession::quote(bin) + " " +
                           TmuxSession::quote(demo)));
    // The list on screen shows that the script has finished its setup, so the link and the editor
    // process can be examined from here on.
    ASSERT_TRUE(tmux.wait_for_text("Use the cursor keys to select personality.")) << tmux.last_screen();
    EXPECT_EQ(fs::read_symlink(link).string().rfind("/dev/pts/", 0), 0u);
    EXPECT_EQ(environment_of(bin + "/radprog", "RADKIT_COM1"), link);

    // The second terminal of the README: radwrite programs the demo radio.
    program_run::Detached write;
    // radwrite runs outside the terminal while the editor is still open, and reaches the same
    // radio through the link.
    write.program = bin + "/radwrite";
    write.args = {demo + "/work/CITY.RVL"};
    write.out_path = tmux.directory() + "/write.out";
    write.err_path = tmux.directory() + "/write.err";
    write.env = {{"RADKIT_COM1", link}, {"RADKIT_SERIAL_PACE", "0"}};
    const program_run::Result written = program_run::run_detached(write);
    EXPECT_EQ(written.status, 0) << written.err;
    EXPECT_EQ(written.err.find("Cannot open setup file."), std::string::npos) << "the demo has its setup file";

    ASSERT_TRUE(tmux.send_keys({"F10"}));
    ASSERT_TRUE(tmux.wait_for_text("Exit program.")) << tmux.last_screen();
    ASSERT_TRUE(tmux.send_keys({"y"}));
    // The pane's command is the script, so its end means more than the editor's: the radio must
    // already be gone, with its memory and log written, before the checks below.
    EXPECT_EQ(tmux.wait_for_exit(), 0) << tmux.last_screen();
    EXPECT_FALSE(fs::exists(fs::symlink_status(link))) << "the radio has stopped";

    // Its memory is kept: the image of the programmed personality.
    Personality p;
    const std::string file = test_files::read_text(demo + "/work/CITY.RVL");
    ASSERT_EQ(file.size(), sizeof p);
    std::memcpy(&p, file.data(), sizeof p);
    RadioImage img{};
    ImageBuildResult built{};
    ASSERT_EQ(build_radio_image(p, img, built), IMAGE_BUILD_OK) << built.text;
    // The expected memory is built here from the same personality file, so this compares the whole
    // transfer byte for byte, checksum included.
    EXPECT_EQ(test_files::read_text(demo + "/radio.bin"),
              std::string(reinterpret_cast<const char *>(img.bytes), sizeof img.bytes));
    const std::string log = test_files::read_text(demo + "/radsim.log");
    EXPECT_EQ(log.rfind("RADKIT_COM1=" + link + "\n", 0), 0u) << log;
    // G7 followed directly by G9 shows an exchange that was read and closed, not one broken off.
    EXPECT_NE(log.find("G7\nG9\n"), std::string::npos) << log;
}

// In the editor: Program, then Read into a new name, then Print to printer 1.
TEST(RunDemo, EditorProgramsReadsAndPrintsOnTheDemoDevices)
{
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    TmuxSession tmux;
    const std::string bin = tmux.directory() + "/bin", demo = tmux.directory() + "/demo";
    fs::create_directory(bin);
    for (const char *program : {"radprog", "radsim", "radkit_demo_setup", "radwrite", "radread", "radprint"})
        program_run::copy_program(program, bin);
    // The setup file has to be in place before the script starts the editor.
    write_bytes(bin + "/T4471.OVR", FIRST_SETUP);  // COM1, so the children ask nothing
    ASSERT_TRUE(tmux.start("sh " + TmuxSession::quote(RUN_DEMO_SCRIPT) + " " + TmuxSession::quote(bin) + " " +
                               TmuxSession::quote(demo),
                           {{"RADKIT_SERIAL_PACE", "0"}}));
    ASSERT_TRUE(tmux.wait_for_text(LIST_HINT)) << tmux.last_screen();
    // Three conditions together: the dialog is gone, the list hint is there and no stand-by notice
    // covers it. The hint alone could be seen while work is still going on. Transfers get 30
    // seconds instead of the usual 10.
    const auto back_on_list = [&](const std::string &dialog) {
        return tmux.wait_until(
            [&](const std::string &s) {
                return s.find(dialog) == std::string::npos && s.find(LIST_HINT) != std::string::npos &&
                       s.find("Please Stand By.") == std::string::npos;
            },
            30000);
    };

    ASSERT_TRUE(tmux.send_keys({"F5"}));
    ASSERT_TRUE(tmux.wait_for_text("Program Radio")) << tmux.last_screen();
    ASSERT_TRUE(tmux.send_keys({"F1"}));
    // Seeing the verify step proves that a transfer took place; a dialog that merely closed would
    // also lead back to the list.
    ASSERT_TRUE(tmux.wait_for_text("Verifying.", 30000)) << tmux.last_screen();
    ASSERT_TRUE(back_on_list("Program Radio")) << tmux.last_screen();

    ASSERT_TRUE(tmux.send_keys({"F6"}));
    ASSERT_TRUE(tmux.wait_for_text("Read Radio into File")) << tmux.last_screen();
    ASSERT_TRUE(tmux.send_keys({"C-x"}));
    // Typed in lower case, yet the list and the file carry the name as BACK.
    ASSERT_TRUE(tmux.send_text("back"));
    ASSERT_TRUE(tmux.send_keys({"F1"}));
    ASSERT_TRUE(tmux.wait_for_text("BACK ", 30000)) << tmux.last_screen();
    ASSERT_TRUE(back_on_list("Read Radio into File")) << tmux.last_screen();
    // The size check comes first so that two identical error texts cannot pass as equal images.
    const std::string programmed = image_of_file(demo + "/work/CITY.RVL");
    EXPECT_EQ(programmed.size(), size_t(RADIO_IMAGE_SIZE)) << programmed;
    EXPECT_EQ(image_of_file(demo + "/work/BACK.RVL"), programmed) << "the programmed personality back";

    // The list now starts with BACK, under the cursor: Print offers it.
    ASSERT_TRUE(tmux.send_keys({"F3", "F6"}));
    ASSERT_TRUE(tmux.wait_for_text("Personality:  BACK")) << tmux.last_screen();
    ASSERT_TRUE(tmux.send_keys({"F1"}));
    ASSERT_TRUE(back_on_list("Print Personality")) << tmux.last_screen();
    // The reference printout: radprint run directly on the same file, its standard output compared
    // with what the editor's Print sent to the demo printer.
    program_run::Detached report;
    report.program = bin + "/radprint";
    report.args = {demo + "/work/BACK.RVL"};
    report.out_path = tmux.directory() + "/report.txt";
    report.err_path = tmux.directory() + "/report.err";
    const program_run::Result listed = program_run::run_detached(report);
    // radprint reports a completed printout with status 1, not 0.
    EXPECT_EQ(listed.status, 1) << listed.err;
    EXPECT_GT(listed.out.size(), 1000u);
    EXPECT_EQ(test_files::read_text(demo + "/LPT1"), listed.out) << "the printout in the demo's LPT1";

    // F10 goes twice here, where the first test, which never pressed F3, needs it once.
    ASSERT_TRUE(tmux.send_keys({"F10", "F10"}));
    ASSERT_TRUE(tmux.wait_for_text("Exit program.")) << tmux.last_screen();
    ASSERT_TRUE(tmux.send_keys({"y"}));
    EXPECT_EQ(tmux.wait_for_exit(), 0) << tmux.last_screen();
}

}  // namespace
