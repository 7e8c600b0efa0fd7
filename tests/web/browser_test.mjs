// browser_test.mjs - the web build played in headless Chromium.
//
//   node tests/web/browser_test.mjs BUILD_FOLDER [SHOT_FOLDER]
//
// Serves the build on 127.0.0.1 and checks what it sends (precompressed
// files, validators); then, in one browser profile: waits for the title,
// checks its pixels, the frame's framebuffer checks and that sound waits for
// the first key, that the page asks for the keyboard until the canvas has
// it, switches the game to Bahasa Indonesia and back (the footer follows)
// and sets the snow to none in the options, starts a game, plays level 1 to
// its end with the solution kept beside the level, checks a frame of play,
// hides the tab in level 2 (the game stops and pauses), reloads (nothing
// downloaded again) and finds the option kept (in IndexedDB and on the
// screen), quits to the farewell, comes back with a key on a HiDPI screen
// (the canvas capped), taps F11 within one frame (full screen at once, the
// picture whole; a refused request changes nothing), and on a 4K screen at
// ratio 2. In a second browser: two tabs saving different options, the page
// without IndexedDB and with IndexedDB failing to open, and a phone at
// 390 x 844 playing level 1 by touch alone, then turned to landscape. Last,
// a browser without WebGL and the page's message. Never sleeps a fixed
// time: every wait is on the game's reported state or frame (the page's
// frostwick hook), and the game runs on a clock of frames, held while keys
// go in, so the kept solution plays exactly as in the headless replay test.
import { mkdirSync, readFileSync, rmSync } from 'node:fs';
import { get } from 'node:http';
import { join, resolve } from 'node:path';
import { brotliDecompressSync, gunzipSync } from 'node:zlib';
import { Game, ROOT, WAIT, VIEW, fatal, launch, loadKeys, openGame, waitTitle } from './driver.mjs';
import { serve } from '../../web/serve.mjs';
import { decodePng } from './png.mjs';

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

// --- the server ------------------------------------------------------------------
function request(base, path, headers = {}) {
  return new Promise((ok, fail) => {
    get(base + path, { headers }, (res) => {
      const chunks = [];
      res.on('data', (c) => chunks.push(c));
      res.on('end', () => ok({ status: res.statusCode, headers: res.headers, body: Buffer.concat(chunks) }));
    }).on('error', fail);
  });
}

async function checkServer(base) {
  for (const [file, enc] of [['frostwick.wasm', 'br'], ['frostwick.js', 'gzip']]) {
    const first = await request(base, file, { 'Accept-Encoding': enc });
    const raw = readFileSync(join(BUILD, file));
    const body = enc === 'br' ? brotliDecompressSync(first.body) : gunzipSync(first.body);
    check(first.status === 200 && first.headers['content-encoding'] === enc && body.equals(raw) &&
      first.body.length < raw.length * 0.8,
    `${file} comes ${enc}-compressed and unpacks to the file (${first.body.length} of ${raw.length} bytes)`);
    const again = await request(base, file, { 'Accept-Encoding': enc, 'If-None-Match': first.headers.etag || '' });
    check(!!first.headers.etag && again.status === 304 && again.body.length === 0,
      `asked again with its validator, ${file} is not sent again (${again.status})`);
  }
  const plain = await request(base, 'frostwick.wasm');
  check(plain.status === 200 && !plain.headers['content-encoding'] &&
    plain.body.equals(readFileSync(join(BUILD, 'frostwick.wasm'))), 'a client that takes no encoding gets the file as it is');
}

// The canvas's drawing buffer against its CSS size and the capped ratio.
function canvasSize(page) {
  return page.evaluate(() => {
    const c = document.getElementById('canvas'), box = c.getBoundingClientRect();
    const dpr = window.devicePixelRatio;
    const pw = Math.min(box.width, box.height * 4 / 3);
    const ratio = Math.min(dpr, 2048 / pw);
    return { w: c.width, h: c.height, cssW: box.width, cssH: box.height, dpr, ratio,
      want: [Math.floor(box.width * ratio), Math.floor(box.height * ratio)] };
  });
}
const sizeMatches = (c) => Math.abs(c.w - c.want[0]) <= 1 && Math.abs(c.h - c.want[1]) <= 1;

// Options: from the main menu into the options and on to a row.
async function openOptions(game, row) {
  await game.selectRow('title menu', 4);
  await game.tapUntil('Enter', '^title options');
  await game.selectRow('title options', row);
}
async function stepOption(game, key, times) {
  for (let i = 0; i < times; i++) {
    await game.tap(key);
    await game.runTo((await game.held()) + 10);  // past the 100 ms repeat gate
  }
}

// Runs the kept solution of level 1 from the report of its start.
async function playLevel1(game, start) {
  const base = start.frame - 1;  // frame start + u ends update u
  const events = loadKeys(`001-${LEVEL_SET}`);
  if (!events.length || events[0].frame < 1) fatal('the kept solution is empty or starts at update 0');
  let shot = null;
  for (const ev of events) {
    if ((await game.held()) !== base + ev.frame) await game.runTo(base + ev.frame);
    if (!shot) shot = await game.shot(game.touch ? 'touch-play' : 'play');
    await game.send(ev);
  }
  const end = await game.runUntil('^play level \\d+ state (3|5)');
  return { base, events, end, shot };
}

async function chooseStandard(game) {
  for (let i = 0; i < 4 && await game.page.evaluate(() => frostwick.state()) !== 'title difficulty 2'; i++) {
    const d = Number((await game.page.evaluate(() => frostwick.state())).split(' ')[2]);
    await game.tapUntil(d < 2 ? 'Right' : 'Left', '^title difficulty', 30);
    await game.runTo((await game.held()) + 10);
  }
  return (await game.page.evaluate(() => frostwick.state())) === 'title difficulty 2';
}

// The size of the preferences file as the game writes it, asked of the game.
async function prefsSize(page) {
  return page.evaluate(() => {
    let n = 0;
    while (Module._frostwick_prefs_default_byte(n) >= 0) n++;
    return n;
  });
}

async function main() {
  if (SHOTS) mkdirSync(SHOTS, { recursive: true });
  const server = await serve(BUILD, 0);
  const url = `http://127.0.0.1:${server.address().port}/index.html?clock=frames`;
  await checkServer(`http://127.0.0.1:${server.address().port}/`);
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
    const checksBefore = await page.evaluate(() => frostwick.statusChecks());
    await game.runTo(title.frame + 30);
    const checksAfter = await page.evaluate(() => frostwick.statusChecks());
    check(checksBefore >= 1 && checksAfter === checksBefore,
      `no frame waits on a framebuffer check (${checksBefore} before the title, ${checksAfter - checksBefore} in 30 frames)`);
    const snowy = snowMotion(titleShot, await game.shot('title-later'), rect);
    check(snowy > 0.003, `snow falls over the title by default (${(snowy * 100).toFixed(2)} % of the sky changed)`);

    // --- until the canvas has the keyboard, the page says how to give it ---
    const promptAtStart = await page.evaluate(() => document.getElementById('prompt').hidden);
    await page.evaluate(() => document.getElementById('canvas').blur());
    const promptShown = await page.evaluate(() => !document.getElementById('prompt').hidden &&
      document.getElementById('prompt').innerText);
    await page.mouse.click(rect.x + 5, rect.y + 5);
    const promptAfter = await page.evaluate(() => [document.getElementById('prompt').hidden,
      document.activeElement && document.activeElement.id]);
    check(promptAtStart && /click or press a key/i.test(promptShown || '') && promptAfter[0] && promptAfter[1] === 'canvas',
      `"click or press a key to play" shows while the canvas lacks the keyboard, and a click gives it (${promptShown})`);

    // --- options: the footer follows the language; no snow, saved on leaving ---
    await game.selectRow('title menu', 4);
    const audioAfter = await page.waitForFunction(() => Module.SDL2.audioContext.state === 'running',
      { timeout: 20000, polling: 20 }).then(() => 'running', () => 'suspended');
    check(audioAfter === 'running', `sound starts with the first key (${audioAfter})`);
    await game.tapUntil('Enter', '^title options');
    const footer = () => page.evaluate(() => document.getElementById('keys').innerText.replace(/\s+/g, ' '));
    const english = await footer();
    await game.selectRow('title options', 5);
    await game.tap('Right');
    await game.runUntil('^language Indonesia$', 30);
    const bahasa = await footer();
    await game.runTo((await game.held()) + 10);
    await game.tap('Left');
    await game.runUntil('^language English$', 30);
    const englishAgain = await footer();
    check(/walk/.test(english) && /berjalan/.test(bahasa) && /layar penuh/.test(bahasa) && !/walk/.test(bahasa) &&
      englishAgain === english, `the key footer follows the game's language (${bahasa})`);
    await game.selectRow('title options', 3);
    await stepOption(game, 'Left', 5);
    const savesBefore = await page.evaluate(() => frostwick.saves);
    await game.tapUntil('Escape', '^title menu');
    await page.waitForFunction((n) => frostwick.saves > n, { timeout: WAIT, polling: 20 }, savesBefore);
    check(true, 'leaving the options writes the preferences to IndexedDB');

    // --- a game: level 1 played through with its kept solution ---
    await game.selectRow('title menu', 0);
    await game.tapUntil('Enter', '^title difficulty');
    check(await chooseStandard(game), 'the standard set is chosen');
    const start = await game.tapUntil('Enter', '^play level 1 state 1');
    // The report came before the level's first update; frame start + u ends update u.
    const { base, events, end, shot: playShot } = await playLevel1(game, start);
    // The celebration reports the level it leads to.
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

    // --- a hidden tab: no frames while hidden, and play pauses ---
    const playing = await game.runTo(next.frame + 60);  // past the fade-in, which drops focus losses
    const setHidden = (hidden) => page.evaluate((h) => {
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
      Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
    await setHidden(true);
    await page.evaluate((f) => frostwick.holdAt(f), playing + 200);  // run on: the game parks itself
    await page.waitForFunction(() => frostwick.parked, { timeout: WAIT, polling: 5 });
    // Forty turns of the page's own timer while hidden: no frame comes.
    const frozen = await page.evaluate(() => new Promise((done) => {
      const from = frostwick.frame();
      let turns = 0;
      const tick = () => (++turns < 40 ? setTimeout(tick, 5) : done([from, frostwick.frame()]));
      setTimeout(tick, 5);
    }));
    await page.evaluate(() => { frostwick.holdWhen = '^play level 2 state 2 pause'; });
    await setHidden(false);
    await page.waitForFunction(() => frostwick.held() > 0, { timeout: WAIT, polling: 5 });
    const paused = { state: await page.evaluate(() => frostwick.state()) };
    check(frozen[0] === frozen[1], `a hidden tab draws no frames (frame ${frozen[0]} to ${frozen[1]} over 40 turns)`);
    check(/pause 1$/.test(paused.state), `showing the tab again finds play paused (${paused.state})`);

    // --- reload: nothing is downloaded again, the option is kept ---
    const answers = [];
    const onResponse = (r) => answers.push([r.url().split('/').pop().split('?')[0], r.status()]);
    page.on('response', onResponse);
    await page.reload({ waitUntil: 'load', timeout: WAIT });
    const again = await waitTitle(game);
    page.off('response', onResponse);
    const pageFiles = ['index.html', 'page.js', 'page.css', 'frostwick.js', 'frostwick.wasm', 'frostwick.data'];
    const got = pageFiles.map((f) => `${f} ${(answers.find((a) => a[0] === f) || [f, 'none'])[1]}`);
    check(got.every((g) => / 304$/.test(g)), `a second visit downloads none of the page's files again (${got.join(', ')})`);
    const stored = await page.evaluate(() => {
      try { return Array.from(FS.readFile('/prefs/prefs.dat')); } catch (e) { return []; }
    });
    const size = await prefsSize(page);
    check(size >= 12 && stored.length === size && stored[8] === 0 && stored[9] === 0 && stored[10] === 0 && stored[11] === 0,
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
    // At ratio 2 the 1280 x 827 stage would make the picture 2206 pixels
    // wide; the buffer stops at twice the picture's own width.
    const sharp = await canvasSize(page);
    check(sizeMatches(sharp) && sharp.ratio < 2 && sharp.ratio > 1.8,
      `on a HiDPI screen the canvas is the stage at the capped ratio ${sharp.ratio.toFixed(3)} (${sharp.w} x ${sharp.h})`);
    const hiRect = await game.pictureRect();
    checkTitlePicture(await game.shot('title-hidpi'), hiRect);

    // --- F11 tapped within one frame: full screen at once, the picture whole ---
    const windowed = await canvasSize(page);
    check(await page.evaluate(() => document.fullscreenElement === null), 'the game starts in a window');
    const f11 = await game.held();
    await page.keyboard.press('F11');  // down and up while the game is held
    // Full screen comes while the game is still held: no frame of the game's
    // was needed to ask for it.
    const fullAtOnce = await page.waitForFunction(() => document.fullscreenElement !== null,
      { timeout: 20000, polling: 5 }).then(() => true, () => false);
    const stillHeld = (await game.held()) === f11;
    await game.runTo(f11 + 10);
    const full = await page.evaluate(() => document.fullscreenElement && document.fullscreenElement.id);
    check(fullAtOnce && stillHeld && full === 'stage', `F11 puts the game full screen inside the key's own event (${full})`);
    const fullSize = await canvasSize(page);
    check(sizeMatches(fullSize), `in full screen the canvas follows the screen (${fullSize.w} x ${fullSize.h} for ${fullSize.cssW} x ${fullSize.cssH})`);
    checkTitlePicture(await game.shot('title-full'), await game.pictureRect());
    await page.keyboard.press('F11');
    await game.runTo(f11 + 20);
    const left = await canvasSize(page);
    check(await page.evaluate(() => document.fullscreenElement === null) && left.w === windowed.w && left.h === windowed.h,
      `F11 again goes back to the window (${left.w} x ${left.h})`);
    // A browser that refuses: nothing moves.
    await page.evaluate(() => {
      document.getElementById('stage').requestFullscreen = () => Promise.reject(new TypeError('refused'));
    });
    await page.keyboard.press('F11');
    await game.runTo(f11 + 30);
    const refused = await canvasSize(page);
    const refusals = await page.evaluate(() => frostwick.refusals);
    check(refusals === 1 && await page.evaluate(() => document.fullscreenElement === null) &&
      refused.w === windowed.w && refused.h === windowed.h && refused.cssW === windowed.cssW,
    `a refused request leaves the layout as it was (${refused.w} x ${refused.h})`);
    checkTitlePicture(await game.shot('title-refused'), await game.pictureRect());

    // --- a 4K screen at ratio 2: the buffer is capped, the title still comes ---
    await page.setViewport({ width: 3840, height: 2160, deviceScaleFactor: 2 });
    await game.runTo(f11 + 40);
    const big = await canvasSize(page);
    const bigPicture = Math.min(big.w, Math.floor(big.h * 4 / 3));
    check(sizeMatches(big) && bigPicture <= 2049 && big.w * big.h < 5e6,
      `at 3840 x 2160 and ratio 2 the canvas is ${big.w} x ${big.h}, the picture ${bigPicture} pixels wide`);
    // Looked at a quarter of the size: decoding 7680 x 4320 would be slow.
    const bigShot = decodePng(await page.screenshot({ type: 'png',
      clip: { x: 0, y: 0, width: 3840, height: 2160, scale: 0.25 } }));
    checkTitlePicture(bigShot, await game.pictureRect(bigShot.width / 3840));
    await page.close();
  } finally {
    await browser.close();
    rmSync(profile, { recursive: true, force: true });
  }

  // --- a second browser: two tabs, no storage, a phone ---
  const other = await launch();
  try {
    await twoTabs(other.browser, url);
    await noStorage(other.browser, url);
    await phone(other.browser, url);
  } finally {
    await other.browser.close();
    rmSync(other.profile, { recursive: true, force: true });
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

// Two tabs of one profile: the first lowers the music, the second (opened
// before that was saved) lowers the snow; the stored file keeps both.
async function twoTabs(browser, url) {
  // A tab in the background is hidden, and its game waits: each tab comes
  // to the front for its own steps.
  const a = new Game(await openGame(browser, url), SHOTS);
  await waitTitle(a);
  const b = new Game(await openGame(browser, url), SHOTS);
  await waitTitle(b);
  await a.page.bringToFront();
  await openOptions(a, 1);
  await stepOption(a, 'Left', 1);
  let saves = await a.page.evaluate(() => frostwick.saves);
  await a.tapUntil('Escape', '^title menu');
  await a.page.waitForFunction((n) => frostwick.saves > n, { timeout: WAIT, polling: 20 }, saves);
  await b.page.bringToFront();
  await openOptions(b, 3);
  await stepOption(b, 'Left', 2);
  saves = await b.page.evaluate(() => frostwick.saves);
  await b.tapUntil('Escape', '^title menu');
  await b.page.waitForFunction((n) => frostwick.saves > n, { timeout: WAIT, polling: 20 }, saves);
  // What IndexedDB holds now, read afresh.
  const stored = await b.page.evaluate(() => new Promise((done) => FS.syncfs(true, () => {
    try { done(Array.from(FS.readFile('/prefs/prefs.dat'))); } catch (e) { done([]); }
  })));
  const f32 = (at) => new DataView(Uint8Array.from(stored).buffer).getFloat32(at, true);
  const size = await prefsSize(b.page);
  const snow = size >= 12 && stored.length === size ? new DataView(Uint8Array.from(stored).buffer).getInt32(8, true) : -1;
  check(snow !== -1 && Math.abs(f32(0) - 0.4) < 1e-4 && snow === 60 && Math.abs(f32(4) - 0.5) < 1e-4,
    `options saved from two tabs keep both changes (music ${stored.length ? f32(0).toFixed(2) : '?'}, snow ${snow})`);
  await a.page.close();
  await b.page.close();
}

// Without IndexedDB, and with IndexedDB failing to open: the game plays with
// its defaults, the page says the options will not be kept, and leaving the
// options (a save) goes on without an error.
async function noStorage(browser, url) {
  const cases = [
    ['no IndexedDB', () => { Object.defineProperty(window, 'indexedDB', { configurable: true, get: () => undefined }); }],
    ['IndexedDB failing to open', () => {
      IDBFactory.prototype.open = function () { throw new DOMException('The user denied permission.', 'SecurityError'); };
    }],
  ];
  for (const [what, prepare] of cases) {
    const context = await browser.createBrowserContext();
    const page = await openGame(context, url, VIEW, prepare);
    const errors = [];
    page.on('pageerror', (e) => errors.push(e.message));
    const game = new Game(page, SHOTS);
    const title = await waitTitle(game);
    const shown = await page.evaluate(() => [frostwick.storage, !document.getElementById('note').hidden &&
      document.getElementById('note').innerText]);
    await openOptions(game, 1);
    await game.tapUntil('Escape', '^title menu');
    await game.runTo((await game.held()) + 10);
    check(title.state === 'title menu 0' && shown[0] === false && /will not be kept/.test(shown[1] || '') &&
      errors.length === 0 && await page.evaluate(() => frostwick.phase) === 'running',
    `${what}: the game plays and the page says the options will not be kept (${shown[1]}${errors.length ? '; ' + errors[0] : ''})`);
    await context.close();
  }
}

// A phone held upright, 390 x 844 at ratio 3, touch only: buttons beside
// the picture, never over it; level 1 played by touch alone; turned to
// landscape the buttons stand left and right of the picture; a real key
// puts the page back as on a desktop.
async function phone(browser, url) {
  const context = await browser.createBrowserContext();
  const view = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
  const page = await openGame(context, url, view);
  const game = new Game(page, SHOTS);
  await waitTitle(game);
  game.useTouch();
  const layout = () => page.evaluate(() => {
    const r = (el) => { const b = el.getBoundingClientRect(); return { x: b.x, y: b.y, w: b.width, h: b.height }; };
    const c = r(document.getElementById('canvas'));
    const pw = Math.min(c.w, c.h * 4 / 3), ph = pw * 3 / 4;
    const picture = { x: c.x + (c.w - pw) / 2, y: c.y + (c.h - ph) / 2, w: pw, h: ph };
    const keys = [...document.querySelectorAll('.pad .key')].map(r);
    const overlap = (k) => k.x < picture.x + picture.w && picture.x < k.x + k.w && k.y < picture.y + picture.h && picture.y < k.y + k.h;
    const inView = (k) => k.x >= 0 && k.y >= 0 && k.x + k.w <= innerWidth && k.y + k.h <= innerHeight;
    return { touch: frostwick.touch, footer: getComputedStyle(document.getElementById('keys')).display,
      picture, keys: keys.length, over: keys.filter(overlap).length, out: keys.filter((k) => !inView(k)).length,
      smallest: Math.min(...keys.map((k) => Math.min(k.w, k.h))),
      left: keys.filter((k) => k.x + k.w <= picture.x).length, right: keys.filter((k) => k.x >= picture.x + picture.w).length,
      below: keys.filter((k) => k.y >= picture.y + picture.h).length };
  });
  const tall = await layout();
  check(tall.touch && tall.footer === 'none' && tall.keys === 9 && tall.over === 0 && tall.out === 0 &&
    tall.smallest >= 44 && tall.below === 9 && tall.picture.w >= 389,
  `at 390 x 844 the touch buttons stand below the ${tall.picture.w.toFixed(0)} x ${tall.picture.h.toFixed(0)} picture, none over it, the smallest ${tall.smallest.toFixed(0)} px`);
  // The menus and level 1, by touch alone.
  await game.selectRow('title menu', 0);
  await game.tapUntil('Enter', '^title difficulty');
  const standard = await chooseStandard(game);
  const start = await game.tapUntil('Enter', '^play level 1 state 1');
  const { base, events, end } = await playLevel1(game, start);
  check(standard && /^play level \d+ state 3$/.test(end.state) && end.frame - base > events[events.length - 1].frame,
    `level 1 plays to its end by touch alone (${end.state} after update ${end.frame - base})`);
  await game.shot('touch-done');
  // Turned to landscape.
  await page.setViewport({ ...view, width: 844, height: 390 });
  await game.runTo((await game.held()) + 5);
  const wide = await layout();
  const size = await canvasSize(page);
  check(wide.touch && wide.over === 0 && wide.out === 0 && wide.left >= 4 && wide.right >= 4 && sizeMatches(size),
    `in landscape the buttons stand left (${wide.left}) and right (${wide.right}) of the ${wide.picture.w.toFixed(0)} x ${wide.picture.h.toFixed(0)} picture`);
  await game.shot('touch-landscape');
  await page.keyboard.press('ArrowUp');
  const desk = await layout();
  check(!desk.touch && desk.footer !== 'none', 'a key of a real keyboard hides the touch buttons');
  await context.close();
}

main().then(() => {
  console.log(failures ? `${failures} check(s) failed` : 'all browser checks passed');
  process.exit(failures ? 1 : 0);
}, (e) => {
  console.log(`browser test stopped: ${e.message}`);
  process.exit(1);
});
