// Message boxes are not shown while fuzzing.
#include "forms/msg_box.h"

int16_t message_box(int, const char *, int16_t, const char *) { return 1; }
