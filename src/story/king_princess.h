#pragma once
// The rescue quest's people: the Forest King (o_king) and the Princess (o_princess), invulnerable
// people of the anchored variant (villagers.h) without a sword, who speak only through the toast.
// The quest's state is global.Princess (0 not found, 1 following, 2 returned); story flag 7 ("anim7")
// makes the King's reward a one-time event.
//
// Their GUI event, while calm and visible, measures dist and within 35 sets _canTalk (else 0) and
// rewrites the line every frame. The King's line follows the state; at state 1 or 2, with a Princess
// within 100 of him, state 1 and flag 7 still 0, he first hands over: state 2, flag 7 set (written),
// one Crown King at his feet, "Princess" 2 written (writes wait for the first save of a new world).
// The Princess says her arena line in the Hell arena whatever the state, elsewhere the line of the
// state (none at 0); the line is chosen before the meeting, which, below state 2, sets follow 1 and
// state 1 (not written). So outside the arena a first meeting shows no line on its first frame.
//
// After her behaviour (the wait or the anchored walk included) a following Princess heads for the
// player at state 1 or for the King at state 2 while farther than 30 from them in 3D, without waiting.
#include <string>

#include "story/villagers.h"

struct King : AnchoredHumanoid {
  void draw_gui() override;
};

struct Princess : AnchoredHumanoid {
  int follow = 0;  // 1 once the player has met her

  void user_event(int n) override;
  void draw_gui() override;
  // The following step alone.
  void follow_step();
};

// The lines as the toast shows them.
std::string king_line(int state);
std::string princess_line(int state, bool arena);

void register_king_and_princess();
