// driver.mjs - drives the web build in headless Chromium through the page's
// frostwick hook: a browser with a fresh profile, the game held and run on
// frame by frame, keys sent while it is held, screenshots decoded.
import { mkdtempSync, readFileSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';
import { decodePng } from './png.mjs';

export const ROOT = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
// Any single wait: generous for a slow, loaded machine.
export const WAIT = Number(process.env.FROSTWICK_WEB_WAIT || 240000);
const CHROMIUM = process.env.CHROMIUM || '/usr/bin/chromium';
export const VIEW = { width: 1280, height: 860 };

export function fatal(what) {
  console.log(`FAIL ${what}`);
  throw new Error(what);
}

// --- the kept solution --------------------------------------------------------
// Lines "FRAME KEY hold|release|press  # comment": the event goes in after
// the update FRAME of the level attempt.
export function loadKeys(name) {
  const events = [];
  for (const line of readFileSync(join(ROOT, 'levels', name + '.keys'), 'utf8').split('\n')) {
    const words = line.split('#')[0].trim().split(/\s+/);
    if (words.length !== 3) continue;
    events.push({ frame: Number(words[0]), key: words[1], what: words[2] });
  }
  return events;
}
export const KEY_NAMES = { Left: 'ArrowLeft', Right: 'ArrowRight', Up: 'ArrowUp', Down: 'ArrowDown',
  Space: 'Space', Enter: 'Enter', Escape: 'Escape', R: 'KeyR' };

// --- driving the game through the page's hook ----------------------------------
export class Game {
  // shots: a folder to keep the screenshots in, or null.
  constructor(page, shots = null) { this.page = page; this.shots = shots; }

  held() { return this.page.evaluate(() => frostwick.held()); }

  // Runs on to frame n and holds there.
  async runTo(n) {
    await this.page.evaluate((f) => frostwick.holdAt(f), n);
    await this.page.waitForFunction((f) => frostwick.held() === f, { timeout: WAIT, polling: 5 }, n);
    return n;
  }

  // Runs on until a state line matches `pattern`, and holds after the frame
  // that reported it; fails when none has within `limit` frames.
  // Returns { frame, state }.
  async runUntil(pattern, limit = 1200) {
    const before = await this.held();
    await this.page.evaluate((p, f) => { frostwick.holdWhen = p; frostwick.holdAt(f); }, pattern,
      before + limit);
    await this.page.waitForFunction((b) => frostwick.held() > b || frostwick.phase !== 'running',
      { timeout: WAIT, polling: 5 }, before);
    const held = await this.held();
    if (!held) fatal(`page left the game (${await this.page.evaluate(() => frostwick.phase)})`);
    if (await this.page.evaluate(() => frostwick.holdWhen !== null)) {
      await this.page.evaluate(() => { frostwick.holdWhen = null; });
      fatal(`state /${pattern}/ did not come within ${limit} frames; last states: ${await this.lastStates()}`);
    }
    return { frame: held, state: await this.page.evaluate(() => frostwick.state()) };
  }

  lastStates() {
    return this.page.evaluate(() => frostwick.states.slice(-5).map((s) => `${s.state}@${s.frame}`).join(', '));
  }

  // While held: a key pressed and released before the next frame.
  async tap(key) {
    if (this.touch) {
      await (await this.touchStart(key)).end();
      return;
    }
    await this.page.keyboard.press(KEY_NAMES[key]);
  }
  async send(ev) {
    if (this.touch) {
      if (ev.what === 'press') await this.tap(ev.key);
      else if (ev.what === 'hold') this.touches[ev.key] = await this.touchStart(ev.key);
      else {
        await this.touches[ev.key].end();
        delete this.touches[ev.key];
      }
      return;
    }
    const k = KEY_NAMES[ev.key];
    if (ev.what === 'press') await this.page.keyboard.press(k);
    else if (ev.what === 'hold') await this.page.keyboard.down(k);
    else await this.page.keyboard.up(k);
  }

  // From here on every key goes in as a touch on the page's button for it;
  // several can be held at once, each by a finger of its own.
  useTouch() { this.touch = true; this.touches = {}; }
  async touchStart(key) {
    const box = await this.page.evaluate((k) => {
      const el = document.querySelector(`.pad .key[data-key="${k}"]`);
      if (!el || el.closest('[hidden]')) return null;
      const r = el.getBoundingClientRect();
      return { x: r.x + r.width / 2, y: r.y + r.height / 2 };
    }, key);
    if (!box) fatal(`no touch button for ${key}`);
    return this.page.touchscreen.touchStart(box.x, box.y);
  }

  // Taps `key` and runs on until the state matches.
  async tapUntil(key, pattern, limit) {
    await this.tap(key);
    return this.runUntil(pattern, limit);
  }

  // Moves a menu's selection with single taps until its report says `row`.
  async selectRow(prefix, row) {
    await this.runTo((await this.held()) + 10);  // a move just before is past the gate too
    for (let tries = 0; tries < 12; tries++) {
      const state = await this.page.evaluate(() => frostwick.state());
      const now = Number(state.slice(prefix.length + 1));
      if (state.startsWith(prefix + ' ') && now === row) return;
      await this.tapUntil(now < row ? 'Down' : 'Up', `^${prefix} `, 30);
      await this.runTo((await this.held()) + 10);  // past the menu's repeat gate
    }
    fatal(`could not reach row ${row} of "${prefix}"`);
  }

  async shot(name) {
    const png = await this.page.screenshot({ type: 'png' });
    if (this.shots) writeFileSync(join(this.shots, name + '.png'), png);
    return decodePng(png);
  }

  // Where the game's 1024 x 768 picture lies in a screenshot: the largest
  // 4:3 rectangle inside the canvas, centred, as the game letterboxes it.
  // `scale` is the screenshot's pixels per CSS pixel (the device pixel ratio
  // unless the shot was scaled).
  async pictureRect(scale = 0) {
    return this.page.evaluate((s) => {
      const box = document.getElementById('canvas').getBoundingClientRect();
      const r = s || window.devicePixelRatio || 1;
      const dw = Math.floor(box.width * r), dh = Math.floor(box.height * r);
      let w, h;
      if (dw * 768 <= dh * 1024) { w = dw; h = Math.floor(dw * 768 / 1024); }
      else { h = dh; w = Math.floor(dh * 1024 / 768); }
      return { x: box.x * r + Math.floor((dw - w) / 2), y: box.y * r + Math.floor((dh - h) / 2),
        w, h, canvasX: box.x * r, canvasY: box.y * r, canvasW: dw, canvasH: dh };
    }, scale);
  }
}

// --- browser and page ------------------------------------------------------------
export async function launch(extra = []) {
  const profile = mkdtempSync(join(tmpdir(), 'frostwick-web-'));
  const browser = await puppeteer.launch({
    executablePath: CHROMIUM,
    headless: true,
    userDataDir: profile,
    // A wait of ours that runs out says what it waited for; the protocol's
    // own limit must not end it first with a message that says nothing.
    protocolTimeout: WAIT + 60000,
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
      '--autoplay-policy=user-gesture-required', `--window-size=${VIEW.width},${VIEW.height}`, ...extra],
  });
  return { browser, profile };
}

// `prepare` runs in the page before its own scripts (a browser's quirks).
export async function openGame(browser, url, view = VIEW, prepare = null) {
  const page = await browser.newPage();
  await page.setViewport(view);
  if (prepare) await page.evaluateOnNewDocument(prepare);
  page.on('pageerror', (e) => console.log(`page error: ${e.message}`));
  page.on('console', (m) => { if (m.type() === 'error') console.log(`console: ${m.text()}`); });
  await page.evaluateOnNewDocument(() => { window.frostwickHoldWhen = '^title menu'; });
  await page.goto(url, { waitUntil: 'load', timeout: WAIT });
  return page;
}

export async function waitTitle(game) {
  await game.page.waitForFunction(() => frostwick.held() > 0 || frostwick.phase === 'failed',
    { timeout: WAIT, polling: 20 });
  if (await game.page.evaluate(() => frostwick.phase) === 'failed') fatal('the page failed to start');
  return { frame: await game.held(), state: await game.page.evaluate(() => frostwick.state()) };
}

