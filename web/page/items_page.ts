// The Items page: two grids of any containers, the equipment, and the Properties editor of the
// selected slot. Slots are shown and changed only through the core.
import type { Slot } from "./core";
import type { App, Page } from "./app";
import { button, element, labeledBox, show } from "./dom";

const EQUIPMENT = 10;

export interface ItemsPage extends Page {
  /** Shows a container in the left grid and selects one of its slots. */
  select(container: number, slot: number): void;
}

export function itemsPage(app: App, title: string): ItemsPage {
  const { core, layout } = app;
  const icons = new Map<number, HTMLCanvasElement | null>();
  let selected: [number, number] = [0, 0];
  let clipboard: [number, number] | null = null;

  function icon(item: number): HTMLCanvasElement | null {
    if (!icons.has(item)) {
      const picture = core.icon(item);
      let canvas: HTMLCanvasElement | null = null;
      if (picture && picture.side > 0) {
        canvas = document.createElement("canvas");
        canvas.width = canvas.height = picture.side;
        canvas.getContext("2d")!.putImageData(new ImageData(picture.pixels, picture.side, picture.side), 0, 0);
      }
      icons.set(item, canvas);
    }
    return icons.get(item) ?? null;
  }

  function cell(container: number, index: number, slot: Slot): HTMLButtonElement {
    const label = slot.item === 0 ? `${slot.caption}: empty`
                                  : `${slot.caption}: ${slot.name}, amount ${slot.amount}`;
    const node = element("button", { type: "button", class: "cell", "aria-label": label, title: label,
                                      draggable: "true" });
    const source = icon(slot.item);
    if (slot.item !== 0 && source) {
      const canvas = element("canvas", { width: "32", height: "32", "aria-hidden": "true" });
      canvas.getContext("2d")!.drawImage(source, 0, 0, 32, 32);
      node.append(canvas);
    }
    if (slot.item !== 0 && slot.amount > 1) node.append(element("span", { class: "badge" }, String(slot.amount)));
    if (slot.crafted) node.append(element("span", { class: "badge crafted" }, "C"));
    // One cell of a grid is in the Tab order: the selected one, else the first.
    const isSelected = container === selected[0] && index === selected[1];
    if (isSelected) node.classList.add("selected");
    node.tabIndex = isSelected || (index === 0 && container !== selected[0]) ? 0 : -1;
    node.addEventListener("click", () => choose(container, index));
    node.addEventListener("dragstart", (event) => event.dataTransfer?.setData("text/plain", `${container},${index}`));
    node.addEventListener("dragover", (event) => event.preventDefault());
    node.addEventListener("drop", (event) => {
      event.preventDefault();
      const [c, s] = (event.dataTransfer?.getData("text/plain") ?? "").split(",").map(Number);
      if (Number.isInteger(c) && Number.isInteger(s)) {
        app.edit(() => core.moveSlot(event.ctrlKey ? "Copy" : "Swap", [c, s], [container, index]));
        app.refresh();
      }
    });
    node.addEventListener("keydown", (event) => {
      const step = gridStep(node, event.key);
      if (step !== null) {
        const count = layout.containers[container].slots;
        choose(container, Math.max(0, Math.min(count - 1, index + step)));
        event.preventDefault();
        return;
      }
      const key = event.key.toLowerCase();
      if ((event.ctrlKey || event.metaKey) && key === "c") clipboard = [container, index];
      else if ((event.ctrlKey || event.metaKey) && key === "v" && clipboard) paste();
      else if (event.key === "Delete") clear();
      else return;
      event.preventDefault();
    });
    return node;
  }

  function containerChooser(label: string, initial: number) {
    const select = element("select", { "aria-label": label });
    layout.containers.forEach((c, k) => {
      if (k !== EQUIPMENT) select.append(element("option", { value: String(k) }, c.caption));
    });
    select.value = String(initial);
    return select;
  }

  const leftChooser = containerChooser("Left container", 0);
  const rightChooser = containerChooser("Right container", 2);
  const leftGrid = element("div", { class: "grid", role: "group", "aria-label": "Left grid" });
  const rightGrid = element("div", { class: "grid", role: "group", "aria-label": "Right grid" });
  const equipmentGrid = element("div", { class: "grid equipment", role: "group", "aria-label": "Equipment" });

  function fillGrid(grid: HTMLElement, container: number) {
    grid.replaceChildren(...core.slots(container).map((slot, k) => cell(container, k, slot)));
  }

  // The Properties editor.
  const typeBox = element("select", { "aria-label": "Item Type" });
  layout.itemTypes.forEach((type, k) => typeBox.append(element("option", { value: String(k) }, type.caption)));
  const itemBox = element("select", { "aria-label": "Item" });
  const [amountCaption, levelsCaption, qualityCaption, rarityCaption] = layout.slotBoxes;
  let levelsTyped = false;
  const amount = labeledBox(amountCaption.caption, amountCaption.hint, () => undefined);
  const levels = labeledBox(levelsCaption.caption, levelsCaption.hint, () => undefined);
  levels.input.inputMode = "text";
  levels.input.addEventListener("input", () => (levelsTyped = true));
  const quality = labeledBox(qualityCaption.caption, qualityCaption.hint, () => undefined);
  const rarity = labeledBox(rarityCaption.caption, rarityCaption.hint, () => undefined);
  const crafted = element("span", { class: "crafted-label" }, "crafted item");
  const caption = element("h3", {});
  const note = element("p", { class: "note", "aria-live": "polite" });

  function fillItems(type: number, item: number) {
    const ids = layout.itemTypes[type]?.items ?? [];
    itemBox.replaceChildren(element("option", { value: "0" }, layout.itemNames[0] ?? "-"),
                            ...ids.map((id) => element("option", { value: String(id) }, layout.itemNames[id] ?? String(id))));
    itemBox.value = String(item);
  }
  typeBox.addEventListener("change", () => fillItems(Number(typeBox.value), 0));

  function apply(preset: number) {
    const [container, slot] = selected;
    const outcome = app.edit(() => core.editSlot(container, slot, {
      item: Number(itemBox.value), amount: amount.input.value, levels: levels.input.value,
      quality: quality.input.value, rarity: rarity.input.value, preset, levelsTyped,
    }));
    note.textContent = outcome.refusal || outcome.note || "";
    app.refresh();
  }
  const properties = element("fieldset", { class: "properties" }, element("legend", {}, "Properties"), caption,
    element("label", {}, "Item Type ", typeBox), element("label", {}, "Item ", itemBox),
    amount.row, levels.row, crafted, quality.row, rarity.row,
    element("div", { class: "bulk" }, button("Apply", () => apply(0)), button("Max", () => apply(1)),
            button("Min", () => apply(2))), note);
  for (const box of [amount, levels, quality, rarity]) {
    box.input.addEventListener("keydown", (event) => {
      if (event.key === "Enter") apply(0);
    });
  }

  function showProperties() {
    const [container, slot] = selected;
    const view = core.slotView(container, slot);
    caption.textContent = view.caption;
    typeBox.value = String(view.category);
    fillItems(view.category, view.item);
    show(amount.input, view.amountText);
    amount.input.disabled = !view.amountEditable;
    show(levels.input, view.levels);
    levels.input.disabled = !view.levelsEditable;
    levelsTyped = false;
    crafted.hidden = quality.row.hidden = rarity.row.hidden = !view.crafted;
    show(quality.input, view.quality);
    show(rarity.input, view.rarity);
  }

  function choose(container: number, slot: number) {
    selected = [container, slot];
    note.textContent = "";
    page.show();
    const grid = container === EQUIPMENT ? equipmentGrid : container === left() ? leftGrid : rightGrid;
    (grid.children[slot] as HTMLElement | undefined)?.focus();
  }
  function paste() {
    if (!clipboard) return;
    app.edit(() => core.moveSlot("Copy", clipboard!, selected));
    app.refresh();
  }
  function clear() {
    app.edit(() => core.moveSlot("Clear", selected, selected));
    app.refresh();
  }

  // The container actions, on the left grid's container.
  const left = () => Number(leftChooser.value);
  const action = (name: string) => () => {
    const outcome = app.edit(() => core.containerAction(name, left()));
    if (!outcome.refusal) app.status(`${name}: done`);
    app.refresh();
  };
  const clearButton = button("Clear Container…", () => {
    const container = layout.containers[left()];
    if (window.confirm(`Clear all ${container.slots} slots of the ${container.caption}?`)) action("Clear")();
  });
  const fillButton = button("Fill Stacks", action("Fill Stacks"));
  const importInput = element("input", { type: "file", accept: ".json,application/json", hidden: "",
                                          "aria-label": "Import Container…" });
  importInput.addEventListener("change", async () => {
    const file = importInput.files?.[0];
    if (!file) return;
    const text = new TextDecoder().decode(new Uint8Array(await file.arrayBuffer()));
    app.edit(() => core.importContainer(left(), text));
    importInput.value = "";
    app.refresh();
  });
  const functions = element("div", { class: "bulk", role: "group", "aria-label": "Functions" },
    button("Copy", () => (clipboard = [...selected])), button("Paste", paste), button("Clear", clear),
    button("Sort", action("Sort")), button("Compact", action("Compact")), fillButton, clearButton,
    button("Export Container…", () => {
      const name = layout.containers[left()].path;
      download(`${name}.json`, new TextEncoder().encode(core.exportContainer(left())), "application/json");
    }),
    button("Import Container…", () => importInput.click()), importInput);

  leftChooser.addEventListener("change", () => choose(left(), 0));
  rightChooser.addEventListener("change", () => page.show());

  const root = element("section", { class: "page items-page", "aria-label": title },
    element("div", { class: "grids" },
      element("div", {}, leftChooser, leftGrid),
      element("div", {}, element("h3", {}, "Equipment"), equipmentGrid, functions),
      element("div", {}, rightChooser, rightGrid)),
    properties);

  const page: ItemsPage = {
    root,
    show() {
      const right = Number(rightChooser.value);
      if (![EQUIPMENT, left(), right].includes(selected[0])) selected = [left(), 0];
      fillGrid(leftGrid, left());
      fillGrid(rightGrid, right);
      fillGrid(equipmentGrid, EQUIPMENT);
      fillButton.hidden = !layout.containers[left()].stacks;
      showProperties();
    },
    select(container: number, slot: number) {
      if (container !== EQUIPMENT) leftChooser.value = String(container);
      choose(container, slot);
    },
  };
  return page;
}

/** How far a key moves the selection in a grid of cells laid out in rows, or null for another key. */
function gridStep(cell: HTMLElement, key: string): number | null {
  const cells = [...(cell.parentElement?.children ?? [])] as HTMLElement[];
  const columns = Math.max(1, cells.filter((c) => c.offsetTop === cells[0].offsetTop).length);
  const rows = Math.max(1, Math.floor((cell.parentElement?.clientHeight ?? 0) / Math.max(1, cell.offsetHeight)));
  const steps: Record<string, number> = {
    ArrowRight: 1, ArrowLeft: -1, ArrowDown: columns, ArrowUp: -columns,
    PageDown: columns * rows, PageUp: -columns * rows, Home: -cells.length, End: cells.length,
  };
  return key in steps ? steps[key] : null;
}

/** Hands bytes to the browser as a download named `name`. */
export function download(name: string, bytes: Uint8Array, type = "application/octet-stream") {
  const url = URL.createObjectURL(new Blob([bytes], { type }));
  const link = element("a", { href: url, download: name, hidden: "" });
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(url), 10000);
}
