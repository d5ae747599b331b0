// The page's side of the explorer's workers (explorer-worker.js), which run
// the model compiled to WebAssembly: one draws the fine pictures, the other,
// when a fine one takes long, coarse ones (a profile of fewer points, at
// half the pixels) that follow a dragged slider at once while the fine one
// is computed beside it. Each worker has at most one request at a time and
// the latest wish wins: a wish made while it is busy is sent as soon as it
// answers, so that a drag never queues up pictures nobody will see.
//
// A request is {settings, action, sizes, cursor}: the explorer's settings
// as steps of the core's tables, the user's action, the canvases' sizes in
// device pixels and the pointed position. Every request carries all the
// settings, so that both workers keep the same state even when one was not
// asked for a while.

// A fine picture slower than this (ms) is preceded by coarse ones.
const coarseAbove = 30;

class Channel {
  constructor(receive, failed) {
    this.busy = false;
    this.wish = null;
    this.worker = new Worker('explorer-worker.js', {type: 'module'});
    this.worker.addEventListener('message', (event) => {
      if (event.data.type === 'frame') {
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

  post(message) { this.worker.postMessage(message); }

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
    this.worker.postMessage(this.wish);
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
    this.fineTime = 0;  // ms the last fine frame took its worker
    this.asked = [];  // [sequence, time] of each wish not yet painted
    this.latencies = [];  // ms from a wish to its first picture painted
    const failed = (what) => handlers.failed(what);
    this.fine = new Channel((message) => this.receive(message, true), failed);
    this.quick = new Channel((message) => this.receive(message, false), failed);
  }

  // Starts the core with the address's texts (brought into range there).
  start(query) {
    this.fine.post({type: 'start', query});
    this.quick.post({type: 'start', query});
  }

  // Asks for `request`; `when` is the time of the input that wished it.
  ask(request, when = performance.now()) {
    this.sequence += 1;
    this.asked.push([this.sequence, when]);
    const message = {type: 'render', sequence: this.sequence, ...request, reset: request.action === 'reset',
                     fit: request.action === 'fit'};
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
  // answered.
  painted(sequence) {
    const now = performance.now();
    while (this.asked.length > 0 && this.asked[0][0] <= sequence) {
      this.latencies.push(now - this.asked.shift()[1]);
    }
  }

  receive(message, fromFine) {
    switch (message.type) {
      case 'ready':
        if (fromFine) this.handlers.ready(message);
        break;
      case 'frame': {
        if (!message.coarse) this.fineTime = message.took;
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
