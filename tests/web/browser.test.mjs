// The browser build played in Debian's Chromium through Playwright, against the built page served
// on 127.0.0.1: it starts, the notice is accepted (the music plays), Play deals a board, the daily sign-in pays its
// coins, a touch merges cards, and a reload of the page still shows them (the saves live in
// IndexedDB); then the redemption sheet's e-mail fields take typing through the page's stand-in
// <input>, the way a phone's keyboard types. Taps, clicks and keys are real input through the page;
// the game's console (opened by the page's ?console query) reads state, finds where to tap, and
// gives the coins a redemption needs. Screenshots go to build-web/browser-test/.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { serveSite } from './serve.mjs';
import { gamePage, mergeableCell } from './game-page.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const site = process.env.TWOFOLD_WEB_SITE || path.join(root, 'build-web/site');
const shots = process.env.TWOFOLD_WEB_SHOTS || path.join(root, 'build-web/browser-test');

function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  return execFileSync('sh', ['-c', 'command -v chromium || command -v chromium-browser'], { encoding: 'utf8' }).trim();
}

let server, browser, context, page, game;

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
  game = gamePage(page, server.url);
});

after(async () => {
  await page?.screenshot({ path: path.join(shots, 'last.png') }).catch(() => {});
  await browser?.close();
  server?.close();
});

async function shot(name) {
  await page.screenshot({ path: path.join(shots, `${name}.png`) });
}

test('the game plays in the browser and keeps its coins over a reload', { timeout: 240000 }, async () => {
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
  const coinsBefore = (await game.ask('player')).player.coin;
  await game.click('UIManager/UISignIn/BtnGet');
  await page.waitForTimeout(1500);
  const coins = (await game.ask('player')).player.coin;
  assert.ok(coins > coinsBefore, `the sign-in paid coins (${coinsBefore} -> ${coins})`);
  await shot('2-signed-in');
  await game.click('UIManager/UISignIn/btnClose');
  await game.waitGone('UIManager/UISignIn');
  await page.waitForTimeout(500);
  await game.closeAdvertisement();
  await shot('3-board');

  // A merge by a real touch on the card: the board changes and the round's score grows.
  const dealt = (await game.ask('board')).board;
  const cell = mergeableCell(dealt);
  assert.ok(cell, 'the dealt board has a move');
  const slots = await game.rectOf('UIManager/UIMain/Center/Slots');
  const scoreBefore = (await game.ask('player')).player.CurScore;
  await game.tap(slots.left + (cell[1] + 0.5) * slots.width / 5, slots.top + (cell[0] + 0.5) * slots.height / 5);
  await page.waitForTimeout(2500);
  assert.notDeepEqual((await game.ask('board')).board, dealt, 'the tap changed the board');
  assert.ok((await game.ask('player')).player.CurScore > scoreBefore, 'the merge scored');
  await shot('4-merged');

  // Every save is copied to IndexedDB at once; wait for the copy under way to end.
  await page.waitForFunction(() => Module.twofoldPersisted > 0 && !Module.twofoldPersisting, null, { timeout: 15000 });
  await page.reload();
  await page.waitForFunction(() => window.Module && Module.twofoldFirstFrameMs, null, { timeout: 60000 });
  assert.equal((await game.ask('player')).player.coin, coins, 'the coins survive the reload');
  // The start screen's coin bar counts up to them.
  await game.waitShown('UIManager/UILogin/Bottom/BtnPlay');
  const shown = String(coins);
  const until = Date.now() + 10000;
  let text;
  while ((text = (await game.ask('dump UIManager/UIMainAllButton/Top/CoinBg/txtCoin 0')).node?.text) !== shown) {
    assert.ok(Date.now() < until, `the coin bar shows ${text}, not ${shown}`);
    await page.waitForTimeout(300);
  }
  await shot('5-reloaded');
});

test('the e-mail fields take typing through the page, as a phone keyboard types', { timeout: 120000 }, async () => {
  // The same page as the test before: its saved game, whose notice was already accepted.
  await game.open('seed=8');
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
  await shot('6-emails-typed');
});
