// player.cpp - the character the user steers: walking, turning, falling,
// deploying blocks, climbing, collecting sacks, breaking ice and leaving
// through the exit.
//
// States of a Player (the `state` field):
//    4  appearing     fades in after creation; reads no keys, does not fall
//    0  standing      in a cell, reading the keys
//    1  stepping      moving toward (dx, dy): walk 24 frames, climb 12, fall 6
//    2  dropping out  arrived in the bottom row; sinks below the screen, then
//                     asks the play loop to restart the level
//    3  leaving       reached the exit; fades out
//   -1  finished      faded out; nothing more happens
//
// Headings (`head`): 1 left, 2 up (climbing), 3 right, 4 down (falling).
#include "objects/player.h"

#include "app/resources.h"
#include "app/sound_playback.h"
#include "game/board.h"
#include "game/level_file.h"
#include "game/play_state.h"
#include "objects/block.h"
#include "objects/pickup.h"
#include "platform/platform.h"

int WalkSpeed = 2;
int PlayerFirstFrame[5] = {0, 6, 14, 0, 17};
int PlayerLastFrame[5] = {0, 11, 14, 5, 17};

void ResetPlayerGlobals() {
  WalkSpeed = 2;
  const int first[5] = {0, 6, 14, 0, 17};
  const int last[5] = {0, 11, 14, 5, 17};
  for (int i = 0; i < 5; ++i) {
    PlayerFirstFrame[i] = first[i];
    PlayerLastFrame[i] = last[i];
  }
}

namespace {

int HeadingIndex(int head) { return (head >= 0 && head <= 4) ? head : 0; }

int Now() { return static_cast<int>(NowMs()); }

// Milliseconds since a clock reading kept in 32 bits, taken modulo 2^32 so
// the difference stays right when the clock passes 2^31 or 2^32 ms (after
// 24.9 and 49.7 days of running).
std::uint32_t MsSince(int stamp) {
  return static_cast<std::uint32_t>(NowMs()) - static_cast<std::uint32_t>(stamp);
}

}  // namespace

Player* Player::Create(int x, int y, int frame, int head) {
  auto* player = new Player;
  InitGameObject(player, 1, x, y, frame, head, 1.0f, 1.0f, 0.0f, 4, 0, 0);
  return player;
}

void Player::DrawSelf() {
  SetAlpha(alpha);
  DrawImage(PlayerImage, static_cast<float>(x), static_cast<float>(y), frame);
  // While falling, the scarf and bobble stream up in the cell above.
  if (head == 4) DrawImage(PlayerImage, static_cast<float>(x), static_cast<float>(y - 48), 18);
  SetAlpha(1.0f);
}

void Player::UpdateSelf() {
  switch (state) {
    case 0:
      UpdateStanding();
      break;
    case 1:
      UpdateStepping();
      break;
    case 2:
      y += 8;
      // A second player of a level with several starts may fall out of the
      // broken-up board: the celebration must not turn into a restart.
      if (y > ScreenHeight() + 96 && PlayState != 3) PlayState = 5;
      break;
    case 3:
      alpha -= 0.03f;
      if (!(alpha > 0.0f)) state = -1;
      break;
    case 4:
      alpha += 0.02f;
      if (alpha > 1.0f) {
        alpha = 1.0f;
        state = 0;
      }
      break;
    default:
      break;
  }
}

bool Player::DeployAt(int cell_x, int cell_y) {
  if (TestCell(cell_x, cell_y, 2) != 0) return false;
  Block::Create(cell_x, cell_y, 58, 0, 0.0f, 0.0f, 1.0f, 1);
  return true;
}

void Player::UpdateStanding() {
  framecount = 0;
  const int column = PixelToColumn(x);
  const int row = PixelToRow(y);

  // A standing player falls only into a truly empty cell.
  if (CellCode(column, row + 1) == 0) {
    StartFall();
    CellChecks();
    return;
  }

  const bool up = KeyHeld(KEY_UP) != 0;
  const bool down = KeyHeld(KEY_DOWN) != 0;

  if (KeyPressed(KEY_SPACE) != 0) {
    bool created = false;
    if (BlocksLeft > 0) {
      if (up) {
        // Climb: a block in our own cell, then step up onto it.
        if (TestCell(x, y - 48, 2) == 0) {
          old_head = head;
          head = 2;
          xmove = 0;
          ymove = -2;
          dy = y - 48;
          dx = x;
          frame = PlayerFirstFrame[2];
          state = 1;
          Block::Create(x, y, 58, 0, 0.0f, 0.0f, 1.0f, 1);
          created = true;
        }
      } else if (down) {
        if (head == 1 && DeployAt(x - 48, y + 48)) created = true;
        if (head == 3 && DeployAt(x + 48, y + 48)) created = true;
      } else {
        if (head == 1) {
          created = DeployAt(x - 48, y);
        } else if (head == 3) {
          created = DeployAt(x + 48, y);
        }
      }
    }
    if (!created) PlaySfx(ErrorSound, 2);
  }

  // Looking up or down; letting go restores the frame from before.
  if (up) {
    if (frame != 14) old_frame = frame;
    frame = 14;
  } else if (down) {
    if (frame != 15 && frame != 16) old_frame = frame;
    if (head == 1) {
      frame = 16;
    } else if (head == 3) {
      frame = 15;
    }
  } else {
    frame = old_frame;
  }

  // Turning around costs a frame and holds the first step back by 100 ms.
  if (KeyHeld(KEY_RIGHT) != 0) {
    if (head == 1) {
      frame = 12;
      head = 3;
      old_frame = 12;
      key_delay = Now();
    } else if (MsSince(key_delay) / 100 != 0 && TestCell(x + 48, y, 1) == 0) {
      head = 3;
      state = 1;
      xmove = 1;
      ymove = 0;
      dx = x + 48;
      dy = y;
      frame = PlayerFirstFrame[3];
      old_frame = frame;
    }
  }
  if (KeyHeld(KEY_LEFT) != 0) {
    if (head == 3) {
      frame = 13;
      head = 1;
      old_frame = 13;
      key_delay = Now();
    } else if (MsSince(key_delay) / 100 != 0 && TestCell(x - 48, y, 1) == 0) {
      head = 1;
      state = 1;
      xmove = -1;
      ymove = 0;
      dx = x - 48;
      dy = y;
      frame = PlayerFirstFrame[1];
      old_frame = frame;
    }
  }
}

void Player::UpdateStepping() {
  x += xmove * WalkSpeed;
  y += ymove * WalkSpeed;
  // The background drifts against the motion: 6 pixels per cell.
  BackgroundX -= static_cast<float>(xmove) * 0.25f;
  BackgroundY -= static_cast<float>(ymove) * 0.25f;

  framecount += 1;
  if (framecount == 6) {
    framecount = 0;
    frame += 1;
    const int h = HeadingIndex(head);
    if (frame > PlayerLastFrame[h]) frame = PlayerFirstFrame[h];
  }

  if (x != dx || y != dy) return;

  state = 0;
  if (head == 2 || head == 4) {
    if (head == 4) frame = old_frame;
    head = old_head;
  }
  const int column = PixelToColumn(x);
  const int row = PixelToRow(y);
  if (row == 16) {
    state = 2;  // the bottom row is a pit
    return;
  }
  const std::int32_t below = CellCode(column, row + 1);
  if (below == 0 || below == 101 || below > 111) StartFall();
  CellChecks();
}

void Player::StartFall() {
  dx = x;
  dy = y + 48;
  state = 1;
  xmove = 0;
  ymove = 4;
  old_frame = frame;
  old_head = head;
  head = 4;
  frame = PlayerFirstFrame[4];
}

void Player::CellChecks() {
  const int column = PixelToColumn(x);
  const int row = PixelToRow(y);

  if (CellCode(column, row + 1) == 51) {
    BreakBlock::Create(x, y + 48, 1.0f, 1.0f, 1.0f, 0, 0.0f);
  }

  if (CellCode(column, row) == 112) {
    BlocksLeft += 3;
    PlaySfx(BellSound, 2);
    SetCellCode(column, row, 0);
    Pickup::Create(x + 24, y + 24, 112, 0, 1.0f, 1.0f, 1.0f, 1, 1.0f);
  }

  if (CellCode(column, row) == 101) {
    PlayState = 3;
    StopChannel(MusicChannel);
    LevelDoneTime = NowMs();
    PlayMusic(JingleMusic);
    CaptionAlpha = 0.0f;
    state = 3;
    frame = 14;
    ExitX = x;
    ExitY = y;
    LevelIndex += 1;
  }
}
