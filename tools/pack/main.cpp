// tsumugi-pack: command line of the packer ("pack SRC OUT", "unpack SRC OUT").
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

#include "packer.h"

namespace {

void PrintUsage(std::FILE* out) {
  std::fprintf(out,
               "usage: tsumugi-pack pack SRC OUT    plain game folder -> stored game folder\n"
               "       tsumugi-pack unpack SRC OUT  stored game folder -> plain game folder\n"
               "       tsumugi-pack --help | --version\n");
}

int Usage() {
  PrintUsage(stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
    PrintUsage(stdout);
    return 0;
  }
  if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
    std::printf("tsumugi-pack %s\n", TSUMUGI_VERSION);
    return 0;
  }
  if (argc != 4) return Usage();
  const std::string command = argv[1];
  try {
    if (command == "pack") return tsumugi::pack::Pack(argv[2], argv[3]);
    if (command == "unpack") return tsumugi::pack::Unpack(argv[2], argv[3]);
  } catch (const std::exception& e) {
    // File system errors the walk does not expect (a folder vanishing under it and the like).
    std::fprintf(stderr, "tsumugi-pack: %s\n", e.what());
    return 1;
  }
  return Usage();
}
