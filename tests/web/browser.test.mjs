// The browser build played in Debian's Chromium through Playwright, against the built page served
// on 127.0.0.1: it starts, the notice is accepted, Play deals a board, the daily sign-in pays its
// coins, a touch merges cards, and a reload of the page still shows them (the saves live in
// IndexedDB). Taps and clicks are real input through the page; the game's console (opened by the
// page's ?console query) only reads state and finds where to tap. Screenshots go to
// build-web/browser-test/.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { serveSite } from './serve.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const site = process.env.TWOFOLD_WEB_SITE || path.join(root, 'build-web/site');
const shots = process.env.TWOFOLD_WEB_SHOTS || path.join(root, 'build-web/browser-test');
const canvasWidth = 1080, canvasHeight = 1920;

function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  return execFileSync('sh', ['-c', 'command -v chromium || command -v chromium-browser'], { encoding: 'utf8' }).trim();
}

let server, browser, context, page;

before(async () => {
  assert.ok(fs.existsSync(path.join(site, 'twofold.html')), `no built page in ${site}: run scripts/web-build.sh`);
  fs.mkdirSync(shots, { recursive: true });
  server = await serveSite(site);
  browser = await chromium.launch({
    executablePath: chromiumPath(),
    // No calls home from a test machine without a network.
    args: ['--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run'],
  });
  // A phone-sized page that takes touches, so the game sees the touch input a phone gives.
  context = await browser.newContext({ viewport: { width: 540, height: 960 }, hasTouch: true });
  page = await context.newPage();
  page.on('pageerror', (e) => console.log(`page error: ${e.message}`));
});

after(async () => {
  await page?.screenshot({ path: path.join(shots, 'last.png') }).catch(() => {});
  await browser?.close();
  server?.close();
});

async function open(query) {
  await page.goto(`${server.url}/twofold.html?console&${query}`);
  await page.waitForFunction(() => window.Module && Module.twofoldFirstFrameMs, null, { timeout: 60000 });
}

// One console command of the game's; its JSON answer.
async function run(line) {
  return JSON.parse(await page.evaluate((l) => Module.ccall('twofold_console', 'string', ['string'], [l]), line));
}

async function ask(line) {
  const answer = await run(line);
  assert.ok(answer.ok, `${line}: ${answer.error}`);
  return answer;
}

// A canvas point (1080 x 1920, top left 0,0) in page pixels, through the page's letterbox.
async function pagePoint(x, y) {
  const box = await page.evaluate(() => {
    const r = Module.canvas.getBoundingClientRect();
    return { left: r.left, top: r.top, width: r.width, height: r.height };
  });
  const scale = Math.min(box.width / canvasWidth, box.height / canvasHeight);
  return {
    x: box.left + (box.width - canvasWidth * scale) / 2 + x * scale,
    y: box.top + (box.height - canvasHeight * scale) / 2 + y * scale,
  };
}

async function rectOf(nodePath) {
  return (await ask(`rect ${nodePath}`)).rect;
}

// Waits until the node is shown and holds still (a panel pops in with a tween, and binds its
// buttons at its first frame), then gives its rect.
async function waitShown(nodePath, timeout = 20000) {
  const until = Date.now() + timeout;
  let last = '';
  for (;;) {
    const answer = await run(`rect ${nodePath}`);
    const now = answer.ok && answer.shown ? JSON.stringify(answer.rect) : '';
    if (now && now === last) return answer.rect;
    last = now;
    assert.ok(Date.now() < until, `${nodePath} never showed`);
    await page.waitForTimeout(300);
  }
}

async function waitGone(nodePath, timeout = 20000) {
  const until = Date.now() + timeout;
  for (;;) {
    const answer = await run(`rect ${nodePath}`);
    if (!answer.ok || !answer.shown) return;
    assert.ok(Date.now() < until, `${nodePath} never went`);
    await page.waitForTimeout(200);
  }
}

async function click(nodePath) {
  const r = await waitShown(nodePath);
  const p = await pagePoint(r.left + r.width / 2, r.top + r.height / 2);
  await page.mouse.click(p.x, p.y);
}

// The SDK stand-in's advertisement, when one shows, is closed by its X once its countdown allows.
async function closeAdvertisement() {
  const overlay = await run('rect VelkraHost/Overlay');
  if (!overlay.ok || !overlay.shown) return;
  const until = Date.now() + 20000;
  while (Date.now() < until) {
    await click('VelkraHost/Overlay/btnClose');
    await page.waitForTimeout(500);
    const still = await run('rect VelkraHost/Overlay');
    if (!still.shown) return;
    await page.waitForTimeout(1000);
  }
  assert.fail('the advertisement never closed');
}

async function tap(x, y) {
  const p = await pagePoint(x, y);
  await page.touchscreen.tap(p.x, p.y);
}

async function shot(name) {
  await page.screenshot({ path: path.join(shots, `${name}.png`) });
}

// A cell of the board that has an equal neighbour, row 0 at the top.
function mergeableCell(board) {
  for (let r = 0; r < 5; ++r)
    for (let c = 0; c < 5; ++c) {
      const v = board[r][c].size;
      if ((c < 4 && board[r][c + 1].size === v) || (r < 4 && board[r + 1][c].size === v)) return [r, c];
    }
  return null;
}

test('the game plays in the browser and keeps its coins over a reload', { timeout: 240000 }, async () => {
  await open('seed=7');
  await shot('1-start');

  await click('UIManager/UINotice/BG/btnOk');
  await waitGone('UIManager/UINotice');
  await click('UIManager/UILogin/Bottom/BtnPlay');

  // The first day's sign-in opens over the dealt board and pays its coins.
  const coinsBefore = (await ask('player')).player.coin;
  await click('UIManager/UISignIn/BtnGet');
  await page.waitForTimeout(1500);
  const coins = (await ask('player')).player.coin;
  assert.ok(coins > coinsBefore, `the sign-in paid coins (${coinsBefore} -> ${coins})`);
  await shot('2-signed-in');
  await click('UIManager/UISignIn/btnClose');
  await waitGone('UIManager/UISignIn');
  await page.waitForTimeout(500);
  await closeAdvertisement();
  await shot('3-board');

  // A merge by a real touch on the card: the board changes and the round's score grows.
  const dealt = (await ask('board')).board;
  const cell = mergeableCell(dealt);
  assert.ok(cell, 'the dealt board has a move');
  const slots = await rectOf('UIManager/UIMain/Center/Slots');
  const scoreBefore = (await ask('player')).player.CurScore;
  await tap(slots.left + (cell[1] + 0.5) * slots.width / 5, slots.top + (cell[0] + 0.5) * slots.height / 5);
  await page.waitForTimeout(2500);
  assert.notDeepEqual((await ask('board')).board, dealt, 'the tap changed the board');
  assert.ok((await ask('player')).player.CurScore > scoreBefore, 'the merge scored');
  await shot('4-merged');

  // Every save is copied to IndexedDB at once; wait for the copy under way to end.
  await page.waitForFunction(() => Module.twofoldPersisted > 0 && !Module.twofoldPersisting, null, { timeout: 15000 });
  await page.reload();
  await page.waitForFunction(() => window.Module && Module.twofoldFirstFrameMs, null, { timeout: 60000 });
  assert.equal((await ask('player')).player.coin, coins, 'the coins survive the reload');
  // The start screen's coin bar counts up to them.
  await waitShown('UIManager/UILogin/Bottom/BtnPlay');
  const shown = String(coins);
  const until = Date.now() + 10000;
  let text;
  while ((text = (await ask('dump UIManager/UIMainAllButton/Top/CoinBg/txtCoin 0')).node?.text) !== shown) {
    assert.ok(Date.now() < until, `the coin bar shows ${text}, not ${shown}`);
    await page.waitForTimeout(300);
  }
  await shot('5-reloaded');
});
