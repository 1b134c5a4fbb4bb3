// The samples radkit_demo_setup writes, each opened in the editor on a headless
// screen, every field holding a value left with Enter and the screen left with
// F10 (and saved where F10 leads to a save): no check may refuse any of them.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/records.h"
#include "editor/common/editor_state.h"
#include "editor/common/rom_check.h"
#include "editor/common/settings.h"
#include "editor/personality/personality_edit.h"
#include "editor/sets/frequency_pool.h"
#include "editor/sets/set_detail.h"
#include "editor/sets/tone_sets.h"
#include "forms/screen_runner.h"
#include "tests/support/form_fixture.h"
#include "tools/support/program_run.h"
#include "tools/support/temp_dir.h"

namespace {

using namespace keys;
namespace fs = std::filesystem;

const std::string OVERWRITE = "File exists.";  // the overwrite question

// Enter through every field of the set that holds a value, from the first.
std::string walk(const FrequencySet &s)
{
    std::string script;
    switch (s.type) {
    case SET_TRUNKED:
        for (int r = 0; r < s.count; ++r) script += ENTER;
        break;
    case SET_CONVENTIONAL:
        // Name, both frequencies, both hushcodes and CCT; an STE field only after a hushcode.
        for (int c = 0; c < s.count; ++c) {
            const ConventionalChannel &ch = s.conventional.channels[c];
            script += ENTER + ENTER + ENTER + ENTER + ENTER + ENTER;
            for (const char *hushcode : {ch.transmit_hushcode, ch.receive_hushcode})
                if (hushcode[0] && std::strcmp(hushcode, "N") != 0) script += ENTER;
        }
        break;
    default: script = ENTER + ENTER; break;  // the name and the frequency
    }
    return script;
}

// The four tones and the first two choices, to the last choice.
const std::string TONE_WALK = ENTER + ENTER + ENTER + ENTER + ENTER + ENTER;

template <typename Record>
Record file_record(const std::string &path)
{
    Record rec;
    const std::vector<uint8_t> bytes = test_files::read_bytes(path);
    EXPECT_EQ(bytes.size(), sizeof rec) << path;
    std::memset(&rec, 0, sizeof rec);
    std::memcpy(&rec, bytes.data(), std::min(bytes.size(), sizeof rec));
    return rec;
}

class DemoSamples : public FormFixture {
protected:
    test_files::TempDir tmp{"demo_samples"};
    std::string work, pool;

    void SetUp() override
    {
        FormFixture::SetUp();
        program_run::Detached run;
        run.program = program_run::copy_program("radkit_demo_setup", tmp.path());
        run.args = {tmp.path("demo")};
        run.out_path = tmp.path("setup.out");
        run.err_path = tmp.path("setup.err");
        const program_run::Result made = program_run::run_detached(run);
        ASSERT_EQ(made.status, 0) << made.err;
        work = tmp.path("demo/work");
        pool = tmp.path("demo/drive_c/QZ/POOL");
        current_directory = work;
        pool_directory = pool;
        title_bar_init(title_window, COMPANY_LINE, PROGRAM_TITLE);
        title_bar_show("Edit", "L1-A");
        term.answer_messages = true;
    }

    // The samples of the directory with the extension, by name without it.
    static std::vector<std::string> names(const std::string &dir, const std::string &extension)
    {
        std::vector<std::string> found;
        for (const auto &entry : fs::directory_iterator(dir))
            if (entry.path().extension() == extension) found.push_back(entry.path().stem().string());
        EXPECT_FALSE(found.empty()) << "no " << extension << " sample in " << dir;
        return found;
    }

    // Runs fn over the script; every key must be used and only the messages
    // expected answered (the rows above each answer hold its text).
    template <typename Fn>
    void expect_accepted(const std::string &what, const std::string &script, const std::vector<std::string> &expected,
                         Fn fn)
    {
        SCOPED_TRACE(what);
        term.answered.clear();
        press(script);
        fn();
        EXPECT_EQ(term.pending_keys(), 0u) << "keys left over";
        std::string shown;
        for (const std::string &row : term.answered) shown += row + "\n";
        ASSERT_EQ(term.answered.size(), expected.size()) << shown;
        for (size_t i = 0; i < expected.size(); ++i)
            EXPECT_NE(term.answered[i].find(expected[i]), std::string::npos) << shown;
    }
};

TEST_F(DemoSamples, PoolSetsPassTheirEditorsAndAreSavedAsTheyAre)
{
    for (const std::string &name : names(pool, ".ABC")) {
        const FrequencySet set = file_record<FrequencySet>(pool + "/" + name + ".ABC");
        expect_accepted(name + ".ABC", F(2) + CLEAR + name + F(1) + walk(set) + F(10) + F(1) + F(10), {OVERWRITE},
                        [] { EXPECT_EQ(frequency_set_pool(nullptr, 0, nullptr, 0), 1); });
    }
    for (const std::string &name : names(pool, ".TN5"))
        expect_accepted(name + ".TN5", F(2) + CLEAR + name + F(1) + TONE_WALK + F(10) + F(1) + F(10), {OVERWRITE},
                        [] { EXPECT_EQ(tone_set_pool(nullptr, 0, nullptr, 0), 1); });
}

TEST_F(DemoSamples, PersonalitiesAndTheirSetsPassTheEditorAndAreSaved)
{
    for (const std::string &name : names(work, ".RVL")) {
        expect_accepted(name + ".RVL", F(1) + F(10) + F(1), {OVERWRITE}, [&] {
            char typed[9] = {};
            name.copy(typed, sizeof typed - 1);
            EXPECT_EQ(change_personality(typed, KEY_FKEY_FIRST + 1, nullptr, 0), 1);
        });

        // Each of its sets on its detail screen.
        personality = file_record<Personality>(work + "/" + name + ".RVL");
        ASSERT_EQ(check_rom_budget(0), 1) << name;
        for (int i = 0; i < frequency_set_total(personality); ++i) {
            const FrequencySet set = personality.frequency_sets[i];
            expect_accepted(name + " set " + set.name, walk(set) + F(10), {},
                            [&] { EXPECT_EQ(frequency_set_detail(int16_t(i)), 1); });
        }
        for (int i = 0; i < tone_set_total(personality); ++i)
            expect_accepted(name + " tone set " + personality.tone_sets[i].name, TONE_WALK + F(10), {},
                            [&] { EXPECT_EQ(tone_set_detail(int16_t(i)), 1); });
    }
}

}  // namespace
