// The text style words of a line: colour by name, brightness and size, searched anywhere in the
// line, and their application to the dialogue and full-screen text.
#pragma once

#include "base/pixels.h"

namespace tsumugi {

/// The default text colour (247, 247, 247) and size (18).
inline constexpr Rgb kDefaultTextColor{247, 247, 247};
inline constexpr int kDefaultTextSize = 18;

/// The colour a line names: the first colour word of the colour list found anywhere in the line
/// (byte search), else 247, 247, 247; then the first brightness word of its list applied to each
/// channel, the results kept in 0 .. 255. Also the highlight colour of the choice window.
Rgb TextStyleColor(const char* line);

/// The size a line names: the first size word of the size list found anywhere in the line, else
/// 18.
int TextStyleSize(const char* line);

/// Sets moji_r, moji_g, moji_b and moji_size from the line's words (a line naming none resets
/// them to the defaults) and makes the dialogue font again.
void ApplyTextStyle(const char* line);

}  // namespace tsumugi
