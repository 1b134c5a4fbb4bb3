#pragma once
// Setup file images shared by the editor's tests.

#include <cstdint>
#include <vector>

#include "tools/support/temp_dir.h"

using Bytes = std::vector<uint8_t>;

// Every field set, reserved bytes not 0: pool drive D, "ABC", COM2, collect tone
// length 12, busy tone length 270, ALT, auto interconnect Yes, alarm No, answer with star Yes.
inline const Bytes FULL_SETUP = {'D',  1,    2,    3,    4, 5, 6, 7, 8, 9,  // pool drive, reserved
                                 'A',  'B',  'C',  0,                       // extension
                                 '2',  0xA1, 0xA2, 0xA3,                    // COM port, reserved
                                 12,   0,                                   // collect tone length
                                 0x0E, 0x01,                                // busy tone length 270
                                 1,    1,    0,    1};                      // ALT, interconnect, alarm, star

// The file the first exit writes: start-up drive C, "RVL", COM1, lengths not set.
inline const Bytes FIRST_SETUP = {'C', 0,   0, 0, 0, 0, 0, 0, 0, 0, 'R', 'V', 'L',
                                  0,   '1', 0, 0, 0, 0, 0, 0, 0, 0, 0,   0,   0};

using test_files::read_bytes;
using test_files::write_bytes;
