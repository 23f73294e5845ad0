// Runs a libFuzzer-style target without libFuzzer: every file of the seed folders, then a
// fixed number of deterministic mutations of them (bit flips, byte changes, cuts, repeats).
// Used under CTest with the sanitizers; real coverage-guided runs use `make fuzz`.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

// A file that cannot be opened yields an empty vector, which still counts as a seed.
std::vector<uint8_t> ReadAll(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The state wraps modulo 2^32. The low eight bits are dropped because they repeat with short
// periods in such a generator, so results have 24 bits.
uint32_t Next(uint32_t& state) {
  state = state * 1664525u + 1013904223u;
  return state >> 8;
}

// Applies one to eight steps in place. Each step works on the previous one's result, so an emptied
// input first regains one random byte.
void Mutate(std::vector<uint8_t>& data, uint32_t& rng) {
  int steps = 1 + static_cast<int>(Next(rng) % 8);
  for (int s = 0; s < steps; ++s) {
    uint32_t kind = Next(rng) % 6;
    if (data.empty()) {
      data.push_back(static_cast<uint8_t>(Next(rng)));
      continue;
    }
    size_t pos = Next(rng) % data.size();
    switch (kind) {
      case 0:
        data[pos] ^= static_cast<uint8_t>(1u << (Next(rng) % 8));
        break;
      case 1:
        data[pos] = static_cast<uint8_t>(Next(rng));
        break;
      case 2:
        // Keeps only the bytes before pos; pos 0 empties the input.
        data.resize(pos);
        break;
      case 3:
        data.insert(data.begin() + static_cast<std::ptrdiff_t>(pos),
                    static_cast<uint8_t>(Next(rng)));
        break;
      case 4: {
        size_t len = 1 + Next(rng) % 64;
        // With 10 bytes, pos 8 and len 5, len becomes 2; as pos is below the size, at least one
        // byte remains.
        if (pos + len > data.size()) len = data.size() - pos;
        // Copied out first, since a vector must not insert a range of its own elements.
        std::vector<uint8_t> chunk(data.begin() + static_cast<std::ptrdiff_t>(pos),
                                   data.begin() + static_cast<std::ptrdiff_t>(pos + len));
        data.insert(data.begin() + static_cast<std::ptrdiff_t>(Next(rng) % data.size()),
                    chunk.begin(), chunk.end());
        break;
      }
      default: {
        static const uint8_t kInteresting[] = {0x00, 0x0A, 0x0D, 0x1A, 0x09,
                                               0x81, 0x94, 0xFF, '0',  '-'};
        data[pos] = kInteresting[Next(rng) % sizeof(kInteresting)];
        break;
      }
    }
  }
  if (data.size() > (1u << 20)) data.resize(1u << 20);
}

}  // namespace

int main(int argc, char** argv) {
  long mutations = 1000;
  std::vector<std::vector<uint8_t>> seeds;
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "--mutations=", 12) == 0) {
      mutations = std::strtol(argv[i] + 12, nullptr, 10);
      continue;
    }
    std::filesystem::path p(argv[i]);
    // The error code makes an unreadable path test false instead of throwing, so it is skipped.
    std::error_code ec;
    if (std::filesystem::is_directory(p, ec)) {
      for (const auto& e : std::filesystem::directory_iterator(p)) {
        if (e.is_regular_file()) seeds.push_back(ReadAll(e.path()));
      }
    } else if (std::filesystem::is_regular_file(p, ec)) {
      seeds.push_back(ReadAll(p));
    }
  }
  // One empty input stands in for missing seeds and keeps the modulo below from dividing by zero.
  if (seeds.empty()) seeds.emplace_back();
  for (const auto& s : seeds) LLVMFuzzerTestOneInput(s.data(), s.size());
  // The constant start and the state carried through all rounds make the same seeds in the same
  // order give the same mutations.
  uint32_t rng = 12345;
  for (long i = 0; i < mutations; ++i) {
    // Seeds take turns: with three, round 4 copies seed 1. The copy leaves the seed unchanged for
    // later rounds.
    std::vector<uint8_t> d = seeds[static_cast<size_t>(i) % seeds.size()];
    Mutate(d, rng);
    LLVMFuzzerTestOneInput(d.data(), d.size());
  }
  std::printf("fuzz driver: %zu seeds, %ld mutations, no fault\n", seeds.size(), mutations);
  return 0;
}
