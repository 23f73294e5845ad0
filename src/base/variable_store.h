// The variable store: the numeric variable table with its name index (arrays are runs of
// numeric variables named "name:k:") and the string variable table.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace tsumugi {

/// Slots of the numeric table (the declaration limit is kNumericLimit).
inline constexpr int kNumericSlots = 10200;
/// Most numeric variables that declarations create (one more is kept in one limit case).
inline constexpr int kNumericLimit = 10000;
/// Size of a name slot: a NUL-terminated name of at most 54 bytes.
inline constexpr int kNameSlotSize = 55;
/// Longest name a declaration line may give.
inline constexpr int kDeclaredNameMax = 50;
/// Slots of the string table (the declaration limit is kStringLimit).
inline constexpr int kStringSlots = 900;
/// Most string variables.
inline constexpr int kStringLimit = 500;
/// Size of a string value slot: a NUL-terminated text of at most 104 bytes.
inline constexpr int kStringValueSize = 105;
/// Buckets of the numeric name index.
inline constexpr int kNameIndexBuckets = 5000;

/// Bucket of a numeric name in the name index.
int NameHash(std::string_view name);

/// Index of the numeric variable of that name, or -1 when it is not declared.
int FindNumericVariable(std::string_view name);
/// Index of the string variable of that name, or -1 (an empty name is never found).
int FindStringVariable(std::string_view name);

/// Number of declared numeric variables (0 ... 10001).
int NumericCount();
/// Number of declared string variables (0 ... 500).
int StringCount();

/// Name of numeric slot i ("" outside the table).
const char* NumericName(int i);
/// Value of numeric slot i (0 outside the table).
int32_t NumericValue(int i);
/// Sets the value of numeric slot i (ignored outside the table).
void SetNumericValue(int i, int32_t value);

/// Name of string slot i ("" outside the table).
const char* StringName(int i);
/// Value of string slot i ("" outside the table).
const char* StringValue(int i);
/// Sets the value of string slot i, cut to 104 bytes of whole characters (ignored outside the
/// table).
void SetStringValue(int i, std::string_view value);

/// Stores name in numeric slot NumericCount(), registers it in the name index and counts it.
/// The caller has checked the limits; false (nothing stored) when the table is full or the
/// name does not fit a slot.
bool AppendNumericVariable(std::string_view name);
/// Stores name in string slot StringCount() with an empty value and counts it; false when the
/// table is full or the name does not fit a slot.
bool AppendStringVariable(std::string_view name);

/// Empties both tables, zeroes the counts and empties the name index.
void ClearVariables();
/// Empties the name index and registers numeric slots 0 to count-1 in order.
void RebuildNameIndex();

/// Puts a name (cut to 54 bytes) and value into numeric slot i directly (for loading a save);
/// the index is not touched. Ignored outside the table.
void SetNumericSlot(int i, std::string_view name, int32_t value);
/// Sets the numeric count directly (for loading a save); clamped to 0 ... kNumericSlots.
void SetNumericCount(int count);
/// Puts a name (cut to 54 bytes) and value (cut to 104 bytes) into string slot i directly;
/// cuts never split a two-byte character.
void SetStringSlot(int i, std::string_view name, std::string_view value);
/// Sets the string count directly; clamped to 0 ... kStringLimit.
void SetStringCount(int count);

/// True when n equals the numeric count and every declared numeric name equals some whole
/// line of the file.
bool VariableNamesMatch(int n, const std::vector<std::string_view>& fileLines);

}  // namespace tsumugi
