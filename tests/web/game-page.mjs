// The built page driven as a player drives it, for the browser test and the browser benchmark:
// real mouse clicks and touches at the places the game's console (the page's ?console) reports.
// On a phone ({ touch: true }) a click is a tap.
import assert from 'node:assert/strict';

const canvasWidth = 1080, canvasHeight = 1920;

export function gamePage(page, siteUrl, { touch = false } = {}) {
  async function started() {
    await page.waitForFunction(() => window.Module && Module.twofoldFirstFrameMs, null, { timeout: 60000 });
  }

  async function open(query) {
    await page.goto(`${siteUrl}/twofold.html?console&${query}`);
    await started();
  }

  async function reload() {
    await page.reload();
    await started();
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
    if (touch) await page.touchscreen.tap(p.x, p.y);
    else await page.mouse.click(p.x, p.y);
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

  return { open, reload, run, ask, rectOf, waitShown, waitGone, click, closeAdvertisement, tap };
}

// A cell of the board that has an equal neighbour, row 0 at the top.
export function mergeableCell(board) {
  for (let r = 0; r < 5; ++r)
    for (let c = 0; c < 5; ++c) {
      const v = board[r][c]?.size;  // a cell is empty while its card moves
      if (v && ((c < 4 && board[r][c + 1]?.size === v) || (r < 4 && board[r + 1][c]?.size === v))) return [r, c];
    }
  return null;
}
