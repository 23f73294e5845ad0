// The command table: the keyword tests of the interpreter's command chain, in their fixed
// order, each with its handler.
#pragma once

namespace tsumugi {

/// A command handler: runs the command whose line is at g.CurrentLine. Handlers read their
/// parameter lines by moving g.CurrentLine to the last line they consume.
using CommandHandler = void (*)();

/// An extra condition a row may have beyond its keyword (the line is passed).
using CommandCondition = bool (*)(const char* line);

/// One row of the command table.
struct CommandRow {
  int number;                   ///< row number, 1 ... 61
  const char* const* keywords;  ///< spellings tested one after the other, nullptr-terminated;
                                ///< nullptr for the row that tests "contains ＝"
  CommandCondition condition;   ///< nullptr when the keyword alone decides
  CommandHandler handler;       ///< nullptr while the row's subsystem is not built
};

/// Number of rows.
inline constexpr int kCommandRowCount = 61;

/// The rows in test order.
extern const CommandRow kCommandTable[kCommandRowCount];

/// The first row whose test matches the line, or nullptr when none does.
const CommandRow* FindCommandRow(const char* line);

}  // namespace tsumugi
