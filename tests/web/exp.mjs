import { chromium } from 'playwright-core';
import fs from 'node:fs';
import { serveSite } from './serve.mjs';
import { gamePage } from './game-page.mjs';
const server = await serveSite(process.env.SITE || '/work/wt/web-app/build-web/site');
const profile = fs.mkdtempSync('/tmp/webapp-exp/profile-');
const context = await chromium.launchPersistentContext(profile, { executablePath: '/usr/bin/chromium',
  args: ['--disable-gpu','--disable-quic','--no-first-run','--disable-background-networking','--disable-component-update','--disable-sync'],
  viewport: { width: 412, height: 915 }, deviceScaleFactor: 2.6, isMobile: true, hasTouch: true });
const browser = context;
const page = context.pages()[0] || await context.newPage();
page.on('console', (m) => { if (m.type() !== 'log' || /twofold/.test(m.text())) console.log('console', m.type(), m.text().slice(0, 200)); });
page.on('pageerror', (e) => console.log('pageerror', e.message));
const game = gamePage(page, server.url);
function kind(pid) { try { const c = fs.readFileSync(`/proc/${pid}/cmdline`, 'utf8'); const m = c.match(/--type=([a-z-]+)/); const u = c.match(/--utility-sub-type=([a-zA-Z.]+)/); return (m ? m[1] : 'browser') + (u ? ':' + u[1] : ''); } catch { return '?'; } }
function tree(pid) { const out = []; for (const d of fs.readdirSync('/proc')) { if (!/^\d+$/.test(d)) continue; try { const st = fs.readFileSync(`/proc/${d}/stat`, 'utf8'); const f = st.slice(st.lastIndexOf(')') + 2).split(' '); out.push({ pid: +d, ppid: +f[1], t: +f[11] + +f[12] }); } catch {} } const kids = new Set([pid]); let grew = true; while (grew) { grew = false; for (const p of out) if (!kids.has(p.pid) && kids.has(p.ppid)) { kids.add(p.pid); grew = true; } } kids.delete(pid); return new Map(out.filter((p) => kids.has(p.pid)).map((p) => [p.pid, p.t])); }
async function cpu(seconds) { const a = tree(process.pid); const s0 = JSON.parse(await page.evaluate(() => Module.ccall('twofold_frame_stats', 'string', [], []))); await new Promise((r) => setTimeout(r, seconds * 1000)); const b = tree(process.pid); const s1 = JSON.parse(await page.evaluate(() => Module.ccall('twofold_frame_stats', 'string', [], []))); let t = 0; const per = {}; for (const [pid, v] of b) { const d = v - (a.get(pid) || 0); t += d; const k = kind(pid); per[k] = (per[k] || 0) + d / seconds; } return { per, pct: t / seconds, passes: (s1.passes - s0.passes) / seconds, drawn: (s1.drawn - s0.drawn) / seconds }; }
await page.goto('about:blank'); await page.waitForTimeout(2000); if (0) console.log('blank', await (async () => { const a = tree(process.pid); await new Promise((r) => setTimeout(r, 10000)); const b = tree(process.pid); let t = 0; const per = {}; for (const [pid, v] of b) { const d = v - (a.get(pid) || 0); t += d; const k = kind(pid); per[k] = (per[k] || 0) + d / 10; } return { t: t / 10, per }; })());
await game.open('seed=7');
console.log('first frame', await page.evaluate(() => Module.twofoldFirstFrameMs));
await page.waitForTimeout(6000);
console.log('loading/notice', await cpu(5));
await game.click('UIManager/UINotice/BG/btnOk');
await page.waitForTimeout(3000);
console.log('start screen', await cpu(10));
console.log('audio', await page.evaluate(() => { const a = Module.SDL2.audioContext; const n = Module.SDL2.audio.scriptProcessorNode; return { rate: a.sampleRate, state: a.state, buffer: n.bufferSize, base: a.baseLatency, out: a.outputLatency }; }));
await game.click('UIManager/UILogin/BtnSetting');
await game.click('UIManager/UISetting/BG/ToggleMusic');
await game.click('UIManager/UISetting/BG/ToggleSound');
await game.click('UIManager/UISetting/BG/BtnClose');
await page.waitForTimeout(3000);
console.log('muted', await cpu(10), await page.evaluate(() => Module.SDL2.audioContext.state));
console.log('sw', await page.evaluate(() => navigator.serviceWorker.controller && navigator.serviceWorker.controller.scriptURL));
const cdp = await context.newCDPSession(page);
console.log('installability', JSON.stringify(await cdp.send('Page.getInstallabilityErrors')));
await page.screenshot({ path: '/tmp/webapp-exp/start.png' });
await browser.close(); server.close();
