#pragma once
// The sections of the personality report. Each reads the global personality and
// appends to the report text; the line counter carries from section to section.

#include "platform/clock.h"
#include "report/report_text.h"

// The header: date, path, revisions, the ROM still available, user text, dial numbers.
void print_report_header(ReportText &out, const char *path, const DosDate &today);

// Sets rom_used of the in-memory personality to the bytes its radio image fills.
void compute_rom_used();

void print_radio_options(ReportText &out);

// The trunked, conventional and direct frequency sets, one pass per kind.
void print_frequency_sets(ReportText &out);
void print_trunked_frequency_set(ReportText &out, int set);
void print_conventional_frequency_set(ReportText &out, int set);
void print_direct_frequency_set(ReportText &out, int set);

void print_tone_sets(ReportText &out);

// The areas, then the form feed that ends the report.
void print_area_data(ReportText &out);
void print_area_groups(ReportText &out, int area);

// The whole report: the five sections in order.
void print_report_sections(ReportText &out, const char *path, const DosDate &today);
