// Line tests shared by the interpreter and every command handler.
#include "base/text_search.h"

#include <cstring>

namespace tsumugi {

bool BeginsWith(const char* line, const char* keyword) {
  return std::strncmp(line, keyword, std::strlen(keyword)) == 0;
}

bool Contains(const char* line, const char* word) { return std::strstr(line, word) != nullptr; }

namespace {

// Walks the character starts of text and returns the first (or last) one where word begins.
int Search(const char* text, const char* word, bool last) {
  const size_t wordLength = std::strlen(word);
  if (wordLength == 0) return -1;
  int found = -1;
  size_t i = 0;
  while (text[i] != '\0') {
    if (std::strncmp(text + i, word, wordLength) == 0) {
      found = static_cast<int>(i);
      if (!last) return found;
    }
    // A lead byte right before the terminator is a broken character: stepping two bytes
    // would walk past the end of the string.
    if (IsLeadByte(static_cast<unsigned char>(text[i])) && text[i + 1] != '\0') {
      i += 2;
    } else {
      i += 1;
    }
  }
  return found;
}

}  // namespace

int FindText(const char* text, const char* word) { return Search(text, word, false); }

int FindLastText(const char* text, const char* word) { return Search(text, word, true); }

size_t FitLength(std::string_view text, size_t maxBytes) {
  size_t n = 0;
  while (n < text.size()) {
    const size_t width =
        IsLeadByte(static_cast<unsigned char>(text[n])) && n + 1 < text.size() ? 2 : 1;
    if (n + width > maxBytes) break;
    n += width;
  }
  return n;
}

void StoreFitting(char* to, size_t size, std::string_view text) {
  if (size == 0) return;
  const size_t n = FitLength(text, size - 1);
  text.copy(to, n);
  to[n] = '\0';
}

}  // namespace tsumugi
