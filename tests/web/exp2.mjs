import { chromium } from 'playwright-core';
import fs from 'node:fs';
const browser = await chromium.launch({ executablePath: '/usr/bin/chromium',
  args: ['--disable-gpu','--disable-quic','--no-first-run','--disable-background-networking','--disable-component-update','--disable-sync'] });
const context = await browser.newContext({ viewport: { width: 412, height: 915 }, deviceScaleFactor: 2.6, isMobile: true, hasTouch: true });
const page = await context.newPage();
function kind(pid) { try { const c = fs.readFileSync(`/proc/${pid}/cmdline`, 'utf8'); const m = c.match(/--type=([a-z-]+)/); const u = c.match(/--utility-sub-type=([a-zA-Z.]+)/); return (m ? m[1] : 'browser') + (u ? ':' + u[1] : ''); } catch { return '?'; } }
function tree(pid) { const out = []; for (const d of fs.readdirSync('/proc')) { if (!/^\d+$/.test(d)) continue; try { const st = fs.readFileSync(`/proc/${d}/stat`, 'utf8'); const f = st.slice(st.lastIndexOf(')') + 2).split(' '); out.push({ pid: +d, ppid: +f[1], t: +f[11] + +f[12] }); } catch {} } const kids = new Set([pid]); let grew = true; while (grew) { grew = false; for (const p of out) if (!kids.has(p.pid) && kids.has(p.ppid)) { kids.add(p.pid); grew = true; } } kids.delete(pid); return new Map(out.filter((p) => kids.has(p.pid)).map((p) => [p.pid, p.t])); }
async function cpu(label, seconds = 10) { const a = tree(process.pid); await new Promise((r) => setTimeout(r, seconds * 1000)); const b = tree(process.pid); let t = 0; const per = {}; for (const [pid, v] of b) { const d = v - (a.get(pid) || 0); t += d; const k = kind(pid); if (d) per[k] = (per[k] || 0) + d / seconds; } console.log(label, (t / seconds).toFixed(2), JSON.stringify(per)); }
await page.goto('about:blank');
await cpu('blank');
await page.evaluate(() => { window.ctx = new AudioContext(); const o = ctx.createOscillator(); const g = ctx.createGain(); g.gain.value = 0.1; o.connect(g).connect(ctx.destination); o.start(); });
await cpu('oscillator');
await page.evaluate(() => { ctx.close(); window.ctx = new AudioContext(); const n = ctx.createScriptProcessor(4096, 0, 1); n.onaudioprocess = (e) => { const d = e.outputBuffer.getChannelData(0); for (let i = 0; i < d.length; ++i) d[i] = Math.sin(i) * 0.1; }; n.connect(ctx.destination); });
await cpu('scriptprocessor 4096');
await page.evaluate(() => { ctx.close(); window.ctx = new AudioContext(); const b = ctx.createBuffer(1, 44100, 44100); const d = b.getChannelData(0); for (let i = 0; i < d.length; ++i) d[i] = Math.sin(i / 10) * 0.1; const s = ctx.createBufferSource(); s.buffer = b; s.loop = true; s.connect(ctx.destination); s.start(); });
await cpu('buffer source loop');
await page.evaluate(() => ctx.suspend());
await cpu('suspended');
await browser.close();
