// Walking on the colour map: the colour classes and their names, the wall and event colour
// sets, the free-distance scan, contact between boxes, the map tick that starts steps, the
// animation steps that move the characters, and the events that branch the scenario.
#pragma once

#include "platform/surface.h"

namespace tsumugi {

/// Number of colour classes (9 red level + 3 green level + blue level).
inline constexpr int kColorClasses = 27;
/// Entries a map block takes.
inline constexpr int kMapEntryLimit = 101;
/// Entry value of a line naming character N: kCharacterEntry + N.
inline constexpr int kCharacterEntry = 1000;

/// The colour class of a pixel of the colour map (each 5-6-5 channel scaled to 0 ... 256 and
/// classed low, middle or high).
int ColorClassOfPixel(uint16_t pixel);

/// The colour class named at the start of a line (the first name of the table that the line
/// begins with), or -1.
int ColorClassOfName(const char* line);

/// Rebuilds the wall colours (black and the plain entries' colours) and the event colours
/// (black and every entry's colour) from the entry list.
void BuildMapColorSets();

/// True when the class is a wall colour / an event colour.
bool IsBlockColor(int colorClass);
bool IsEventColor(int colorClass);

/// A box on the screen: top-left corner and size.
struct MapBox {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
};

/// What ScanColorMap found.
struct ScanResult {
  int distance = 0;     ///< free distance
  int colorClass = -1;  ///< class of the colour that ended the scan, -1 if none
};

/// The free distance (at most length) a box can move in direction (dx, dy) on the colour map
/// before a pixel of its leading edge, sampled every pitch pixels from both ends, has a colour
/// of the set. The box stays inside 640x480; reads never leave the map.
ScanResult ScanColorMap(const platform::Surface& map, const MapBox& box, int dx, int dy, int length,
                        int pitch, const bool (&colors)[kColorClasses]);

/// ScanColorMap on the colour map layer with the wall colours.
ScanResult ScanWalls(const MapBox& box, int dx, int dy, int length);

/// The distance (at most length) the moving box can go in direction (dx, dy) before it
/// touches the still box; 0 when it is partly outside 640x480, the boxes already overlap, or
/// there is no direction or length.
int ContactDistance(const MapBox& still, const MapBox& moving, int dx, int dy, int length);

/// The box of character c.
MapBox CharacterBox(int c);

/// Faces character c towards the hero.
void ChaseDirection(int c);

/// Starts a step of character c in its direction: the free distance, and for the hero the
/// stuck check and the wall colour met.
void StartMove(int c);

/// The hero's check when no direction seemed free: -1 when all four are walled, -2 when it
/// overlaps a character in a step (each reported), else 0.
int HeroStuckCheck();

/// One animation tick of the step (or pause) of character c.
void MoveStep(int c);

/// The branch of the entries with this value: the last such entry's label. Characters other
/// than the hero fire only when the first entry is "相互".
void FireMapEvent(int c, int value);

/// The frame tick's map step: the hero's step from the arrow keys, the walkers' choices.
void MapTick();

/// The animation tick's map step: MoveStep for each character 0 ... 24 in a step, while the map
/// runs (an event stops the rest of the tick).
void MapAnimationTick();

/// Loads the colour map layer from a full picture name; false when it does not load.
bool LoadMapColorMap(const char* fullName);

}  // namespace tsumugi
