// The colour classes of the hidden colour map (27 names for three levels per channel) and the
// colour-map choice item under a point.
#pragma once

namespace tsumugi {

/// The level of one channel: 0 low (0-85), 1 middle (86-170), 2 high (171-255).
int ColorLevel(int channel);

/// The colour word (Shift-JIS) of a colour-map pixel, by the levels of its three channels.
const char* ColorClassName(int r, int g, int b);

/// The item of the open colour-map choice whose colour name (g.G_SenIro 1 .. g.sentaku_Max) is
/// the class of the ColorMap pixel at (x, y), or -1. The pixel is read into g.G_r, g.G_g, g.G_b.
int ColorItemAt(int x, int y);

}  // namespace tsumugi
