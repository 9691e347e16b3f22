// The page's handle on the core in WebAssembly: each call passes texts and bytes through the
// module's memory and reads the JSON answer. Nothing here knows a field, a caption or a rule.

/** What Emscripten's factory gives: the exported functions and the module's memory. */
export interface CoreModule {
  HEAPU8: Uint8Array;
  UTF8ToString(pointer: number): string;
  stringToUTF8(text: string, pointer: number, size: number): void;
  lengthBytesUTF8(text: string): number;
  _malloc(size: number): number;
  _free(pointer: number): void;
  [name: string]: unknown;
}

export type CoreFactory = (options?: Record<string, unknown>) => Promise<CoreModule>;

type Argument = string | number | Uint8Array | null;

export interface Box {
  path: string;
  caption: string;
  step: string;
  hint: string;
  member?: string;
}

export interface Layout {
  character: { title: string; boxes: Box[] }[];
  skills: { title: string; boxes: Box[] }[];
  person: Box[];
  animal: Box[];
  people: string[];
  containers: { path: string; caption: string; slots: number; compact: boolean; stacks: boolean }[];
  equipment: string[];
  slotBoxes: { caption: string; hint: string }[];
  itemTypes: { caption: string; items: number[] }[];
  itemNames: string[];
}

export interface Slot {
  item: number;
  amount: number;
  level: number;
  crafted: boolean;
  name: string;
  caption: string;
}

export interface SlotView extends Slot {
  amountText: string;
  levels: string;
  amountEditable: boolean;
  levelsEditable: boolean;
  quality: string;
  rarity: string;
  category: number;
}

export interface Outcome {
  refusal: string;
  note?: string;
}

export interface History {
  undo: string;
  redo: string;
  modified: boolean;
}

// The calls that change nothing in the open save.
const READ_ONLY = new Set(["layout", "values", "slots", "slot_view", "find", "history", "export_container"]);

export class Core {
  constructor(private readonly module: CoreModule) {}

  /** Calls `zq8_<name>`: texts and bytes are copied in (bytes add their size) and freed after. */
  private call(name: string, ...args: Argument[]): number {
    const m = this.module;
    const pointers: number[] = [];
    const values: number[] = [];
    for (const arg of args) {
      if (typeof arg === "number") {
        values.push(arg);
      } else if (typeof arg === "string") {
        const size = m.lengthBytesUTF8(arg) + 1;
        const pointer = m._malloc(size);
        m.stringToUTF8(arg, pointer, size);
        pointers.push(pointer);
        values.push(pointer);
      } else {
        const bytes = arg ?? new Uint8Array();
        const pointer = m._malloc(Math.max(bytes.length, 1));
        m.HEAPU8.set(bytes, pointer);
        pointers.push(pointer);
        values.push(pointer, bytes.length);
      }
    }
    try {
      return (m[`_zq8_${name}`] as (...v: number[]) => number)(...values);
    } finally {
      for (const pointer of pointers) m._free(pointer);
    }
  }

  private json<T>(name: string, ...args: Argument[]): T {
    if (!READ_ONLY.has(name)) this.shown = null;
    return JSON.parse(this.module.UTF8ToString(this.call(name, ...args))) as T;
  }

  // The values the pages show, read once after each change.
  private shown: ReturnType<Core["readValues"]> | null = null;

  private text(name: string, ...args: Argument[]): string {
    return this.module.UTF8ToString(this.call(name, ...args));
  }

  load(main: Uint8Array, system: Uint8Array | null, mainName: string, systemName: string) {
    return this.json<{ error?: string; damage?: string; system?: boolean }>(
      "load", main, system, mainName, systemName);
  }
  layout(): Layout {
    return this.json("layout");
  }
  values() {
    this.shown ??= this.readValues();
    return this.shown;
  }
  private readValues() {
    return this.json<{
      values: Record<string, string>;
      animals: { names: string[]; records: number[] };
      system: boolean;
      extraOrders: boolean;
    }>("values");
  }
  setText(path: string, text: string): Outcome {
    return this.json("set_text", path, text);
  }
  slots(container: number): Slot[] {
    return this.json("slots", container);
  }
  slotView(container: number, slot: number): SlotView {
    return this.json("slot_view", container, slot);
  }
  editSlot(container: number, slot: number, request: Record<string, unknown>): Outcome {
    return this.json("edit_slot", container, slot, JSON.stringify(request));
  }
  moveSlot(verb: "Swap" | "Copy" | "Clear", from: [number, number], to: [number, number]): Outcome {
    return this.json("move_slot", verb, from[0], from[1], to[0], to[1]);
  }
  containerAction(action: string, container: number): Outcome {
    return this.json("container_action", action, container);
  }
  bulk(action: string): Outcome {
    return this.json("bulk", action);
  }
  find(text: string): { container: number; slot: number; item: number; text: string }[] {
    return this.json("find", text);
  }
  compare(main: Uint8Array, system: Uint8Array | null, mainName: string) {
    return this.json<{
      error?: string;
      rows?: { path: string; page: string; caption: string; open: string; other: string; copyable: boolean }[];
    }>("compare", main, system, mainName);
  }
  copyCompared(paths: string[]): Outcome {
    return this.json("copy_compared", JSON.stringify(paths));
  }
  exportContainer(container: number): string {
    return this.text("export_container", container);
  }
  importContainer(container: number, text: string): Outcome {
    return this.json("import_container", container, text);
  }
  undo(): History {
    return this.json("undo");
  }
  redo(): History {
    return this.json("redo");
  }
  history(): History {
    return this.json("history");
  }
  /** Packs the pair with fresh checksums: the main save and the system save (null without one). */
  save(): { main: Uint8Array; system: Uint8Array | null } {
    this.call("pack");
    this.shown = null;
    const image = (system: number) => {
      const pointer = this.call("image", system);
      const size = this.call("image_size", system);
      return this.module.HEAPU8.slice(pointer, pointer + size);
    };
    const system = image(1);
    return { main: image(0), system: system.length > 0 ? system : null };
  }
  /** The icon of an item: its side and RGBA pixels. */
  icon(item: number): { side: number; pixels: Uint8ClampedArray } | null {
    const size = this.call("icon_size", item);
    if (size < 2) return null;
    const pointer = this.call("icon", item);
    const bytes = this.module.HEAPU8;
    const side = bytes[pointer] | (bytes[pointer + 1] << 8);
    return { side, pixels: new Uint8ClampedArray(bytes.slice(pointer + 2, pointer + size)) };
  }
}
