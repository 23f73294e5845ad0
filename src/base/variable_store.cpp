// The numeric and string variable tables and the numeric name index.
#include "base/variable_store.h"

#include <algorithm>
#include <cstring>
#include <unordered_set>

namespace tsumugi {

namespace {

// Slot i of the parallel arrays describes one variable. Numeric names are also chained by hash:
// heads gives the first slot of a bucket, links the next slot of the same bucket, and -1 ends the
// chain. String names have no index and are searched slot by slot.
struct Store {
  char numericNames[kNumericSlots][kNameSlotSize];
  int32_t numericValues[kNumericSlots];
  int numericCount;
  // The index keeps 16-bit entries: slot numbers stay below 32768.
  int16_t heads[kNameIndexBuckets];
  int16_t links[kNumericSlots];
  char stringNames[kStringSlots][kNameSlotSize];
  char stringValues[kStringSlots][kStringValueSize];
  int stringCount;
};
static_assert(kNumericSlots <= 32767, "index links are 16-bit");

Store& S() {
  // One table for the whole run; constructed on first use and cleared like at program start.
  static Store* store = [] {
    static Store s;
    std::memset(&s, 0, sizeof s);
    // Slot 0 is a valid entry, so an empty chain needs -1 and cannot stay zeroed.
    std::fill(std::begin(s.heads), std::end(s.heads), static_cast<int16_t>(-1));
    std::fill(std::begin(s.links), std::end(s.links), static_cast<int16_t>(-1));
    return &s;
  }();
  return *store;
}

// Copies text into a slot, cut to the slot without splitting a two-byte character.
void CopyCut(char* slot, size_t slotSize, std::string_view text) {
  size_t n = 0;
  while (n < text.size()) {
    const unsigned char c = static_cast<unsigned char>(text[n]);
    const bool lead = ((c >= 0x80 && c <= 0x9F) || c >= 0xE0) && n + 1 < text.size();
    const size_t step = lead ? 2 : 1;
    // One byte is kept for the NUL. With a 4-byte slot and two two-byte characters, the first fits
    // (2 <= 3) and the second does not (4 > 3), so 2 bytes are copied.
    if (n + step > slotSize - 1) break;
    n += step;
  }
  std::memcpy(slot, text.data(), n);
  slot[n] = '\0';
}

// Puts the slot at the front of its bucket's chain, so of two equal names the one registered later
// is found. The slot's name must be stored already, and the slot must not be in the chain yet: a
// second entry could link it to itself and the lookup would never end.
void Register(int index) {
  Store& s = S();
  const int b = NameHash(s.numericNames[index]);
  s.links[index] = s.heads[b];
  s.heads[b] = static_cast<int16_t>(index);
}

}  // namespace

// Multiplies by 83 and adds each byte, wrapping modulo 2^32; "AB" gives 65 * 83 + 66 = 5461 before
// the reduction to a bucket. Storing and finding a name must use the same hash.
int NameHash(std::string_view name) {
  uint32_t h = 0;
  for (char c : name) {
    // Bytes count as signed 8-bit values, so the high half of Shift-JIS adds negatives.
    h = h * 83u + static_cast<uint32_t>(static_cast<int32_t>(static_cast<int8_t>(c)));
  }
  return static_cast<int>(h % static_cast<uint32_t>(kNameIndexBuckets));
}

int FindNumericVariable(std::string_view name) {
  const Store& s = S();
  for (int i = s.heads[NameHash(name)]; i != -1; i = s.links[i]) {
    const char* slot = s.numericNames[i];
    // The view need not end in a NUL, so its length is compared first and the slot must end right
    // there: "hp" does not match a slot holding "hp2". The size test keeps that last read inside
    // the slot.
    if (name.size() < kNameSlotSize && std::strncmp(slot, name.data(), name.size()) == 0 &&
        slot[name.size()] == '\0') {
      return i;
    }
  }
  return -1;
}

int FindStringVariable(std::string_view name) {
  const Store& s = S();
  // An empty name is refused here because it would match a slot whose name is empty.
  if (name.empty() || name.size() >= kNameSlotSize) return -1;
  for (int i = 0; i < s.stringCount; ++i) {
    const char* slot = s.stringNames[i];
    if (std::strncmp(slot, name.data(), name.size()) == 0 && slot[name.size()] == '\0') return i;
  }
  return -1;
}

int NumericCount() { return S().numericCount; }
int StringCount() { return S().stringCount; }

// This and the accessors below check against the table size, not the count, so slots past the
// count can be read and written too.
const char* NumericName(int i) { return (i >= 0 && i < kNumericSlots) ? S().numericNames[i] : ""; }

int32_t NumericValue(int i) { return (i >= 0 && i < kNumericSlots) ? S().numericValues[i] : 0; }

void SetNumericValue(int i, int32_t value) {
  if (i >= 0 && i < kNumericSlots) S().numericValues[i] = value;
}

const char* StringName(int i) { return (i >= 0 && i < kStringSlots) ? S().stringNames[i] : ""; }

const char* StringValue(int i) { return (i >= 0 && i < kStringSlots) ? S().stringValues[i] : ""; }

void SetStringValue(int i, std::string_view value) {
  if (i >= 0 && i < kStringSlots) CopyCut(S().stringValues[i], kStringValueSize, value);
}

bool AppendNumericVariable(std::string_view name) {
  Store& s = S();
  // A name too long for the slot is refused, not cut. Equal names are not looked for here.
  if (s.numericCount >= kNumericSlots || name.size() >= kNameSlotSize) return false;
  CopyCut(s.numericNames[s.numericCount], kNameSlotSize, name);
  // The name must be in its slot by now, because Register hashes it from there.
  Register(s.numericCount);
  ++s.numericCount;
  return true;
}

bool AppendStringVariable(std::string_view name) {
  Store& s = S();
  if (s.stringCount >= kStringSlots || name.size() >= kNameSlotSize) return false;
  CopyCut(s.stringNames[s.stringCount], kNameSlotSize, name);
  s.stringValues[s.stringCount][0] = '\0';
  ++s.stringCount;
  return true;
}

void ClearVariables() {
  Store& s = S();
  std::memset(s.numericNames, 0, sizeof s.numericNames);
  std::memset(s.numericValues, 0, sizeof s.numericValues);
  std::memset(s.stringNames, 0, sizeof s.stringNames);
  std::memset(s.stringValues, 0, sizeof s.stringValues);
  s.numericCount = 0;
  s.stringCount = 0;
  // The chains are emptied together with the names, or they would still lead to cleared slots.
  std::fill(std::begin(s.heads), std::end(s.heads), static_cast<int16_t>(-1));
  std::fill(std::begin(s.links), std::end(s.links), static_cast<int16_t>(-1));
}

// Needed after SetNumericSlot and SetNumericCount, which leave the chains alone: set the slots and
// the count first, then call this. Slots are entered in ascending order, as appending does, so the
// highest slot of equal names is again found first.
void RebuildNameIndex() {
  Store& s = S();
  std::fill(std::begin(s.heads), std::end(s.heads), static_cast<int16_t>(-1));
  std::fill(std::begin(s.links), std::end(s.links), static_cast<int16_t>(-1));
  for (int i = 0; i < s.numericCount; ++i) Register(i);
}

// Until RebuildNameIndex runs, the slot stays in the chain of its former name, if it was in one,
// and a search for the new name can miss it.
void SetNumericSlot(int i, std::string_view name, int32_t value) {
  if (i < 0 || i >= kNumericSlots) return;
  CopyCut(S().numericNames[i], kNameSlotSize, name);
  S().numericValues[i] = value;
}

void SetNumericCount(int count) { S().numericCount = std::clamp(count, 0, kNumericSlots); }

// String lookups read the slots directly, so no index has to follow; the slot is found once the
// count covers it.
void SetStringSlot(int i, std::string_view name, std::string_view value) {
  if (i < 0 || i >= kStringSlots) return;
  CopyCut(S().stringNames[i], kNameSlotSize, name);
  CopyCut(S().stringValues[i], kStringValueSize, value);
}

void SetStringCount(int count) { S().stringCount = std::clamp(count, 0, kStringLimit); }

// Compares the numeric names only. The count must agree, and then each name must equal some whole
// line; the order of the lines and extra lines do not matter.
bool VariableNamesMatch(int n, const std::vector<std::string_view>& fileLines) {
  const Store& s = S();
  if (n != s.numericCount) return false;
  // Any whole line of the file may carry a name; a set makes the test linear in the file.
  const std::unordered_set<std::string_view> lines(fileLines.begin(), fileLines.end());
  for (int i = 0; i < s.numericCount; ++i) {
    if (lines.count(std::string_view(s.numericNames[i])) == 0) return false;
  }
  return true;
}

}  // namespace tsumugi
