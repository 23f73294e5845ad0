// Entry point of the player.
#include "app/app.h"

int main(int argc, char** argv) { return tsumugi::RunPlayer(argc, argv); }
