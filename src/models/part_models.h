#pragma once
// The six part models of the dinosaurs (the stegosaurus's horns and tail, the pterodactyl's wing and
// beaks), read from their shipped mesh files into global.mStegoHorn ... global.mPteroBeak2. Each
// entry into the game room loads them anew, freeing the models of the entry before; a missing file
// leaves its model empty.
void load_part_models();
