// tsumugi-pack: command line of the packer.
#include <cstdio>

int main(int argc, char** argv) {
  std::fprintf(stderr, "usage: tsumugi-pack pack|unpack SRC OUT\n");
  return 2;
}
