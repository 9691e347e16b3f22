// The Character, Skill Levels, People and Animals pages: boxes made from the core's layout.
import type { Box } from "./core";
import type { App, Page } from "./app";
import { button, element, labeledBox, show } from "./dom";

interface BoundBox {
  box: Box;
  input: HTMLInputElement;
  note: HTMLElement;
}

/** A box bound to a field: it stores a typed value through the core and shows the refusal. */
function bindBox(app: App, box: Box, path: () => string): BoundBox & { row: HTMLElement } {
  const made = labeledBox(box.caption, box.hint, (text) => {
    const outcome = app.edit(() => app.core.setText(path(), text));
    made.note.textContent = outcome.refusal;
    made.input.classList.toggle("refused", outcome.refusal !== "");
    app.refresh();
  });
  return { box, ...made };
}

function showBoxes(boxes: BoundBox[], values: Record<string, string>, path: (b: Box) => string) {
  for (const bound of boxes) {
    const text = values[path(bound.box)] ?? "";
    if (document.activeElement !== bound.input || bound.input.value === bound.input.dataset.shown) {
      show(bound.input, text);
    }
  }
}

function groupedPage(app: App, title: string, groups: { title: string; boxes: Box[] }[],
                     extra: HTMLElement[]): Page {
  const boxes: BoundBox[] = [];
  const root = element("section", { class: "page", "aria-label": title });
  const grid = element("div", { class: "groups" });
  for (const group of groups) {
    const set = element("fieldset", {}, element("legend", {}, group.title));
    for (const box of group.boxes) {
      const bound = bindBox(app, box, () => box.path);
      boxes.push(bound);
      set.append(bound.row);
    }
    grid.append(set);
  }
  root.append(grid, ...extra);
  return {
    root,
    show() {
      showBoxes(boxes, app.core.values().values, (b) => b.path);
    },
  };
}

function bulkButton(app: App, caption: string) {
  return button(caption, () => {
    app.edit(() => app.core.bulk(caption));
    app.status(`${caption}: done`);
    app.refresh();
  });
}

export function characterPage(app: App, title: string): Page {
  const extraOrders = element("input", { type: "checkbox", id: "extraOrders", "aria-label": "Active" });
  const extraGroup = element("fieldset", { class: "extra-orders", hidden: "" },
                             element("legend", {}, "Extra Orders"),
                             element("label", { for: "extraOrders" }, "Active"), extraOrders);
  extraOrders.addEventListener("change", () => {
    app.edit(() => app.core.setText("ExtraOrders", extraOrders.checked ? "1" : "0"));
    app.refresh();
  });
  const bulk = element("div", { class: "bulk" }, bulkButton(app, "Max FP for people"),
                       bulkButton(app, "Max FP for animals"), bulkButton(app, "Max Field Stats"));
  const page = groupedPage(app, title, app.layout.character, [extraGroup, bulk]);
  const showValues = page.show;
  page.show = () => {
    showValues();
    const values = app.core.values();
    extraGroup.hidden = !values.system;
    extraOrders.checked = values.extraOrders;
  };
  return page;
}

export function skillPage(app: App, title: string): Page {
  return groupedPage(app, title, app.layout.skills,
                     [element("div", { class: "bulk" }, bulkButton(app, "Max All Skills"))]);
}

/** A page of records: a list to choose one and the Stats group of its boxes. */
function recordPage(app: App, title: string, group: string, rows: Box[],
                    names: () => { names: string[]; records: number[] }, empty: string): Page {
  const list = element("select", { size: "12", "aria-label": title, class: "records" });
  let record = 0;
  const path = (box: Box) => `${group}[${record}].${box.member}`;
  const stats = element("fieldset", {}, element("legend", {}, "Stats"));
  const boxes = rows.map((box) => {
    const bound = bindBox(app, box, () => path(box));
    stats.append(bound.row);
    return bound;
  });
  const root = element("section", { class: "page records-page", "aria-label": title }, list, stats);
  const page: Page = {
    root,
    show() {
      const listed = names();
      const selected = list.selectedIndex;
      list.replaceChildren(...(listed.names.length > 0
          ? listed.names.map((name, k) => element("option", { value: String(listed.records[k]) }, name))
          : [element("option", { disabled: "" }, empty)]));
      list.selectedIndex = Math.max(0, Math.min(selected, listed.names.length - 1));
      record = listed.records[list.selectedIndex] ?? 0;
      stats.disabled = listed.names.length === 0;
      showBoxes(boxes, app.core.values().values, path);
    },
  };
  list.addEventListener("change", () => page.show());
  return page;
}

export function peoplePage(app: App, title: string): Page {
  return recordPage(app, title, "People", app.layout.person,
                    () => ({ names: app.layout.people, records: app.layout.people.map((_, k) => k) }),
                    "");
}

export function animalPage(app: App, title: string): Page {
  return recordPage(app, title, "Animals", app.layout.animal, () => app.core.values().animals,
                    "-no animals-");
}
