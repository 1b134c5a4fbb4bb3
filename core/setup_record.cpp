/*
 * Loads, stores and interprets the setup record, which is kept on disk as a raw copy of its bytes.
 * Decoding checks only the length, so a field may hold any value; the setup_ accessors turn a bad
 * one into a usable fallback or 0. Area defaults are normalized on the way out of the record but
 * stored into it exactly as given.
 */
#include "core/setup_record.h"

#include <cstdio>
#include <cstring>

#include "platform/files.h"

AreaOptionDefaults area_option_defaults;

bool setup_record_decode(const uint8_t *bytes, size_t size, SetupRecord &rec)
{
    if (size != SETUP_RECORD_SIZE) return false;
    std::memcpy(&rec, bytes, SETUP_RECORD_SIZE);
    return true;
}

void setup_record_encode(const SetupRecord &rec, uint8_t *out) { std::memcpy(out, &rec, SETUP_RECORD_SIZE); }

void setup_record_defaults(SetupRecord &rec, char pool_drive, const char *extension)
{
    // Fields not set below, the area option flags among them, start as 0.
    std::memset(&rec, 0, sizeof rec);
    rec.pool_drive = uint8_t(pool_drive);
    std::snprintf(rec.extension, sizeof rec.extension, "%s", extension);
    rec.com_port = '1';
    rec.default_collect_tone_length = 20;
    rec.default_busy_tone_length = 90;
}

void setup_extension(const SetupRecord &rec, char *out)
{
    // The stored text is used only if it is 1 to 3 ASCII letters or digits; otherwise the default
    // replaces it whole. Either way out needs room for 4 bytes, the terminator included.
    size_t n = field_text_length(rec.extension, sizeof rec.extension);
    bool ok = n >= 1 && n <= 3;
    for (size_t i = 0; ok && i < n; ++i) {
        char c = rec.extension[i];
        ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    }
    if (!ok) {
        std::memcpy(out, DEFAULT_EXTENSION, 4);
        return;
    }
    std::memcpy(out, rec.extension, n);
    out[n] = 0;
}

char setup_pool_drive(const SetupRecord &rec, char current_drive)
{
    // Letters come back in upper case; any other byte gives current_drive.
    char c = char(rec.pool_drive);
    if (c >= 'a' && c <= 'z') return char(c - 'a' + 'A');
    if (c >= 'A' && c <= 'Z') return c;
    return current_drive;
}

// Accepts both the character '2' and the number 2; every other value means the first port.
int setup_port_index(uint8_t com_port) { return com_port == '2' || com_port == 2 ? 1 : 0; }

char setup_port_digit(const SetupRecord &rec) { return setup_port_index(rec.com_port) ? '2' : '1'; }

int8_t setup_collect_tone_length(const SetupRecord &rec)
{
    // Only the first byte counts, taken as signed: 200 reads as -56 and gives 0, like anything
    // outside 5..20.
    int8_t v = int8_t(rec.default_collect_tone_length.b[0]);
    return v >= 5 && v <= 20 ? v : 0;
}

int16_t setup_busy_tone_length(const SetupRecord &rec)
{
    int16_t v = rec.default_busy_tone_length;
    return v == 90 || v == 180 || v == 270 || v == 360 ? v : 0;
}

uint8_t setup_flag(uint8_t byte) { return byte == 1 ? 1 : 0; }

AreaOptionDefaults setup_area_defaults(const SetupRecord &rec)
{
    AreaOptionDefaults d;
    d.collect_tone_length = setup_collect_tone_length(rec);
    d.busy_tone_length = setup_busy_tone_length(rec);
    d.busy_tone_alternate = setup_flag(rec.default_busy_tone_alternate);
    d.auto_interconnect = setup_flag(rec.default_auto_interconnect);
    d.individual_decode_alarm = setup_flag(rec.default_individual_decode_alarm);
    d.answer_with_star = setup_flag(rec.default_answer_with_star);
    return d;
}

void setup_store_area_defaults(SetupRecord &rec, const AreaOptionDefaults &d)
{
    rec.default_collect_tone_length = d.collect_tone_length;
    rec.default_busy_tone_length = d.busy_tone_length;
    rec.default_busy_tone_alternate = d.busy_tone_alternate;
    rec.default_auto_interconnect = d.auto_interconnect;
    rec.default_individual_decode_alarm = d.individual_decode_alarm;
    rec.default_answer_with_star = d.answer_with_star;
}

SetupLoad setup_read_file(const char *path, SetupRecord &rec)
{
    uint8_t buf[SETUP_RECORD_SIZE];
    size_t size = 0;
    // The buffer is exactly one record long, so a longer file ends as TOO_LARGE, while a shorter
    // one is caught by the size test in setup_record_decode.
    switch (file_read_whole(path, buf, sizeof buf, size)) {
    case FileRead::OK: break;
    case FileRead::TOO_LARGE: return SetupLoad::WRONG_SIZE;
    case FileRead::CANNOT_OPEN:
    case FileRead::FAILED: return SetupLoad::CANNOT_OPEN;
    }
    return setup_record_decode(buf, size, rec) ? SetupLoad::OK : SetupLoad::WRONG_SIZE;
}

bool setup_write_file(const char *path, const SetupRecord &rec)
{
    uint8_t buf[SETUP_RECORD_SIZE];
    setup_record_encode(rec, buf);
    return replace_file(path, buf, sizeof buf);
}

int setup_file_port_index(const char *path, bool &opened)
{
    // opened lets the caller tell a file that could not be opened from one that names the first
    // port, as both return 0.
    opened = false;
    FILE *f = file_open_regular(path, "rb");
    if (!f) return 0;
    opened = true;
    uint8_t buf[SETUP_RECORD_SIZE] = {};
    size_t got = std::fread(buf, 1, sizeof buf, f);
    std::fclose(f);
    size_t port = offsetof(SetupRecord, com_port);
    // Unlike setup_read_file, this takes a file of the wrong length, provided it reaches the port
    // byte.
    return got > port ? setup_port_index(buf[port]) : 0;
}
