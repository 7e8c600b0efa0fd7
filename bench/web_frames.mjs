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
import { readFileSync, readdirSync } from 'node:fs';
import { loadavg } from 'node:os';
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

// What web/serve.mjs sends a browser that takes Brotli: the file's .br form
// where the build made one (web/precompress.mjs), else the file itself.
function sentSize(f, bytes) {
  try {
    return readFileSync(join(BUILD, f + '.br')).length;
  } catch {
    return bytes.length;
  }
}

function transferSizes() {
  console.log('\n| file | bytes | gzip -9 | sent (Brotli where smaller) |\n|---|---|---|---|');
  let raw = 0, gz = 0, sent = 0;
  for (const f of FILES) {
    const bytes = readFileSync(join(BUILD, f));
    const z = gzipSync(bytes, { level: 9 }).length;
    const s = sentSize(f, bytes);
    raw += bytes.length;
    gz += z;
    sent += s;
    console.log(`| ${f} | ${kb(bytes.length)} | ${kb(z)} | ${kb(s)} |`);
  }
  console.log(`| all | ${kb(raw)} | ${kb(gz)} | ${kb(sent)} |`);
  console.log('A second visit: every file answers 304 Not Modified to its validator (the browser test checks).');
}

// CPU time (ms) used so far by the browser and every process under it: the
// page's renderer, the GPU process where SwiftShader rasterises, and the rest.
const TICK_MS = 1000 / Number(execFileSync('getconf', ['CLK_TCK']).toString().trim() || 100);
function treeCpuMs(root) {
  const procs = new Map();
  for (const name of readdirSync('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    try {
      const stat = readFileSync(`/proc/${name}/stat`, 'utf8');
      const f = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      procs.set(Number(name), { ppid: Number(f[1]), cpu: (Number(f[11]) + Number(f[12])) * TICK_MS });
    } catch { /* gone meanwhile */ }
  }
  const inTree = (pid) => {
    for (let p = pid, hops = 0; p > 1 && hops < 64; hops++) {
      if (p === root) return true;
      p = procs.has(p) ? procs.get(p).ppid : 0;
    }
    return false;
  };
  let sum = 0;
  for (const [pid, p] of procs) if (inTree(pid)) sum += p.cpu;
  return sum;
}

// Time and the browser's CPU over `frames` frames from where the game is held.
async function unpaced(game, frames, root) {
  const from = await game.held();
  const t0 = performance.now(), c0 = treeCpuMs(root);
  await game.runTo(from + frames);
  return { ms: (performance.now() - t0) / frames, cpu: (treeCpuMs(root) - c0) / frames };
}

// Mean interval of the game's own frames over `ms` of running free, and the
// browser's CPU time per frame meanwhile.
async function paced(game, ms, root) {
  await game.page.evaluate(() => frostwick.holdAt(0));
  await game.page.waitForFunction(() => frostwick.held() === 0, { polling: 5 });
  const a = await game.page.evaluate(() => [frostwick.frame(), performance.now()]);
  const c0 = treeCpuMs(root);
  await sleep(ms);
  const b = await game.page.evaluate(() => [frostwick.frame(), performance.now()]);
  const frames = b[0] - a[0];
  return { ms: (b[1] - a[1]) / frames, cpu: (treeCpuMs(root) - c0) / frames };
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
  const root = browser.process().pid;
  try {
    const page = await openGame(browser, url + (clock === 'frames' ? '?clock=frames' : ''));
    const game = new Game(page);
    await waitTitle(game);
    await maxSnow(game);
    await game.runTo((await game.held()) + 120);  // the burst of fresh flakes settles
    const title = clock === 'frames' ? await unpaced(game, 600, root) : await paced(game, 5000, root);
    if (clock !== 'frames') {
      await page.evaluate(() => { frostwick.holdWhen = '^title menu'; });
      await page.keyboard.press('ArrowUp');  // a report to hold on
      await page.waitForFunction(() => frostwick.held() > 0, { polling: 5 });
    }
    await enterLevel(game);
    const play = clock === 'frames' ? await unpaced(game, 300, root) : await paced(game, 5000, root);
    const canvas = await page.evaluate(() => [Module.canvas.width, Module.canvas.height,
      Module.frostwickStatusChecks || 0]);
    return { title, play, canvas };
  } finally {
    await browser.close();
  }
}

// What any page that changes a WebGL canvas every frame costs in this
// browser: one clear of a canvas the stage's size per animation frame, no
// game at all. The GPU process composites each frame whatever is drawn.
async function floorFigures() {
  const { browser } = await launch();
  const root = browser.process().pid;
  try {
    const page = await browser.newPage();
    await page.setViewport({ width: 1280, height: 860 });
    await page.setContent(`<body style="margin:0"><canvas id="c" width="1280" height="827"></canvas><script>
      const g = document.getElementById('c').getContext('webgl'); let n = 0; window.frames_ = () => n;
      (function f() { g.clearColor((n % 255) / 255, 0.2, 0.4, 1); g.clear(g.COLOR_BUFFER_BIT); n++;
        requestAnimationFrame(f); })();</script></body>`);
    await sleep(1000);
    const a = await page.evaluate(() => [frames_(), performance.now()]);
    const c0 = treeCpuMs(root);
    await sleep(4000);
    const b = await page.evaluate(() => [frames_(), performance.now()]);
    const frames = b[0] - a[0];
    return { ms: (b[1] - a[1]) / frames, cpu: (treeCpuMs(root) - c0) / frames };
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
    const unit = b.time_unit === 'us' ? 1000 : b.time_unit === 'ns' ? 1e6 : 1;
    rows[b.name.split('/')[0]] = { ms: b.real_time / unit, cpu: b.cpu_time / unit };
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
  const floor = await floorFigures();
  server.close();
  console.log(`\nload average at the end: ${loadavg().map((v) => v.toFixed(1)).join(' ')}; ` +
    `canvas ${unpacedFig.canvas[0]} x ${unpacedFig.canvas[1]}; framebuffer checks sent to WebGL: ` +
    `${unpacedFig.canvas[2]} (clock of frames), ${pacedFig.canvas[2]} (real clock)`);
  console.log('\nCPU is the browser\'s whole process tree (renderer, GPU process, the rest) per frame;');
  console.log('cores is CPU time over wall time while the game paces itself to 60 frames a second.\n');
  console.log('| screen | browser, unpaced: wall / CPU | browser, paced: interval / CPU / cores | native (headless, software renderer): wall / CPU |');
  console.log('|---|---|---|---|');
  const nat = (k) => (native && native[k] !== undefined
    ? `${native[k].ms.toFixed(2)} / ${native[k].cpu.toFixed(2)} ms` : 'not run');
  const row = (u, p) => `${u.ms.toFixed(2)} / ${u.cpu.toFixed(2)} ms | ` +
    `${p.ms.toFixed(2)} / ${p.cpu.toFixed(2)} ms / ${(p.cpu / p.ms).toFixed(2)}`;
  console.log(`| title menu, 300 flakes | ${row(unpacedFig.title, pacedFig.title)} | ${nat('BM_TitleMenuFrame')} |`);
  console.log(`| play (browser: level 1; native: full board) | ${row(unpacedFig.play, pacedFig.play)} | ${nat('BM_PlayBoardFrame')} |`);
  console.log(`| a page clearing a WebGL canvas each frame, no game | | ${floor.ms.toFixed(2)} / ${floor.cpu.toFixed(2)} ms / ${(floor.cpu / floor.ms).toFixed(2)} | |`);
  if (native) console.log(`\nnative present alone (BM_Present): ${nat('BM_Present')}`);
}

main().catch((e) => { console.error(e); process.exit(1); });
