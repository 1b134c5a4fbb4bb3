// Makes the demo tree that `make run` starts the editor in:
//   OUT/work                  a working directory with a few sample personalities
//   OUT/drive_c/QZ/POOL       a pool with sample frequency sets and tone sets
//   T4471.OVR beside the programs, with the defaults, when there is none yet
// Samples are built through the record code; a sample file that exists with the
// right size is left alone, so edits made in the demo survive the next run.

#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "core/personality_io.h"
#include "core/records.h"
#include "core/rom_budget.h"
#include "core/setup_record.h"
#include "platform/files.h"
#include "tools/support/personality_builder.h"

namespace {

// Every sample passes the editor's checks: frequencies in their fields' ranges
// on the 12.5 kHz raster, tone sets by the tone-set rules, personalities savable.
constexpr double SIMPLEX_MHZ = 853.0125;  // direct: a talk-around frequency

// Transmit frequencies step up by 0.5 MHz from the first: 806.0125 with a count of 5 gives
// 806.0125, 806.5125 and so on to 808.0125. put_trunked_set derives the receive side and copies
// the list into a fixed array, so count must not exceed what that array holds.
FrequencySet trunked_set(const char *name, double first_transmit, int count)
{
    std::vector<double> transmit;
    for (int i = 0; i < count; ++i) transmit.push_back(first_transmit + 0.5 * i);
    FrequencySet set{};
    put_trunked_set(set, name, transmit);
    return set;
}

FrequencySet conventional_set(const char *name)
{
    static const ChannelRow channels[] = {
        {"OPS1", 806.5125, 851.5125, "131.8", "131.8", 0, 0, 0},  // repeaters: receive 45 MHz higher
        {"OPS2", 807.0125, 852.0125, "023", "023", 0, 0, 0},
        {"TALK", 851.5125, 851.5125, "", "", 0, 0, 0},  // talk-around on OPS1's output
    };
    FrequencySet set{};
    put_conventional_set(set, name, int(std::size(channels)));
    for (size_t i = 0; i < std::size(channels); ++i) put_channel(set.conventional.channels[i], channels[i]);
    return set;
}

FrequencySet direct_set(const char *name, const char *channel, double frequency)
{
    FrequencySet set{};
    put_direct_set(set, name, channel, frequency, true);
    return set;
}

ToneSet tone_set(const char *name, int t1, int t2, int t3, int t4)
{
    ToneSet set{};
    put_tone_set(set, name, t1, t2, t3, t4);
    return set;
}

// A new personality: the data defaults with the stock area option defaults.
void start_personality(Personality &rec)
{
    // main passes the same record for each sample, so without this clear the sets and areas of the
    // city personality would still be in the county one.
    std::memset(&rec, 0, sizeof rec);
    set_new_personality_defaults_in(rec, AreaOptionDefaults{});
}

// Both values are worked out from the records already in rec, so this has to be the last step of a
// build; a set or area added later would leave them stale.
void finish_personality(Personality &rec)
{
    rec.tone_set_count = tone_set_total(rec);
    rec.rom_used = rom_usage(rec);
}

void city_personality(Personality &rec)
{
    start_personality(rec);
    rec.frequency_sets[0] = trunked_set("DOWNTOWN", 806.0125, 5);
    rec.frequency_sets[0].ordinal = 1;
    rec.frequency_sets[1] = direct_set("SIMPLEX", "DIR1", SIMPLEX_MHZ);
    rec.tone_sets[0] = tone_set("DISPATCH", 5, 12, 0, 0);
    rec.tone_sets[1] = tone_set("UNIT12", 7, 19, 3, 26);
    put_text(rec.user_text[0], "City fleet, dispatch unit");

    Area &main = put_area(rec.areas[0], "CITY", 1);
    main.encode_set = 1;
    main.special_call_tone_set = 1;
    main.special_call_none = 0;
    main.group_count = 1;
    main.has_groups = 1;
    put_group(main.groups[0], 2, "U12", false);
    put_area(rec.areas[1], "DIR", 2);
    finish_personality(rec);
}

void county_personality(Personality &rec)
{
    start_personality(rec);
    rec.frequency_sets[0] = conventional_set("COUNTY");
    rec.frequency_sets[0].ordinal = 1;
    put_area(rec.areas[0], "CNTY", 1);
    put_text(rec.dial_numbers[0].digits, "5551234");
    finish_personality(rec);
}

// A spare radio: the one direct channel.
void spare_personality(Personality &rec)
{
    start_personality(rec);
    rec.frequency_sets[0] = direct_set("SIMPLEX", "DIR1", SIMPLEX_MHZ);
    put_area(rec.areas[0], "DIR", 1);
    finish_personality(rec);
}

// true when path holds a file of exactly size bytes.
bool has_file_of_size(const std::string &path, size_t size)
{
    FILE *f = file_open_regular(path, "rb");
    if (!f) return false;
    bool same = std::fseek(f, 0, SEEK_END) == 0 && std::ftell(f) == long(size);
    std::fclose(f);
    return same;
}

// A file of the right size counts as success and is not rewritten; a missing one, or one of
// another size, goes through replace_file.
bool write_sample(const std::string &dir, const std::string &name, const void *data, size_t size)
{
    std::string path = file_join(dir, name);
    if (has_file_of_size(path, size)) return true;
    if (replace_file(path, data, size)) return true;
    std::fprintf(stderr, "radkit_demo_setup: cannot write %s\n", path.c_str());
    return false;
}

// Creates the path one level at a time, because a parent has to exist before its child: drive_c,
// then drive_c/QZ, then drive_c/QZ/POOL.
bool make_directories(const std::string &root, const std::string &rest)
{
    std::string dir = root;
    size_t from = 0;
    // The last part has no slash after it, so slash becomes rest.size() and from ends one past it,
    // which stops the loop. For "work" that is slash 4 and from 5.
    while (from <= rest.size()) {
        size_t slash = rest.find('/', from);
        if (slash == std::string::npos) slash = rest.size();
        dir = file_join(dir, rest.substr(from, slash - from));
        if (!file_make_directory(dir)) {
            std::fprintf(stderr, "radkit_demo_setup: cannot create %s\n", dir.c_str());
            return false;
        }
        from = slash + 1;
    }
    return true;
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: radkit_demo_setup OUTDIR\n");
        return 2;
    }
    std::string out = argv[1];
    if (!file_make_directory(out) || !make_directories(out, "work") || !make_directories(out, "drive_c/QZ/POOL"))
        return 1;
    std::string work = file_join(out, "work");
    std::string pool = file_join(out, "drive_c/QZ/POOL");

    bool ok = true;
    static Personality rec;
    struct Sample {
        const char *file;
        void (*build)(Personality &);
    };
    for (const Sample &s : {Sample{"CITY.RVL", city_personality}, Sample{"COUNTY.RVL", county_personality},
                            Sample{"SPARE.RVL", spare_personality}}) {
        s.build(rec);
        ok = write_sample(work, s.file, &rec, sizeof rec) && ok;
    }

    const FrequencySet sets[] = {trunked_set("DOWNTOWN", 806.0125, 5), trunked_set("AIRPORT", 811.0125, 8),
                                 conventional_set("COUNTY"), direct_set("SIMPLEX", "DIR1", SIMPLEX_MHZ)};
    for (const FrequencySet &set : sets)
        ok = write_sample(pool, std::string(set.name) + ".ABC", &set, sizeof set) && ok;

    const ToneSet tones[] = {tone_set("DISPATCH", 5, 12, 0, 0), tone_set("UNIT12", 7, 19, 3, 26),
                             tone_set("FIRE", 2, 9, 0, 0)};
    for (const ToneSet &set : tones) ok = write_sample(pool, std::string(set.name) + ".TN5", &set, sizeof set) && ok;

    // The writer and the reader read their port from it before the editor has written one.
    const std::string programs = file_program_directory();
    if (!programs.empty()) {
        SetupRecord setup{};
        setup_record_defaults(setup, 'C');
        ok = write_sample(programs, SETUP_FILE_NAME, &setup, sizeof setup) && ok;
    }
    return ok ? 0 : 1;
}
