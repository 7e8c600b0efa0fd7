// web_frames.mjs - frame times of the web build in headless Chromium beside
// the native build's, on the same machine in one run, and the page's
// transfer size.
//
//   node bench/web_frames.mjs BUILD_WEB [FRAMES_BENCH]
//
// BUILD_WEB is the web build folder (build/web); FRAMES_BENCH, when given,
// is the native frames_bench, run here for its title-menu and full-board
// frames. In the browser (WebGL through SwiftShader, as in the test):
//   - unpaced: on the clock of frames the game runs frame after frame with
//     no sleeps, so wall time over frames is what a frame costs there
//     (drawing, WebGL, the browser's turn between frames);
//   - paced: on the real clock, the mean interval between the game's frames.
// The title is measured with 300 flakes (set in the options, as the native
// benchmark has them), play on level 1 with the player standing.
import { execFileSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { gzipSync } from 'node:zlib';
import { Game, launch, openGame, waitTitle } from '../tests/web/driver.mjs';
import { serve } from '../web/serve.mjs';

const BUILD = resolve(process.argv[2] || 'build/web');
const NATIVE = process.argv[3] ? resolve(process.argv[3]) : null;
const FILES = ['index.html', 'page.js', 'page.css', 'favicon.png', 'frostwick.js', 'frostwick.wasm',
  'frostwick.data'];

const kb = (n) => `${(n / 1024).toFixed(0)} KB`;
const sleep = (ms) => new Promise((ok) => setTimeout(ok, ms));

function transferSizes() {
  console.log('\n| file | bytes | gzip -9 |\n|---|---|---|');
  let raw = 0, gz = 0;
  for (const f of FILES) {
    const bytes = readFileSync(join(BUILD, f));
    const z = gzipSync(bytes, { level: 9 }).length;
    raw += bytes.length;
    gz += z;
    console.log(`| ${f} | ${kb(bytes.length)} | ${kb(z)} |`);
  }
  console.log(`| all | ${kb(raw)} | ${kb(gz)} |`);
}

// Time over `frames` frames from where the game is held.
async function unpaced(game, frames) {
  const from = await game.held();
  const t0 = performance.now();
  await game.runTo(from + frames);
  return (performance.now() - t0) / frames;
}

// Mean interval of the game's own frames over `ms` of running free.
async function paced(game, ms) {
  await game.page.evaluate(() => frostwick.holdAt(0));
  await game.page.waitForFunction(() => frostwick.held() === 0, { polling: 5 });
  const a = await game.page.evaluate(() => [frostwick.frame(), performance.now()]);
  await sleep(ms);
  const b = await game.page.evaluate(() => [frostwick.frame(), performance.now()]);
  return (b[1] - a[1]) / (b[0] - a[0]);
}

// From the title's main menu: snow to 300 in the options, back to the menu.
async function maxSnow(game) {
  await game.selectRow('title menu', 4);
  await game.tapUntil('Enter', '^title options');
  await game.selectRow('title options', 3);
  for (let i = 0; i < 7; i++) {
    await game.tap('Right');
    await game.runTo((await game.held()) + 10);
  }
  await game.tapUntil('Escape', '^title menu');
}

// From the title's main menu into level 1; held at its 60th update.
async function enterLevel(game) {
  await game.selectRow('title menu', 0);
  await game.tapUntil('Enter', '^title difficulty');
  const start = await game.tapUntil('Enter', '^play level 1 state 1');
  await game.runTo(start.frame + 59);
}

async function browserFigures(url, clock) {
  const { browser } = await launch();
  try {
    const page = await openGame(browser, url + (clock === 'frames' ? '?clock=frames' : ''));
    const game = new Game(page);
    await waitTitle(game);
    await maxSnow(game);
    await game.runTo((await game.held()) + 120);  // the burst of fresh flakes settles
    const title = clock === 'frames' ? await unpaced(game, 600) : await paced(game, 5000);
    if (clock !== 'frames') {
      await page.evaluate(() => { frostwick.holdWhen = '^title menu'; });
      await page.keyboard.press('ArrowUp');  // a report to hold on
      await page.waitForFunction(() => frostwick.held() > 0, { polling: 5 });
    }
    await enterLevel(game);
    const play = clock === 'frames' ? await unpaced(game, 300) : await paced(game, 5000);
    return { title, play };
  } finally {
    await browser.close();
  }
}

function nativeFigures() {
  if (!NATIVE) return null;
  const out = execFileSync(NATIVE, ['--benchmark_filter=^BM_(Present|TitleMenuFrame|PlayBoardFrame)(/|$)',
    '--benchmark_format=json'], { env: { ...process.env, SDL_VIDEODRIVER: 'dummy', SDL_AUDIODRIVER: 'dummy' },
    maxBuffer: 1 << 24 });
  const rows = {};
  for (const b of JSON.parse(out.toString()).benchmarks) {
    rows[b.name.split('/')[0]] = b.real_time / (b.time_unit === 'us' ? 1000 : b.time_unit === 'ns' ? 1e6 : 1);
  }
  return rows;
}

async function main() {
  const server = await serve(BUILD, 0);
  const url = `http://127.0.0.1:${server.address().port}/index.html`;
  const cpu = readFileSync('/proc/cpuinfo', 'utf8').match(/model name\s*:\s*(.*)/)[1];
  console.log(`machine: ${cpu}, ${(await import('node:os')).cpus().length} cores; ` +
    `chromium ${execFileSync('/usr/bin/chromium', ['--version']).toString().trim()}`);
  transferSizes();
  const native = nativeFigures();
  const unpacedFig = await browserFigures(url, 'frames');
  const pacedFig = await browserFigures(url, 'real');
  server.close();
  console.log('\n| screen | browser, unpaced | browser, paced interval | native (headless, software renderer) |');
  console.log('|---|---|---|---|');
  const nat = (k) => (native && native[k] !== undefined ? `${native[k].toFixed(2)} ms` : 'not run');
  console.log(`| title menu, 300 flakes | ${unpacedFig.title.toFixed(2)} ms | ${pacedFig.title.toFixed(2)} ms | ${nat('BM_TitleMenuFrame')} |`);
  console.log(`| play (browser: level 1; native: full board) | ${unpacedFig.play.toFixed(2)} ms | ${pacedFig.play.toFixed(2)} ms | ${nat('BM_PlayBoardFrame')} |`);
  if (native) console.log(`\nnative present alone (BM_Present): ${nat('BM_Present')}`);
}

main().catch((e) => { console.error(e); process.exit(1); });
