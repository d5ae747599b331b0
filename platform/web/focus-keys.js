// The keys that belong to the page's controls rather than to the program:
// Tab and Shift+Tab move the focus from control to control, and a focused
// button or link takes the keys that press it (Enter, and Space for a
// button), as everywhere on the web. Every other key is the program's.

// Tab alone or with Shift; with Ctrl it is the browser's (the next tab).
export const movesFocus = (event) => event.code === 'Tab' && !event.ctrlKey && !event.altKey &&
    !event.metaKey;

const isEnter = (event) => event.code === 'Enter' || event.code === 'NumpadEnter';

// Enter on a focused link or button, Space on a focused button; not with
// Alt (Alt+Enter is full screen).
export function pressesControl(event) {
  const target = event.target;
  if (!(target instanceof Element) || event.altKey || event.ctrlKey || event.metaKey) return false;
  if (target.matches('button')) return isEnter(event) || event.code === 'Space';
  return target.matches('a[href]') && isEnter(event);
}
