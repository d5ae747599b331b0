// The page's side of the explorer's workers (explorer-worker.js), which run
// the model compiled to WebAssembly: one draws the fine pictures, their
// profile's points summed by helpers (a worker a core, fewer where memory
// is small: explorer-pool.js); another, when a fine one takes long, draws
// coarse ones (a preview of fewer points, at half the pixels) that follow a
// dragged slider at once while the fine one is computed beside it. Each
// worker has at most one request at a time and the latest wish wins: a wish
// made while it is busy is sent as soon as it answers, and the fine
// profile of an older wish is given up, so that a drag never queues up
// pictures nobody will see.
//
// A request is {settings, action, sizes, cursor}: the explorer's settings
// as steps of the core's tables, the user's action, the canvases' sizes in
// device pixels and the pointed position. Every request carries all the
// settings, so that both workers keep the same state even when one was not
// asked for a while.
import {helperCount} from './explorer-pool.js';
import {hasWasmVectors} from './wasm-vectors.js';

// A fine picture slower than this (ms) is preceded by coarse ones.
const coarseAbove = 30;

// The core with WebAssembly's 128-bit vectors where the browser has them,
// else the build without.
const coreFile = hasWasmVectors ? 'explorer-core.wasm' : 'explorer-core-scalar.wasm';

// The core compiled once for every worker (a first visit would otherwise
// fetch it once a worker); null where the page cannot compile it, and each
// worker then loads the same build itself, coreFile (and says so when it
// cannot).
async function compileCore() {
  try {
    return await WebAssembly.compileStreaming(fetch(coreFile));
  } catch {
    // A host that does not say application/wasm.
    try {
      return await WebAssembly.compile(await (await fetch(coreFile)).arrayBuffer());
    } catch {
      return null;
    }
  }
}

class Channel {
  // `compiled`: the promise of the compiled core, which every message waits
  // for, in the order they were posted.
  constructor(receive, failed, compiled) {
    this.busy = false;
    this.wish = null;
    this.compiled = compiled;
    this.sent = compiled;  // the last message posted, once it is
    this.worker = new Worker('explorer-worker.js', {type: 'module'});
    this.worker.addEventListener('message', (event) => {
      if (event.data.type === 'frame' || event.data.type === 'given-up') {
        this.busy = false;
        this.sendWish();
      }
      receive(event.data);
    });
    this.worker.addEventListener('error', (event) => {
      event.preventDefault();
      failed(String(event.message || 'worker'));
    });
  }

  // Posts `message` after those posted before it; with the compiled core
  // (as `module`) and the build's file (as `coreFile`) when `withCore`.
  post(message, transfer = [], withCore = false) {
    this.sent = this.sent.then(async () => {
      this.worker.postMessage(withCore ? {...message, module: await this.compiled, coreFile} : message, transfer);
    });
  }

  // A reset or « ajuster » that a newer wish replaces before it is sent is
  // done with that wish.
  ask(request) {
    this.wish = {...request, reset: request.reset || Boolean(this.wish?.reset),
                 fit: request.fit || Boolean(this.wish?.fit)};
    this.sendWish();
  }

  sendWish() {
    if (this.busy || !this.wish) return;
    this.busy = true;
    this.post(this.wish);
    this.wish = null;
  }

  get pending() { return this.busy || this.wish !== null; }
}

export class Engine {
  // `handlers`: ready(description), frame(frame), data(files), failed(what).
  constructor(handlers) {
    this.handlers = handlers;
    this.sequence = 0;  // the number of the latest wish
    this.painting = {sequence: 0, coarse: false};  // the newest frame taken
    this.fineTime = 0;  // ms the last fine frame that made its sums took its worker
    this.sumTimes = [];  // ms each fine frame's sums took the helpers, together
    this.asked = [];  // [sequence, time] of each wish not yet painted
    this.latencies = [];  // ms from a wish to its first picture painted
    this.fineLatencies = [];  // and to its fine one, when it was painted
    this.times = new Map();  // the time of each wish whose fine picture is not yet painted
    const failed = (what) => handlers.failed(what);
    this.core = compileCore();
    this.fine = new Channel((message) => this.receive(message, true), failed, this.core);
    this.quick = new Channel((message) => this.receive(message, false), failed, this.core);
    const ports = [];
    for (let i = 0, helpers = helperCount(); i < helpers; ++i) {
      const {port1, port2} = new MessageChannel();
      new Channel((message) => this.receive(message, false), failed, this.core)
          .post({type: 'help', port: port1}, [port1], true);
      ports.push(port2);
    }
    // With none, the fine pictures' worker sums its profiles itself.
    if (ports.length > 0) this.fine.post({type: 'helpers', ports}, ports);
  }

  // Starts the core with the address's texts (brought into range there).
  start(query) {
    this.fine.post({type: 'start', query}, [], true);
    this.quick.post({type: 'start', query}, [], true);
  }

  // Asks for `request`; `when` is the time of the input that wished it.
  ask(request, when = performance.now()) {
    this.sequence += 1;
    this.asked.push([this.sequence, when]);
    this.times.set(this.sequence, when);
    const message = {type: 'render', sequence: this.sequence, ...request, reset: request.action === 'reset',
                     fit: request.action === 'fit'};
    if (this.fine.busy) this.fine.post({type: 'newer', sequence: this.sequence});
    this.fine.ask({...message, coarse: false});
    if (this.fineTime > coarseAbove) this.quick.ask({...message, coarse: true});
  }

  // Whether a wish is on its way to the fine pictures.
  get pending() { return this.fine.pending; }

  // The two CSV files of the set-up shown.
  askData() {
    this.fine.post({type: 'data'});
  }

  // The frame of wish `sequence` is on the canvases: every wish up to it is
  // answered, and, by a fine one, refined.
  painted(sequence, coarse) {
    const now = performance.now();
    while (this.asked.length > 0 && this.asked[0][0] <= sequence) {
      this.latencies.push(now - this.asked.shift()[1]);
    }
    if (coarse) return;
    if (this.times.has(sequence)) this.fineLatencies.push(now - this.times.get(sequence));
    for (const wish of this.times.keys()) {
      if (wish <= sequence) this.times.delete(wish);
    }
  }

  receive(message, fromFine) {
    switch (message.type) {
      case 'ready':
        if (fromFine) this.handlers.ready(message);
        break;
      case 'frame': {
        // A frame of a profile already made (a move of the cursor) says
        // nothing of what the next set-up will cost.
        if (!message.coarse) {
          if (message.summed > 0) this.fineTime = message.took;
          this.sumTimes.push(message.summed);
        }
        // Never an older picture over a newer one, nor a coarse one over the
        // fine one of the same wish.
        const newest = this.painting;
        if (message.sequence < newest.sequence || (message.sequence === newest.sequence && !newest.coarse)) break;
        this.painting = {sequence: message.sequence, coarse: message.coarse};
        this.handlers.frame(message);
        break;
      }
      case 'data':
        this.handlers.data(message);
        break;
      case 'failed':
        this.handlers.failed(message.what);
        break;
    }
  }
}
