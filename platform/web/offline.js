// Offline after one visit, and installable: the service worker sw.js keeps
// the page's files.

export function registerServiceWorker() {
  if (!('serviceWorker' in navigator) || location.protocol === 'file:') return;
  // Once the browser is idle after the load: its own late fetches (the
  // icon) are done, and the worker finds them in the HTTP cache instead of
  // downloading them again.
  const register = () => requestIdle(() => navigator.serviceWorker.register('sw.js').catch(() => {}));
  // This module may run after the page's load.
  if (document.readyState === 'complete') register();
  else window.addEventListener('load', register);
}

const requestIdle = (call) => (window.requestIdleCallback ? window.requestIdleCallback(call, {timeout: 2000})
                                                          : window.setTimeout(call, 500));
