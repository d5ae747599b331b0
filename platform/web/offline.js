// Offline after one visit, and installable: the service worker sw.js keeps
// the page's files.

export function registerServiceWorker() {
  if (!('serviceWorker' in navigator) || location.protocol === 'file:') return;
  const register = () => navigator.serviceWorker.register('sw.js').catch(() => {});
  // This module may run after the page's load.
  if (document.readyState === 'complete') register();
  else window.addEventListener('load', register);
}
