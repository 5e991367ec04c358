// The browser build's figures in headless Chromium at a 540 x 960 page: load time to the first drawn
// frame (median of several fresh loads), and frames drawn per second with the work per drawn frame
// while the loading bar runs and while moves play on the board, for each renderer asked for.
// Each scene checks that it reached its screen, and the run fails otherwise.
//   node bench/web/browser_bench.mjs [--loads N] [--renderers "auto gpu software"]
import { chromium } from '../../tests/web/node_modules/playwright-core/index.mjs';
import { execFileSync } from 'node:child_process';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { serveSite } from '../../tests/web/serve.mjs';
import { gamePage, mergeableCell } from '../../tests/web/game-page.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const args = process.argv.slice(2);
const option = (name, fallback) => (args.includes(name) ? args[args.indexOf(name) + 1] : fallback);
const loads = Number(option('--loads', '5'));
const renderers = option('--renderers', 'auto gpu software').split(' ');
const site = process.env.TWOFOLD_WEB_SITE || path.join(root, 'build-web/site');
const executablePath = process.env.CHROMIUM || execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();

const server = await serveSite(site);
const browser = await chromium.launch({
  executablePath,
  args: ['--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run'],
});

async function open(renderer) {
  const context = await browser.newContext({ viewport: { width: 540, height: 960 } });
  const page = await context.newPage();
  const game = gamePage(page, server.url);
  await game.open('seed=7' + (renderer === 'auto' ? '' : `&renderer=${renderer}`));
  game.context = context;
  game.page = page;
  game.stats = async () => JSON.parse(await page.evaluate(() => Module.ccall('twofold_frame_stats', 'string', [], [])));
  game.shown = async (nodePath) => { const a = await game.run(`rect ${nodePath}`); return a.ok && a.shown; };
  return game;
}

// Frames drawn per second and the mean work of a drawn frame over `seconds`, while `during` runs.
async function sample(game, seconds, during = async () => {}) {
  const a = await game.stats(), t0 = Date.now();
  while (Date.now() - t0 < seconds * 1000) await during();
  const b = await game.stats(), wall = (Date.now() - t0) / 1000;
  const drawn = b.drawn - a.drawn;
  return { fps: drawn / wall, workMs: drawn ? (b.drawnBusyMs - a.drawnBusyMs) / drawn : 0 };
}

// Moves as a player plays them: a tap only when the board is whole and no panel is open over it
// (one that is, the prize card after a merge or an advertisement, is first closed by its own button,
// with a real click, and counted), a tap every 0.7 s at most; each tap is judged when the next is due
// and the board is whole. check() fails
// the run when fewer than nine in ten taps changed the board.
const boardParts = new Set(['UIMain', 'UIMainAllButton', 'UIRewardAnimation', 'UITips']);  // the last two go by themselves
const closers = ['btnclose', 'btncollect', 'btnrestart'];
function movePlayer(game) {
  const counts = { taps: 0, judged: 0, changed: 0, closed: 0 };
  let before = null, last = 0, closing = '';
  const values = (board) => JSON.stringify(board.map((row) => row.map((card) => card?.size ?? 0)));
  async function panelInFront() {
    const panels = (await game.ask('dump UIManager 1')).node.children;
    const board = panels.findIndex((p) => p.name === 'UIMain');
    return panels.slice(board + 1).filter((p) => p.active && !boardParts.has(p.name)).map((p) => p.name).pop();
  }
  async function closerOf(panel) {
    const found = [];
    const walk = (node, path) => {
      if (!node.active) return;
      const at = closers.indexOf(node.name.toLowerCase());
      if (at >= 0) found.push([at, path]);
      for (const child of node.children || []) walk(child, `${path}/${child.name}`);
    };
    walk((await game.ask(`dump UIManager/${panel} 6`)).node, `UIManager/${panel}`);
    return found.sort((x, y) => x[0] - y[0])[0]?.[1];
  }
  function judge(board) {
    if (before === null) return;
    counts.judged += 1;
    counts.changed += values(board) !== before;
    before = null;
  }
  async function step() {
    await game.page.waitForTimeout(100);
    const board = (await game.ask('board')).board;
    const cell = mergeableCell(board);
    if (Date.now() - last < 700 || board.flat().includes(null)) return;
    judge(board);
    if ((await game.run('rect VelkraHost/Overlay')).shown) {
      await game.closeAdvertisement();
      counts.closed += 1;
      return;
    }
    const panel = await panelInFront();
    if (panel) {
      const closer = panel === closing ? null : await closerOf(panel);
      if (closer) {
        await game.click(closer);
        closing = panel;
        counts.closed += 1;
      }
      return;
    }
    closing = '';
    if (!cell) return;
    await game.ask(`tapcell ${cell[0]} ${cell[1]}`);
    before = values(board);
    last = Date.now();
    counts.taps += 1;
  }
  // Judges the last tap once its move has had time to end; fails the run as above.
  async function check() {
    await game.page.waitForTimeout(1000);
    const board = (await game.ask('board')).board;
    if (!board.flat().includes(null)) judge(board);
    const line = `taps ${counts.taps} (judged ${counts.judged}), changed the board ${counts.changed}, panels closed first ${counts.closed}`;
    if (counts.judged === 0 || counts.changed * 10 < counts.judged * 9) throw new Error(`fewer than nine in ten taps changed the board: ${line}`);
    counts.line = line;
  }
  return { step, check, counts };
}

const median = (xs) => [...xs].sort((x, y) => x - y)[Math.floor(xs.length / 2)];
const fixed = (x, d = 1) => x.toFixed(d);

for (const renderer of renderers) {
  const firstFrames = [];
  for (let i = 0; i < loads; ++i) {
    const game = await open(renderer);
    firstFrames.push(await game.page.evaluate(() => Module.twofoldFirstFrameMs));
    await game.context.close();
  }

  const game = await open(renderer);
  if (!(await game.shown('UILoading/Progress'))) throw new Error('the loading screen is not showing');
  const loading = await sample(game, 3);

  // To the board as a player goes: the notice, Play, the first day's sign-in, the advertisement.
  await game.click('UIManager/UINotice/BG/btnOk');
  await game.waitGone('UIManager/UINotice');
  await game.click('UIManager/UILogin/Bottom/BtnPlay');
  await game.click('UIManager/UISignIn/BtnGet');
  await game.page.waitForTimeout(1500);
  await game.click('UIManager/UISignIn/btnClose');
  await game.waitGone('UIManager/UISignIn');
  await game.page.waitForTimeout(500);
  await game.closeAdvertisement();
  if (!(await game.shown('UIManager/UIMain/Center/Slots'))) throw new Error('the board is not showing');
  // No interstitial advertisements while moves are measured, as in the window probe (one that
  // still shows is closed by its X like a panel).
  await game.ask('sdk fill interstitial 0');
  const mover = movePlayer(game);
  const moves = await sample(game, 10, () => mover.step());
  await mover.check();
  await game.context.close();
  console.log(`${renderer}: first frame ${fixed(median(firstFrames), 0)} ms (median of ${loads}: ${firstFrames.map((x) => fixed(x, 0)).join(', ')}); ` +
              `loading bar ${fixed(loading.fps)} fps, ${fixed(loading.workMs, 2)} ms a drawn frame; ` +
              `moves ${fixed(moves.fps)} fps, ${fixed(moves.workMs, 2)} ms a drawn frame (${mover.counts.line})`);
}
await browser.close();
server.close();
