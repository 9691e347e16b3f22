// Small helpers that make elements: every box gets its caption as its accessible name.

export function element<K extends keyof HTMLElementTagNameMap>(
  tag: K,
  props: Partial<Record<string, string>> = {},
  ...children: (Node | string)[]
): HTMLElementTagNameMap[K] {
  const node = document.createElement(tag);
  for (const [key, value] of Object.entries(props)) {
    if (value === undefined) continue;
    if (key === "text") node.textContent = value;
    else node.setAttribute(key, value);
  }
  node.append(...children);
  return node;
}

export function button(caption: string, action: () => void, props: Record<string, string> = {}) {
  const node = element("button", { type: "button", ...props }, caption);
  node.addEventListener("click", action);
  return node;
}

let boxCount = 0;

/** A caption and its box, the box named by the caption; the box stores on Enter or on leaving it. */
/** Shows a value in a box without storing anything. */
export function show(input: HTMLInputElement, text: string) {
  input.value = text;
  input.dataset.shown = text;
}

export function labeledBox(caption: string, hint: string, commit: (text: string) => void) {
  const id = `box${++boxCount}`;
  const input = element("input", { id, type: "text", inputmode: "numeric", title: hint,
                                   "aria-label": caption, autocomplete: "off" });
  const note = element("span", { class: "note", "aria-live": "polite" });
  // The rule shows below the box while it has the focus, so no pointer needs to hover over it.
  const rule = element("span", { class: "rule", id: `${id}-rule` }, hint);
  input.setAttribute("aria-describedby", rule.id);
  // Enter stores, and so does leaving a box whose text differs from the value shown.
  const store = () => {
    if (input.value !== input.dataset.shown) commit(input.value);
  };
  input.addEventListener("change", store);
  input.addEventListener("keydown", (event) => {
    if (event.key === "Enter") store();
  });
  const row = element("div", { class: "row" }, element("label", { for: id }, caption), input, note, rule);
  return { row, input, note };
}
