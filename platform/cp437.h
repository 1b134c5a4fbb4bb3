#pragma once
// The glyphs of the PC character set (code page 437) as Unicode code points.

#include <cstdint>

// Every byte has a printable glyph: the control bytes show their PC symbols and
// NUL shows as a blank, so no byte ever reaches a terminal as a control.
char32_t cp437_to_unicode(uint8_t ch);

// Takes the character encoding from the environment's locale (LC_CTYPE); true
// when it is UTF-8.
bool host_text_is_utf8();
