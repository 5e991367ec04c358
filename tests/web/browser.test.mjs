// The browser build played as a phone plays it: Debian's Chromium through Playwright, a phone's
// page (412 x 915 at device scale 2.6, touch events, no mouse) on a fresh profile, against the built
// site served on 127.0.0.1. In order, on one saved game: a round by touch and its coins over a
// reload; the browser's own verdict that the web app installs; an offline start from the service
// worker's cache; a new build at the same address, which runs at the next load with the coins kept;
// the e-mail fields typed through the page's stand-in <input>, as a phone's keyboard types; a hidden
// page, which saves and rests; the whole browser's CPU time at rest; a second tab, which says that
// another tab has the game; and the back button, the game's back key. Taps and keys are real input
// through the page; the game's console (opened by the page's ?console query) reads state, finds
// where to tap, and gives the coins a redemption needs. Screenshots go to build-web/browser-test/.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { serveSite } from './serve.mjs';
import { gamePage, mergeableCell } from './game-page.mjs';
import { phone, chromiumArgs, chromiumPath, browserCpuSeconds } from './phone.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const site = process.env.TWOFOLD_WEB_SITE || path.join(root, 'build-web/site');
const shots = process.env.TWOFOLD_WEB_SHOTS || path.join(root, 'build-web/browser-test');
// What the whole browser may use of a core while the game rests (user and system time).
const restingCpuShare = 0.02;

let server, profile, context, page, game, copies = [];

before(async () => {
  assert.ok(fs.existsSync(path.join(site, 'sw.js')), `no built site in ${site}: run scripts/web-build.sh`);
  fs.mkdirSync(shots, { recursive: true });
  server = await serveSite(site);
  profile = fs.mkdtempSync(path.join(os.tmpdir(), 'twofold-phone-'));
  context = await chromium.launchPersistentContext(profile, { executablePath: chromiumPath(), args: chromiumArgs, ...phone });
  page = context.pages()[0] || await context.newPage();
  page.on('pageerror', (e) => console.log(`page error: ${e.message}`));
  game = gamePage(page, server.url, { touch: true });
});

after(async () => {
  await page?.screenshot({ path: path.join(shots, 'last.png') }).catch(() => {});
  await context?.close();
  server?.close();
  for (const dir of [profile, ...copies]) if (dir) fs.rmSync(dir, { recursive: true, force: true });
});

async function shot(name) {
  await page.screenshot({ path: path.join(shots, `${name}.png`) });
}

const coins = async () => (await game.ask('player')).player.coin;
const passes = async () => JSON.parse(await page.evaluate(() => Module.ccall('twofold_frame_stats', 'string', [], []))).passes;
const status = () => page.evaluate(() => document.getElementById('twofold-status').textContent);

// Every save is copied to IndexedDB at once; waits for the copies under way and those they started.
async function persisted(after = 0) {
  await page.waitForFunction((n) => Module.twofoldPersisted > n && !Module.twofoldPersisting, after, { timeout: 15000 });
}

// Play from the start screen to the board, past the day's sign-in and the advertisement.
async function toTheBoard() {
  await game.click('UIManager/UILogin/Bottom/BtnPlay');
  await page.waitForTimeout(1500);
  if ((await game.run('rect UIManager/UISignIn')).shown) {
    await game.click('UIManager/UISignIn/btnClose');
    await game.waitGone('UIManager/UISignIn');
  }
  await page.waitForTimeout(500);
  await game.closeAdvertisement();
  await game.waitShown('UIManager/UIMain/Center/Slots');
}

// A merge by a real touch on a card: the board changes and the round's score grows.
async function mergeByTouch() {
  const dealt = (await game.ask('board')).board;
  const cell = mergeableCell(dealt);
  assert.ok(cell, 'the dealt board has a move');
  const slots = await game.rectOf('UIManager/UIMain/Center/Slots');
  const scoreBefore = (await game.ask('player')).player.CurScore;
  await game.tap(slots.left + (cell[1] + 0.5) * slots.width / 5, slots.top + (cell[0] + 0.5) * slots.height / 5);
  await page.waitForTimeout(2500);
  assert.notDeepEqual((await game.ask('board')).board, dealt, 'the tap changed the board');
  assert.ok((await game.ask('player')).player.CurScore > scoreBefore, 'the merge scored');
}

test('a round by touch, and its coins over a reload', { timeout: 240000 }, async () => {
  await game.open('seed=7');
  await shot('1-start');

  await game.click('UIManager/UINotice/BG/btnOk');
  // The music reaches the page's sound output: SDL's script processor node gets the game's mix.
  const peak = await page.evaluate(() => new Promise((resolve) => {
    const node = Module.SDL2?.audio?.scriptProcessorNode;
    if (!node) return resolve(-1);
    const fill = node.onaudioprocess;
    let loudest = 0;
    node.onaudioprocess = (e) => {
      fill(e);
      for (const v of e.outputBuffer.getChannelData(0)) loudest = Math.max(loudest, Math.abs(v));
    };
    setTimeout(() => { node.onaudioprocess = fill; resolve(loudest); }, 1500);
  }));
  assert.ok(peak > 0.05, `the page's sound output peaks at ${peak} (-1: no sound device was opened)`);
  await game.waitGone('UIManager/UINotice');
  await game.click('UIManager/UILogin/Bottom/BtnPlay');

  // The first day's sign-in opens over the dealt board and pays its coins.
  const coinsBefore = await coins();
  await game.click('UIManager/UISignIn/BtnGet');
  await page.waitForTimeout(1500);
  const paid = await coins();
  assert.ok(paid > coinsBefore, `the sign-in paid coins (${coinsBefore} -> ${paid})`);
  await shot('2-signed-in');
  await game.click('UIManager/UISignIn/btnClose');
  await game.waitGone('UIManager/UISignIn');
  await page.waitForTimeout(500);
  await game.closeAdvertisement();
  await shot('3-board');
  await mergeByTouch();
  await shot('4-merged');

  await persisted();
  await game.reload();
  assert.equal(await coins(), paid, 'the coins survive the reload');
  // The start screen's coin bar counts up to them.
  await game.waitShown('UIManager/UILogin/Bottom/BtnPlay');
  const shown = String(paid);
  const until = Date.now() + 10000;
  let text;
  while ((text = (await game.ask('dump UIManager/UIMainAllButton/Top/CoinBg/txtCoin 0')).node?.text) !== shown) {
    assert.ok(Date.now() < until, `the coin bar shows ${text}, not ${shown}`);
    await page.waitForTimeout(300);
  }
  await shot('5-reloaded');
});

test('the browser finds the web app installable, and the settings panel offers the install', { timeout: 60000 }, async () => {
  const cdp = await context.newCDPSession(page);
  const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
  await cdp.detach();
  assert.deepEqual(installabilityErrors, [], 'Page.getInstallabilityErrors');
  // The browser's offer reaches the settings panel, whose button asks for the install.
  await page.waitForFunction(() => Module.twofoldInstallPrompt, null, { timeout: 20000 });
  await game.click('UIManager/UILogin/BtnSetting');
  await game.click('UIManager/UISetting/BG/BtnInstall');
  await page.waitForFunction(() => Module.twofoldInstallPrompt === null, null, { timeout: 5000 });
  await game.waitGone('UIManager/UISetting/BG/BtnInstall');
  await game.click('UIManager/UISetting/BG/BtnClose');
  await game.waitGone('UIManager/UISetting');
  const manifest = await (await page.request.get(`${server.url}/twofold.webmanifest`)).json();
  for (const icon of manifest.icons) {
    const answer = await page.request.get(`${server.url}/${icon.src}`);
    assert.equal(answer.headers()['content-type'], 'image/png', icon.src);
  }
});

// Until the page's service worker controls it and has this build's files in its cache.
async function cachedBy(version) {
  await page.waitForFunction(async (v) => {
    if (!navigator.serviceWorker.controller) return false;
    const names = await caches.keys();
    if (names.length !== 1 || names[0] !== `twofold-${v}`) return false;
    return (await (await caches.open(names[0])).keys()).length >= 8;
  }, version, { timeout: 30000, polling: 250 });
}

test('offline, the game starts and plays from the service worker\'s cache', { timeout: 120000 }, async () => {
  const version = await page.evaluate(() => Module.twofoldVersion);
  await cachedBy(version);
  server.down = true;
  await context.setOffline(true);
  try {
    await game.reload();
    const startMs = await page.evaluate(() => Module.twofoldFirstFrameMs);
    console.log(`offline start: first frame ${startMs.toFixed(0)} ms after the navigation`);
    assert.equal(await page.evaluate(() => Module.twofoldVersion), version);
    await game.waitShown('UIManager/UILogin/Bottom/BtnPlay');
    await toTheBoard();
    await mergeByTouch();
    await shot('6-offline');
  } finally {
    await context.setOffline(false);
    server.down = false;
  }
});

test('a new build at the same address runs at the next load, with the coins kept', { timeout: 120000 }, async () => {
  const before = await page.evaluate(() => Module.twofoldVersion);
  await game.ask('save');
  await persisted(-1);
  const kept = await coins();
  // The same files under another stamp, as the next build deploys them.
  const next = before.split('').reverse().join('');
  const copy = fs.mkdtempSync(path.join(os.tmpdir(), 'twofold-next-'));
  copies.push(copy);
  fs.cpSync(site, copy, { recursive: true });
  for (const name of ['twofold.html', 'sw.js']) {
    const file = path.join(copy, name);
    fs.writeFileSync(file, fs.readFileSync(file, 'utf8').replaceAll(before, next));
  }
  server.dir = copy;
  await game.reload();
  assert.equal(await page.evaluate(() => Module.twofoldVersion), next, 'the new build runs');
  assert.equal(await coins(), kept, 'the coins are kept');
  await cachedBy(next);  // the new worker took over and dropped the old build's cache
});

test('the e-mail fields take typing through the page, as a phone keyboard types', { timeout: 120000 }, async () => {
  await game.waitShown('UIManager/UILogin/Bottom/BtnPlay');
  await game.ask('set coin 30000');
  await game.ask('set isFinishOffers true');
  await game.click('UIManager/UIMainAllButton/Top/CoinBg/BtnCoin');
  await game.click('UIManager/UIWithdarwCoin/BG/objGoods/Viewport/Content/Good1');

  const sheet = 'UIManager/UIWithdarwCoin/goREDEEM/bgREDEEM/';
  const fieldText = async (name) => (await game.ask(`dump ${sheet}${name} 0`)).node.text;
  const focused = () => page.evaluate(() => {
    const e = document.activeElement;
    return { id: e.id, inputMode: e.inputMode, type: e.type, value: e.value };
  });
  const tapField = async (name) => {
    const r = await game.waitShown(sheet + name);
    await game.tap(r.left + r.width / 2, r.top + r.height / 2);
    await page.waitForTimeout(500);
  };

  await tapField('inputEmail');
  assert.deepEqual(await focused(), { id: 'twofold-text', inputMode: 'email', type: 'email', value: '' },
                   'a tap on the field focuses the page input with the e-mail keyboard');
  await page.keyboard.type('pat@mail.com');
  await page.keyboard.press('Backspace');
  await page.waitForTimeout(300);
  assert.equal(await fieldText('inputEmail'), 'pat@mail.co', 'typing and erasing reach the field');

  await tapField('inputConfirmEmail');
  assert.equal((await focused()).value, '', 'the second field brings its own text');
  await page.keyboard.type('pat@mail.co');
  await page.waitForTimeout(300);
  assert.equal(await fieldText('inputConfirmEmail'), 'pat@mail.co');
  assert.equal(await fieldText('inputEmail'), 'pat@mail.co', 'the first field keeps what it had');
  await shot('7-emails-typed');
  await game.reload();
});

// Headless pages are never hidden: the page is told so as a browser tells it.
function setHidden(hidden) {
  return page.evaluate((h) => {
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

test('a hidden page saves its coins and rests; shown again it plays on', { timeout: 120000 }, async () => {
  await game.waitShown('UIManager/UILogin/Bottom/BtnPlay');
  await game.ask('set coin 4321');  // in memory only, until the game saves
  const copied = await page.evaluate(() => Module.twofoldPersisted);
  await setHidden(true);
  await persisted(copied);
  const hiddenPasses = await passes();
  await page.waitForTimeout(1500);
  assert.equal(await passes(), hiddenPasses, 'no pass runs while hidden');
  assert.equal(await page.evaluate(() => Module.SDL2.audioContext.state), 'suspended', 'no sound while hidden');
  await setHidden(false);
  await page.waitForTimeout(1000);
  assert.ok(await passes() > hiddenPasses, 'the passes come back');
  await game.reload();  // a reload alone saves nothing: the coins were saved when the page was hidden
  assert.equal(await coins(), 4321);
});

// The whole browser's CPU share over `seconds` of the game at rest, with the passes it ran.
async function atRest(what, seconds) {
  await page.waitForTimeout(3000);  // whatever moves when a screen opens has come to rest
  const passesBefore = await passes();
  const cpu = await browserCpuSeconds(seconds * 1000);
  const share = cpu / seconds;
  const perSecond = (await passes() - passesBefore) / seconds;
  console.log(`at rest, ${what}: the browser used ${(share * 100).toFixed(2)} % of a core over ${seconds} s ` +
              `(${perSecond.toFixed(1)} passes a second)`);
  return share;
}

test('at rest the whole browser uses at most 2 % of a core', { timeout: 180000 }, async () => {
  await game.waitShown('UIManager/UILogin/Bottom/BtnPlay');
  // With the music on, the browser's own audio output costs about as much as the whole allowance
  // (an oscillator on a blank page: 1.7 %): reported, not held to it.
  await atRest('the start screen with its music', 10);
  await game.click('UIManager/UILogin/BtnSetting');
  await game.click('UIManager/UISetting/BG/ToggleMusic');
  await game.click('UIManager/UISetting/BG/ToggleSound');
  await game.click('UIManager/UISetting/BG/BtnClose');
  await game.waitGone('UIManager/UISetting');
  const start = await atRest('the start screen, sound and music off', 30);
  // An organic player's board has no bonus ship, which would fly for 25 s of every 45 to 55.
  await game.ask('set isOrganic true');
  await toTheBoard();
  const board = await atRest('the board, sound and music off', 30);
  await shot('8-board-at-rest');
  assert.ok(start <= restingCpuShare, `the start screen at rest costs ${(start * 100).toFixed(2)} % of a core`);
  assert.ok(board <= restingCpuShare, `the board at rest costs ${(board * 100).toFixed(2)} % of a core`);
});

test('a second tab waits for the game, then says that another tab has it', { timeout: 60000 }, async () => {
  const second = await context.newPage();
  try {
    await second.goto(`${server.url}/twofold.html?console`);
    await second.waitForFunction(() => /another tab/.test(document.getElementById('twofold-status').textContent),
                                 null, { timeout: 15000 });
    assert.equal(await second.evaluate(() => !!Module.twofoldFirstFrameMs), false, 'the second tab did not start');
  } finally {
    await second.close();
  }
});

test('the back button is the game\'s back key: on the start screen it saves and quits, as Escape does', { timeout: 60000 }, async () => {
  await game.reload();
  await game.waitShown('UIManager/UILogin/Bottom/BtnPlay');
  await game.tap(540, 900);  // on the title: the player's first touch of this page: the page's history entry comes with it
  await page.waitForFunction(() => history.state?.twofold === 'game', null, { timeout: 5000 });
  await game.ask('set coin 2468');
  await page.goBack();
  await page.waitForFunction(() => /Saved/.test(document.getElementById('twofold-status').textContent), null, { timeout: 10000 });
  assert.equal(await status(), 'Saved. Reload the page to play again.');
  await persisted(-1);
  await shot('9-back');
  await game.reload();
  assert.equal(await coins(), 2468, 'saved on the way out');
});
