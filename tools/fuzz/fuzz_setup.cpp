// libFuzzer entry for the setup file loader.
#include "tools/fuzz/fuzz_targets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz_setup_input(data, size);
    return 0;
}
