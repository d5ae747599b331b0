import {chromium} from 'playwright-core';
import {serve} from './common.mjs';
const host = await serve();
const b = await chromium.launch({executablePath:'/usr/bin/chromium'});
const ctx = await b.newContext({viewport:{width:412,height:823}, deviceScaleFactor:1.75, isMobile:true, hasTouch:true});
const p = await ctx.newPage();
const cdp = await ctx.newCDPSession(p);
await cdp.send('Emulation.setCPUThrottlingRate', {rate: 4});
await cdp.send('Profiler.enable');
await cdp.send('Profiler.start');
await p.addInitScript(() => { window.longs=[]; new PerformanceObserver(l=>{for (const e of l.getEntries()) longs.push([Math.round(e.startTime), Math.round(e.duration)])}).observe({type:'longtask', buffered:true}); });
await p.goto(host.origin + '/index.html');
await p.waitForFunction(() => window.diffraction?.state === 'scanning', null, {timeout: 60000});
await p.waitForTimeout(1500);
const {profile} = await cdp.send('Profiler.stop');
console.log(JSON.stringify(await p.evaluate(()=>window.longs)));
// self time by function
const self = new Map(); const dt = profile.timeDeltas; const byId = new Map(profile.nodes.map(n=>[n.id,n]));
for (let i=0;i<profile.samples.length;i++){ const n=byId.get(profile.samples[i]); const k=n.callFrame.functionName+' '+n.callFrame.url.split('/').pop()+':'+n.callFrame.lineNumber; self.set(k,(self.get(k)||0)+(dt[i]||0)/1000); }
{
  // longest run without idle
  let best=[0,0,0], start=0, acc=0, t=0; const runs=[];
  const parent=new Map(); for (const n of profile.nodes) for (const c of (n.children||[])) parent.set(c,n.id);
  let cur=new Map();
  for (let i=0;i<profile.samples.length;i++){ const n=byId.get(profile.samples[i]); const d=(dt[i]||0)/1000; t+=d;
    if (n.callFrame.functionName==='(idle)') { if (acc>best[0]) best=[acc,start,t,cur]; acc=0; start=t; cur=new Map(); continue; }
    acc+=d; let id=n.id; const seen=new Set(); while(id){ const m=byId.get(id); const k=m.callFrame.functionName+':'+m.callFrame.url.split('/').pop()+':'+m.callFrame.lineNumber; if(!seen.has(k)){cur.set(k,(cur.get(k)||0)+d); seen.add(k);} id=parent.get(id);} }
  console.log('longest', best[0].toFixed(1), 'at', best[1].toFixed(0));
  console.log([...best[3]].sort((a,b)=>b[1]-a[1]).slice(0,25).map(([k,v])=>v.toFixed(1)+' '+k).join('\n'));
}
console.log([...self].sort((a,b)=>b[1]-a[1]).slice(0,15).map(([k,v])=>v.toFixed(1)+' '+k).join('\n'));
await b.close(); host.close();
