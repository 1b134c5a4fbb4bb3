#pragma once
// Fuzz bodies of the loaders: shared by the libFuzzer harnesses and by the
// regression test that replays kept inputs. Each traps on a broken rule.

#include <cstddef>
#include <cstdint>

// First byte: 0 loads the rest as a current file, 1 as an old-layout file, any
// other value takes the rest at its own length; then walks and edits the record.
void fuzz_personality_input(const uint8_t *data, size_t size);

// The setup file loader and the checked reads of its values.
void fuzz_setup_input(const uint8_t *data, size_t size);
