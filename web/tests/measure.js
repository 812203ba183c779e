// The page's figures, printed (not a test): the WebAssembly, script and data compressed; the time
// from the page's load to its first drawn frame and to the first menu frame in headless
// Chromium; the frame rate of a mission with 10 enemies at 1170x540 in Chromium's software
// renderer. `node web/tests/measure.js [PAGE_FOLDER]`, as scripts/web.sh measure runs it.
'use strict';
const fs = require('fs');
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

    // A mission with 10 enemies in front of the player, the player kept alive.
    await query('load Chapter_1');
    await page.waitForFunction(() => /1 passed/.test(Module.ccall('fps_web_query', 'string', ['string'], ['expect active Panels/ObjectivePanel true'])), null, { timeout: 30000 });
    await query('click Panels/ObjectivePanel/OkButton');
    const spawn = (n) => page.evaluate((k) => Module.ccall('fps_web_spawn_enemies', 'number', ['number'], [k]), n);
    await spawn(10);
    const frames = async () => Number(/frames (\d+)/.exec(await query(''))[1]);
    await page.waitForTimeout(1000);
    const spawned = await spawn(0);
    const f0 = await frames(), t0 = Date.now();
    await page.waitForTimeout(5000);
    const f1 = await frames(), t1 = Date.now();
    console.log(`mission at 1170x540 with ${spawned} enemies: ${((f1 - f0) / ((t1 - t0) / 1000)).toFixed(1)} frames a second`);
  } finally {
    await browser.close();
    server.close();
  }
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
