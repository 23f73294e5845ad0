// The typing game: the ＃タイピング commands, the question box in SenText, the keys the player
// types, the time taken and the end by time limit.
#pragma once

#include "platform/text.h"

namespace tsumugi {

/// Gives the typing font (made anew first when recreate is 1); nullptr draws with the default
/// font.
using TypingFontSource = const platform::Font* (*)(int recreate);

/// Sets (or, with nullptr, removes) where the typing font comes from (the text fonts' typing
/// kind, connected by the host).
void SetTypingFontSource(TypingFontSource source);

/// The ＃タイピング line at g.CurrentLine: the mode words "かな" and "ローマ", ＃タイピング音, or
/// StartTyping. True when a question has started: the caller then starts the time limit of
/// the command line and reads the optional time variable.
bool TypingCommand();

/// StartTyping steps 1 to 4: question, reading and its key string, the box. False after a
/// report (the game stays closed).
bool StartTyping();

/// StartTyping step 6: a next line that is not empty names the numeric variable that receives
/// the time taken; an empty line is left for the scenario.
void TypingTimeVariable();

/// The optional variable line after a time limit that was refused: taken, so that the name
/// never runs as a scenario line, but no time is stored.
void SkipTypingTimeVariable();

/// Measures the question and the key string and places the box, centred, writing the
/// question into SenText.
void LayoutTyping();

/// Writes the key string into SenText below the question, its first type_n keys in red (the
/// second step of the frame's typing box).
void WriteTypingKeys();

/// A key-down while tipinngu_F is 1 (a virtual-key code): the next key of the string advances
/// the highlight with the hit sound, any other key plays the miss sound; the last key ends the
/// game and stores the time taken.
void TypeKey(int key);

/// The time limit ran out while the typing game was open: the game ends, the time variable
/// receives the limit itself; type_n keeps its count.
void TypingTimeUp();

}  // namespace tsumugi
