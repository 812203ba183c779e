// The page in headless Chromium (Debian's), on a phone-sized screen with touch: the splash and
// the menu draw, taps take the player from the start button into a mission (closing the level
// selection's ad on the way), two fingers move and turn the player at once, progress survives a
// reload, the menu's web addresses open in new tabs, and the ads are the player's to close: the
// banner drawn, a rewarded video that pays only when watched to its end, an interstitial closed
// by a click once its countdown is over. Run by scripts/web.sh test (and CI) after the page is
// built: FPS_WEB_PAGE names the page's folder; FPS_WEB_SHOTS, a folder, gets the pictures.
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
// Lines that set something up and expect nothing: whether every one ran.
async function runs(lines) {
  const out = await query(lines);
  return /\b0 passed, 0 failed/.test(out) && !/FAIL:|rror/.test(out);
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
// The canvas's pixels, from the browser's own screenshot; `box` ({x, y, width, height}, CSS
// pixels) adds the counts of the banner's yellow, the ad page's dark and bright pixels in it.
async function picture(box = null) {
  const png = await page.screenshot();
  return page.evaluate(async ([b64, box]) => {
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
    const inBox = { yellow: 0, dark: 0, bright: 0, pixels: 0 };
    if (box) {
      for (let y = Math.max(0, Math.round(box.y)); y < Math.min(img.height, Math.round(box.y + box.height)); ++y) {
        for (let x = Math.max(0, Math.round(box.x)); x < Math.min(img.width, Math.round(box.x + box.width)); ++x) {
          const i = (y * img.width + x) * 4;
          ++inBox.pixels;
          if (d[i] > 200 && d[i + 1] > 150 && d[i + 1] < 220 && d[i + 2] < 80) ++inBox.yellow;
          if (d[i] < 40 && d[i + 1] < 40 && d[i + 2] < 45) ++inBox.dark;
          if (d[i] + d[i + 1] + d[i + 2] > 600) ++inBox.bright;
        }
      }
    }
    return { width: img.width, height: img.height, colours: colours.size, bright, gold, inBox };
  }, [png.toString('base64'), box]);
}

// The sandbox ads network's page (what a person at the page sees of the ads): is an ad open, and
// closing it with `press` once its close button works.
const AD = 'SimulatedAdPage/Page';
const adOpen = () => holds(`expect active ${AD} true`);
async function closeAd(press = tap) {
  await waitFor('the ad\'s close working', () => holds(`expect interactable ${AD}/CloseBtn true`));
  await press(`${AD}/CloseBtn`);
  await waitFor('the ad closed', async () => !(await adOpen()));
}
// The page's ads wait for the player (its own run, as the desktop's window); the tests shorten
// the interstitial's countdown and the video to CLOSE and VIDEO seconds.
async function shortenAds(close, video) {
  await waitFor('the ads\' page', () => holds('expect active SimulatedAdPage true'));
  assert.ok(await runs(`ads by player ${close} ${video}`));
}
async function cash() {
  const m = /^\s*Cash int (-?\d+)$/m.exec(await query('dump prefs'));
  return m ? Number(m[1]) : 0;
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
  await shortenAds(1, 2);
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
  // Moving on from the level selection shows an interstitial: the player closes it.
  await waitFor('the level selection\'s interstitial', adOpen);
  assert.ok(await holds(`expect text ${AD}/Placement == "placement: LvlSelectNext"`));
  await closeAd();
  await tap('Canvas/ItemSelectionPanel/SelectButton');
  // And so does the weapon selection's play button; the mission loads behind it meanwhile.
  await waitFor('the weapon selection\'s interstitial', adOpen);
  assert.ok(await holds(`expect text ${AD}/Placement == "placement: ItemSelectNext"`));
  await closeAd();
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

test('the menu\'s web addresses open in new tabs that get no handle on the page', async () => {
  await waitFor('the menu', async () => (await locate('Canvas/MainMenuPanel/PrivacyBtn')) !== null, 30);
  // The addresses are answered here, so no test leaves the machine.
  await context.route(/^https:\/\/[a-z.]*example\.com\//, (r) => r.fulfill({ status: 200, contentType: 'text/html', body: '<title>opened</title>' }));
  const tabs = [];
  const onTab = (p) => tabs.push(p);
  context.on('page', onTab);
  await tap('Canvas/MainMenuPanel/PrivacyBtn');
  await tap('Canvas/PrivacyPanel/YesBtn');
  await waitFor('the privacy tab', async () => tabs.length >= 1);
  await tap('Canvas/MainMenuPanel/RateUsBtn');
  await tap('Canvas/RateUsPanel/YesBtn');
  await waitFor('the store page\'s tab', async () => tabs.length >= 2);
  await page.waitForTimeout(300);  // a third tab, were one coming, has had time to open
  context.off('page', onTab);
  const web = ['https://www.example.com/privacy-policy', 'https://play.example.com/store/apps/details?id=com.studio.fpsgame'];
  const opened = [];
  for (const t of tabs) {
    await t.waitForLoadState();
    opened.push(t.url());
    assert.equal(await t.evaluate(() => window.opener), null, 'the new tab has no handle on the page');
    await t.close();
  }
  assert.deepEqual(opened, web);
  for (const url of web) assert.ok(await holds(`expect url "${url}"`), url);
  await context.unroute(/^https:\/\/[a-z.]*example\.com\//);
});

test('the ads are the player\'s: the banner, a video that pays only to its end, an interstitial closed after its countdown', async () => {
  await shortenAds(3, 2);
  // The banner: at the top centre of the menu.
  await waitFor('the banner', () => holds('expect active SimulatedAdPage/Banner true'));
  const at = await locate('SimulatedAdPage/Banner');
  assert.ok(Math.abs(at.x - PHONE.width / 2) < 2, `the banner's centre ${at.x}`);
  const bannerBox = { x: at.x - 100, y: 0, width: 200, height: 2 * at.y };
  const banner = (await picture(bannerBox)).inBox;
  assert.ok(banner.yellow > 0.5 * banner.pixels, `banner pixels ${banner.yellow} of ${banner.pixels}`);
  if (process.env.FPS_WEB_SHOTS) await page.screenshot({ path: path.join(process.env.FPS_WEB_SHOTS, 'web-ads-banner.png') });

  // The top bar's video: closed before its end pays nothing; watched to its end pays 1000, at
  // the end, before the close.
  const before = await cash();
  await tap('PersistentCanvas/TopBar/UIRoot/WatchVideoBtn');
  await waitFor('the video\'s page', adOpen);
  assert.ok(await holds(`expect text ${AD}/CloseBtn/Text == "SKIP  X"`));
  await tap(`${AD}/CloseBtn`);
  await waitFor('the video closed', async () => !(await adOpen()));
  await page.waitForTimeout(300);
  assert.equal(await cash(), before, 'a video closed before its end pays nothing');
  assert.ok(await holds('expect log contains "rewarded video closed"'));

  await tap('PersistentCanvas/TopBar/UIRoot/WatchVideoBtn');
  await waitFor('the video\'s page', adOpen);
  await waitFor('the video\'s end', () => holds(`expect text ${AD}/Countdown == "Reward earned"`));
  assert.equal(await cash(), before + 1000, 'paid at the video\'s end');
  await closeAd();
  assert.equal(await cash(), before + 1000, 'the close pays nothing more');
  await tap('GenericPopup/GenericPopupPanel/OkButton');

  // The settings' interstitial: drawn over the whole menu; a click on its close does nothing
  // during the countdown and closes it after.
  await tap('Canvas/MainMenuPanel/SettingsBtn');
  await waitFor('the interstitial', adOpen);
  assert.ok(await holds(`expect text ${AD}/Placement == "placement: SettingsBtn"`));
  if (process.env.FPS_WEB_SHOTS) await page.screenshot({ path: path.join(process.env.FPS_WEB_SHOTS, 'web-ads-interstitial.png') });
  // Dark over the whole screen, with its light title and its yellow countdown and progress.
  const shot = (await picture({ x: 0, y: 0, width: PHONE.width, height: PHONE.height })).inBox;
  assert.ok(shot.dark > 0.7 * shot.pixels, `the page covers the menu: ${shot.dark} of ${shot.pixels}`);
  assert.ok(shot.bright > 500 && shot.yellow > 200, `its title ${shot.bright}, its countdown ${shot.yellow}`);
  const click = async (objectPath) => {
    const p = await locate(objectPath);
    await page.mouse.click(p.x, p.y);
  };
  assert.ok(await holds(`expect interactable ${AD}/CloseBtn false`), 'counting down');
  await click(`${AD}/CloseBtn`);
  await page.waitForTimeout(300);
  assert.ok(await adOpen(), 'not closed during its countdown');
  await closeAd(click);
  assert.ok(await holds('expect active PersistentCanvas/SettingsPanel/UIRoot true'), 'the settings behind it');
});
