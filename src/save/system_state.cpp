// Writing and reading the system state file over the system state table.
#include "save/system_state.h"

#include <climits>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "base/text_search.h"
#include "platform/files.h"
#include "platform/text_stream.h"
#include "state/engine_state.h"
#include "state/state_table.h"

namespace tsumugi {

namespace {

// ---- writing ----

// A string element is written as one line. LF would split it and 0x1A would end every later
// read of the file in text mode, so both are left out; neither occurs in Shift-JIS text (they
// are never a second byte), so real names and texts are written unchanged.
bool WriteStringLine(platform::TextWriter& out, const char* text, int size) {
  std::string line;
  size_t length = strnlen(text, static_cast<size_t>(size));
  line.reserve(length + 1);
  for (size_t i = 0; i < length; ++i) {
    if (text[i] != '\n' && text[i] != 0x1A) line.push_back(text[i]);
  }
  line.push_back('\n');
  return out.Write(line);
}

bool WriteValue(platform::TextWriter& out, const StateEntry& e, int index) {
  void* p = StateEntryAddress(g, e, index);
  switch (e.type) {
    case kStateString:
      return WriteStringLine(out, static_cast<const char*>(p), e.size);
    case kStateUnsigned:
      return out.Printf("%u\n", *static_cast<const uint32_t*>(p));
    default:
      return out.Printf("%d\n", *static_cast<const int32_t*>(p));
  }
}

bool WriteEntry(platform::TextWriter& out, const StateEntry& e) {
  if (!out.Printf("%s\n", e.name)) return false;
  if (e.count == 0) return WriteValue(out, e, 0);
  if (!out.Printf("%d\textra\n", e.count)) return false;
  for (int i = 0; i < e.count; ++i) {
    if (!WriteValue(out, e, i)) return false;
  }
  return true;
}

// ---- reading ----

// Reads one whole line without its line end, keeping at most kSystemStateLineKeep bytes. The
// file is written with lines longer than 255 bytes (a full 255-byte path plus its line end, the
// 1000-byte type_key), so taking whole lines is what keeps the reader in step with the writer.
bool ReadLine(platform::TextReader& in, std::string& line) {
  line.clear();
  int c = in.Get();
  if (c < 0) return false;
  for (; c >= 0 && c != '\n'; c = in.Get()) {
    if (line.size() < kSystemStateLineKeep) line.push_back(static_cast<char>(c));
  }
  return true;
}

// The leading decimal number of a line, as atoi reads it, saturated instead of overflowing.
long long LeadingNumber(const std::string& line) {
  size_t i = 0;
  while (i < line.size() && (line[i] == ' ' || (line[i] >= '\t' && line[i] <= '\r'))) ++i;
  bool negative = false;
  if (i < line.size() && (line[i] == '+' || line[i] == '-')) negative = line[i++] == '-';
  long long value = 0;
  for (; i < line.size() && line[i] >= '0' && line[i] <= '9'; ++i) {
    if (value < (1LL << 40)) value = value * 10 + (line[i] - '0');
  }
  return negative ? -value : value;
}

int ToInt(long long v) {
  if (v > INT_MAX) return INT_MAX;
  if (v < INT_MIN) return INT_MIN;
  return static_cast<int>(v);
}

// Like strtoul: a negative number wraps modulo 2^32; out of range saturates.
uint32_t ToUnsigned(long long v) {
  if (v > static_cast<long long>(UINT32_MAX) || v < -static_cast<long long>(UINT32_MAX)) {
    return UINT32_MAX;
  }
  return static_cast<uint32_t>(v);
}

// Copies at most size - 1 bytes, backing off one byte rather than keeping half of a two-byte
// character at the cut, and clears the rest of the buffer.
void StoreString(char* buffer, int size, const std::string& value) {
  size_t limit = static_cast<size_t>(size) - 1;
  size_t length = value.size() < limit ? value.size() : limit;
  if (length < value.size()) {
    size_t i = 0;
    while (i < length) {
      size_t step = IsLeadByte(static_cast<unsigned char>(value[i])) ? 2 : 1;
      if (i + step > length) break;
      i += step;
    }
    length = i;
  }
  // The memset writes the terminator (length <= size - 1).
  std::memcpy(buffer, value.data(), length);  // NOLINT(bugprone-not-null-terminated-result)
  std::memset(buffer + length, 0, static_cast<size_t>(size) - length);
}

void ApplyValue(const StateEntry& e, int index, const std::string& value) {
  void* p = StateEntryAddress(g, e, index);
  switch (e.type) {
    case kStateString:
      StoreString(static_cast<char*>(p), e.size, value);
      break;
    case kStateUnsigned:
      *static_cast<uint32_t*>(p) = ToUnsigned(LeadingNumber(value));
      break;
    default:
      *static_cast<int32_t*>(p) = ToInt(LeadingNumber(value));
      break;
  }
}

bool EndsWithExtra(const std::string& line) {
  static constexpr std::string_view kExtra = "\textra";
  return line.size() >= kExtra.size() &&
         line.compare(line.size() - kExtra.size(), kExtra.size(), kExtra) == 0;
}

// Skips `count` lines; false when the file ends first.
bool SkipLines(platform::TextReader& in, long long count, std::string& line) {
  for (long long i = 0; i < count; ++i) {
    if (!ReadLine(in, line)) return false;
  }
  return true;
}

// One entry of the file; false when the file ends (or a read fails) inside it.
bool ReadEntry(platform::TextReader& in, std::string& line) {
  if (!ReadLine(in, line)) return false;
  const StateEntry* e = FindStateEntry(line);
  if (!ReadLine(in, line)) return false;
  if (e == nullptr) {
    // A name this table does not have: its array is skipped, or the line was its value.
    return !EndsWithExtra(line) || SkipLines(in, LeadingNumber(line), line);
  }
  if (e->count == 0) {
    ApplyValue(*e, 0, line);
    return true;
  }
  long long m = LeadingNumber(line);
  for (long long i = 0; i < m; ++i) {
    if (!ReadLine(in, line)) return false;
    if (i < e->count) ApplyValue(*e, static_cast<int>(i), line);
  }
  return true;
}

}  // namespace

int WriteSystemState(platform::TextWriter& out) {
  if (!out.Printf("%s\n%d\n", kSystemStateStart.data(), kSystemStateCount)) {
    return kSystemStateWriteFailed;
  }
  for (const StateEntry& e : SystemStateTable) {
    if (!WriteEntry(out, e)) return kSystemStateWriteFailed;
  }
  if (!out.Printf("%s\n%d\n", kSystemStateEnd.data(), kSystemStateCount)) {
    return kSystemStateWriteFailed;
  }
  return kSystemStateOk;
}

int WriteSystemState(const char* name) {
  if (name == nullptr) return kSystemStateCannotOpen;
  std::unique_ptr<platform::TextWriter> out = platform::TextWriter::Create(name);
  if (out == nullptr) return kSystemStateCannotOpen;
  int result = WriteSystemState(*out);
  if (!out->Close() && result == kSystemStateOk) result = kSystemStateWriteFailed;
  return result;
}

int ReadSystemState(platform::TextReader& in) {
  std::string line;
  if (!ReadLine(in, line)) return kSystemStateReadFailed;
  if (line != kSystemStateStart) return kSystemStateBadStart;
  if (!ReadLine(in, line)) return kSystemStateReadFailed;
  long long count = LeadingNumber(line);
  if (count < 0 || count > kMaxSystemStateEntries) return kSystemStateBadCount;
  for (long long i = 0; i < count; ++i) {
    if (!ReadEntry(in, line)) return kSystemStateReadFailed;
  }
  // A file that simply stops after its entries lacks the end marker like one with a wrong line.
  if (!ReadLine(in, line)) return in.Failed() ? kSystemStateReadFailed : kSystemStateBadEnd;
  if (line != kSystemStateEnd) return kSystemStateBadEnd;
  return in.Failed() ? kSystemStateReadFailed : kSystemStateOk;
}

int ReadSystemState(const char* name) {
  if (name == nullptr) return kSystemStateCannotOpen;
  std::unique_ptr<platform::TextReader> in = platform::TextReader::Open(name);
  if (in == nullptr) return kSystemStateCannotOpen;
  return ReadSystemState(*in);
}

}  // namespace tsumugi
