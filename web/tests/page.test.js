// The page in headless Chromium (Debian's), on a phone-sized screen with touch: the splash and
// the menu draw, taps take the player from the start button into a mission, two fingers move
// and turn the player at once, and progress survives a reload. Run by scripts/web.sh test (and
// CI) after the page is built: FPS_WEB_PAGE names the page's folder.
'use strict';
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const path = require('path');
const { chromium } = require('playwright-core');
const { serve } = require('../serve.js');

const PAGE_DIR = process.env.FPS_WEB_PAGE || path.join(__dirname, '../../build/web/page');
const CHROMIUM = process.env.FPS_CHROMIUM || '/usr/bin/chromium';
const PHONE = { width: 844, height: 390 };  // a phone held sideways, in CSS pixels

let server, browser, context, page, base;
const logs = [];

// Driver lines against the live game (src/app/WebMain.cpp): what they printed.
function query(lines) {
  return page.evaluate((l) => Module.ccall('fps_web_query', 'string', ['string'], [l]), lines);
}
async function holds(lines) {
  return /\b1 passed, 0 failed/.test(await query(lines));
}
async function waitFor(what, check, seconds = 20) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    if (await check()) return;
    if (Date.now() > end) assert.fail(`${what}: not within ${seconds} s\n${logs.slice(-15).join('\n')}`);
    await page.waitForTimeout(100);
  }
}
async function scene() {
  const m = /active scene is "([^"]*)"/.exec(await query('expect scene __none__'));
  return m ? m[1] : '';
}
// Where an active button is on the screen (CSS pixels), or null.
async function locate(objectPath) {
  const at = await page.evaluate((p) => Module.ccall('fps_web_locate', 'string', ['string'], [p]), objectPath);
  if (!at) return null;
  const [x, y] = at.split(' ').map(Number);
  return { x, y };
}
async function tap(objectPath) {
  let at = null;
  await waitFor(`button ${objectPath}`, async () => (at = await locate(objectPath)) !== null);
  await page.touchscreen.tap(at.x, at.y);
}
// The canvas's pixels, from the browser's own screenshot.
async function picture() {
  const png = await page.screenshot();
  return page.evaluate(async (b64) => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + b64;
    await img.decode();
    const c = new OffscreenCanvas(img.width, img.height);
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    const d = g.getImageData(0, 0, img.width, img.height).data;
    const colours = new Set();
    let bright = 0, gold = 0;
    for (let i = 0; i < d.length; i += 4) {
      colours.add((d[i] >> 3) << 10 | (d[i + 1] >> 3) << 5 | (d[i + 2] >> 3));
      if (d[i] + d[i + 1] + d[i + 2] > 600) ++bright;
      if (d[i] > 200 && d[i + 1] > 150 && d[i + 2] < 100) ++gold;
    }
    return { width: img.width, height: img.height, colours: colours.size, bright, gold };
  }, png.toString('base64'));
}

async function openPage() {
  page = await context.newPage();
  page.on('console', (m) => logs.push(m.text()));
  page.on('pageerror', (e) => logs.push('page error: ' + e.message));
  // The remote configuration goes to a closed port here: no test leaves the machine.
  await page.goto(`${base}index.html?config=${encodeURIComponent('http://127.0.0.1:9/')}`);
  await page.waitForFunction(() => typeof Module !== 'undefined' && Module.calledRun, null, { timeout: 30000 });
}

before(async () => {
  server = await serve(PAGE_DIR, 0, '127.0.0.1');
  base = `http://127.0.0.1:${server.address().port}/`;
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist', '--autoplay-policy=no-user-gesture-required'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');  // root: Chromium's sandbox refuses
  browser = await chromium.launch({ executablePath: CHROMIUM, args });
  context = await browser.newContext({ viewport: PHONE, deviceScaleFactor: 1, hasTouch: true, isMobile: true });
  await openPage();
});

after(async () => {
  if (browser) await browser.close();
  if (server) server.close();
});

test('the splash and then the menu draw on the canvas', async () => {
  await waitFor('the splash', async () => (await scene()) === 'Splash');
  await waitFor('a frame drawn', async () => /frames [1-9]/.test(await query('')));
  const splash = await picture();
  assert.equal(splash.width, PHONE.width);
  // A drawn splash: the gradient background and the gold emblem, not a blank or single-colour canvas.
  assert.ok(splash.colours > 50, `splash colours ${splash.colours}`);
  assert.ok(splash.gold > 0.05 * splash.width * splash.height, `splash emblem pixels ${splash.gold}`);
  await waitFor('the menu', async () => (await scene()) === 'MainMenu', 30);
  await waitFor('the start button', async () => (await locate('Canvas/MainMenuPanel/StartBtn')) !== null);
  const menu = await picture();
  assert.ok(menu.colours > 50, `menu colours ${menu.colours}`);
  assert.ok(menu.bright > 500, `menu text pixels ${menu.bright}`);
});

test('taps reach the start button, the level and the play button, and a mission loads', async () => {
  // A first start shows the privacy notice over the menu: the player closes it.
  await waitFor('the privacy notice', async () => (await locate('Canvas/PrivacyNotice/CloseBtn')) !== null);
  await tap('Canvas/PrivacyNotice/CloseBtn');
  await waitFor('the notice closed', async () => (await locate('Canvas/PrivacyNotice/CloseBtn')) === null);
  if (process.env.FPS_WEB_SHOTS) await page.screenshot({ path: path.join(process.env.FPS_WEB_SHOTS, 'web-menu.png') });
  await tap('Canvas/MainMenuPanel/StartBtn');
  await tap('Canvas/LevelSelectionPanel/Levels/Level0');
  await tap('Canvas/ItemSelectionPanel/SelectButton');
  await waitFor('the mission', async () => (await scene()) === 'Chapter_1', 60);
  // The mission sounds through WebAudio (its music and the menu's clicks before it).
  await waitFor('sounds started', () => page.evaluate(() => Module.audio && Module.audio.started > 0));
  assert.equal(await page.evaluate(() => Module.audio.ctx.state), 'running');
  await waitFor('a drawn mission', async () => (await picture()).colours > 50);
});

test('two fingers move and turn the player at once', async () => {
  await tap('Panels/ObjectivePanel/OkButton');
  let pad = null, look = null;
  await waitFor('the move pad', async () => (pad = await locate('HUD/GamePlayUI/MovePad')) !== null);
  await waitFor('the look area', async () => (look = await locate('HUD/GamePlayUI/LookArea')) !== null);
  const yaw = async () => Number(/yaw = (\S+)/.exec(await query('dump fields @LookControl'))[1]);
  const yawBefore = await yaw();
  assert.ok(await holds('expect field @PlayerMover.speed == 0'), 'the player stands before the fingers');
  // The left thumb pushes the pad forward while the right drags left across the look area.
  const cdp = await context.newCDPSession(page);
  const fingers = (up, left) => [
    { id: 0, x: pad.x, y: pad.y - up, radiusX: 4, radiusY: 4, force: 1 },
    { id: 1, x: look.x - left, y: look.y, radiusX: 4, radiusY: 4, force: 1 },
  ];
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: fingers(0, 0) });
  let both = false;
  for (let i = 1; i <= 20 && !both; ++i) {
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: fingers(Math.min(40, 8 * i), 6 * i) });
    await page.waitForTimeout(50);
    // At the same moment: walking and turning.
    both = (await holds('expect field @PlayerMover.speed > 1')) && (await yaw()) !== yawBefore &&
           (await holds('expect field @TouchLookPad.touching == true'));
  }
  if (process.env.FPS_WEB_SHOTS) await page.screenshot({ path: path.join(process.env.FPS_WEB_SHOTS, 'web-mission.png') });
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  assert.ok(both, `walking and turning together: ${await query('dump fields @PlayerMover')}`);
  await waitFor('the player stopped', () => holds('expect field @PlayerMover.speed == 0'));
  assert.ok(await holds('expect field @TouchLookPad.touching == false'));
});

test('progress survives a reload of the page', async () => {
  // What this visit stored (the level chosen, the first environment opened, the notice seen).
  const stored = async () => (await query('dump prefs')).split('\n').filter((l) => /^  \S+ (int|float|text) /.test(l)).map((l) => l.trim());
  const before = await stored();
  assert.ok(before.length > 5, `stored keys before the reload:\n${before.join('\n')}`);
  if (process.env.FPS_WEB_DEBUG) console.log(before.join('\n'));
  await page.reload();
  await page.waitForFunction(() => typeof Module !== 'undefined' && Module.calledRun, null, { timeout: 30000 });
  await waitFor('the game after the reload', async () => /frames [1-9]/.test(await query('')));
  const after = await stored();
  const kept = ['SelectedEnvironment', 'OnceEnvironment0', 'UnlockedEnvironment0', '0Level_Num'];
  for (const key of kept) {
    const line = before.find((l) => l.startsWith(key + ' '));
    if (line) assert.ok(after.includes(line), `after the reload "${line}" is gone:\n${after.join('\n')}`);
  }
  assert.ok(before.filter((l) => kept.some((k) => l.startsWith(k + ' '))).length >= 2, before.join('\n'));
  for (const line of before)
    if (!/Time|Date|Session|Counter|Count/.test(line)) assert.ok(after.includes(line), `lost: ${line}`);
});
