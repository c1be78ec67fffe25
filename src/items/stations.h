#pragma once
// The crafting stations, the portals and the cauldron.
//
// A station or portal is an overlay on its marker block (kStations: kind, marker, toast, screen): it
// stands at the centre of the cell, shows the tap prompt (radius 35) and opens its screen on a tap. The
// station watch ends it, without a drop, in the GUI pass after its cell turned to air. User event 5
// (take back) drops 126/(marker - 1) at z + 6, writes the cell's remove record, removes the block and
// destroys the object.
//
// The portal: `n` (0 to 2, from its marker) picks the item of the take-back; `tx` is one of the four
// portal sprites, drawn at creation; its billboard grows to a half-size `s` of 30 and turns with the
// camera. Its toast reads "PORTAL " and the rounded standing count `inportal`, which rises by 0.1 a
// GUI frame while the prompt shows and no arrival flash is up (portA < 0.1); past 10 the portal map
// opens as a tap opens it. Pause or a hidden prompt resets the count.
//
// The cauldron stands on the top solid cell of column (170, 131), whatever created it; user event 1
// draws its model (sprite 152 and the lava of sprite 37, whose frame tl rises by 0.5 a draw). Its
// prompt (h 8) opens the cauldron screen; it has no take-back.
#include <span>

#include "items/tap_prompt.h"
#include "kinds.h"
#include "world/world_load.h"

struct StationKind {
  int kind;
  int marker;        // for the portal, its first marker (the item is 126/(marker - 1 + n))
  const char* name;  // the toast
  int workMode;
};
std::span<const StationKind> station_kinds();

struct Station : GameObject, PromptFields {
  void draw_gui() override;
  void user_event(int n) override;
  const StationKind& table() const;
  // The watch: true (and destroyed) when the cell is air.
  bool watch();
  virtual int item_image() const;
};

struct Portal : Station, MarkerObject {
  int n = 0;
  int tx = 0;
  double s = 0;
  double inportal = 0;
  void create() override;
  void step() override;  // the animation: image_index + 0.5 through the images of tx
  void draw() override;
  void draw_gui() override;
  void set_marker_number(int v) override { n = v; }
  int item_image() const override;
};

struct Cauldron : GameObject, PromptFields {
  double tl = 0;
  void create() override;
  void draw_gui() override;
  void user_event(int n) override;
};

inline constexpr double kPortalFull = 30;   // the billboard's half-size
inline constexpr double kPortalOpens = 10;  // the standing count that opens the map
inline constexpr double kPortalStep = 0.1;
inline constexpr double kCauldronX = 2723, kCauldronY = 2110;
inline constexpr double kCauldronHalf = 12;  // half the footprint
inline constexpr int kSprCauldron = 152;      // 0 iron sides, 1 bottom, 2 top
inline constexpr int kEvTakeBack = 5, kEvDrawModel = 1;

// The item a take-back returns: one 126/img dropped at the object's x, y and z + 6.
void drop_taken_back(const GameObject& at, int img);

void register_stations();
