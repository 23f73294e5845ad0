// The colour classes of the hidden colour map: 27 names for three levels per channel.
#pragma once

namespace tsumugi {

/// The level of one channel: 0 low (0-85), 1 middle (86-170), 2 high (171-255).
int ColorLevel(int channel);

/// The colour word (Shift-JIS) of a colour-map pixel, by the levels of its three channels.
const char* ColorClassName(int r, int g, int b);

}  // namespace tsumugi
