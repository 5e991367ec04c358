// Debian's Chromium as a phone, for the browser test and the Lighthouse run: a phone's page (412 x
// 915 at device scale 2.6, touch events, no mouse) on a fresh profile (an incognito context is never
// installable), quiet on a machine without a network. And the CPU time of the whole browser.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';

export const phone = { viewport: { width: 412, height: 915 }, deviceScaleFactor: 2.6, isMobile: true, hasTouch: true };
export const chromiumArgs = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
                             '--disable-component-update', '--disable-sync'];

export function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  return execFileSync('sh', ['-c', 'command -v chromium || command -v chromium-browser'], { encoding: 'utf8' }).trim();
}

// User and system seconds of every process below this one (the browser it launched), by process id.
function descendantsCpu() {
  const ticks = Number(execFileSync('getconf', ['CLK_TCK'], { encoding: 'utf8' }));
  const all = [];
  for (const name of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    try {
      const stat = fs.readFileSync(`/proc/${name}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');  // from the state on
      all.push({ pid: Number(name), parent: Number(fields[1]), seconds: (Number(fields[11]) + Number(fields[12])) / ticks });
    } catch {
      // the process ended meanwhile
    }
  }
  const below = new Set([process.pid]);
  for (let grew = true; grew;) {
    grew = false;
    for (const p of all) if (!below.has(p.pid) && below.has(p.parent)) below.add(p.pid), grew = true;
  }
  below.delete(process.pid);
  return new Map(all.filter((p) => below.has(p.pid)).map((p) => [p.pid, p.seconds]));
}

// CPU seconds the whole browser (every one of its processes) uses in the next `ms` milliseconds.
export async function browserCpuSeconds(ms) {
  const before = descendantsCpu();
  await new Promise((resolve) => setTimeout(resolve, ms));
  let used = 0;
  for (const [pid, seconds] of descendantsCpu()) used += seconds - (before.get(pid) ?? 0);
  return used;
}
