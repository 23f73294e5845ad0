// ＃マスクＲＧＢ: the colour that fills and keys the layers.
#pragma once

namespace tsumugi {

/// Command ＃マスクＲＧＢ: three expression lines, red, green and blue, limited to 0 .. 255,
/// become the mask colour and the layers' keys. An expression error is reported and changes
/// nothing.
void MaskColorCommand();

}  // namespace tsumugi
