// browser_test.mjs - the web build played in headless Chromium.
//
//   node tests/web/browser_test.mjs BUILD_FOLDER [SHOT_FOLDER]
//
// Serves the build on 127.0.0.1 and, in one browser profile: waits for the
// title, checks its pixels and that sound waits for the first key, sets the
// snow to none in the options, starts a game, plays level 1 to its end with
// the solution kept beside the level, checks a frame of play, reloads and
// finds the option kept (in IndexedDB and on the screen), quits to the
// farewell, comes back with a key on a HiDPI screen, goes full screen with
// F11; then, in a browser without WebGL, the page's message. Never sleeps a
// fixed time: every wait is on the game's reported state or frame (the
// page's frostwick hook), and the game runs on a clock of frames, held while
// keys go in, so the kept solution plays exactly as in the headless replay
// test.
import { mkdirSync, rmSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { Game, ROOT, WAIT, VIEW, fatal, launch, loadKeys, openGame, waitTitle } from './driver.mjs';
import { serve } from '../../web/serve.mjs';

const BUILD = resolve(process.argv[2] || join(ROOT, 'build/web'));
const SHOTS = process.argv[3] ? resolve(process.argv[3]) : null;
const LEVEL_SET = 'standard';  // difficulty 2

let failures = 0;
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures++;
  return ok;
}

// --- pixels --------------------------------------------------------------------
// Statistics of a region given in the game's own coordinates.
function region(img, rect, gx, gy, gw, gh) {
  const sx = rect.w / 1024, sy = rect.h / 768;
  const x0 = Math.round(rect.x + gx * sx), y0 = Math.round(rect.y + gy * sy);
  const x1 = Math.round(rect.x + (gx + gw) * sx), y1 = Math.round(rect.y + (gy + gh) * sy);
  return pixelsIn(img, x0, y0, x1, y1);
}
function pixelsIn(img, x0, y0, x1, y1) {
  const px = [];
  for (let y = Math.max(0, y0); y < Math.min(img.height, y1); y++) {
    for (let x = Math.max(0, x0); x < Math.min(img.width, x1); x++) {
      const o = (y * img.width + x) * 4;
      px.push([img.rgba[o], img.rgba[o + 1], img.rgba[o + 2]]);
    }
  }
  const n = Math.max(1, px.length);
  const mean = [0, 1, 2].map((c) => px.reduce((s, p) => s + p[c], 0) / n);
  return { px, mean, share: (f) => px.filter(f).length / n };
}
const fmt = (m) => m.map((v) => v.toFixed(0)).join(',');
// Pixels that differ clearly between two pictures of the same size.
function changedShare(a, b, rect, gx, gy, gw, gh) {
  const ra = region(a, rect, gx, gy, gw, gh), rb = region(b, rect, gx, gy, gw, gh);
  let changed = 0;
  for (let i = 0; i < ra.px.length; i++) {
    const d = Math.abs(ra.px[i][0] - rb.px[i][0]) + Math.abs(ra.px[i][1] - rb.px[i][1]) +
      Math.abs(ra.px[i][2] - rb.px[i][2]);
    if (d > 60) changed++;
  }
  return changed / Math.max(1, ra.px.length);
}
// The sky left and right of the logo, away from the lights and the lamp:
// only falling snow moves there.
const SKY = [[20, 200, 230, 150], [800, 150, 200, 150]];
function snowMotion(a, b, rect) {
  return Math.max(...SKY.map((r) => changedShare(a, b, rect, ...r)));
}

function checkTitlePicture(img, rect) {
  // Black bars on both sides: the stage is wider than 4:3.
  const left = pixelsIn(img, rect.canvasX, rect.canvasY + 10, rect.x - 1, rect.canvasY + rect.canvasH - 10);
  const right = pixelsIn(img, rect.x + rect.w + 1, rect.canvasY + 10, rect.canvasX + rect.canvasW,
    rect.canvasY + rect.canvasH - 10);
  check(rect.x - rect.canvasX >= 20, `the picture is letterboxed (${rect.w} x ${rect.h} in ${rect.canvasW} x ${rect.canvasH})`);
  check(left.mean.every((v) => v < 6) && right.mean.every((v) => v < 6),
    `the bars beside the picture are black (${fmt(left.mean)} / ${fmt(right.mean)})`);
  const sky = region(img, rect, 20, 200, 230, 150);
  check(sky.mean[2] > sky.mean[0] + 25 && sky.mean[2] > 60,
    `the night sky of the title is blue (${fmt(sky.mean)})`);
  const logo = region(img, rect, 270, 95, 480, 100);
  check(logo.share(([r, g, b]) => r > 190 && g > 210 && b > 220) > 0.07,
    'the icy title lettering is there');
  const start = region(img, rect, 400, 295, 240, 35);
  check(start.share(([r, g, b]) => g > 150 && g > r + 40 && g > b + 40) > 0.05,
    'the first menu item is drawn selected, in green');
  const load = region(img, rect, 420, 345, 190, 25);
  check(load.share(([r, g, b]) => r > 150 && r > g + 50 && r > b + 50) > 0.03,
    'the next menu item is drawn in red');
  const edge = region(img, rect, 0, 0, 1024, 4);
  check(edge.mean.some((v) => v > 20), 'the picture reaches the top edge of its rectangle');
}

function checkPlayPicture(img, title, rect) {
  check(changedShare(img, title, rect, 0, 0, 1024, 768) > 0.5, 'the play screen replaced the title');
  // Level 1's floor: the snow-topped ground under the start, left of the pit.
  const ground = region(img, rect, 8 + 48 * 0, 48 * 5, 48 * 4, 48 * 3);
  check(ground.mean.some((v) => v > 90), `the board's ground is drawn (${fmt(ground.mean)})`);
  const left = pixelsIn(img, rect.canvasX, rect.canvasY + 10, rect.x - 1, rect.canvasY + rect.canvasH - 10);
  check(left.mean.every((v) => v < 6), 'the play screen is letterboxed too');
}

async function main() {
  if (SHOTS) mkdirSync(SHOTS, { recursive: true });
  const server = await serve(BUILD, 0);
  const url = `http://127.0.0.1:${server.address().port}/index.html?clock=frames`;
  const { browser, profile } = await launch();
  try {
    // --- the title, its pixels, sound waiting for a key ---
    let page = await openGame(browser, url);
    let game = new Game(page, SHOTS);
    const title = await waitTitle(game);
    check(title.state === 'title menu 0', `the title's main menu comes up (${title.state} at frame ${title.frame})`);
    const rect = await game.pictureRect();
    const titleShot = await game.shot('title');
    checkTitlePicture(titleShot, rect);
    // A browser keeps a page's sound suspended until the player does
    // something; headless Chromium does not, so the test suspends it as a
    // browser would, and the first key must bring it back.
    const audio = await page.evaluate(async () => {
      const ctx = Module.SDL2 && Module.SDL2.audioContext;
      if (!ctx) return null;
      await ctx.suspend();
      return { state: ctx.state, rate: ctx.sampleRate };
    });
    check(audio !== null && audio.state === 'suspended', `the game's sound is open and waits (${JSON.stringify(audio)})`);
    await game.runTo(title.frame + 30);
    const snowy = snowMotion(titleShot, await game.shot('title-later'), rect);
    check(snowy > 0.003, `snow falls over the title by default (${(snowy * 100).toFixed(2)} % of the sky changed)`);

    // --- options: no snow, saved on leaving ---
    await game.selectRow('title menu', 4);
    const audioAfter = await page.waitForFunction(() => Module.SDL2.audioContext.state === 'running',
      { timeout: 20000, polling: 20 }).then(() => 'running', () => 'suspended');
    check(audioAfter === 'running', `sound starts with the first key (${audioAfter})`);
    await game.tapUntil('Enter', '^title options');
    await game.selectRow('title options', 3);
    for (let i = 0; i < 5; i++) {
      await game.tap('Left');
      await game.runTo((await game.held()) + 10);  // past the 100 ms repeat gate
    }
    const savesBefore = await page.evaluate(() => frostwick.saves);
    await game.tapUntil('Escape', '^title menu');
    await page.waitForFunction((n) => frostwick.saves > n, { timeout: WAIT, polling: 20 }, savesBefore);
    check(true, 'leaving the options writes the preferences to IndexedDB');

    // --- a game: level 1 played through with its kept solution ---
    await game.selectRow('title menu', 0);
    await game.tapUntil('Enter', '^title difficulty');
    for (let i = 0; i < 4 && await page.evaluate(() => frostwick.state()) !== 'title difficulty 2'; i++) {
      const d = Number((await page.evaluate(() => frostwick.state())).split(' ')[2]);
      await game.tapUntil(d < 2 ? 'Right' : 'Left', '^title difficulty', 30);
      await game.runTo((await game.held()) + 10);
    }
    check(await page.evaluate(() => frostwick.state()) === 'title difficulty 2', 'the standard set is chosen');
    const start = await game.tapUntil('Enter', '^play level 1 state 1');
    // The report came before the level's first update; frame start + u ends update u.
    const base = start.frame - 1;
    const events = loadKeys(`001-${LEVEL_SET}`);
    if (!events.length || events[0].frame < 1) fatal('the kept solution is empty or starts at update 0');
    let playShot = null;
    for (const ev of events) {
      if ((await game.held()) !== base + ev.frame) await game.runTo(base + ev.frame);
      if (!playShot) playShot = await game.shot('play');
      await game.send(ev);
    }
    // The celebration reports the level it leads to.
    const end = await game.runUntil('^play level \\d+ state (3|5)');
    check(/^play level \d+ state 3$/.test(end.state) && end.frame - base > events[events.length - 1].frame,
      `the kept solution finishes level 1 (${end.state} after update ${end.frame - base}, last key after ${events[events.length - 1].frame})`);
    checkPlayPicture(playShot, titleShot, rect);
    // The browser gets a turn after every frame even when no frame sleeps
    // (the clock of frames never does): a task of the page's own keeps
    // counting while the celebration runs.
    await page.evaluate(() => {
      window.pageTurns = 0;
      window.countTurns = true;
      const tick = () => { window.pageTurns++; if (window.countTurns) setTimeout(tick, 0); };
      setTimeout(tick, 0);
    });
    const next = await game.runUntil('^play level 2 state 1');
    const turns = await page.evaluate(() => { window.countTurns = false; return window.pageTurns; });
    check(true, `level 2 follows the celebration (update ${next.frame - base})`);
    const ran = next.frame - end.frame;
    check(turns >= ran / 4, `the page had ${turns} turns in the ${ran} frames of the celebration`);
    await game.shot('level2');

    // --- reload: the option is kept ---
    await page.reload({ waitUntil: 'load', timeout: WAIT });
    const again = await waitTitle(game);
    const stored = await page.evaluate(() => {
      try { return Array.from(FS.readFile('/prefs/prefs.dat')); } catch (e) { return []; }
    });
    check(stored.length === 14 && stored[8] === 0 && stored[9] === 0 && stored[10] === 0 && stored[11] === 0,
      `prefs.dat in IndexedDB holds no snow after the reload (${stored.join(' ')})`);
    const still = await game.shot('title-reloaded');
    await game.runTo(again.frame + 30);
    const calm = snowMotion(still, await game.shot('title-reloaded-later'), rect);
    check(calm < 0.0005, `no snow falls after the reload (${(calm * 100).toFixed(3)} % of the sky changed)`);

    // --- quit, and a key plays again (on a HiDPI screen) ---
    await game.selectRow('title menu', 6);
    await game.tap('Enter');
    await game.page.evaluate(() => frostwick.holdAt(0));
    await page.waitForFunction(() => frostwick.phase === 'quit', { timeout: WAIT, polling: 20 });
    const farewell = await page.evaluate(() => document.getElementById('message').innerText);
    check(/Thanks for playing/.test(farewell) && /press a key to play again/i.test(farewell),
      `quitting shows the farewell (${farewell.replace(/\n+/g, ' / ')})`);
    await game.shot('quit');
    await page.setViewport({ ...VIEW, deviceScaleFactor: 2 });
    await Promise.all([page.waitForNavigation({ waitUntil: 'load', timeout: WAIT }), page.keyboard.press('Space')]);
    const back = await waitTitle(game);
    check(back.state === 'title menu 0', 'a key after quitting starts the game again');
    const sharp = await page.evaluate(() => {
      const c = document.getElementById('canvas'), box = c.getBoundingClientRect();
      return { w: c.width, h: c.height, want: [Math.floor(box.width * 2), Math.floor(box.height * 2)] };
    });
    check(Math.abs(sharp.w - sharp.want[0]) <= 1 && Math.abs(sharp.h - sharp.want[1]) <= 1,
      `on a HiDPI screen the canvas has a pixel per device pixel (${sharp.w} x ${sharp.h})`);
    const hiRect = await game.pictureRect();
    checkTitlePicture(await game.shot('title-hidpi'), hiRect);
    // F11 asks for full screen; a browser grants it only inside an event of
    // the player's, here the key's release, which comes after the game asked.
    const f11 = await game.held();
    await page.keyboard.down('F11');
    await game.runTo(f11 + 10);
    check(await page.evaluate(() => document.fullscreenElement === null), 'the game starts in a window');
    await page.keyboard.up('F11');
    await game.runTo(f11 + 20);
    const full = await page.evaluate(() => document.fullscreenElement && document.fullscreenElement.id);
    check(full === 'canvas', `F11 puts the game full screen when the key is let go (${full})`);
    await page.close();
  } finally {
    await browser.close();
    rmSync(profile, { recursive: true, force: true });
  }

  // --- no WebGL: the page says so ---
  const bare = await launch(['--disable-webgl', '--disable-3d-apis']);
  try {
    const page = await bare.browser.newPage();
    await page.goto(url, { waitUntil: 'load', timeout: WAIT });
    await page.waitForFunction(() => frostwick.phase === 'failed', { timeout: WAIT, polling: 20 });
    const text = await page.evaluate(() => document.getElementById('message').innerText);
    check(/needs WebGL/.test(text), `without WebGL the page says so (${text.split('\n')[0]})`);
    if (SHOTS) await page.screenshot({ path: join(SHOTS, 'no-webgl.png') });
  } finally {
    await bare.browser.close();
    rmSync(bare.profile, { recursive: true, force: true });
  }
  server.close();
}

main().then(() => {
  console.log(failures ? `${failures} check(s) failed` : 'all browser checks passed');
  process.exit(failures ? 1 : 0);
}, (e) => {
  console.log(`browser test stopped: ${e.message}`);
  process.exit(1);
});
