/*
 * Gives the set windows' edit buffers static storage, so that constexpr field tables can hold
 * their addresses.
 */
#include "editor/sets/set_windows.h"

namespace set_window {

char transmit_bufs[MAX_TRUNKED_FREQUENCIES][8 + 1];
char receive_bufs[MAX_TRUNKED_FREQUENCIES][8 + 1];
ChannelBuffers channel_bufs[MAX_CHANNELS];
char direct_name_buf[4 + 1];
char direct_frequency_buf[8 + 1];
char busy_tone_buf[9 + 1];
char parking_buf[2];
char parking_byte[2];

}  // namespace set_window
