// The page's figures, printed (not a test): the WebAssembly, script and data compressed; the time
// from the page's load to its first drawn frame and to the first menu frame in headless
// Chromium; the frame rate of a mission with 10 enemies at 1170x540 in Chromium's software
// renderer. `node web/tests/measure.js [PAGE_FOLDER]`, as scripts/web.sh measure runs it.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const { chromium } = require('playwright-core');
const { serve } = require('../serve.js');

const PAGE_DIR = process.argv[2] || process.env.FPS_WEB_PAGE || path.join(__dirname, '../../build/web/page');

function compressedSizes() {
  const out = {};
  for (const name of fs.readdirSync(PAGE_DIR)) {
    const bytes = fs.readFileSync(path.join(PAGE_DIR, name));
    out[name] = { raw: bytes.length, gzip: zlib.gzipSync(bytes, { level: 9 }).length,
                  brotli: zlib.brotliCompressSync(bytes).length };
  }
  return out;
}

async function main() {
  const sizes = compressedSizes();
  let gz = 0, br = 0;
  for (const [name, s] of Object.entries(sizes)) {
    console.log(`${name}: ${s.raw} bytes, gzip ${s.gzip}, brotli ${s.brotli}`);
    gz += s.gzip;
    br += s.brotli;
  }
  console.log(`page compressed: gzip ${(gz / 1048576).toFixed(2)} MB, brotli ${(br / 1048576).toFixed(2)} MB`);

  const server = await serve(PAGE_DIR, 0, '127.0.0.1');
  const base = `http://127.0.0.1:${server.address().port}/index.html?config=${encodeURIComponent('http://127.0.0.1:9/')}`;
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await chromium.launch({ executablePath: process.env.FPS_CHROMIUM || '/usr/bin/chromium', args });
  try {
    const context = await browser.newContext({ viewport: { width: 1170, height: 540 }, deviceScaleFactor: 1, hasTouch: true, isMobile: true });
    const page = await context.newPage();
    const query = (l) => page.evaluate((x) => Module.ccall('fps_web_query', 'string', ['string'], [x]), l);
    await page.goto(base);
    // Page time (performance.now, from the navigation's start) of the first frame and of the
    // first frame of the menu, polled every animation frame.
    const times = await page.evaluate(() => new Promise((resolve) => {
      const got = {};
      const look = () => {
        if (typeof Module !== 'undefined' && Module.calledRun) {
          const text = Module.ccall('fps_web_query', 'string', ['string'], ['expect scene MainMenu']);
          if (!got.first && /frames [1-9]/.test(text)) got.first = performance.now();
          if (!got.menu && /1 passed/.test(text)) got.menu = performance.now();
        }
        if (got.menu) resolve(got);
        else requestAnimationFrame(look);
      };
      look();
    }));
    console.log(`first frame ${(times.first / 1000).toFixed(2)} s after the page's load started, first menu frame ${(times.menu / 1000).toFixed(2)} s`);
    // Where the time to the first frame went: the downloads, the store's mount, the font, the
    // WebAssembly compiled and started (the page's marks, web/shell.html), main's set-up.
    const steps = await page.evaluate(() => {
      const at = {};
      for (const e of performance.getEntriesByType('resource')) at[e.name.replace(/^.*\//, '').replace(/\?.*$/, '')] = e.responseEnd;
      for (const e of performance.getEntriesByType('mark')) at[e.name] = e.startTime;
      const nav = performance.getEntriesByType('navigation')[0];
      if (nav) at['index.html'] = nav.responseEnd;
      return at;
    });
    const when = (k) => (steps[k] === undefined ? '?' : (steps[k] / 1000).toFixed(2));
    console.log(`  page ${when('index.html')} s, script ${when('index.js')}, WebAssembly fetched ${when('index.wasm')}, data ${when('index.data')}, ` +
                `font ${when('DejaVuSans.ttf')} (ready ${when('fps-font-ready')}), store mounted ${when('fps-store-mounted')}, ` +
                `runtime ready ${when('fps-runtime-ready')}, first frame ${(times.first / 1000).toFixed(2)}`);

    // A mission with 10 enemies in front of the player, the player kept alive.
    await query('load Chapter_1');
    await page.waitForFunction(() => /1 passed/.test(Module.ccall('fps_web_query', 'string', ['string'], ['expect active Panels/ObjectivePanel true'])), null, { timeout: 30000 });
    await query('click Panels/ObjectivePanel/OkButton');
    const spawn = (n) => page.evaluate((k) => Module.ccall('fps_web_spawn_enemies', 'number', ['number'], [k]), n);
    await spawn(10);
    await page.waitForTimeout(1000);
    await spawn(10);  // the ones that woke meanwhile kept alive too
    await page.waitForTimeout(500);
    // The browser's own frame timing: the intervals of its animation callbacks over 3 s, best of
    // three runs (the machine is shared), with the load the system reported; at the quality level
    // the page chose from the device's memory, then at each level the player can choose.
    const rate = async () => {
      const runs = [];
      for (let run = 0; run < 3; ++run) {
        const intervals = await page.evaluate(() => new Promise((resolve) => {
          const t = [];
          let last = 0;
          const step = (now) => {
            if (last) t.push(now - last);
            last = now;
            if (t.reduce((a, b) => a + b, 0) < 3000) requestAnimationFrame(step);
            else resolve(t);
          };
          requestAnimationFrame(step);
        }));
        const sorted = [...intervals].sort((a, b) => a - b);
        runs.push({ fps: 1000 * intervals.length / intervals.reduce((a, b) => a + b, 0),
                    median: sorted[sorted.length >> 1], p90: sorted[Math.floor(sorted.length * 0.9)] });
      }
      const best = runs.reduce((a, b) => (b.fps > a.fps ? b : a));
      return `${best.fps.toFixed(1)} frames a second (best of ${runs.map((r) => r.fps.toFixed(1)).join(', ')}; frame ` +
             `interval median ${best.median.toFixed(1)} ms, 90th percentile ${best.p90.toFixed(1)} ms)`;
    };
    const names = ['low', 'medium', 'high'];
    let chosen = -1;
    for (let level = 0; level < 3 && chosen < 0; ++level)
      if (/1 passed/.test(await query(`expect quality == ${level}`))) chosen = level;
    const load = () => `load average ${os.loadavg().map((l) => l.toFixed(1)).join(' ')}`;
    console.log(`mission at 1170x540 with ${await spawn(0)} enemies, quality ${names[chosen] || 'unknown'} (the page's ` +
                `own choice): ${await rate()}; ${load()}`);
    for (const [op, level] of [['SetHighQuality', 2], ['SetMediumQuality', 1], ['SetLowQuality', 0]]) {
      if (!/1 passed/.test(await query(`call @SettingsPanel.${op}\nexpect quality == ${level}`))) continue;
      await page.waitForTimeout(300);
      console.log(`  quality ${names[level]}: ${await rate()} with ${await spawn(0)} enemies; ${load()}`);
    }
  } finally {
    await browser.close();
    server.close();
  }
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
