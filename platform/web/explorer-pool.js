// The workers that sum a fine profile's points for the worker that shows it
// (explorer-worker.js): each runs the same core and answers, on a port of
// its own, the amplitudes of a run of points (explorer_bridge.cc's
// explorer_sum), so that the profile gathered is the one a single worker
// would have made, to the bit.
//
// The points are cut into a few runs a helper of about the same phasors,
// handed out one at a time to whichever helper is free: a helper slowed by
// the machine takes fewer, and a profile given up (a newer wish) leaves
// only the runs already handed out to finish.

// Runs a helper: more cut the waits shorter when one is slow, and cost a
// message each.
const runsEach = 3;

// The helpers to start: one a core the browser says it has, two at least,
// eight at most; where it says its memory (Chromium's
// navigator.deviceMemory, GB, 0.25 to 8; Firefox does not), at most one a
// GB, so that the deepest near field keeps the page within about a sixth of
// the device's memory (each helper holds samplings of its own, about 80 MB
// there). Below two GB, none: one helper would be no faster than the fine
// pictures' worker summing alone, and would hold its samplings too.
export function helperCount(cores = navigator.hardwareConcurrency, memory = navigator.deviceMemory) {
  const byCores = Math.min(8, Math.max(2, cores || 0));
  if (!(memory > 0)) return byCores;
  return memory < 2 ? 0 : Math.min(byCores, Math.floor(memory));
}

export class Pool {
  // `ports`: one MessagePort to each helper.
  constructor(ports) {
    this.helpers = ports.map((port) => ({port, busy: false}));
    this.job = 0;  // the number of the profile being gathered
    this.queue = [];  // its runs not yet handed out, [first, end]
    this.finished = null;  // its promise's callbacks
    for (const helper of this.helpers) {
      helper.port.addEventListener('message', (event) => this.answered(helper, event.data));
      helper.port.start();
    }
  }

  get size() { return this.helpers.length; }

  // How many runs to cut a profile into.
  get parts() { return this.size * runsEach; }

  // The amplitudes of the request `numbers` (explorer_planned's) at its
  // `points`, the runs between `cuts`; null when given up first.
  sum(numbers, points, cuts) {
    this.giveUp();
    this.job += 1;
    this.numbers = numbers;
    this.amplitudes = new Float64Array(points);
    this.took = 0;  // ms the helpers' runs took, together
    this.queue = [];
    for (let i = 0; i + 1 < cuts.length; ++i) {
      if (cuts[i] < cuts[i + 1]) this.queue.push([cuts[i], cuts[i + 1]]);
    }
    this.left = this.queue.length;
    if (this.left === 0) return Promise.resolve(this.amplitudes);
    const answer = new Promise((resolve, reject) => { this.finished = {resolve, reject}; });
    this.handOut();
    return answer;
  }

  // The profile being gathered is given up: its runs not handed out are
  // dropped, the answers to the others ignored.
  giveUp() {
    this.queue = [];
    this.job += 1;
    this.settle((finished) => finished.resolve(null));
  }

  handOut() {
    for (const helper of this.helpers) {
      if (helper.busy || this.queue.length === 0) continue;
      const [first, end] = this.queue.shift();
      helper.busy = true;
      helper.port.postMessage({job: this.job, numbers: this.numbers, first, end});
    }
  }

  answered(helper, {job, first, amplitudes, took, failed}) {
    helper.busy = false;
    if (job === this.job) {
      if (failed) {
        this.queue = [];
        this.settle((finished) => finished.reject(new Error(failed)));
      } else {
        this.amplitudes.set(amplitudes, first);
        this.took += took;
        this.left -= 1;
        if (this.left === 0) this.settle((finished) => finished.resolve(this.amplitudes));
      }
    }
    this.handOut();
  }

  settle(how) {
    const finished = this.finished;
    this.finished = null;
    if (finished) how(finished);
  }
}

// A helper's side: the runs asked on `port`, summed by `core`.
export function help(core, port) {
  port.addEventListener('message', ({data: {job, numbers, first, end}}) => {
    try {
      const started = performance.now();
      const at = core._explorer_sum(...numbers, first, end);
      const amplitudes = new Float64Array(core.HEAPU8.buffer, at, end - first).slice();
      port.postMessage({job, first, amplitudes, took: performance.now() - started}, [amplitudes.buffer]);
    } catch (error) {
      port.postMessage({job, failed: String(error?.message || error)});
    }
  });
  port.start();
}
