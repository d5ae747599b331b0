// KeyboardEvent.code to USB HID usage (keyboard page), the numbering the
// program's key table uses.
function usageTable() {
  const table = {};
  'ABCDEFGHIJKLMNOPQRSTUVWXYZ'.split('').forEach((letter, i) => { table['Key' + letter] = 4 + i; });
  '1234567890'.split('').forEach((digit, i) => { table['Digit' + digit] = 30 + i; });
  for (let i = 1; i <= 12; ++i) table['F' + i] = 57 + i;
  '1234567890'.split('').forEach((digit, i) => { table['Numpad' + digit] = 89 + i; });
  return Object.assign(table, {
    Enter: 40, Escape: 41, Backspace: 42, Tab: 43, Space: 44, Minus: 45, Equal: 46,
    BracketLeft: 47, BracketRight: 48, Backslash: 49, IntlHash: 50, Semicolon: 51, Quote: 52,
    Backquote: 53, Comma: 54, Period: 55, Slash: 56, CapsLock: 57, PrintScreen: 70,
    ScrollLock: 71, Pause: 72, Insert: 73, Home: 74, PageUp: 75, Delete: 76, End: 77,
    PageDown: 78, ArrowRight: 79, ArrowLeft: 80, ArrowDown: 81, ArrowUp: 82, NumLock: 83,
    NumpadDivide: 84, NumpadMultiply: 85, NumpadSubtract: 86, NumpadAdd: 87, NumpadEnter: 88,
    NumpadDecimal: 99, IntlBackslash: 100, ContextMenu: 101, ControlLeft: 224, ShiftLeft: 225,
    AltLeft: 226, MetaLeft: 227, ControlRight: 228, ShiftRight: 229, AltRight: 230,
    MetaRight: 231,
  });
}

const usages = usageTable();

// 0 for a key the table does not know.
export const hidUsage = (code) => usages[code] || 0;
