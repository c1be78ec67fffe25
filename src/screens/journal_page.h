#pragma once
// The journal, page 1 of the map overlay: the paper page spr_map 1 at the overlay centre (scale w,
// alpha mapAlpha), the text of the play mode in the device language through DrawJournalText(0, ...),
// and the title "JOURNAL" at (W - s - 120w, H/2 - 200w). The page neither renders nor draws the map
// picture. The journal pages infoM that the start-of-game timer fills are not shown here.
#include <string_view>

struct ObjPlayer;

void journal_page(ObjPlayer& p);
// One text block centred on (W/2 - s - 1w, H/2 + dy - 1w), black at 0.8 x mapAlpha; "#" breaks a
// line. Scale w, made smaller only where the block would be taller or wider than 460w (inside the paper).
void DrawJournalText(const ObjPlayer& p, double dy, std::string_view text);
// The mode text: Russian for the language "ru", English for any other; survival 1, else creative.
std::string_view journal_text(int survival, std::string_view language);
