/*
 * Defines the working area option defaults, and setup functions that give fixed results and leave
 * the record they are given untouched. Reading reports CANNOT_OPEN, so load_setup goes on to
 * default_setup. Writing returns false, so save_setup returns 0. setup_pool_drive hands back the
 * drive letter it was passed.
 */
#include "editor/setup_record.h"

AreaOptionDefaults area_option_defaults;

bool setup_record_decode(const uint8_t *, size_t, SetupRecord &) { return false; }
void setup_record_encode(const SetupRecord &, uint8_t *) {}
void setup_record_defaults(SetupRecord &, char, const char *) {}
void setup_extension(const SetupRecord &, char *out) { out[0] = 0; }
char setup_pool_drive(const SetupRecord &, char current_drive) { return current_drive; }
int setup_port_index(uint8_t) { return 0; }
char setup_port_digit(const SetupRecord &) { return '1'; }
int8_t setup_collect_tone_length(const SetupRecord &) { return 0; }
int16_t setup_busy_tone_length(const SetupRecord &) { return 0; }
AreaOptionDefaults setup_area_defaults(const SetupRecord &) { return {}; }
void setup_store_area_defaults(SetupRecord &, const AreaOptionDefaults &) {}
SetupLoad setup_read_file(const char *, SetupRecord &) { return SetupLoad::CANNOT_OPEN; }
bool setup_write_file(const char *, const SetupRecord &) { return false; }
int setup_file_port_index(const char *, bool &opened) { opened = false; return 0; }
