// The page: opens a save pair, shows the five pages, and gives the pair back as two downloads.
import { Core, type CoreFactory, type Outcome } from "./core";
import type { App, Page } from "./app";
import { button, element } from "./dom";
import { download, itemsPage, type ItemsPage } from "./items_page";
import { animalPage, characterPage, peoplePage, skillPage } from "./value_pages";
import { type FileHandle, type Opened, writeBack } from "./write_back";

declare const createZq8Core: CoreFactory;

const SYSTEM_SAVE = /^zq8s\.sav$/i;

const $ = <T extends HTMLElement>(id: string) => document.getElementById(id) as T;

async function start() {
  const core = new Core(await createZq8Core());
  const statusLine = $("status");
  let names = { main: "", system: "" };
  let pages: Page[] = [];
  let items: ItemsPage;
  let current = 0;

  const app: App = {
    core,
    layout: core.layout(),
    status(text) {
      statusLine.textContent = text;
    },
    refresh() {
      pages[current]?.show();
      const history = core.history();
      undoButton.textContent = history.undo ? `Undo ${history.undo}` : "Undo";
      undoButton.disabled = !history.undo;
      redoButton.textContent = history.redo ? `Redo ${history.redo}` : "Redo";
      redoButton.disabled = !history.redo;
      document.title = `${names.main}${history.modified ? "*" : ""} - ZQ8 Save Editor`;
      if (findBox.value !== "") runFind();
    },
    edit(run: () => Outcome) {
      const outcome = run();
      if (outcome.refusal) app.status(outcome.refusal);
      else if (outcome.note) app.status(outcome.note);
      return outcome;
    },
  };

  // Undo, redo and save.
  const undoButton = button("Undo", () => { core.undo(); app.refresh(); }, { id: "undo", "aria-keyshortcuts": "Control+Z" });
  const redoButton = button("Redo", () => { core.redo(); app.refresh(); }, { id: "redo", "aria-keyshortcuts": "Control+Y" });
  const saveButton = button("Save", save, { id: "save", "aria-keyshortcuts": "Control+S" });
  // The files the pair was opened from, where the browser can write them back.
  let opened: Opened[] = [];
  async function save() {
    const pair = core.save();
    if (opened.length > 0 && window.confirm(
        `Write the changes into ${opened.map((f) => `"${f.handle.name}"`).join(" and ")}? ` +
        "Cancel gives them as downloads instead.")) {
      const images = opened.length > 1 && pair.system ? [pair.main, pair.system] : [pair.main];
      app.status(await writeBack(opened.slice(0, images.length), images, (q) => window.confirm(q)));
      app.refresh();
      return;
    }
    download(names.main, pair.main);
    if (pair.system) download(names.system, pair.system);
    app.status(pair.system ? `'${names.system}' and '${names.main}' saved` : `'${names.main}' saved`);
    app.refresh();
  }
  document.addEventListener("keydown", (event) => {
    if (!(event.ctrlKey || event.metaKey) || pages.length === 0) return;
    const key = event.key.toLowerCase();
    const inBox = event.target instanceof HTMLInputElement && event.target.type === "text";
    if (key === "s") {
      // A save first stores what the focused box shows.
      if (inBox) event.target.dispatchEvent(new Event("change"));
      save();
    }
    else if (key === "f") findBox.focus();
    else if (inBox) return;  // a box undoes its own typing
    else if (key === "z" && !event.shiftKey) undoButton.click();
    else if (key === "y" || (key === "z" && event.shiftKey)) redoButton.click();
    else return;
    event.preventDefault();
  });

  // Find Item.
  const findBox = element("input", { type: "search", id: "find", "aria-label": "Find Item…", placeholder: "Find Item…" });
  const findList = element("ul", { class: "found", "aria-label": "Found items" });
  function runFind() {
    findList.replaceChildren(...(findBox.value === "" ? [] : core.find(findBox.value).map((row) =>
      element("li", {}, button(row.text, () => { showPage(2); items.select(row.container, row.slot); })))));
  }
  findBox.addEventListener("input", runFind);
  findBox.addEventListener("keydown", (event) => {
    if (event.key === "Enter") (findList.querySelector("button") as HTMLButtonElement | null)?.click();
  });

  // Compare With…
  const compareInput = element("input", { type: "file", multiple: "", accept: ".sav", hidden: "", "aria-label": "Compare With…" });
  const compareView = element("div", { class: "compare", hidden: "" });
  compareInput.addEventListener("change", async () => {
    const pair = await readPair([...(compareInput.files ?? [])]);
    compareInput.value = "";
    if (!pair) return;
    const answer = core.compare(pair.main, pair.system, pair.mainName);
    if (answer.error) return app.status(answer.error);
    const rows = answer.rows ?? [];
    const table = element("table", {}, element("tr", {}, element("th", {}, ""), element("th", {}, "Value"),
      element("th", {}, "Open save"), element("th", {}, pair.mainName)));
    const checks: [HTMLInputElement, string][] = [];
    for (const row of rows) {
      const check = element("input", { type: "checkbox", "aria-label": row.caption, title: row.path });
      check.disabled = !row.copyable;
      checks.push([check, row.path]);
      table.append(element("tr", {}, element("td", {}, check), element("td", { title: row.path }, `${row.page}: ${row.caption}`),
        element("td", {}, row.open), element("td", {}, row.other)));
    }
    compareView.replaceChildren(element("h2", {}, `${rows.length} values differ from ${pair.mainName}`), table,
      button("Copy to Open Save", () => {
        app.edit(() => core.copyCompared(checks.filter(([c]) => c.checked).map(([, p]) => p)));
        app.refresh();
      }), button("Close", () => (compareView.hidden = true)));
    compareView.hidden = false;
  });

  const toolbar = element("div", { class: "toolbar", role: "toolbar", "aria-label": "Edit" },
    undoButton, redoButton, saveButton, button("Compare With…", () => compareInput.click()), compareInput, findBox);
  const tabs = element("div", { role: "tablist", class: "tabs" });
  const pageHolder = element("div", { class: "pages" });

  function showPage(k: number) {
    current = k;
    pages.forEach((page, j) => {
      page.root.hidden = j !== k;
      const tab = tabs.children[j] as HTMLElement;
      tab.setAttribute("aria-selected", String(j === k));
      tab.tabIndex = j === k ? 0 : -1;
    });
    app.refresh();
  }

  function openPair(pair: Pair) {
    // Unsaved changes are not dropped without asking.
    if (pages.length > 0 && core.history().modified &&
        !window.confirm(`Discard the unsaved changes to "${names.main}"?`)) {
      return;
    }
    const answer = core.load(pair.main, pair.system, pair.mainName, pair.systemName);
    if (answer.error) {
      app.status(answer.error);
      window.alert(answer.error);
      return;
    }
    names = { main: pair.mainName, system: pair.systemName };
    opened = pair.handles ?? [];
    if (pages.length === 0) {
      items = itemsPage(app);
      pages = [characterPage(app), skillPage(app), items, peoplePage(app), animalPage(app)];
      pages.forEach((page, k) => {
        const tab = button(page.title, () => showPage(k), { role: "tab", id: `tab${k}` });
        tab.addEventListener("keydown", (event) => {
          const step = event.key === "ArrowRight" ? 1 : event.key === "ArrowLeft" ? -1 : 0;
          if (step === 0) return;
          showPage((current + step + pages.length) % pages.length);
          (tabs.children[current] as HTMLElement).focus();
        });
        tabs.append(tab);
        page.root.setAttribute("role", "tabpanel");
        page.root.setAttribute("aria-labelledby", `tab${k}`);
        pageHolder.append(page.root);
      });
      $("editor").prepend(toolbar, tabs);
      $("editor").append(compareView, findList);
    }
    $("editor").hidden = false;
    showPage(current);
    app.status(answer.system ? `'${SYSTEM_SAVE_NAME}' and '${pair.mainName}' loaded` : `'${pair.mainName}' loaded`);
    if (answer.damage) window.alert(answer.damage);
  }
  $("editor").append(pageHolder);

  // Where the browser can write files back, "Open…" picks them through its own file window.
  const pick = (window as unknown as { showOpenFilePicker?: (o: object) => Promise<FileHandle[]> })
    .showOpenFilePicker;
  if (pick) {
    const openButton = button("Open…", async () => {
      const handles = await pick.call(window, { multiple: true }).catch(() => [] as FileHandle[]);
      const files = await Promise.all(handles.map((h) => h.getFile()));
      const pair = await readPair(files);
      if (!pair) return;
      const main = handles[files.findIndex((f) => !SYSTEM_SAVE.test(f.name))];
      const system = handles[files.findIndex((f) => SYSTEM_SAVE.test(f.name))];
      pair.handles = [{ handle: main, bytes: pair.main }];
      if (system && pair.system) pair.handles.push({ handle: system, bytes: pair.system });
      openPair(pair);
    }, { id: "openPicker" });
    $("open").parentElement!.after(openButton);
  }
  const picker = $<HTMLInputElement>("open");
  picker.addEventListener("change", async () => {
    const pair = await readPair([...(picker.files ?? [])]);
    picker.value = "";
    if (pair) openPair(pair);
  });
  document.addEventListener("dragover", (event) => event.preventDefault());
  document.addEventListener("drop", async (event) => {
    if (!event.dataTransfer?.files.length) return;
    event.preventDefault();
    const pair = await readPair([...event.dataTransfer.files]);
    if (pair) openPair(pair);
  });
  // Closing or reloading the page with unsaved changes asks first.
  window.addEventListener("beforeunload", (event) => {
    if (pages.length > 0 && core.history().modified) event.preventDefault();
  });
  document.body.classList.add("ready");
}

const SYSTEM_SAVE_NAME = "zq8s.sav";

interface Pair {
  main: Uint8Array;
  system: Uint8Array | null;
  mainName: string;
  systemName: string;
  /** The files the pair came from, when it can be written back into them. */
  handles?: Opened[];
}

/** The files chosen or dropped as a pair: the one named zq8s.sav is the system save. */
async function readPair(files: File[]): Promise<Pair | null> {
  const system = files.find((f) => SYSTEM_SAVE.test(f.name));
  const main = files.find((f) => f !== system) ?? null;
  if (!main) return null;
  return {
    main: new Uint8Array(await main.arrayBuffer()),
    system: system ? new Uint8Array(await system.arrayBuffer()) : null,
    mainName: main.name,
    systemName: system?.name ?? SYSTEM_SAVE_NAME,
  };
}

if ("serviceWorker" in navigator && location.protocol !== "file:") {
  navigator.serviceWorker.register("sw.js").catch(() => undefined);
}
start();
