#pragma once
// The chests: o_chest and o_chest_dragon store a bag of their own in a chest file; o_chest_random
// bursts into a small reward when the player comes near; o_chest_high only opens its lid.
//
// Every chest draws itself in user event 1: the lid opens as the player comes within 40 (the creak
// three times), stays at least 61 frames after passing 30 degrees and closes once the player is
// farther than 40; the plain, dragon and bonus chests turn their back to the last solid neighbour of
// +x, -x, +y, -y at their level.
//
// A storage chest takes `slot` = global.SaveSlot and its `section` from the location at creation, and
// loads two frames later (user event 10). Its file store<slot>_<X>_<Y>_<Z>.ini holds one section per
// location ("cInv" the Forest, "cInv1", "cInv2", "cInv3" the arena), 34 cells each; a read goes
// through CheckLoadedBag, so a missing, short or garbled file gives an empty chest or loses only the
// bad cells. User event 11 saves, 6 re-files under global.SaveSlotChest, 5 takes the chest back
// (refused with "Empty the chest first" while it holds items: the chest is saved instead). Its prompt
// (35, 8 above it) opens the chest screen with objRotatechst = chst.
//
// chest_files_save (installed as chest_saver()) stages a save of every chest file into the save's
// commit: a save to slot n other than the chests' slot c replaces the store<n>_* files by copies of
// store<c>_* (and drops slot 0's files when c is 0); then every live chest, the dragon chest too,
// writes its section under n. A failed commit leaves every file as it was.
#include <string>

#include "items/furniture_fields.h"
#include "items/inventory.h"
#include "items/tap_prompt.h"
#include "kinds.h"

class SaveCommit;
struct ObjPlayer;

struct ChestLid {
  int o = 0;
  double r = 0, t3 = 0;
  double roty = 0;
};

// Every chest stands in its cell with a cell-sized body, which creatures are pushed away from.
struct ChestBase : GameObject, ChestLid {
  void create() override;
  void user_event(int n) override;
  // The lid, the facing and the model; the bonus chest bursts here.
  virtual void draw_model();
  virtual bool faces_neighbours() const { return true; }
  virtual int sheet() const;
};

struct StorageChest : ChestBase, BagCells, ChestFields, PromptFields {
  int slot = 0;
  int section = 0;  // the location at creation
  double alBlack = 0;
  void create() override;
  void alarm(int n) override;
  void draw_gui() override;
  void user_event(int n) override;
  std::string file_name() const;
  std::string file_name(int s) const;
  void load();
  bool save() const;
  void take_back();
};

struct BonusChest : ChestBase {
  int bonus = 1;
  void draw_gui() override;
  void draw_model() override;
  int sheet() const override;
};

struct HighChest : ChestBase {
  void create() override;
  bool faces_neighbours() const override { return false; }
};

inline constexpr int kEvChestDraw = 1, kEvChestTakeBack = 5, kEvChestReslot = 6, kEvChestLoad = 10,
                     kEvChestSave = 11;
inline constexpr double kDragonChestZ = 80, kHighChestZ = 320;

// The facing from the neighbours of cell (X, Y, Z); `keep` when none is solid.
double chest_facing(int X, int Y, int Z, double keep);
// The ring rule of the dragon chest on close.
void dragon_ring_rule(const BagCells& chest);
void chest_files_save(int n, SaveCommit& commit);
void TexDrawCloseChest(ObjPlayer& p, double dx, double dy);

void register_chests();
