#pragma once
// The Dragontamer (o_jacky) and the two sailors (o_pirate_command_1, o_pirate_command_2): people of
// the anchored variant (villagers.h) with the sword shown.
//
// The Dragontamer is invulnerable. Timer 1, set to 10 at creation, records his return point; until
// then the creation point stands in for it. Each step after the pose easing and the death check he is
// put back 10 above that point (at rest) when he has fallen below 140, in Heaven below 200; a point
// that itself lies below the threshold puts him back only once he is also more than 8 below it, so a
// low pad does not hold him hanging. His prompt is the one-button "TAP#to#TALK" with the toast
// "Dragontamer" while calm and visible; a tap opens the travel screen (workMode 4, page 0), after
// "Please save the game first!" while the world was never saved.
//
// A sailor keeps one of the five tips for life and shows it as the toast while calm, visible and
// within 35 (no prompt, no tap); its talk range drives the following of the anchored walk. Below 100
// it is put on its ship spot of the location at 124 (at rest). Sailors can be angered and killed.
#include "story/villagers.h"

struct Dragontamer : AnchoredHumanoid {
  double xst = 0, yst = 0, zst = 0;  // the return point

  void create() override;
  void step() override;
  void alarm(int n) override;
  void draw_gui() override;
  // The return-point check alone.
  void keep_on_ground();
};

struct Sailor : AnchoredHumanoid {
  void create() override;
  void step() override;
  void draw_gui() override;
  // The ship-spot check alone.
  void keep_on_ship();
};

// The sailors' five tips, in table order.
std::span<const char* const> sailor_tips();

void register_dragontamer_and_sailors();
