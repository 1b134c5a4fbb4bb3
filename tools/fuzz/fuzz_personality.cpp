// libFuzzer entry for the personality loaders (current and old layout).
#include "tools/fuzz/fuzz_targets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz_personality_input(data, size);
    return 0;
}
