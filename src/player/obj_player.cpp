#include "player/obj_player.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/audio.h"
#include "engine/files.h"
#include "engine/gfx_renderer.h"
#include "engine/ini.h"
#include "engine/input.h"
#include "engine/platform.h"
#include "engine/services.h"
#include "engine/synth.h"
#include "global.h"
#include "items/beds.h"
#include "items/gui_art.h"
#include "items/item_ref.h"
#include "items/npc_text.h"
#include "items/world_items.h"
#include "models/part_models.h"
#include "player/player_physics.h"
#include "player/camera_override.h"
#include "player/population.h"
#include "player/save_commit.h"
#include "run_report.h"
#include "screens/adverts.h"
#include "screens/gui_pass.h"
#include "items/item_ref.h"
#include "screens/water_tint.h"
#include "world/world_log.h"
#include "world/sky_art.h"

namespace k = eng::key;

namespace {

constexpr int kStartDeactivation = 5;  // alarm 0: frames after creation
constexpr int kReincarnationAlarm = 2;
constexpr double kLavaLevel = 50, kWaterStepLevel = 25, kSplashLevel = 50;
constexpr double kBodyHalf = 6;  // the player's collision box: 12 units square, like its wall distance

constexpr const char* kPickModes[3] = {"mode: build", "mode: remove", "mode: both"};

// Developer keys that create a kind at the player.
struct SpawnKey {
  int code;
  int kind;
};
constexpr SpawnKey kSpawnKeys[] = {
    {k::letter('B'), o_tiger}, {k::digit(9), o_mob_enemy}, {k::digit(8), o_cauldron}, {k::digit(0), o_dragon_prison}};

bool held(int code) { return eng::input().key_held(code); }
bool pressed(int code) { return eng::input().key_pressed(code); }


void click() { eng::play(kSndClick, 5, false); }

void look_vectors(ObjPlayer& p) {
  look_vector(p.pitch, p.yaw + p.bear, p.cam_x, p.cam_y, p.cam_z);
  double vp = p.pitchC, vy = p.yawC + p.bear;
  if (const WeaponObject* w = held_weapon(); w && w->mode >= 1 && w->mode <= 3) {
    vp -= w->kx / 10;
    vy += w->ky / 8;
  }
  look_vector(vp, vy, p.cam_xC, p.cam_yC, p.cam_zC);
}

// The phone's aim: toward the touch at (tx, ty) with a block or a pickaxe in hand, along the view
// while striking.
void touch_aim(ObjPlayer& p, double tx, double ty) {
  const WeaponObject* w = held_weapon();
  const int mode = w ? w->mode : 0;
  const bool bare = w && w->modeMod == 1;
  const bool r_held = held(k::letter('R'));
  const bool kick = eng::any(o_kick);
  if (mode == 100 || (mode == 0 && !r_held && !kick))
    phone_aim(p.yaw, p.pitch, p.yawC, p.pitchC, tx, ty, p.screenw, p.screenh, global.dScale, p.mSpeed);
  if ((mode >= 1 && mode <= 3) || (bare && r_held) || kick) {
    p.yaw = p.yawC;
    p.pitch = p.pitchC;
  }
}

// The aim, after the movement: the phone aims at touch 0; the desktop follows the mouse, or a real
// touch (a device the mouse does not use) while one is held.
void aim(ObjPlayer& p) {
  eng::Input& in = eng::input();
  if (!eng::platform().is_desktop()) {
    touch_aim(p, in.device_x(0), in.device_y(0));
    return;
  }
  const bool playing = p.Telect == 0 && p.menuShow == 0;
  if (playing) {
    if (p.mouseCaptured) mouse_look(p.yawC, p.pitchC, in.device_x(0), in.device_y(0), p.center_x, p.center_y);
    in.mouse_warp(p.center_x, p.center_y);
  }
  p.mouseCaptured = playing;
  p.yaw = p.yawC;
  p.pitch = p.pitchC;
  for (int d = 1; d < eng::Input::kDevices; ++d)
    if (in.device_held(d)) {
      touch_aim(p, in.device_x(d), in.device_y(d));
      break;
    }
}

// The arrow keys turn the view while nothing else takes the touch.
void arrow_keys(ObjPlayer& p) {
  if (p.Telect != 0 || p.speed >= 0.5) return;
  if (held(k::Up)) p.pitchC -= 5;
  if (held(k::Down)) p.pitchC += 5;
  if (held(k::Right)) p.yawC -= 5;
  // With --developer the Left arrow raises the level progress instead.
  if (held(k::Left) && !eng::platform().developer()) p.yawC += 5;
  p.pitchC = std::clamp(p.pitchC, -89.9, 89.9);
}

void key_handlers(ObjPlayer& p) {
  for (int code : {k::letter('M'), k::Enter, k::Backspace, k::Escape, k::Ctrl}) {
    if (!pressed(code)) continue;
    const char* toast = nullptr;
    KeyTargets t{p.pause,    p.mapMode, p.mapShow, p.workMode, p.alTelectMode, p.Telect,
                 p.settingsA, p.playA,  p.menuShow, p.flightMode};
    if (!apply_key_action(t, key_action_of(code), global.Survival, toast)) continue;
    click();
    if (toast) ::toast(p, toast);
  }
}

void log_line(ObjPlayer& p, const std::string& line) {
  if (!p.levelFile.is_open()) return;
  p.levelFile.write_string(line);
  p.levelFile.writeln();
}

std::string number_text(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", v);
  return buf;
}

// Keys of the developer build (--developer only).
void developer_keys(ObjPlayer& p) {
  if (!eng::platform().developer()) return;
  for (const SpawnKey& s : kSpawnKeys)
    if (pressed(s.code)) eng::create(s.kind, p.x, p.y);
  if (pressed(k::letter('B'))) recolour_bed_halves();
  if (pressed(k::letter('V'))) {
    if (auto* ph = dynamic_cast<GameObject*>(eng::find(eng::create(obj_phantom, p.x, p.y)))) ph->z = p.z;
    log_line(p, "var o = instance_create(" + number_text(p.x) + ", " + number_text(p.y) + ", obj_phantom); o.z = " +
                    number_text(p.z) + ";");
  }
  if (pressed(k::letter('G'))) p.showGUI = 1 - p.showGUI;
  if (p.pause == 0 && pressed(k::Shift)) {
    click();
    p.pause = 1;
    p.workMode = 1;
    p.Telect = 1;
  }
  if (p.pause == 0 && held(k::Left)) global.LevelProcent += 1;
  if (pressed(k::letter('Q'))) p.build_mod = 1 - p.build_mod;
  eng::Input& in = eng::input();
  if (p.pause == 0 && in.key_released(k::letter('N')) && p.speed == 0) p.Telect = 1;
  WeaponObject* w = held_weapon();
  if (w && p.pause == 0 && w->mode == 0 && in.key_released(k::letter('T'))) {
    w->pickmod = (w->pickmod + 1) % 3;
    toast(p, kPickModes[w->pickmod]);
    p.guiWait = 5;
  }
  if (pressed(k::letter('I')))
    eng::services().show_message("instance_create(" + std::to_string(std::lround(p.x)) + ", " +
                                 std::to_string(std::lround(p.y)) + ", infoMarker).z = " +
                                 std::to_string(std::lround(p.z + 4)) + "; text = \"\";");
}

}  // namespace

// Level up: a sound and a toast; play goes on.
void level_up(ObjPlayer& p) {
  eng::play(kSndLevelUp, 6, false);
  p.popLevel = 1;
  toast(p, "Level up!");
}

// After death: an advert, then the menu.
void death_exit() {
  eng::services().ad_show();
  eng::room_goto("room_menu");
}

// ---- helpers --------------------------------------------------------------------------------------

void ease_delta(double frame_us) {
  if (!std::isfinite(frame_us) || frame_us <= 0) return;
  // Frames shorter than a ninetieth of a second count as that long: the easing below only settles for
  // a target of a third or more.
  const double pre = std::max(1.0 / 3, 0.00003 * frame_us);
  global.Delta += (pre - global.Delta) / (3 * pre);
}

double fps_count(double fps) { return (std::isfinite(fps) && fps > 0) ? 30 / fps : 1; }

void open_first_journal(ObjPlayer& p) {
  for (int i = 0; i < 3; ++i) p.infoM[static_cast<size_t>(i)] = JournalPage(i);
  p.infoMac = 0;
  p.infoMax = 2;
  // The fourth page exists only with the (never set) last mission flag.
  const bool three_beaten = global.BossWorld == 0 && global.BossHell == 0 && global.BossHeaven == 0;
  const bool fourth = global.indJach[5] == 1;
  if (fourth) {
    p.infoM[3] = JournalPage(3);
    if (three_beaten && global.BossEarth == 0) p.infoMac = p.infoMax = 3;
  }
  const bool opens = global.SaveSlot == 0 || (fourth && three_beaten);
  if (opens) {
    click();
    p.mapMode = 1;
    p.mapShow = 1;
    p.pause = 1;
    p.workMode = 0;
    p.alTelectMode = 0;
    p.Telect = 1;
  }
  p.rangeSec = 1;
  p.deact = 1;
}

void footsteps_and_lava(ObjPlayer& p) {
  if (p.speed > 0 && p.zspeed == 0) {
    p.sfxFoot += 1;
    if (p.sfxFoot > 15) {
      p.sfxFoot = 0;
      const bool water = p.z < kWaterStepLevel;
      const int snd = water ? (p.sfxFootM == 0 ? kSndWaterL : kSndWaterR) : (p.sfxFootM == 0 ? kSndStepL : kSndStepR);
      eng::play(snd, 3, false);
      p.sfxFootM = 1 - p.sfxFootM;
    }
  }
  if (p.z > kSplashLevel) {
    p.sfxSplash = 0;
  } else if (p.sfxSplash == 0) {
    if (!in_heaven()) eng::play(kSndSplash, 5, false);
    p.sfxSplash = 1;
  }
  if (global.bossLoc == 1 && p.z <= kLavaLevel) {
    global.Health -= 1;
    p.bloomA = 1;
  }
}

// ---- events ---------------------------------------------------------------------------------------

void ObjPlayer::create() {
  const eng::Platform& pf = eng::platform();
  const double W = std::max(1, pf.window_width()), H = std::max(1, pf.window_height());
  set_view_size(0, W, H);
  screenw = W;
  screenh = H;
  screena = W / H;
  global.dScale = W / 1280;
  scr_scale = W / 1000;
  center_x = W / 2;
  center_y = H / 2;
  arryy = 40 * scr_scale;

  look_vector(pitch, yaw, cam_x, cam_y, cam_z);
  look_vector(pitchC, yawC, cam_xC, cam_yC, cam_zC);
  saveSlot = global.SaveSlot;
  arenaRoom = global.bossLoc == 1 ? 1 : 0;
  analog_y = H - 185;
  global.Delta = 1;
  global.Invisible = 0;
  global.Underwater = global.UnderwaterMax = 100;
  global.adsLoaded = 0;

  SetNPCText(pf.language());
  SetBalance(*this);
  SetNames(*this);
  SetPrices(*this);

  if (pf.developer()) levelFile.open_write(eng::Root::Save, "level.txt");
  complete_pending_commit();  // a save cut short is finished before the journals are copied
  prepare_journals(*this);
  add_virtual_keys(vkeys, W, H);
  eng::create(o_weapon, x, y);
  load_part_models();
  alarm_set(0, kStartDeactivation);
  set_box(-kBodyHalf, -kBodyHalf, kBodyHalf, kBodyHalf);
}

void ObjPlayer::room_start() {
  if (global.Survival < 0) global.Survival = global.winiMode[global.slot()] == 1 ? 1 : 0;
  run_report_room_start();
  const SaveView v = save_view(*this);
  if (global.SaveSlot <= 0) {
    InitStat();
    BlockIndex(*this);
    InitSett(v);
  } else {
    LoadStat();
    BlockIndex(*this);
    global.settFile = slot_file_name(global.SaveSlot);
    LoadSett(v);
  }
  read_slot_captions();
  read_world_options();
  // The sky keeps what the runner chose when the profile has no setting for it.
  ProfileDefaults defaults = kGameProfileDefaults;
  defaults.Clouds = global.Clouds;
  read_profile(defaults, *this);
  if (view_distance_override()) global.ViewDistance = *view_distance_override();
  cCell = uCell = hCell = aCell = 0;

  if (apply_camera_override(*this)) {
    global.PlayerPosX = x;
    global.PlayerPosY = y;
    global.PlayerPosZ = z;
  }
  xstart = xprevious = x;
  ystart = yprevious = y;
  look_vectors(*this);
}

void ObjPlayer::step() {
  // Lines the world raised while it was read and built reach the developer log (or are dropped).
  for (const std::string& line : world_log_take()) log_line(*this, line);
  run_report_step(*this);
  populate(x, y, z);
  preload_advert();
  const eng::Platform& pf = eng::platform();

  key_handlers(*this);
  developer_keys(*this);
  if (pause != 0) {
    mouseCaptured = false;  // released while paused; the next playing step recentres it first
    return;
  }

  ease_delta(static_cast<double>(pf.frame_us()));
  if (global.LevelProcent >= 100) {
    level_up(*this);
    global.Level += 1;
    global.LevelProcent = 0;
  }
  max_rangeMAX = global.ViewDistance;
  footsteps_and_lava(*this);
  if (deact == 1) deactivate_far(*this, deactW * rangeSec);

  if (pause != 0) {  // a level-up that pauses stops the body
    speed = 0;
    return;
  }
  if (pf.developer() && pressed(k::letter('F'))) fly = 1 - fly;
  fpsCount = fps_count(pf.fps());

  BodyKeys keys;
  keys.w = held(k::letter('W'));
  keys.a = held(k::letter('A'));
  keys.s = held(k::letter('S'));
  keys.d = held(k::letter('D'));
  keys.space = held(k::Space);
  keys.shift = held(k::Shift);
  const size_t c = selected_hotbar_cell(*this);
  keys.boots = uSpr[c] == kSheetItems && uImg[c] == kImgLevitationBoots && uCnt[c] > 0;
  keys.layout = global.Keys;
  body_step(*this, keys);

  xXX = static_cast<int>(std::floor(x / 16));
  yYY = static_cast<int>(std::floor(y / 16));
  zZZ = static_cast<int>(std::floor(z / 16));
  guiWait -= guiWait / 5;
  if (global.Tapmode == 0)
    ControlMobile(*this);
  else
    ControlMobileDouble(*this);
  arrow_keys(*this);
  aim(*this);
  jump_step(*this, keys.space);
  look_vectors(*this);
}

void ObjPlayer::alarm(int n) {
  switch (n) {
    case 0: open_first_journal(*this); break;
    case kReincarnationAlarm: toast(*this, "Reincarnation"); break;
    case kCloseAlarm:
      pause = 0;
      menuShow = 0;
      Telect = 0;
      break;
    default: break;
  }
}

void ObjPlayer::draw() {
  if (pause != 0) return;
  mapRender = 0;
  auto_jump(*this);
  const WeaponObject* w = held_weapon();
  const int mode = w ? w->mode : 0;
  build_target(*this, mode);
  if (eng::platform().developer())
    eng::platform().set_caption("X: " + number_text(x) + "   Y: " + number_text(y) + "   Z: " + number_text(z));
}

void ObjPlayer::draw_gui() { gui_pass(*this); }

void ObjPlayer::room_end() {
  // Into or out of the Hell arena: the next room keeps the working journals. On the way in no save
  // runs, so the slot chosen since room start is carried over here.
  global.arenaTrip = dead == 0 && (global.bossLoc == 1) != (arenaRoom == 1) ? 1 : 0;
  if (global.arenaTrip == 1 && global.bossLoc == 1) global.SaveSlot = saveSlot;
  if (global.bossLoc == 0 && dead == 0) {
    global.SaveSlot = saveSlot;
    if (saveSlot > 0 && SaveStat(save_view(*this))) read_slot_caption(saveSlot);
    if (gotoLoc > -1) global.winiLoc[global.slot()] = gotoLoc;
  }
  eng::gfx().set_3d_mode(false);
  levelFile.close();
  close_world_file();
  write_profile(*this, false);
  eng::stop_all();
  if (global.bossLoc == 0) write_world_options();
  if (global.BossWorld == 0 && global.bossLoc == 1) {
    write_arena_boss_flags(global.SaveSlot);
    global.bossLoc = 0;
  }
  remove_virtual_keys(vkeys);
}

// The window closed: first what leaving the room saves (the profile, a saved slot), then the report.
void ObjPlayer::game_end() {
  room_end();
  run_report_game_end(*this);
  levelFile.close();
  close_world_file();
}

void ObjPlayer::user_event(int n) {
  switch (n) {
    case kEvDrop: build_drop(*this); break;
    case kEvStation: build_station(*this); break;
    case kEvEgg: build_egg(*this); break;
    case kEvFireWater: build_fire_water(*this); break;
    case kEvClearCell: build_clear_cell(*this); break;
    case kEvItemPass: build_item_pass(*this); break;
    case kEvLevelUp: level_up(*this); break;
    case kEvDeathExit: death_exit(); break;
    case kEvSaveSettings: save_settings_event(save_view(*this)); break;
    default: break;
  }
}

// ---- registration ---------------------------------------------------------------------------------

ObjPlayer* world_player() { return dynamic_cast<ObjPlayer*>(eng::first(obj_player)); }

std::optional<ItemTaker> item_taker() {
  ObjPlayer* p = world_player();
  if (!p) return std::nullopt;
  return ItemTaker{*p, *p, *p, *p, *p, p->blueA, p->saveSlot};
}

void register_player() {
  register_game_families();
  eng::register_kind<ObjPlayer>(obj_player, kind_name_of(obj_player), kind_parents(obj_player));
  eng::register_kind<WeaponObject>(o_weapon, kind_name_of(o_weapon), kind_parents(o_weapon));
  eng::register_kind<AnalogStick>(o_Analog_2, kind_name_of(o_Analog_2), kind_parents(o_Analog_2));
  // The GUI pass of the player comes after every other GUI so its overlays lie on top.
  eng::set_gui_order(obj_player, 100);
  register_player_pushes();

  eng::sound_add(kSndJump, "sfx_jump", eng::synth_thud(1.6f));
  eng::sound_add(kSndStepL, "sfxStepL", eng::synth_thud(0.9f));
  eng::sound_add(kSndStepR, "sfxStepR", eng::synth_thud(1.0f));
  eng::sound_add(kSndWaterL, "sfxWaterL", eng::synth_splash(0.18f));
  eng::sound_add(kSndWaterR, "sfxWaterR", eng::synth_splash(0.22f));
  eng::sound_add(kSndSplash, "sfxSplash", eng::synth_splash(0.45f));
}
