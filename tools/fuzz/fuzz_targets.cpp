/*
 * Feeds arbitrary bytes to the personality and setup loaders and traps as soon as a rule about
 * their results is broken. The personality body decodes into the global personality, checks it
 * against the input, walks its references, deletes one frequency set and one tone set, and walks
 * it again. The setup body checks that decoding and encoding lose nothing, then that the values
 * read from the record stay in range. Both overwrite the global record before using it, so a run
 * does not depend on the one before.
 */
#include "tools/fuzz/fuzz_targets.h"

#include <cstring>
#include <vector>

#include "core/old_personality.h"
#include "core/personality_io.h"
#include "core/rom_budget.h"
#include "core/set_tables.h"
#include "core/setup_record.h"

namespace {

// Traps instead of using assert, so the check stays in builds with NDEBUG and a fuzzer sees a
// failure as a crash.
void require(bool ok)
{
    if (!ok) __builtin_trap();
}

// Reads every reference and count the way a program walks them.
int walk(const Personality &p)
{
    int sink = 0;
    for (int k = 0; k < frequency_set_total(p); ++k) {
        const FrequencySet &s = p.frequency_sets[k];
        for (int r = 0; r < trunked_frequency_total(s); ++r) sink += int(double(s.trunked.transmit[r]) > 0);
        for (int c = 0; c < channel_total(s); ++c) sink += s.conventional.channels[c].cct;
    }
    for (int i = 0; i < MAX_AREAS; ++i) {
        const Area &a = p.areas[i];
        if (const FrequencySet *d = frequency_set_ref(p, a.decode_set)) sink += d->type;
        if (const ToneSet *t = tone_set_ref(p, a.special_call_tone_set)) sink += t->tones[0];
        for (int g = 0; g < area_group_total(a); ++g)
            if (const ToneSet *t = tone_set_ref(p, a.groups[g].tone_set)) sink += t->in_use;
        for (int n = 0; n < scan_area_total(p.scan_lists[i]); ++n)
            if (const Area *s = area_ref(p, p.scan_lists[i].scan_areas[n])) sink += s->in_use;
    }
    return sink + rom_usage(p);
}

// Storing the sum in a volatile keeps the compiler from dropping the reads in walk.
volatile int walked;

}  // namespace

void fuzz_personality_input(const uint8_t *data, size_t size)
{
    if (size == 0) return;
    const uint8_t mode = data[0];
    std::vector<uint8_t> file(data + 1, data + size);
    // resize cuts long input and pads short input with zeros, so even a few bytes get past the
    // size test and reach the decoder's real work.
    if (mode == 0) file.resize(PERSONALITY_SIZE);
    if (mode == 1) file.resize(OLD_PERSONALITY_SIZE);

    // A non-zero fill makes a field that the decoder forgets to write differ from one it set to 0,
    // which the checks below rely on.
    std::memset(&personality, 0xA5, sizeof personality);
    PersonalityLoad got = personality_decode(file.data(), file.size());
    if (got == PersonalityLoad::WRONG_SIZE) {
        require(file.size() != size_t(PERSONALITY_SIZE) && file.size() != size_t(OLD_PERSONALITY_SIZE));
        return;
    }
    require(personality.tone_set_count == tone_set_total(personality));
    if (got == PersonalityLoad::CURRENT) {
        // Stored bytes stay as they are, apart from the recomputed count.
        Personality stored;
        std::memcpy(&stored, file.data(), sizeof stored);
        stored.tone_set_count = personality.tone_set_count;
        require(std::memcmp(&stored, &personality, sizeof stored) == 0);
    } else {
        require(personality.volume_code == 12 && personality.fixed_volume == 0);
        for (const FrequencySet &s : personality.frequency_sets) require(s.reserved13 == 0);
    }
    walked = walk(personality);

    // Removing records keeps both tables packed and inside the record.
    const int16_t set_index = int16_t(file[1] % (MAX_FREQUENCY_SETS + 2)) - 1;
    // The remainder less 1 runs from -1 to MAX_TONE_SETS, so the delete is also tried with an
    // index just below and just past the table.
    const int16_t tone_index = int16_t(file[2] % (MAX_TONE_SETS + 2)) - 1;
    const int sets = frequency_set_total(personality);
    const int tones = tone_set_total(personality);
    delete_frequency_set(set_index);
    delete_tone_set(tone_index);
    if (set_index >= 0 && set_index < sets) require(frequency_set_total(personality) == sets - 1);
    if (tone_index >= 0 && tone_index < tones) require(tone_set_total(personality) == tones - 1);
    walked = walk(personality);
}

void fuzz_setup_input(const uint8_t *data, size_t size)
{
    SetupRecord rec;
    std::memset(&rec, 0, sizeof rec);
    if (!setup_record_decode(data, size, rec)) {
        require(size != size_t(SETUP_RECORD_SIZE));
        return;
    }
    uint8_t back[SETUP_RECORD_SIZE];
    setup_record_encode(rec, back);
    // Decoding must keep even out-of-range bytes as they are; bringing them into range is left to
    // the setup_ functions checked below.
    require(std::memcmp(back, data, SETUP_RECORD_SIZE) == 0);

    char ext[4];
    setup_extension(rec, ext);
    size_t n = std::strlen(ext);
    require(n >= 1 && n <= 3);
    for (size_t i = 0; i < n; ++i)
        require((ext[i] >= 'A' && ext[i] <= 'Z') || (ext[i] >= 'a' && ext[i] <= 'z') ||
                (ext[i] >= '0' && ext[i] <= '9'));
    char drive = setup_pool_drive(rec, 'C');
    require(drive >= 'A' && drive <= 'Z');
    char digit = setup_port_digit(rec);
    require(digit == '1' || digit == '2');
    AreaOptionDefaults d = setup_area_defaults(rec);
    // 0 is allowed here, yet the areas built from d further down must hold 5 to 20, so
    // set_new_personality_defaults_in has to replace a 0 itself.
    require(d.collect_tone_length == 0 || (d.collect_tone_length >= 5 && d.collect_tone_length <= 20));
    require(d.busy_tone_length == 0 || d.busy_tone_length % 90 == 0);
    require(d.busy_tone_length >= 0 && d.busy_tone_length <= 360);

    Personality &p = personality;
    std::memset(&p, 0, sizeof p);
    set_new_personality_defaults_in(p, d);
    for (const Area &a : p.areas) {
        require(a.collect_tone_length >= 5 && a.collect_tone_length <= 20);
        require(a.busy_tone_length_index >= 1 && a.busy_tone_length_index <= 4);
    }
}
