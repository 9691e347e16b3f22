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
  // The page's steps on the browser's performance timeline: the core compiled, the first screen
  // ready, the first pair shown.
  performance.mark("zq8-core");
  const statusLine = $("status");
  let names = { main: "", system: "" };
  // The five pages, each made the first time it is shown: opening a pair builds only the first.
  const pages: { title: string; make: (app: App, title: string) => Page; page?: Page }[] = [
    { title: "Character", make: characterPage }, { title: "Skill Levels", make: skillPage },
    { title: "Items", make: itemsPage }, { title: "People", make: peoplePage }, { title: "Animals", make: animalPage },
  ];
  let opened = false;
  let current = 0;

  const app: App = {
    core,
    layout: core.layout(),
    status(text) {
      statusLine.textContent = text;
    },
    refresh() {
      pages[current].page?.show();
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
  let handles: Opened[] = [];
  async function save() {
    const pair = core.save();
    if (handles.length > 0 && window.confirm(
        `Write the changes into ${handles.map((f) => `"${f.handle.name}"`).join(" and ")}? ` +
        "Cancel gives them as downloads instead.")) {
      const images = handles.length > 1 && pair.system ? [pair.main, pair.system] : [pair.main];
      app.status(await writeBack(handles.slice(0, images.length), images, (q) => window.confirm(q)));
      app.refresh();
      return;
    }
    download(names.main, pair.main);
    if (pair.system) download(names.system, pair.system);
    app.status(pair.system ? `'${names.system}' and '${names.main}' saved` : `'${names.main}' saved`);
    app.refresh();
  }
  document.addEventListener("keydown", (event) => {
    if (!(event.ctrlKey || event.metaKey) || !opened) return;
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
      element("li", {}, button(row.text, () => {
        showPage(ITEMS);
        (pages[ITEMS].page as ItemsPage).select(row.container, row.slot);
      })))));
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

  pages.forEach(({ title }, k) => {
    const tab = button(title, () => showPage(k), { role: "tab", id: `tab${k}` });
    tab.addEventListener("keydown", (event) => {
      const step = event.key === "ArrowRight" ? 1 : event.key === "ArrowLeft" ? -1 : 0;
      if (step === 0) return;
      showPage((current + step + pages.length) % pages.length);
      (tabs.children[current] as HTMLElement).focus();
    });
    tabs.append(tab);
  });

  function showPage(k: number) {
    current = k;
    const shown = pages[k];
    if (!shown.page) {
      shown.page = shown.make(app, shown.title);
      shown.page.root.setAttribute("role", "tabpanel");
      shown.page.root.setAttribute("aria-labelledby", `tab${k}`);
      pageHolder.append(shown.page.root);
    }
    pages.forEach(({ page }, j) => {
      if (page) page.root.hidden = j !== k;
      const tab = tabs.children[j] as HTMLElement;
      tab.setAttribute("aria-selected", String(j === k));
      tab.tabIndex = j === k ? 0 : -1;
    });
    app.refresh();
  }

  function openPair(pair: Pair) {
    // Unsaved changes are not dropped without asking.
    if (opened && core.history().modified &&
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
    handles = pair.handles ?? [];
    if (!opened) {
      opened = true;
      $("editor").prepend(toolbar, tabs);
      $("editor").append(compareView, findList);
    }
    $("editor").hidden = false;
    showPage(current);
    performance.mark("zq8-shown");
    whenIdle(() => keepForOffline());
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
    if (opened && core.history().modified) event.preventDefault();
  });
  document.body.classList.add("ready");
  performance.mark("zq8-ready");
}

const SYSTEM_SAVE_NAME = "zq8s.sav";
const ITEMS = 2;
// How long the page waits for a pair before it stores itself for offline use anyway, in ms.
const OFFLINE_DELAY = 5000;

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

/**
 * Keeps the site for offline use: the service worker fetches and stores the site's files. It waits
 * until the first pair is shown or the page has waited for one for a while, so that this work
 * never delays the first screen.
 */
let keepForOffline = () => {
  keepForOffline = () => undefined;
  if ("serviceWorker" in navigator && location.protocol !== "file:") {
    navigator.serviceWorker.register("sw.js").catch(() => undefined);
  }
};
const whenIdle = (run: () => void) =>
  "requestIdleCallback" in window ? window.requestIdleCallback(run, { timeout: 1000 }) : window.setTimeout(run, 0);
start().then(() => window.setTimeout(() => keepForOffline(), OFFLINE_DELAY));
